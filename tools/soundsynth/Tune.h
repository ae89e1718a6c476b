#pragma once
// A looped tune, written like a small tracker song:
//
//   tempo 128                  beats per minute
//   beat 4                     steps per beat (4: each step is a sixteenth note)
//   bar 4                      beats per bar (bar lines in patterns are checked against it)
//   peak -1                    loudest sample in dBFS after normalising (at most -1)
//
//   instrument lead            a voice: the voice settings of the effect recipes, and
//     wave square              gate F: the part of each note held before its release (0..1]
//     echo 0.75 0.3 0.25       echo BEATS FEEDBACK MIX: repeats after BEATS beats
//   instrument harmony like lead    a copy of an instrument, changed below
//
//   pattern hook               steps, any number per line: a note (A4, C#5, Bb2) starts a note at
//     A4 - C5 E5 | ...         that pitch, 'x' a hit at the instrument's own pitch ('X' accented),
//                              '-' holds the note before it, '.' is silence, '|' marks a bar
//   track lead hook hook*2 bridge   which patterns an instrument plays, in order (NAME*N repeats)
//
// Every track must last the same number of steps: that is the loop. A hold may run from one pattern
// into the next, but a track cannot start with one.
#include <string>
#include <vector>

#include "common/SourceText.h"
#include "soundsynth/VoiceSettings.h"

namespace murkhold::tools {

struct TuneInstrument {
    std::string name;
    int line = 0;
    VoiceSettings voice;
    double gate = 1.0;
    double echoBeats = 0, echoFeedback = 0, echoMix = 0;
};

struct TuneEvent {
    int step = 0;     // first step
    int length = 1;   // steps, holds included
    bool hit = false; // 'x': the instrument's own pitch
    double pitch = 0; // a note's pitch
    double gain = 1;
};

struct TuneTrack {
    int instrument = 0;
    int line = 0;
    std::vector<TuneEvent> events;
};

class Tune {
public:
    static Tune Parse(const SourceText& text);

    double tempo = 120;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    double peakDb = -1;
    int steps = 0; // loop length
    std::vector<TuneInstrument> instruments;
    std::vector<TuneTrack> tracks;

    double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
    double LoopSeconds() const { return steps * StepSeconds(); }
};

} // namespace murkhold::tools
