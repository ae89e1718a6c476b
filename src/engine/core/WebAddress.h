#pragma once
// The one check of web addresses, used wherever one comes from outside the code (the configuration
// file) or leaves the game (the system browser): an http or https address with a host name (or an
// address in brackets) and an optional port, no user or password part, only printable ASCII without
// spaces or the characters that addresses never hold unencoded, at most MaxLength characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class WebAddress {
public:
    static constexpr std::size_t MaxLength = 2048;

    // Why the address is refused; empty when it is acceptable.
    static std::string Problem(std::string_view address);
    static bool IsAcceptable(std::string_view address) { return Problem(address).empty(); }

    // Logs "<what> "<address>" refused: <why>" as a warning, once per place and address in a run.
    static void LogRefused(std::string_view what, std::string_view address, std::string_view why);
    // Forgets which addresses were logged (tests; a new run).
    static void ForgetLogged();
    // The address as a log line can show it: control characters replaced, long ones cut.
    static std::string Printable(std::string_view address);
};

} // namespace engine
