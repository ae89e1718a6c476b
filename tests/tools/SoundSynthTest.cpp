/*
 * Checks the sound tools from recipe text to finished samples. Effect text is parsed into an
 * EffectBook and rendered to a clip; tune text is parsed into a Tune, whose patterns become timed
 * events that are then mixed into a loop. Finished clips are converted to 16-bit samples and
 * measured, which ties rendering, mastering and measuring together. Faulty recipes and tunes share
 * one helper that compares the reported line and message. The WAV test works on plain sample lists
 * and needs no recipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/SourceError.h"
#include "common/SourceText.h"
#include "soundsynth/EffectBook.h"
#include "soundsynth/EffectRenderer.h"
#include "soundsynth/Mastering.h"
#include "soundsynth/Pitch.h"
#include "soundsynth/SoundMeasure.h"
#include "soundsynth/Tune.h"
#include "soundsynth/TuneRenderer.h"
#include "soundsynth/Voice.h"
#include "soundsynth/WavFile.h"

using namespace murkhold::tools;

namespace {
// The name "fx.sfx" matters: the merge test expects it in the message about an effect defined in
// two files.
EffectBook ParseEffects(const std::string& text) {
    return EffectBook::Parse(SourceText::FromString("fx.sfx", text));
}
Tune ParseTune(const std::string& text) { return Tune::Parse(SourceText::FromString("t.tune", text)); }

// Returns the largest absolute sample in [from, to). The end is clamped to the clip, so the
// defaults cover all of it, and an empty range gives 0.
double Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    double peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, double(std::fabs(s[i])));
    return peak;
}

// A line of 0 stands for a fault of the whole source, such as one that defines no effect or has no
// track.
struct ErrorCase {
    std::string text;
    int line;
    std::string message;
};

// Runs any parser over the cases and goes on after a mismatch, so one run reports every wrong
// case. The message needs to contain the expected text, not equal it. An exception other than
// SourceError is not caught here and ends the calling test.
template <typename Parse>
void ExpectErrors(const std::vector<ErrorCase>& cases, Parse parse) {
    for (const ErrorCase& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted:\n" << c.text;
        } catch (const SourceError& e) {
            EXPECT_EQ(e.line(), c.line) << e.what();
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }
}

// A small loop whose last note, snare tail and echo ring past the end of the loop.
const char* kLoop = R"(
tempo 150
beat 2
bar 2
instrument lead
  wave square
  duty 0.3
  envelope 0.002 0.05 0.6 0.2
  vibrato 6 0.2
  echo 0.5 0.5 0.5
instrument snare
  wave noise
  pitch 6000
  envelope 0.001 0.1 0 0.3
pattern tune
  A4 - C5 . | E5 - - G5 |
pattern drums
  x . X x | . x . X |
track lead tune
track snare drums
)";
} // namespace

TEST(SoundSynth, PitchesAreNotesOrHertz) {
    struct Case {
        const char* text;
        double hz;
    } good[] = {{"A4", 440.0},   {"A5", 880.0},     {"C4", 261.6256}, {"A#4", 466.1638}, {"Bb4", 466.1638},
                {"E2", 82.4069}, {"C#5", 554.3653}, {"250", 250.0},   {"61.5", 61.5}};
    for (const Case& c : good) {
        // Reset for each case, so a parse that reports success without writing a value cannot pass
        // on the previous result.
        double hz = 0;
        EXPECT_TRUE(Pitch::Parse(c.text, hz)) << c.text;
        EXPECT_NEAR(hz, c.hz, 1e-3) << c.text;
    }
    // These cover an unknown letter, a missing octave, a two-digit octave, lower case, a sharp
    // without octave, values that are not positive, and text left over after a complete note.
    for (const char* bad : {"H4", "A", "A10", "a4", "A#", "-5", "0", "A4b"}) {
        double hz = 0;
        EXPECT_FALSE(Pitch::Parse(bad, hz)) << bad;
    }
}

TEST(SoundSynth, EffectsAreNormalisedSilentAtBothEndsAndEverySegmentSounds) {
    // Each segment's release is as long as the segment: it must still sound.
    EffectBook book = ParseEffects(R"(
effect blip       # two segments, then a layered third
  peak -6
  wave square
  envelope 0.001 0.02 0.5 0.06
  segment
    pitch B5
    duration 0.06
  segment
    pitch E6
    duration 0.06
  segment
    at 0.03
    wave noise
    pitch 9000
    duration 0.02
)");
    ASSERT_EQ(book.effects.size(), 1u);
    const EffectRecipe& r = book.effects[0];
    ASSERT_EQ(r.segments.size(), 3u);
    // Only the third segment sets a start time. The first two follow one another, from 0 to 0.06 s
    // and from 0.06 to 0.12 s.
    EXPECT_DOUBLE_EQ(*r.segments[2].at, 0.03);
    std::vector<float> clip = EffectRenderer::Render(r);
    const size_t rate = Voice::kSampleRate;
    // The layered segment ends at 0.03 + 0.02 = 0.05 s, inside the first, so it adds nothing to
    // the length of 0.12 s.
    ASSERT_EQ(clip.size(), static_cast<size_t>(0.12 * rate));
    EXPECT_NEAR(20 * std::log10(Peak(clip)), -6.0, 0.01);
    // The window stops at 0.03 s, just before the noise begins, so the sound in it must come from
    // the first segment. The window from 0.06 s likewise starts after the noise has ended.
    EXPECT_GT(Peak(clip, 0, rate * 3 / 100), 0.1);               // first segment
    EXPECT_GT(Peak(clip, rate * 6 / 100, rate * 12 / 100), 0.1); // second segment
    EXPECT_EQ(clip.front(), 0.0f);
    EXPECT_EQ(clip.back(), 0.0f);
    // 16-bit conversion keeps the peak below full scale.
    std::vector<std::int16_t> pcm = Mastering::ToPcm16(clip);
    // Measured again after conversion, so that rounding to 16 bits is shown to keep both the peak
    // and the silent ends.
    SoundFigures f = SoundMeasure::Measure(pcm, Voice::kSampleRate);
    EXPECT_NEAR(f.peakDb, -6.0, 0.01);
    EXPECT_EQ(f.firstLevel, 0.0);
    EXPECT_EQ(f.lastLevel, 0.0);
}

// A missing duration is reported where the segment or effect opens, not where the parser notices
// it. In the case of 9 seconds both segments inherit that duration; the second starts at 3 s and
// would end at 12 s, over the limit of 10, and the effect's own line is blamed.
TEST(SoundSynth, FaultyRecipesStopAtTheirLine) {
    ExpectErrors(
        {
            {"effect a\n  wave square\n  pich 440\n  duration 0.1\n", 3, "unknown effect setting 'pich'"},
            {"effect a\n  wave sawtooth\n", 2, "unknown wave 'sawtooth'"},
            {"effect a\n  segment\n    pitch A4\n  segment\n    duration 0.1\n", 2, "has no duration"},
            {"effect a\n  pitch A4\n", 1, "effect 'a' has no duration"},
            {"effect a\n  peak 0\n  duration 0.1\n", 2, "peak must be between -40 and -1"},
            {"effect a\n  duration 0.1\neffect a\n  duration 0.1\n", 3, "defined twice (first at line 1)"},
            {"effect a\n  at 0.1\n", 2, "goes inside a segment"},
            {"effect a\n  segment\n    duration 0.1\n    peak -3\n", 4, "belongs to the whole effect"},
            {"effect a\n  envelope 0.1 0.1 0.5\n", 2, "'envelope' takes 4 values, found 3"},
            {"effect a\n  pitch 30000\n", 2, "outside 1 to 20000 Hz"},
            {"effect a b\n", 1, "'effect' takes 1 value"},
            {"effect a/b\n  duration 0.1\n", 1, "effect names are letters"},
            {"wave square\n", 1, "before the first 'effect NAME'"},
            {"effect a\n  duration 9\n  segment\n  segment\n  at 3\n", 1, "effects are at most 10 s"},
            {"# nothing\n", 0, "defines no effect"},
        },
        ParseEffects);
}

TEST(SoundSynth, EffectNamesAreUniqueAcrossFiles) {
    EffectBook all = ParseEffects("effect a\n  duration 0.1\n");
    EffectBook other = EffectBook::Parse(
        SourceText::FromString("more.sfx", "effect b\n  duration 0.1\neffect a\n  duration 0.1\n"));
    try {
        // The fault belongs to the file being merged in, at the line of its second effect, and the
        // message points back to the first definition.
        all.Merge(other);
        ADD_FAILURE() << "duplicate accepted";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.file(), "more.sfx");
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(e.message().find("also defined at fx.sfx:1"), std::string::npos) << e.what();
    }
}

TEST(SoundSynth, PatternsBecomeNotesWithHoldsAndRests) {
    // Two beats of two steps make a bar of 4. Pattern a has 8 steps and pattern b 4, so the track
    // lasts 12.
    Tune tune =
        ParseTune("beat 2\nbar 2\ninstrument i\npattern a\n  A4 - - . | C5 x X -\npattern b\n  - . . .\n"
                  "track i a b\n");
    EXPECT_EQ(tune.steps, 12);
    ASSERT_EQ(tune.tracks.size(), 1u);
    const std::vector<TuneEvent>& e = tune.tracks[0].events;
    ASSERT_EQ(e.size(), 4u);
    // "A4 - -" is one event: the note takes step 0 and the two holds stretch it to length 3. The
    // rest at step 3 makes no event, so C5 comes next, at step 4.
    EXPECT_EQ((std::vector<int>{e[0].step, e[0].length}), (std::vector<int>{0, 3}));
    EXPECT_NEAR(e[0].pitch, 440.0, 1e-9);
    EXPECT_EQ((std::vector<int>{e[1].step, e[1].length}), (std::vector<int>{4, 1}));
    EXPECT_TRUE(e[2].hit);
    // The hold that opens pattern b continues the accented hit that ends pattern a.
    EXPECT_EQ((std::vector<int>{e[3].step, e[3].length}), (std::vector<int>{6, 3}));
    // A capital X is the accented hit and must be louder than the plain x before it.
    EXPECT_GT(e[3].gain, e[2].gain);
    // The text sets no tempo, so this relies on the default of 120: 12 steps at 240 a minute last
    // 3 seconds.
    EXPECT_DOUBLE_EQ(tune.LoopSeconds(), 12 * 60.0 / (120 * 2));
}

TEST(SoundSynth, FaultyTunesStopAtTheirLine) {
    const std::string head = "beat 2\nbar 2\ninstrument i\n"; // lines 1-3
    ExpectErrors(
        {
            {head + "pattern a\n  A4 - - | C5\ntrack i a\n", 5, "has 3 steps; a bar is 4"},
            {head + "pattern a\n  A4 - - - | C5\ntrack i a\n", 5, "has 1 steps; a bar is 4"},
            {head + "pattern a\n  A4 - H4 -\ntrack i a\n", 5, "'H4' is not a step"},
            {head + "pattern a\n  - A4 . .\ntrack i a\n", 5, "starts with a hold"},
            {head + "pattern a\n  A4 . - .\ntrack i a\n", 5, "follows a silence"},
            {head + "pattern a\n  A4 . . .\npattern b\n  A4 .\ntrack i a\ntrack i b\n", 9, "lasts 2 steps"},
            {head + "pattern a\n  A4 . . .\ntrack j a\n", 6, "unknown instrument 'j'"},
            {head + "pattern a\n  A4 . . .\ntrack i a c\n", 6, "unknown pattern 'c'"},
            {head + "pattern a\n  A4 . . .\ntrack i a*0\n", 6, "NAME*N"},
            {head + "pattern a\npattern b\n  A4\ntrack i b\n", 4, "pattern 'a' has no steps"},
            {head + "  wobble 3\n", 4, "unknown instrument setting 'wobble'"},
            {head + "  echo 0.5 1.2 0.3\n", 4, "feedback must be between 0 and 0.9"},
            {"tempo 1000\n", 1, "tempo must be between 20 and 400"},
            {"instrument i\ninstrument k like q\n", 2, "unknown instrument 'q'"},
            {"instrument i\npattern a\n  A4\ntrack i a\ntempo 90\n", 5, "tempo, beat, bar, peak come first"},
            {"instrument i\n", 0, "the tune has no track"},
        },
        ParseTune);
}

// The loop is the song as it sounds when played over and over: the same as a late repeat of an
// ordinary take, where the tails and echoes of the repeats before it ring into it.
TEST(SoundSynth, TheLoopIsTheSteadyStateOfTheSongPlayedOverAndOver) {
    Tune tune = ParseTune(kLoop);
    const size_t length = TuneRenderer::LoopLength(tune);
    ASSERT_EQ(length, static_cast<size_t>(std::llround(tune.LoopSeconds() * Voice::kSampleRate)));
    std::vector<float> loop = TuneRenderer::MixLoop(tune);
    // Five repeats plus the tail of the last one, which is why the take must be longer than five
    // loops.
    std::vector<float> take = TuneRenderer::MixTake(tune, 5);
    ASSERT_EQ(loop.size(), length);
    ASSERT_GT(take.size(), 5 * length);
    // Something really rings past the end of one loop.
    EXPECT_GT(Peak(take, length, length + 2000), 0.05);
    double worst = 0;
    // The fourth repeat is compared, as three earlier ones have by then rung into it. What is left
    // of still older echoes must stay below a thousandth of the loop's peak.
    for (size_t i = 0; i < length; ++i)
        worst = std::max(worst, double(std::fabs(loop[i] - take[3 * length + i])));
    EXPECT_LT(worst, 1e-3 * Peak(loop)) << "the loop differs from the song played in a row";

    std::vector<float> finished = TuneRenderer::Render(tune);
    EXPECT_NEAR(20 * std::log10(Peak(finished)), tune.peakDb, 0.01);
    SoundFigures f = SoundMeasure::Measure(Mastering::ToPcm16(finished), Voice::kSampleRate);
    // The jump from the last sample back to the first may be at most three times the usual step
    // nearby. The floor of 0.002 keeps a very quiet seam from failing over tiny differences.
    EXPECT_LE(f.seamStep, std::max(3 * f.localStep, 0.002));
}

TEST(SoundSynth, WavFilesRoundTripAndOtherFormatsAreRefused) {
    std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32767, 1234, 0};
    std::vector<std::uint8_t> bytes = WavFile::Encode(samples, 22050);
    // A 44-byte header and two bytes a sample: 7 samples make 58 bytes.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    auto wav = WavFile::Decode(bytes);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->samples, samples);

    std::string error;
    // The header still announces 14 bytes of samples, but 11 are left.
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 3);
    EXPECT_FALSE(WavFile::Decode(truncated, &error));
    EXPECT_EQ(error, "a chunk runs past the end of the file");
    std::vector<std::uint8_t> floatFormat = bytes;
    // The format tag sits at offset 20, after the 12-byte RIFF header and the 8-byte head of the
    // "fmt " chunk; PCM is 1.
    floatFormat[20] = 3; // IEEE float
    EXPECT_FALSE(WavFile::Decode(floatFormat, &error));
    EXPECT_EQ(error, "not PCM");
    EXPECT_FALSE(WavFile::Decode(std::vector<std::uint8_t>(10, 0), &error));
}
