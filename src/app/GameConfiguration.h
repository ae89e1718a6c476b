#pragma once
// The values the game takes from its configuration file ("Config/murkhold" in the assets) rather than
// from code: the maker's web address, to which the menus append the paths of the game's page and of
// the forum, and the game identifier (and test mode) of the rewarded-video service.
//
//   <configuration>
//     <maker website="https://murkhold.example.org"/>
//     <advertising gameId="1234567" testMode="true"/>
//   </configuration>
//
// A missing file or value is logged once; the links then open nothing and the game identifier is
// empty. Only addresses that pass the game's one web-address check (engine/core/WebAddress.h) are
// taken as the web address.
#include <string>
#include <string_view>

namespace murkhold {

class GameConfiguration {
public:
    static constexpr std::string_view ResourceName = "Config/murkhold";
    static constexpr std::string_view GamePagePath = "/website-games/php/murkhold.php";
    static constexpr std::string_view ForumPagePath = "/website-forum/php/forum.php";

    // The configuration of the current asset root (read on first use, read again after Reload).
    static const GameConfiguration& Get();
    static void Reload();
    // Reads configuration text; problems are logged and leave the values empty.
    static GameConfiguration Parse(std::string_view text);

    // "scheme://host" without a trailing slash; empty when not configured.
    const std::string& MakerWebAddress() const { return mWebAddress; }
    // The maker's web site, the game's page and the forum page; empty when there is no address.
    std::string WebsiteUrl() const { return mWebAddress; }
    std::string GamePageUrl() const;
    std::string ForumUrl() const;

    const std::string& AdvertisingGameId() const { return mGameId; }
    bool AdvertisingTestMode() const { return mTestMode; }

    // The game's one web-address check (WebAddress::IsAcceptable).
    static bool IsWebAddress(std::string_view address);

private:
    std::string mWebAddress;
    std::string mGameId;
    bool mTestMode = true;
};

} // namespace murkhold
