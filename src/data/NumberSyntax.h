#pragma once
// The text forms of numbers in the data files.
//  integer: a 32-bit signed decimal: optional sign, decimal digits, white space before and after
//           allowed, nothing else ("  -12 " is -12; "1 2", "0x1f", "1.0", "" are not integers).
//  number:  a 32-bit float with "." as decimal separator: optional sign, digits with an optional
//           fraction (or a fraction alone, ".5"), optional exponent, white space around allowed.
//           No "inf", "nan", hexadecimal or thousands separators. A value too large for a float is
//           not a number; one too small to represent becomes 0.
// White space is space, tab, line feed, vertical tab, form feed and carriage return.
#include <cstdint>
#include <optional>
#include <string_view>

namespace murkhold {

class NumberSyntax {
public:
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view text);
    static std::optional<std::int32_t> ParseInteger(std::string_view text);
    static std::optional<float> ParseNumber(std::string_view text);
    // The first maximal run of decimal digits in `text` read as an integer ("a7b12" gives 7);
    // nullopt when there is no digit or the run does not fit 32 bits.
    static std::optional<std::int32_t> FirstDigitRun(std::string_view text);
};

} // namespace murkhold
