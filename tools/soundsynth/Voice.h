#pragma once
// Renders one sound of a voice: a segment of an effect or a note of a tune. The sound is held for
// `gate` seconds (attack, decay, then sustain) and then released, so it lasts gate + release.
#include <cstdint>
#include <vector>

#include "soundsynth/VoiceSettings.h"

namespace murkhold::tools {

struct VoiceNote {
    double gate = 0.1;      // seconds held before the release starts
    double release = 0.02;  // seconds of release (usually the settings' own)
    double pitch = 440;     // start pitch
    double pitchEnd = -1;   // end pitch; < 0: no slide
    double gain = 1;        // extra gain (accents)
    std::uint32_t seed = 1; // noise seed, so renders are reproducible
};

class Voice {
public:
    static constexpr int kSampleRate = 44100;
    // Shortest attack and release: a step from silence to full level in less than this clicks.
    static constexpr double kMinAttack = 0.001;
    static constexpr double kMinRelease = 0.002;

    static std::vector<float> Render(const VoiceSettings& settings, const VoiceNote& note);
    // The envelope level at time t (seconds from the start) of a sound held for `gate` seconds.
    static double Envelope(const VoiceSettings& settings, double gate, double release, double t);
};

} // namespace murkhold::tools
