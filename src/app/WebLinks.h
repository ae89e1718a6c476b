#pragma once
// Opens the maker's pages from the menus. When no browser can be opened (or the address is not a web
// address), the player is told so on the screen with the address to type in, and the log says why.
#include <string>

namespace Scenes {

class WebLinks {
public:
    // True when the page was handed to a browser.
    static bool Open(const std::string& url);
    // The message shown when it could not be.
    static std::string FailureText(const std::string& url);
};

} // namespace Scenes
