/*
 * Loads the game's configuration on first use and keeps the parsed result until Reload drops it.
 * Parsing logs what is wrong and leaves the affected values at their defaults, so callers get a
 * usable object whatever the file holds. The page links are put together on request from the
 * accepted address and a fixed path.
 */
#include "app/GameConfiguration.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/WebAddress.h"
#include "engine/core/Xml.h"

namespace murkhold {
namespace {

// An empty optional means "not read yet". A missing file is stored as a default configuration, so
// its warning is not repeated at each Get.
std::optional<GameConfiguration>& Cached() {
    static std::optional<GameConfiguration> config;
    return config;
}

std::string Trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

} // namespace

// The reference points into the cache and does not outlast a Reload; copy what has to be kept
// longer.
const GameConfiguration& GameConfiguration::Get() {
    auto& config = Cached();
    if (!config) {
        auto text = engine::Resources::LoadText(ResourceName);
        if (!text) {
            engine::Debug::LogWarning("cannot find file " + std::string(ResourceName) +
                                      "; the web links and the advertising service are not configured");
            config = GameConfiguration();
        } else {
            config = Parse(*text);
        }
    }
    return *config;
}

void GameConfiguration::Reload() { Cached().reset(); }

GameConfiguration GameConfiguration::Parse(std::string_view text) {
    GameConfiguration c;
    auto doc = engine::XmlDocument::Parse(text);
    if (!doc.ok()) {
        engine::Debug::LogWarning(std::string(ResourceName) + " is not readable: " + doc.error());
        // At this point both strings are empty and test mode is on.
        return c;
    }
    std::string address = Trimmed(doc.SelectFirst("configuration/maker").attribute("website").as_string());
    // The page paths begin with a slash, so every trailing one is cut here to avoid a double slash
    // in the links.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    // The same check as the opener's, so an address taken here is one the browser is given.
    const std::string problem = engine::WebAddress::Problem(address);
    // A refused address leaves the member empty, and with it all the links, but reading goes on to
    // the advertising values.
    if (problem.empty())
        c.mWebAddress = address;
    else
        engine::WebAddress::LogRefused(std::string(ResourceName) + ": the maker's web address", address,
                                       problem + "; the web links open nothing");
    pugi::xml_node ads = doc.SelectFirst("configuration/advertising");
    c.mGameId = Trimmed(ads.attribute("gameId").as_string());
    // Test mode stays on unless the file turns it off.
    c.mTestMode = ads.attribute("testMode").as_bool(true);
    if (c.mGameId.empty())
        engine::Debug::LogWarning(std::string(ResourceName) +
                                  ": no game identifier for the advertising service");
    return c;
}

std::string GameConfiguration::GamePageUrl() const {
    return mWebAddress.empty() ? std::string() : mWebAddress + std::string(GamePagePath);
}

std::string GameConfiguration::ForumUrl() const {
    return mWebAddress.empty() ? std::string() : mWebAddress + std::string(ForumPagePath);
}

bool GameConfiguration::IsWebAddress(std::string_view address) {
    return engine::WebAddress::IsAcceptable(address);
}

} // namespace murkhold
