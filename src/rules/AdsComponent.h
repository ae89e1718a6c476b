#pragma once
// The two names the rewarded video is asked for with: the advertising service's identifier of this
// game (a configuration value: the attribute gameId of <configuration><advertising> in the game's
// configuration resource "Config/murkhold") and the name of the rewarded-video placement.
#include <string>
#include <string_view>

namespace Scenes::GameScene {

class AdsComponent {
public:
    static constexpr std::string_view ConfigurationResource = "Config/murkhold";

    // The game identifier; empty when the configuration does not give one.
    static std::string mStoreID();
    static constexpr std::string_view mRewardedVideoID = "rewardedVideo";
};

} // namespace Scenes::GameScene
