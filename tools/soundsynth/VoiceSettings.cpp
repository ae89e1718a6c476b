/*
 * Reads one line of voice settings into a VoiceSettings. The helpers fetch one argument each and
 * check its range, and Apply picks the fields to set from the first token. Optional arguments left
 * out are stored as -1, or 0 for the vibrato delay, so a line fully replaces an earlier one with
 * the same key, including values copied from another instrument.
 */
#include "soundsynth/VoiceSettings.h"

#include <cstdio>

#include "soundsynth/Pitch.h"

namespace murkhold::tools {
namespace {
// Limits both pitches and cutoffs; the messages in Hertz and Cutoff spell the number out.
constexpr double kMaxFrequency = 20000.0;

// Index i counts the key as 0, so 1 is the first argument. `what` names the value in the message.
double Seconds(const SourceText& text, const SourceLine& line, size_t i, const char* what) {
    double v = text.Number(line, i, what);
    if (v < 0 || v > 60) text.Fail(line, std::string(what) + " must be between 0 and 60 seconds");
    return v;
}

// The lower limit keeps a pitch above 0, which matters because rendering divides by the start
// pitch when it slides.
double Hertz(const SourceText& text, const SourceLine& line, size_t i) {
    double hz = 0;
    if (!Pitch::Parse(line.tokens[i], hz))
        text.Fail(line, "'" + line.tokens[i] + "' is not a pitch (hertz or a note such as A4, C#5, Bb2)");
    if (hz < 1 || hz > kMaxFrequency)
        text.Fail(line, "pitch '" + line.tokens[i] + "' is outside 1 to 20000 Hz");
    return hz;
}

// With at least 10 Hz, a cutoff set here always turns its filter on, since Voice::Render skips a
// filter whose cutoff is not above 0.
double Cutoff(const SourceText& text, const SourceLine& line, size_t i) {
    double hz = text.Number(line, i, "a cutoff in hertz");
    if (hz < 10 || hz > kMaxFrequency) text.Fail(line, "a filter cutoff must be between 10 and 20000 Hz");
    return hz;
}

// %g drops trailing zeros, so a limit of 20 reads "20", where std::to_string would give
// "20.000000".
std::string Format(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Both limits are allowed values. The range need not be 0 to 1: volume goes up to 8 and arpeggio
// offsets run from -48 to 48.
double Fraction(const SourceText& text, const SourceLine& line, size_t i, const char* what, double lo,
                double hi) {
    double v = text.Number(line, i, what);
    if (v < lo || v > hi)
        text.Fail(line, std::string(what) + " must be between " + Format(lo) + " and " + Format(hi));
    return v;
}
} // namespace

// Returns false only for an unknown key, which the caller can then report in its own words. Bad
// arguments to a known key go to text.Fail.
bool VoiceSettings::Apply(const SourceText& text, const SourceLine& line) {
    const std::string& key = line.tokens[0];
    // Counts the key too, so n is 3 when a second, optional argument is given.
    const size_t n = line.tokens.size();
    if (key == "wave") {
        text.ExpectArguments(line, 1, 1);
        const std::string& w = line.tokens[1];
        if (w == "square")
            wave = Wave::Square;
        else if (w == "saw")
            wave = Wave::Saw;
        else if (w == "triangle")
            wave = Wave::Triangle;
        else if (w == "sine")
            wave = Wave::Sine;
        else if (w == "noise")
            wave = Wave::Noise;
        else
            text.Fail(line, "unknown wave '" + w + "' (square, saw, triangle, sine, noise)");
    } else if (key == "duty") {
        text.ExpectArguments(line, 1, 2);
        duty = Fraction(text, line, 1, "duty", 0.01, 0.99);
        // Voice::Render takes -1 as a fixed duty, while 'duty 0.5 0.1' moves from 0.5 to 0.1 over
        // the whole sound.
        dutyEnd = n == 3 ? Fraction(text, line, 2, "duty", 0.01, 0.99) : -1;
    } else if (key == "envelope") {
        text.ExpectArguments(line, 4, 4);
        attack = Seconds(text, line, 1, "attack");
        decay = Seconds(text, line, 2, "decay");
        sustain = Fraction(text, line, 3, "sustain", 0, 1);
        release = Seconds(text, line, 4, "release");
    } else if (key == "attack" || key == "decay" || key == "release") {
        text.ExpectArguments(line, 1, 1);
        double v = Seconds(text, line, 1, key.c_str());
        (key == "attack" ? attack : key == "decay" ? decay : release) = v;
    } else if (key == "sustain") {
        text.ExpectArguments(line, 1, 1);
        sustain = Fraction(text, line, 1, "sustain", 0, 1);
    } else if (key == "pitch") {
        text.ExpectArguments(line, 1, 2);
        pitch = Hertz(text, line, 1);
        pitchEnd = n == 3 ? Hertz(text, line, 2) : -1;
    } else if (key == "slide") {
        text.ExpectArguments(line, 1, 2);
        if (line.tokens[1] == "exp")
            slide = Slide::Exponential;
        else if (line.tokens[1] == "linear")
            slide = Slide::Linear;
        else
            text.Fail(line, "a slide is 'exp' or 'linear', not '" + line.tokens[1] + "'");
        slideTime = n == 3 ? Seconds(text, line, 2, "slide time") : -1;
        // Render takes a slide time that is not above 0 as the whole sound. That is what -1 is
        // for, so a written 0 is refused rather than read the same way.
        if (slideTime == 0) text.Fail(line, "slide time must be above 0");
    } else if (key == "vibrato") {
        text.ExpectArguments(line, 2, 3);
        vibratoRate = Fraction(text, line, 1, "vibrato rate", 0, 100);
        vibratoDepth = Fraction(text, line, 2, "vibrato depth", 0, 24);
        vibratoDelay = n == 4 ? Seconds(text, line, 3, "vibrato delay") : 0;
    } else if (key == "arpeggio") {
        if (n < 3) text.Fail(line, "write 'arpeggio STEP N1 N2 ...' (seconds per step, semitone offsets)");
        arpeggioStep = Seconds(text, line, 1, "arpeggio step");
        if (arpeggioStep < 0.001) text.Fail(line, "arpeggio step must be at least 0.001 seconds");
        // Without this, a new line would add to the offsets already there, such as those copied by
        // 'like'.
        arpeggio.clear();
        for (size_t i = 2; i < n; ++i)
            arpeggio.push_back(Fraction(text, line, i, "arpeggio offset", -48, 48));
    } else if (key == "volume") {
        text.ExpectArguments(line, 1, 1);
        volume = Fraction(text, line, 1, "volume", 0, 8);
    } else if (key == "lowpass" || key == "highpass") {
        text.ExpectArguments(line, 1, 2);
        double from = Cutoff(text, line, 1), to = n == 3 ? Cutoff(text, line, 2) : -1;
        if (key == "lowpass") {
            lowpass = from;
            lowpassEnd = to;
        } else {
            highpass = from;
            highpassEnd = to;
        }
    } else if (key == "resonance") {
        text.ExpectArguments(line, 1, 1);
        // Shared by the low-pass and the high-pass. The filter divides by it, so it must not be 0.
        resonance = Fraction(text, line, 1, "resonance", 0.3, 20);
    } else if (key == "crush") {
        text.ExpectArguments(line, 1, 1);
        // At 11025 every fourth sample is taken and held; at 44100, the sample rate, each one is,
        // which changes nothing.
        crush = text.Number(line, 1, "a rate in hertz");
        if (crush < 100 || crush > 44100) text.Fail(line, "crush rate must be between 100 and 44100 Hz");
    } else {
        return false;
    }
    return true;
}

} // namespace murkhold::tools
