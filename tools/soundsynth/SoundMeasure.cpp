/*
 * Takes the figures of a 16-bit clip in one call and formats them in another. Describe shows the
 * seam figures for a loop and the end levels for other clips.
 */
#include "soundsynth/SoundMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace murkhold::tools {

SoundFigures SoundMeasure::Measure(const std::vector<std::int16_t>& s, int sampleRate) {
    SoundFigures f;
    constexpr double kFull = 32768.0;
    const size_t n = s.size();
    // An empty clip returns the defaults, with a peak of -300 dB.
    if (n == 0 || sampleRate <= 0) return f;
    f.seconds = double(n) / sampleRate;
    int peak = 0;
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(int(v)));
    // The logarithm of 0 is minus infinity, so silence gets -300 instead.
    f.peakDb = peak > 0 ? 20.0 * std::log10(peak / kFull) : -300;
    f.firstLevel = std::abs(int(s.front())) / kFull;
    f.lastLevel = std::abs(int(s.back())) / kFull;
    f.seamStep = std::abs(int(s.front()) - int(s.back())) / kFull;
    // Short clips use fewer steps: 100 samples give 50 on each side.
    const size_t span = std::min<size_t>(64, n / 2);
    double sum = 0;
    size_t count = 0;
    for (size_t k = 1; k <= span; ++k) {
        // steps ending just before the seam (at the clip's end) and starting just after it
        if (n >= k + 1) {
            sum += std::abs(int(s[n - k]) - int(s[n - k - 1]));
            sum += std::abs(int(s[k]) - int(s[k - 1]));
            count += 2;
        }
    }
    // A clip of one sample has no steps, so the mean is 0.
    f.localStep = count ? sum / count / kFull : 0;
    return f;
}

std::string SoundMeasure::Describe(const SoundFigures& f, bool loop) {
    char buf[256];
    if (loop)
        std::snprintf(buf, sizeof buf, "%7.3f s  peak %6.2f dBFS  seam step %.5f (mean step near it %.5f)",
                      f.seconds, f.peakDb, f.seamStep, f.localStep);
    else
        std::snprintf(buf, sizeof buf, "%7.3f s  peak %6.2f dBFS  first %.5f  last %.5f", f.seconds, f.peakDb,
                      f.firstLevel, f.lastLevel);
    return buf;
}

} // namespace murkhold::tools
