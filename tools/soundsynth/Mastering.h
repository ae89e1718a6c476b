#pragma once
// The last steps of every clip: DC removal, normalising the loudest sample to a target level, short
// fades that take both ends of an effect to silence, and conversion to 16-bit samples.
#include <cstdint>
#include <vector>

namespace murkhold::tools {

class Mastering {
public:
    static double DbToGain(double db);
    // A gentle high-pass (about 14 Hz). `circular` treats the buffer as a loop, so the filter state
    // at the start is the one the end of the buffer leaves behind.
    static void RemoveDc(std::vector<float>& samples, bool circular);
    // Scales so that the loudest sample is at `peakDb` dBFS. A silent buffer is left silent.
    static void Normalise(std::vector<float>& samples, double peakDb);
    // Raised-cosine fades; the first and the last sample become exactly 0.
    static void FadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds, int sampleRate);
    static std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples);
};

} // namespace murkhold::tools
