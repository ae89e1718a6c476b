/*
 * Passes that rewrite a float clip in place, keeping its length, and a conversion that copies it
 * to 16-bit samples. Filtering and fading both change the peak, so Normalise has to follow them
 * for the clip to end at its target level.
 */
#include "soundsynth/Mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace murkhold::tools {

// Amplitude decibels: 0 dB gives 1 and -20 dB gives 0.1.
double Mastering::DbToGain(double db) { return std::pow(10.0, db / 20.0); }

void Mastering::RemoveDc(std::vector<float>& samples, bool circular) {
    // The closer to 1, the lower the cutoff and the longer the filter takes to settle.
    constexpr double kPole = 0.998;
    double x1 = 0, y1 = 0;
    // Looped, one pass over the buffer settles the filter into the state the loop keeps returning to;
    // the second pass writes the result.
    const int passes = circular ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        if (circular && pass == 0) {
            // Makes the first difference the step across the loop's seam.
            x1 = samples.empty() ? 0 : samples.back();
            for (float s : samples) {
                y1 = s - x1 + kPole * y1;
                x1 = s;
            }
            continue;
        }
        for (float& s : samples) {
            // A constant input has no difference, so its output shrinks by 0.2% per sample towards
            // 0.
            const double y = s - x1 + kPole * y1;
            x1 = s;
            y1 = y;
            s = static_cast<float>(y);
        }
    }
}

void Mastering::Normalise(std::vector<float>& samples, double peakDb) {
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Also avoids dividing by zero below.
    if (peak <= 0) return;
    const double gain = DbToGain(peakDb) / peak;
    for (float& s : samples)
        s = static_cast<float>(s * gain);
}

void Mastering::FadeEnds(std::vector<float>& samples, double inSeconds, double outSeconds, int sampleRate) {
    const size_t n = samples.size();
    if (n == 0) return;
    auto shape = [](double u) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(u, 0.0, 1.0)); };
    // At least one sample, so even a fade of 0 seconds silences the end; at most the whole clip.
    // At 44100 Hz, 0.002 s is 88 samples.
    const size_t in = std::max<size_t>(1, std::min(n, static_cast<size_t>(inSeconds * sampleRate)));
    const size_t out = std::max<size_t>(1, std::min(n, static_cast<size_t>(outSeconds * sampleRate)));
    for (size_t i = 0; i < in; ++i)
        samples[i] = static_cast<float>(samples[i] * shape(double(i) / in));
    // Runs backwards from the last sample, where the shape is 0.
    for (size_t i = 0; i < out; ++i) {
        float& s = samples[n - 1 - i];
        s = static_cast<float>(s * shape(double(i) / out));
    }
}

std::vector<std::int16_t> Mastering::ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // The range is symmetric, so -32768 is never produced; louder samples are clipped instead
        // of wrapping round.
        const double v = std::clamp(std::round(samples[i] * 32767.0), -32767.0, 32767.0);
        out[i] = static_cast<std::int16_t>(v);
    }
    return out;
}

} // namespace murkhold::tools
