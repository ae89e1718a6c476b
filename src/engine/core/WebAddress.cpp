/*
 * Decides whether a web address may be used and words the reason when it may not. Problem narrows
 * the text step by step: length and characters first, then scheme, then the part up to the path,
 * from which the port is split before HostProblem judges the rest. An empty string means no
 * objection, in the helper as in Problem. Logging is separate, and remembers what it has reported.
 */
#include "engine/core/WebAddress.h"

#include <cctype>
#include <set>

#include "engine/core/Debug.h"

namespace engine {
namespace {

// The prefix must be given in lower case, as only the characters of s are lowered.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A host name: labels of letters, digits and hyphens, separated by single dots, none starting or
// ending with a hyphen; or an address in brackets.
std::string HostProblem(std::string_view host) {
    if (host.empty()) return "it has no host";
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return "its bracketed host is not closed";
        for (char c : host.substr(1, host.size() - 2))
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return "its bracketed host holds something other than an address";
        return {};
    }
    std::size_t start = 0;
    // The <= lets a trailing dot be seen: after "a." one more pass finds an empty label, which is
    // refused.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos) end = host.size();
        std::string_view label = host.substr(start, end - start);
        if (label.empty()) return "its host has an empty part";
        if (label.front() == '-' || label.back() == '-')
            return "a part of its host starts or ends with a hyphen";
        for (char c : label)
            if (!IsAlnum(c) && c != '-') return "its host holds characters a host name cannot";
        start = end + 1;
    }
    return {};
}

} // namespace

std::string WebAddress::Problem(std::string_view address) {
    if (address.empty()) return "it is empty";
    if (address.size() > MaxLength) return "it is longer than " + std::to_string(MaxLength) + " characters";
    for (char ch : address) {
        const auto u = static_cast<unsigned char>(ch);
        if (u <= 0x20 || u >= 0x7f)
            return "it holds a space, a control character or a character outside ASCII";
        if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos)
            return "it holds a character that addresses never hold unencoded";
    }
    std::size_t rest;
    if (StartsWithNoCase(address, "https://"))
        rest = 8;
    else if (StartsWithNoCase(address, "http://"))
        rest = 7;
    else
        return "only http and https addresses are opened";
    std::string_view authority = address.substr(rest);
    // The host part ends at the first slash, question mark or hash, so an "@" further on in the
    // path or query is no objection.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // "user:password@host" would send a name (and a password) the player never typed, and
    // "https://trusted.example@other.example" shows one host and opens another.
    if (authority.find('@') != std::string_view::npos) return "it has a user or password part";
    std::string_view host = authority;
    std::size_t colon = authority.rfind(':');
    // Colons inside brackets belong to the host. In "[a:b]:80" the last colon, at 5, lies past the
    // bracket at 4 and starts a port; in "[a:b]" it does not. With no closing bracket, rfind gives
    // npos, no port is split off, and HostProblem reports the open bracket.
    if (colon != std::string_view::npos && (authority.front() != '[' || colon > authority.rfind(']'))) {
        std::string_view port = authority.substr(colon + 1);
        host = authority.substr(0, colon);
        // Five digits at most keep the sum below 100000, so it cannot overflow a long; "000080" is
        // refused for its length.
        if (port.empty() || port.size() > 5) return "its port is not a number from 1 to 65535";
        long value = 0;
        for (char c : port) {
            if (!IsDigit(c)) return "its port is not a number from 1 to 65535";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "its port is not a number from 1 to 65535";
    }
    return HostProblem(host);
}

std::string WebAddress::Printable(std::string_view address) {
    std::string out;
    for (char c : address.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u >= 0x7f) ? '?' : c;
    }
    if (address.size() > 200) out += "...";
    return out;
}

namespace {
std::set<std::string>& Logged() {
    static std::set<std::string> logged;
    return logged;
}
} // namespace

void WebAddress::ForgetLogged() { Logged().clear(); }

void WebAddress::LogRefused(std::string_view what, std::string_view address, std::string_view why) {
    if (Logged().size() >= 1024) Logged().clear(); // bounded, whatever a run is given
    // The key joins place and address, so the same address refused in another place is logged
    // again.
    if (!Logged().insert(std::string(what) + '\n' + std::string(address)).second) return;
    Debug::LogWarning(std::string(what) + " \"" + Printable(address) + "\" refused: " + std::string(why));
}

} // namespace engine
