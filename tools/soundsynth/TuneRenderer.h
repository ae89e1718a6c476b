#pragma once
// Renders a tune as a seamless loop. The loop is exactly the song's length; whatever rings past the
// end (releases of the last notes, echoes) is folded back onto the start, where it would sound when
// the loop comes round again, and the echo and DC filters run over the loop as a circle. Played end
// to end, the loop is then the same sound as the song played over and over.
#include <vector>

#include "soundsynth/Tune.h"

namespace murkhold::tools {

class TuneRenderer {
public:
    // The finished loop, normalised to the tune's peak.
    static std::vector<float> Render(const Tune& tune);
    // The raw loop mix, before normalising; only one track when `onlyTrack` >= 0 (for mixing).
    static std::vector<float> MixLoop(const Tune& tune, int onlyTrack = -1);
    // The song played `repeats` times in a row as one ordinary take (nothing folded, the last notes
    // ringing out at the end), before normalising. Its middle matches the loop; the tests use it, and
    // it is a way to hear the seam.
    static std::vector<float> MixTake(const Tune& tune, int repeats);
    // Samples in one loop.
    static size_t LoopLength(const Tune& tune);
};

} // namespace murkhold::tools
