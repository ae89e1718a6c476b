/*
 * Turns pitch text into hertz, trying a note name first and a decimal number second.
 */
#include "soundsynth/Pitch.h"

#include <cmath>

#include "common/SourceText.h"

namespace murkhold::tools {

bool Pitch::ParseNote(std::string_view text, double& hz) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return false;
    int semitone = kSemitone[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#' || text[i] == 'b') {
        semitone += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one digit must remain, so "C10" fails; for "A#" the length test stops the read past
    // the end.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return false;
    int octave = text[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz.
    int midi = 12 * (octave + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return true;
}

bool Pitch::Parse(std::string_view text, double& hz) {
    if (ParseNote(text, hz)) return true;
    return ParseDecimal(text, hz) && hz > 0;
}

} // namespace murkhold::tools
