/*
 * Writes the placement data of a painted sheet as XML text, one sprite element per entry and in
 * the order of the entries. Names are escaped and pivots formatted by the two helpers; the integer
 * fields go in as they are.
 */
#include "spritepaint/AtlasWriter.h"

#include <charconv>

namespace murkhold::tools {
namespace {
// Handles the characters that would break a double-quoted attribute. An apostrophe is harmless
// there and passes through.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// std::to_chars ignores the locale, so the decimal separator stays a point, and it gives the
// shortest text that reads back as the same double.
std::string Number(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
} // namespace

std::string AtlasWriter::Write(const SheetImage& image, const std::string& imageFileName) {
    std::string out =
        "<atlas image=\"" + Escape(imageFileName) + "\" ppu=\"" + std::to_string(image.ppu) + "\">\n";
    for (const AtlasEntry& e : image.entries) {
        out += "  <sprite name=\"" + Escape(e.name) + "\" x=\"" + std::to_string(e.x) + "\" y=\"" +
               std::to_string(e.y) + "\" w=\"" + std::to_string(e.w) + "\" h=\"" + std::to_string(e.h) +
               "\" px=\"" + Number(e.px) + "\" py=\"" + Number(e.py) + "\"/>\n";
    }
    out += "</atlas>\n";
    return out;
}

} // namespace murkhold::tools
