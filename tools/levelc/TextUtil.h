/*
 * Stateless text functions that work one byte at a time and know only ASCII letters and spaces,
 * whatever the locale. ParseInt depends on Trim, and Trim on IsSpace. Trim returns a view into the
 * caller's text, which must outlive it, while Lower and XmlEscape return strings of their own.
 */
#pragma once
// Small text helpers shared by the level tools.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace levelc {

class TextUtil {
public:
    // The range from '\t' to '\r' is the codes 9 to 13, so line feeds and carriage returns count
    // as space too.
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static std::string_view Trim(std::string_view s) {
        while (!s.empty() && IsSpace(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && IsSpace(s.back()))
            s.remove_suffix(1);
        return s;
    }

    // A decimal integer with an optional sign and white space around it, nothing else.
    static std::optional<int> ParseInt(std::string_view s) {
        s = Trim(s);
        // from_chars accepts a leading '-' but not a '+', so the plus is dropped first.
        if (!s.empty() && s.front() == '+') s.remove_prefix(1);
        if (s.empty()) return std::nullopt;
        int value = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // "12x" stops at the x and a number too large for int sets ec, so both give nullopt.
        if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
        return value;
    }

    static std::string Lower(std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    }

    // The text with the five XML special characters escaped.
    static std::string XmlEscape(std::string_view s) {
        std::string out;
        out.reserve(s.size());
        for (char c : s) {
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
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
            }
        }
        return out;
    }
};

} // namespace levelc
