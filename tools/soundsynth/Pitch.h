#pragma once
// Pitches in recipes and tunes: a frequency in hertz ("440", "61.7") or a note name with an optional
// sharp or flat and an octave ("A4" = 440 Hz, "C#5", "Bb2"; octave 4 starts at middle C).
#include <string_view>

namespace murkhold::tools {

class Pitch {
public:
    // The frequency of a note name; false when `text` is not one.
    static bool ParseNote(std::string_view text, double& hz);
    // A note name or a positive number of hertz.
    static bool Parse(std::string_view text, double& hz);
};

} // namespace murkhold::tools
