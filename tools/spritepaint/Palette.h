#pragma once
// A palette of a sprite source: single characters standing for RGBA colours. '.' is always fully
// transparent and cannot be redefined.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace murkhold::tools {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

class Palette {
public:
    Palette(std::string name, int line) : mName(std::move(name)), mLine(line) {}

    const std::string& name() const { return mName; }
    int line() const { return mLine; }

    // Characters that may stand for a colour: printable ASCII except space, '.' and '#'.
    static bool IsColourCharacter(char c);
    // "#rrggbb" or "#rrggbbaa" (hex digits in either case).
    static std::optional<Rgba> ParseColour(std::string_view text);

    void Set(char c, Rgba colour) { mColours[static_cast<unsigned char>(c)] = colour; }
    bool Has(char c) const { return c == '.' || Find(c).has_value(); }
    // The colour of `c` ('.' gives transparent), nullopt when the palette does not define it.
    std::optional<Rgba> Find(char c) const;

private:
    std::string mName;
    int mLine;
    std::array<std::optional<Rgba>, 128> mColours{};
};

} // namespace murkhold::tools
