/*
 * Turns the text of pugixml attributes into numbers, booleans, vectors, colours and rectangles.
 * The typed getters hand their parser to one shared reader, which fetches the attribute, runs the
 * parser and chooses between the parsed value and the fallback. Numbers inside comma-separated
 * lists go through the same float parser as single ones, so the rules on blanks, signs and finite
 * values hold there too. The parsers log nothing and signal failure only by returning false; the
 * warning comes from the shared reader.
 */
#include "engine/core/XmlFields.h"

#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The result is a view into the caller's text, so it is valid only as long as that text. Text made
// only of blanks comes back empty.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

void Bad(const pugi::xml_node& node, const char* name, std::string_view value) {
    Debug::LogWarning("bad value \"" + std::string(value) + "\" for " + name + " of <" + node.name() + ">");
}

// The value of one hex digit; -1 marks any other character, so a caller can test the sign.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// Writes `out` only on success, so a caller's value survives a bad text.
bool XmlFields::ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    // from_chars takes a leading minus but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    float v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "1.5px" stops at the p and fails. from_chars also reads
    // "inf" and "nan", which isfinite turns down.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Whole numbers only: "3.0" fails because parsing stops at the dot, and a number too large for int
// fails through `ec`.
bool XmlFields::ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = v;
    return true;
}

bool XmlFields::ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "True" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "False" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// `out` needs room for `max` floats. Numbers before a bad piece are already stored when this
// returns false, so the callers parse into a local array and copy it on success.
bool XmlFields::ParseList(std::string_view text, float* out, int min, int max) {
    int n = 0;
    size_t start = 0;
    while (true) {
        size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // The count is checked before out[n] is touched, so one number too many fails instead of
        // writing past the array. An empty piece, as in "1,,2" or after a trailing comma, fails in
        // ParseFloat.
        if (n == max || !ParseFloat(piece, out[n])) return false;
        ++n;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return n >= min;
}

bool XmlFields::ParseVector(std::string_view text, Vector3& out) {
    // Zeros stand in for the parts left out: "2" gives (2, 0, 0).
    float parts[3] = {0, 0, 0};
    if (!ParseList(text, parts, 1, 3)) return false;
    out = {parts[0], parts[1], parts[2]};
    return true;
}

bool XmlFields::ParseRect(std::string_view text, Rect& out) {
    float parts[4] = {0, 0, 0, 0};
    if (!ParseList(text, parts, 4, 4)) return false;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

// A leading '#' selects the hex form; anything else is read as a list of numbers.
bool XmlFields::ParseColour(std::string_view text, Color& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return false;
        // Alpha starts at 255, so six digits give an opaque colour.
        int bytes[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < text.size() / 2; ++i) {
            // Each pair of digits makes one byte: in "#ff8000" the second pair, "80", gives 8 * 16
            // + 0 = 128.
            int hi = Hex(text[2 * i]), lo = Hex(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            bytes[i] = hi * 16 + lo;
        }
        out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    float parts[4] = {1, 1, 1, 1};
    if (!ParseList(text, parts, 3, 4)) return false;
    out = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

// Asks whether the attribute exists, not whether it has text: name="" still counts.
bool XmlFields::Has(const pugi::xml_node& node, const char* name) { return !node.attribute(name).empty(); }

// An attribute that is present but blank gives an empty string, not the fallback.
std::string XmlFields::String(const pugi::xml_node& node, const char* name, std::string_view fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : std::string(fallback);
}

namespace {

// An attribute read by `parse`: the fallback when it is absent, or (with a warning naming the node)
// when its text is not a value of that kind.
template <typename T, typename Parse>
T Read(const pugi::xml_node& node, const char* name, T fallback, Parse parse) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    T v = fallback;
    // The parser works on the copy `v`; on failure the untouched fallback is returned, whatever
    // `v` holds by then.
    if (!parse(a.value(), v)) {
        Bad(node, name, a.value());
        return fallback;
    }
    return v;
}

} // namespace

float XmlFields::Float(const pugi::xml_node& node, const char* name, float fallback) {
    return Read(node, name, fallback, [](const char* t, float& v) { return ParseFloat(t, v); });
}

int XmlFields::Int(const pugi::xml_node& node, const char* name, int fallback) {
    return Read(node, name, fallback, [](const char* t, int& v) { return ParseInt(t, v); });
}

bool XmlFields::Bool(const pugi::xml_node& node, const char* name, bool fallback) {
    return Read(node, name, fallback, [](const char* t, bool& v) { return ParseBool(t, v); });
}

// Shares the three-part parser: "4" gives (4, 0), and a third number is accepted but dropped.
Vector2 XmlFields::Vec2(const pugi::xml_node& node, const char* name, Vector2 fallback) {
    const Vector3 v = Read(node, name, Vector3(fallback.x, fallback.y, 0),
                           [](const char* t, Vector3& out) { return ParseVector(t, out); });
    return {v.x, v.y};
}

Vector3 XmlFields::Vec3(const pugi::xml_node& node, const char* name, Vector3 fallback) {
    return Read(node, name, fallback, [](const char* t, Vector3& v) { return ParseVector(t, v); });
}

Color XmlFields::Colour(const pugi::xml_node& node, const char* name, Color fallback) {
    return Read(node, name, fallback, [](const char* t, Color& v) { return ParseColour(t, v); });
}

Rect XmlFields::Rectangle(const pugi::xml_node& node, const char* name, Rect fallback) {
    return Read(node, name, fallback, [](const char* t, Rect& v) { return ParseRect(t, v); });
}

} // namespace engine
