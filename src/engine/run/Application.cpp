// The parts of the shell that do not touch SDL: web addresses.
#include "engine/run/Application.h"

#include "engine/core/Debug.h"
#include "engine/core/WebAddress.h"

namespace engine {
namespace {

// A function-local static, built on first use, so an opener can be set even during static
// initialisation.
Application::UrlOpener& Opener() {
    static Application::UrlOpener opener;
    return opener;
}

} // namespace

bool Application::IsWebAddress(std::string_view url) { return WebAddress::IsAcceptable(url); }

bool Application::OpenURL(std::string_view url) {
    // Checked before anything else, so a replacement opener too receives only accepted addresses.
    if (const std::string problem = WebAddress::Problem(url); !problem.empty()) {
        WebAddress::LogRefused("web address to open", url, problem);
        return false;
    }
    std::string address(url);
    // A set opener wins even in headless runs, where the address would otherwise just be logged.
    if (Opener()) return Opener()(address);
    if (sLogUrlsOnly) {
        Debug::Log("headless run: not opening " + address);
        return true;
    }
    return SystemOpenURL(address);
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

} // namespace engine
