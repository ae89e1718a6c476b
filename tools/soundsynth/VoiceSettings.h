#pragma once
// How one sound is made: the settings shared by the segments of an effect recipe and the
// instruments of a tune. Each is written as a keyword and its values:
//
//   wave square|saw|triangle|sine|noise
//   duty D [D2]            square pulse width (0..1), swept from D to D2 over the sound
//   envelope A D S R       attack, decay, release in seconds and the sustain level 0..1
//   attack A / decay D / sustain S / release R   the same one at a time
//   pitch P [P2]           start (and end) pitch, in hertz or as a note ("A4", "C#5"); noise takes
//                          it as the rate of its random steps (low = rumble, high = hiss)
//   slide exp|linear [T]   how the pitch moves from P to P2, and over how many seconds (default:
//                          the whole sound)
//   vibrato RATE DEPTH [DELAY]   pitch wobble: hertz, semitones, seconds before it starts
//   arpeggio STEP N1 N2 ...      steps through these semitone offsets, STEP seconds each, cycling
//   volume V               gain of the sound (relative; the mix is normalised afterwards)
//   lowpass F [F2]         resonant low-pass cutoff in hertz, swept from F to F2
//   highpass F [F2]        resonant high-pass cutoff, swept the same way
//   resonance Q            quality of both filters (0.5 soft .. 8 ringing; default 0.707)
//   crush F                sample-and-hold at F hertz: a gritty, lo-fi crunch
#include <string>
#include <vector>

#include "common/SourceText.h"

namespace murkhold::tools {

enum class Wave { Square, Saw, Triangle, Sine, Noise };
enum class Slide { Exponential, Linear };

struct VoiceSettings {
    Wave wave = Wave::Square;
    double duty = 0.5, dutyEnd = -1; // dutyEnd < 0: no sweep
    double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.02;
    double pitch = 440.0, pitchEnd = -1; // pitchEnd < 0: no slide
    Slide slide = Slide::Exponential;
    double slideTime = -1; // < 0: the whole sound
    double vibratoRate = 0, vibratoDepth = 0, vibratoDelay = 0;
    double arpeggioStep = 0;
    std::vector<double> arpeggio; // semitone offsets
    double volume = 1.0;
    double lowpass = 0, lowpassEnd = -1;   // 0: off
    double highpass = 0, highpassEnd = -1; // 0: off
    double resonance = 0.70710678;
    double crush = 0; // 0: off

    // Applies one settings line. False when its keyword is not a voice setting; a known keyword with
    // bad values fails through `text`.
    bool Apply(const SourceText& text, const SourceLine& line);
};

} // namespace murkhold::tools
