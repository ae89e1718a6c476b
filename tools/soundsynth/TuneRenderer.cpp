/*
 * Renders each event with Voice, adds it to its track's lane at the event's onset, runs the
 * track's echo over the lane and sums the lanes. MixLoop wraps all of this round a buffer of one
 * loop, while MixTake lays the repeats one after another in a buffer that grows. Both use the same
 * seeds and onsets, so an event sounds the same in either.
 */
#include "soundsynth/TuneRenderer.h"

#include <algorithm>
#include <cmath>

#include "soundsynth/Mastering.h"
#include "soundsynth/Voice.h"

namespace murkhold::tools {
namespace {

double SamplesPerStep(const Tune& tune) { return Voice::kSampleRate * tune.StepSeconds(); }

// Rounds once from the start of the tune, so errors do not add up. At tempo 128 with 4 steps per
// beat a step is 5167.96875 samples: step 32 starts at 165375, where summing a rounded 5168 would
// give 165376.
size_t Onset(const Tune& tune, int step) {
    return static_cast<size_t>(std::llround(step * SamplesPerStep(tune)));
}

std::vector<float> RenderEvent(const Tune& tune, const TuneInstrument& ins, const TuneEvent& e,
                               std::uint32_t seed) {
    VoiceNote note;
    // Leaves at least 5 ms of held sound when a fast tempo and a small gate would give almost
    // none.
    note.gate = std::max(0.005, e.length * tune.StepSeconds() * ins.gate);
    note.release = ins.voice.release;
    note.gain = e.gain;
    note.seed = seed;
    if (e.hit) {
        note.pitch = ins.voice.pitch;
        note.pitchEnd = ins.voice.pitchEnd;
    } else {
        // A note moves the instrument's whole pitch contour to the note.
        note.pitch = e.pitch;
        // Keeps the ratio of end to start: a voice sliding from 400 to 200 Hz, played at 600, ends
        // at 300. A negative end means no slide and has to stay negative.
        note.pitchEnd = ins.voice.pitchEnd < 0 ? -1 : e.pitch * ins.voice.pitchEnd / ins.voice.pitch;
    }
    return Voice::Render(ins.voice, note);
}

// Depends only on the two positions, so an event gets the same noise in each render and each
// repeat.
std::uint32_t EventSeed(size_t track, size_t event) {
    return static_cast<std::uint32_t>((track + 1) * 2654435761u) ^
           static_cast<std::uint32_t>((event + 1) * 40503u);
}

size_t EchoDelay(const Tune& tune, const TuneInstrument& ins) {
    return static_cast<size_t>(std::llround(ins.echoBeats * 60.0 / tune.tempo * Voice::kSampleRate));
}

// Echo over a loop: e[n] = x[n - D] + feedback * e[n - D], indices taken round the loop. Repeating the
// substitution converges on the loop's own echo (each round adds one more, fainter repeat).
void EchoLoop(std::vector<float>& lane, size_t delay, double feedback, double mix) {
    const size_t n = lane.size();
    if (n == 0 || delay == 0 || mix <= 0) return;
    std::vector<double> echo(n, 0.0), next(n);
    int rounds = 1;
    // Enough rounds for the feedback to shrink to a millionth: 0.5 needs 20, plus one makes 21.
    // Without feedback a single round is exact.
    if (feedback > 0)
        rounds = std::clamp(static_cast<int>(std::ceil(std::log(1e-6) / std::log(feedback))) + 1, 1, 200);
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from dropping below 0, and delay % n allows
            // a delay longer than the loop. With n 100, delay 130 and i 10, j is 80.
            const size_t j = (i + n - delay % n) % n;
            next[i] = lane[j] + feedback * echo[j];
        }
        echo.swap(next);
    }
    for (size_t i = 0; i < n; ++i)
        lane[i] = static_cast<float>(lane[i] + mix * echo[i]);
}

// The same echo on an ordinary take; the buffer grows so the repeats can ring out.
void EchoTake(std::vector<float>& lane, size_t delay, double feedback, double mix) {
    if (lane.empty() || delay == 0 || mix <= 0) return;
    // One delay for the first repeat, then one for each further repeat still above 1e-4, up to 40
    // in all. Feedback 0.5 gives 14.
    size_t tail = delay;
    for (double level = 1; level * feedback > 1e-4 && tail < 40 * delay; level *= feedback)
        tail += delay;
    lane.resize(lane.size() + tail, 0.0f);
    std::vector<double> echo(lane.size(), 0.0);
    // Must run forwards, since echo[i - delay] has to be final before it is fed back.
    for (size_t i = delay; i < lane.size(); ++i)
        echo[i] = lane[i - delay] + feedback * echo[i - delay];
    for (size_t i = 0; i < lane.size(); ++i)
        lane[i] = static_cast<float>(lane[i] + mix * echo[i]);
}

void AddInto(std::vector<float>& mix, const std::vector<float>& lane) {
    if (mix.size() < lane.size()) mix.resize(lane.size(), 0.0f);
    for (size_t i = 0; i < lane.size(); ++i)
        mix[i] += lane[i];
}
} // namespace

size_t TuneRenderer::LoopLength(const Tune& tune) { return Onset(tune, tune.steps); }

std::vector<float> TuneRenderer::MixLoop(const Tune& tune, int onlyTrack) {
    const size_t length = LoopLength(tune);
    std::vector<float> mix(length, 0.0f);
    for (size_t t = 0; t < tune.tracks.size(); ++t) {
        if (onlyTrack >= 0 && static_cast<size_t>(onlyTrack) != t) continue;
        const TuneTrack& track = tune.tracks[t];
        const TuneInstrument& ins = tune.instruments[track.instrument];
        std::vector<float> lane(length, 0.0f);
        for (size_t e = 0; e < track.events.size(); ++e) {
            const std::vector<float> sound = RenderEvent(tune, ins, track.events[e], EventSeed(t, e));
            const size_t onset = Onset(tune, track.events[e].step);
            for (size_t i = 0; i < sound.size(); ++i)
                lane[(onset + i) % length] += sound[i];
        }
        EchoLoop(lane, EchoDelay(tune, ins), ins.echoFeedback, ins.echoMix);
        AddInto(mix, lane);
    }
    Mastering::RemoveDc(mix, true);
    return mix;
}

std::vector<float> TuneRenderer::MixTake(const Tune& tune, int repeats) {
    const size_t length = LoopLength(tune);
    std::vector<float> mix;
    for (size_t t = 0; t < tune.tracks.size(); ++t) {
        const TuneTrack& track = tune.tracks[t];
        const TuneInstrument& ins = tune.instruments[track.instrument];
        std::vector<float> lane(length * repeats, 0.0f);
        for (int r = 0; r < repeats; ++r) {
            for (size_t e = 0; e < track.events.size(); ++e) {
                const std::vector<float> sound = RenderEvent(tune, ins, track.events[e], EventSeed(t, e));
                // Repeats start at whole multiples of the rounded loop length, which keeps them in
                // line with MixLoop sample for sample.
                const size_t onset = r * length + Onset(tune, track.events[e].step);
                if (lane.size() < onset + sound.size()) lane.resize(onset + sound.size(), 0.0f);
                for (size_t i = 0; i < sound.size(); ++i)
                    lane[onset + i] += sound[i];
            }
        }
        EchoTake(lane, EchoDelay(tune, ins), ins.echoFeedback, ins.echoMix);
        AddInto(mix, lane);
    }
    Mastering::RemoveDc(mix, false);
    return mix;
}

std::vector<float> TuneRenderer::Render(const Tune& tune) {
    std::vector<float> loop = MixLoop(tune);
    Mastering::Normalise(loop, tune.peakDb);
    return loop;
}

} // namespace murkhold::tools
