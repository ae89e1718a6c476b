#pragma once
// Opens the maker's pages from the menus. When no browser can be opened (or the address is not a web
// address), the player is told so on the screen with the address to type in, and the log says why.
#include <string>

#include "engine/core/Ref.h"

namespace Scenes {

class NoticeComponent;

class WebLinks {
public:
    // True when the page was handed to a browser; otherwise the message goes to the scene's notice
    // (see NoticeComponent::Show).
    static bool Open(const std::string& url, engine::Ref<NoticeComponent>& notice);
    // The message shown when it could not be.
    static std::string FailureText(const std::string& url);
};

} // namespace Scenes
