// The parts of the shell that do not touch SDL: web addresses.
#include "engine/run/Application.h"

#include <cctype>

#include "engine/core/Debug.h"

namespace engine {
namespace {

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

// The address as it can be shown in a log line: control characters replaced, long ones cut.
std::string Printable(std::string_view url) {
    std::string out;
    for (char c : url.substr(0, 200)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (url.size() > 200) out += "...";
    return out;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

} // namespace

bool Application::IsWebAddress(std::string_view url) {
    if (url.size() > 2048) return false;
    std::size_t rest;
    if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else
        return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false; // no spaces or control characters anywhere
    }
    std::string_view host = url.substr(rest);
    host = host.substr(0, host.find_first_of("/?#"));
    return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("refusing to open \"" + Printable(url) +
                          "\": only http and https addresses are opened");
        return false;
    }
    std::string address(url);
    if (Opener()) return Opener()(address);
    if (sLogUrlsOnly) {
        Debug::Log("headless run: not opening " + address);
        return true;
    }
    return SystemOpenURL(address);
}

void Application::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

} // namespace engine
