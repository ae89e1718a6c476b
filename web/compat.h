#pragma once
// Fills two gaps of the libc++ in Debian's emscripten (LLVM 14) that the game's C++20 uses:
// std::bit_cast, and std::from_chars for floating-point numbers. Forced into every file of the
// web build only (web/WebBuild.cmake); other toolchains have both.
#ifdef __cplusplus
#include <bit>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace murkhold_web {
// strtod on a bounded copy; the C locale of the browser build reads '.' as the decimal point.
// Like from_chars it takes no leading whitespace or '+', and reports a value out of range.
template <class T>
from_chars_result FloatFromChars(const char* first, const char* last, T& value, chars_format fmt) {
    if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '+')
        return {first, errc::invalid_argument};
    std::string text(first, last);
    if (fmt == chars_format::fixed) {
        // No exponent in fixed form: read up to it.
        auto e = text.find_first_of("eE");
        if (e != std::string::npos) text.resize(e);
    }
    if (text.size() >= 2 && text[0] != '-' && (text[1] == 'x' || text[1] == 'X'))
        return {first, errc::invalid_argument}; // strtod would take hexadecimal
    if (text.size() >= 3 && text[0] == '-' && (text[2] == 'x' || text[2] == 'X'))
        return {first, errc::invalid_argument};
    errno = 0;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE || (is_same_v<T, float> && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38))
        return {stop, errc::result_out_of_range};
    value = static_cast<T>(d);
    return {stop, errc()};
}
} // namespace murkhold_web

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return murkhold_web::FloatFromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return murkhold_web::FloatFromChars(first, last, value, fmt);
}

} // namespace std
#endif
