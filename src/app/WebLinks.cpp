#include "app/WebLinks.h"

#include "app/NoticeComponent.h"
#include "engine/core/Debug.h"
#include "engine/run/Application.h"

namespace Scenes {

std::string WebLinks::FailureText(const std::string& url) {
    return "No web browser could be opened. The page is " + url;
}

bool WebLinks::Open(const std::string& url) {
    if (url.empty()) {
        // No address configured: nothing to show the player but that the link goes nowhere.
        engine::Debug::LogWarning("no web address is configured for this link");
        NoticeComponent::Show("This link has no web address.");
        return false;
    }
    if (engine::Application::OpenURL(url)) return true;
    engine::Debug::LogWarning("could not open " + url + " in a web browser");
    NoticeComponent::Show(FailureText(url));
    return false;
}

} // namespace Scenes
