/*
 * Parses hex colours and looks up the colour of a palette character, reporting bad text or an
 * undefined character as nullopt.
 */
#include "spritepaint/Palette.h"

namespace murkhold::tools {
namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

bool Palette::IsColourCharacter(char c) { return c > ' ' && c < 127 && c != '.' && c != '#'; }

std::optional<Rgba> Palette::ParseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    std::uint8_t v[4] = {0, 0, 0, 255};
    // Each step reads the two digits after position i: i = 4 reads text[5] and text[6] into v[2].
    // With six digits v[3] keeps its 255, so the colour is opaque.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Rgba{v[0], v[1], v[2], v[3]};
}

std::optional<Rgba> Palette::Find(char c) const {
    if (c == '.') return Rgba{0, 0, 0, 0};
    // Where char is signed, a byte above 127 would be a negative index; as unsigned it fails the
    // range check instead.
    auto u = static_cast<unsigned char>(c);
    if (u >= mColours.size()) return std::nullopt;
    return mColours[u];
}

} // namespace murkhold::tools
