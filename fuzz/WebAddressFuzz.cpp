// The web-address check: what it accepts has the shape it promises, and the configuration reader and
// the opener agree on every address.
#include "FuzzSupport.h"
#include "app/GameConfiguration.h"
#include "engine/core/WebAddress.h"
#include "engine/run/Application.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::Application::SetUrlOpener([](const std::string&) { return true; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string address(fuzz::Text(data, size));
    const bool accepted = engine::WebAddress::IsAcceptable(address);
    if (accepted) {
        if (address.size() > engine::WebAddress::MaxLength) __builtin_trap();
        std::string lower;
        for (char c : address.substr(0, 8))
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::size_t rest = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
        if (rest == 0) __builtin_trap();
        const std::string authority = address.substr(rest, address.find_first_of("/?#", rest) - rest);
        if (authority.empty() || authority.find('@') != std::string::npos) __builtin_trap();
        for (char c : address)
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
                __builtin_trap();
    }
    if (engine::Application::OpenURL(address) != accepted) __builtin_trap();
    // The configuration trims white space and trailing slashes first; the rest it takes or refuses
    // as the opener does.
    if (address.find_first_of("\"&<>'") == std::string::npos && !address.empty() && address.front() != ' ' &&
        address.back() != '/' && address.back() != ' ' && address.find('\0') == std::string::npos &&
        address.find_first_of("\t\r\n") == std::string::npos) {
        const auto config = murkhold::GameConfiguration::Parse(
            "<configuration><maker website=\"" + address + "\"/><advertising gameId=\"g\"/></configuration>");
        if (config.MakerWebAddress().empty() == accepted) __builtin_trap();
    }
    engine::WebAddress::ForgetLogged();
    return 0;
}
