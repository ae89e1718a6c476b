#pragma once
// The rewarded video before a level: the player may watch a video to the end for 1000 health.
#include <cstdint>
#include <functional>

#include "engine/run/Advertisement.h"

namespace engine {
class Behaviour;
}

namespace Scenes::GameScene {

struct GameContext;

class VideoAward {
public:
    // Health a video watched to the end gives.
    static constexpr std::int32_t Health = 1000;

    // `owner` runs the waiting routine; its end ends the wait and drops a late result.
    VideoAward(GameContext& game, engine::Behaviour& owner) : mGame(game), mOwner(owner) {}

    // The level dialog's video button: the preparation panel, then the video once it is ready.
    void WatchVideo();
    // A routine that waits, frame by frame, until the video is ready and then shows it.
    std::function<bool()> ShowAdWhenReady();
    // The video's result: Finished gives the hero 1000 health (before the hero exists, the record
    // gets it and is saved) and shows the awards panel.
    void AdvertisementCallBack(engine::Advertisement::ShowResult result);

private:
    GameContext& mGame;
    engine::Behaviour& mOwner;
};

} // namespace Scenes::GameScene
