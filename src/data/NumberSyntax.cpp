/*
 * Turns text from the data files into numbers, refusing the whole text with nullopt instead of
 * returning a partly read value. ParseInteger and FirstDigitRun pick out a stretch of text and
 * leave the arithmetic to Digits, each with its own upper bound. ParseNumber scans the form itself
 * and then has from_chars do the conversion. Nothing is kept between calls.
 */
#include "data/NumberSyntax.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace murkhold {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, no sign; nullopt on overflow of the magnitude bound.
std::optional<std::int64_t> Digits(std::string_view d, std::int64_t bound) {
    // A lone sign such as "-" arrives here as empty text, and must not count as 0.
    if (d.empty()) return std::nullopt;
    std::int64_t v = 0;
    for (char c : d) {
        if (!IsDigit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
        // Checking after every digit keeps v within the bound before the next multiplication, so
        // with the 32-bit bounds used here the 64-bit value cannot overflow, however long the text
        // is.
        if (v > bound) return std::nullopt;
    }
    return v;
}
} // namespace

// The result is a view into the caller's text and lives no longer than it. Text of nothing but
// white space gives an empty view.
std::string_view NumberSyntax::Trim(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    return text.substr(b, e - b);
}

std::optional<std::int32_t> NumberSyntax::ParseInteger(std::string_view text) {
    std::string_view t = Trim(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    // One above the largest int32, so that "-2147483648" gets through. "2147483648" gets through
    // Digits as well and is turned away by the signed check below.
    constexpr std::int64_t maxMagnitude = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    auto v = Digits(t, maxMagnitude);
    if (!v) return std::nullopt;
    std::int64_t signedValue = negative ? -*v : *v;
    if (signedValue > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

std::optional<float> NumberSyntax::ParseNumber(std::string_view text) {
    std::string_view t = Trim(text);
    // Check the whole form first; from_chars alone would accept "inf", "nan" and a partial parse.
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    // from_chars does not take a leading "+", so the sign is left out of the converted part and
    // applied at the end.
    const size_t start = i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++intDigits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++fracDigits;
    }
    // Lets "5." and ".5" pass but refuses "." alone.
    if (intDigits + fracDigits == 0) return std::nullopt;
    bool negativeExponent = false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;

    std::string_view body = t.substr(start);
    float value = 0;
    auto [p, ec] = std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::general);
    // This error covers both too large and too small, so a second conversion to double tells them
    // apart. "1e-50" fits a double and narrows to 0; "1e39" fits but exceeds the float maximum and
    // is refused. "1e-400" fails as a double too, and its negative exponent makes it 0, while
    // "1e400" is refused.
    if (ec == std::errc::result_out_of_range) {
        // Too small for a float reads as zero (or a denormal); too large is no number.
        double d = 0;
        auto [p2, ec2] =
            std::from_chars(body.data(), body.data() + body.size(), d, std::chars_format::general);
        if (ec2 == std::errc{} && std::fabs(d) <= std::numeric_limits<float>::max())
            value = static_cast<float>(d);
        else if (ec2 == std::errc::result_out_of_range && negativeExponent)
            value = 0.0f;
        else
            return std::nullopt;
        p = p2;
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    if (p != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

// A sign before the run is ignored, so "a-7" gives 7. Only the first run counts: if it is too
// large, a later one that would fit is not tried.
std::optional<std::int32_t> NumberSyntax::FirstDigitRun(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && !IsDigit(text[b]))
        ++b;
    if (b == text.size()) return std::nullopt;
    size_t e = b;
    while (e < text.size() && IsDigit(text[e]))
        ++e;
    auto v = Digits(text.substr(b, e - b), std::numeric_limits<std::int32_t>::max());
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

} // namespace murkhold
