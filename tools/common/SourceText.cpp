/*
 * Turns a text into numbered, tokenised lines and reads typed arguments from them. Load hands a
 * file's bytes to FromString, which cuts comments, drops what is then empty and splits the rest.
 * The readers take token 0 as the keyword and count arguments from index 1. A bad argument ends in
 * Fail, which throws with the source's name and the line number, so callers get a usable value or
 * an exception.
 */
#include "common/SourceText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "common/SourceError.h"

namespace murkhold::tools {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// "wave square  # bright" gives "wave square", while "C#4" and "#a0b0c0" after a word stay whole.
// A blank line or a pure comment gives an empty string, which FromString takes as the sign to drop
// the line.
std::string StripComment(std::string_view raw) {
    size_t first = 0;
    while (first < raw.size() && IsSpace(raw[first]))
        ++first;
    if (first < raw.size() && raw[first] == '#') return {};
    for (size_t i = first; i < raw.size(); ++i) {
        // raw[first] is not '#' here, so a '#' found by this loop has i > first and raw[i - 1]
        // exists.
        if (raw[i] != '#' || !IsSpace(raw[i - 1])) continue;
        if (i + 1 == raw.size() || IsSpace(raw[i + 1])) {
            raw = raw.substr(0, i);
            break;
        }
    }
    size_t last = raw.size();
    while (last > first && IsSpace(raw[last - 1]))
        --last;
    return std::string(raw.substr(first, last - first));
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start) out.emplace_back(text.substr(start, i - start));
    }
    return out;
}
} // namespace

// The whole text must be used up: "12px" stops before the end and fails, as do "inf" and "nan"
// through isfinite. from_chars accepts no leading '+', hence its removal first.
bool ParseDecimal(std::string_view text, double& value) {
    if (text.empty()) return false;
    if (text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

SourceText SourceText::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SourceError(file.string(), 0, std::string("cannot read the file: ") + std::strerror(errno));
    std::ostringstream all;
    all << in.rdbuf();
    return FromString(file.string(), all.str());
}

SourceText SourceText::FromString(std::string name, std::string_view text) {
    SourceText src;
    src.mName = std::move(name);
    int number = 0;
    size_t pos = 0;
    // The <= lets the last line through when it has no newline. After it pos is size + 1, which
    // ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        // Dropped lines are counted too, so the numbers match what an editor shows.
        ++number;
        std::string stripped = StripComment(text.substr(pos, nl - pos));
        if (!stripped.empty()) {
            SourceLine line;
            line.number = number;
            line.tokens = Split(stripped);
            line.text = std::move(stripped);
            src.mLines.push_back(std::move(line));
        }
        pos = nl + 1;
    }
    return src;
}

void SourceText::Fail(const SourceLine& line, const std::string& message) const {
    Fail(line.number, message);
}

void SourceText::Fail(int line, const std::string& message) const { throw SourceError(mName, line, message); }

double SourceText::Number(const SourceLine& line, std::size_t index, const std::string& what) const {
    // tokens[0] exists for lines made by FromString, since it keeps no empty ones. Fail does not
    // return, so the access below stays in range.
    if (index >= line.tokens.size()) Fail(line, "'" + line.tokens[0] + "' needs " + what);
    double value = 0;
    if (!ParseDecimal(line.tokens[index], value))
        Fail(line, "'" + line.tokens[index] + "' is not a number (" + what + " of '" + line.tokens[0] + "')");
    return value;
}

int SourceText::Integer(const SourceLine& line, std::size_t index, const std::string& what) const {
    double value = Number(line, index, what);
    // The limit of 1e9 keeps the cast below within a 32-bit int: "3.0" gives 3, "3.5" and "2e9"
    // fail.
    if (value != std::floor(value) || std::fabs(value) > 1e9)
        Fail(line,
             "'" + line.tokens[index] + "' is not a whole number (" + what + " of '" + line.tokens[0] + "')");
    return static_cast<int>(value);
}

void SourceText::ExpectArguments(const SourceLine& line, std::size_t min, std::size_t max) const {
    // The keyword is not counted: "size 16 16" has three tokens and two arguments.
    size_t n = line.tokens.size() - 1;
    if (n >= min && n <= max) return;
    std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    Fail(line, "'" + line.tokens[0] + "' takes " + want + " value" + (max == 1 ? "" : "s") + ", found " +
                   std::to_string(n));
}

} // namespace murkhold::tools
