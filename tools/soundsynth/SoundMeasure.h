#pragma once
// Figures of a finished clip, for the pipeline's checks: length, loudest sample, how far the first
// and last samples are from silence (a clip that starts or stops away from 0 clicks), and for a
// loop how the step from the last sample back to the first compares with the steps around it.
#include <cstdint>
#include <string>
#include <vector>

namespace murkhold::tools {

struct SoundFigures {
    double seconds = 0;
    double peakDb = -300;  // dBFS of the loudest sample
    double firstLevel = 0; // |first sample| as a fraction of full scale
    double lastLevel = 0;  // |last sample| as a fraction of full scale
    double seamStep = 0;   // |first - last| as a fraction of full scale: the step a loop makes at its seam
    double localStep = 0;  // mean |step| of the 64 sample steps on each side of the seam
};

class SoundMeasure {
public:
    static SoundFigures Measure(const std::vector<std::int16_t>& mono, int sampleRate);
    static std::string Describe(const SoundFigures& f, bool loop);
};

} // namespace murkhold::tools
