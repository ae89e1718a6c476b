#include "rules/VideoAward.h"

#include "actors/HeroComponent.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "persistence/DeviceState.h"
#include "rules/AdsComponent.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"

namespace Scenes::GameScene {

using namespace murkhold;

void VideoAward::WatchVideo() {
    if (GameScreen* screen = mGame.Screen()) {
        screen->AwardsPanel(false);
        screen->VideoPreparationPanel(true);
    }
    engine::Advertisement::Initialize(AdsComponent::mStoreID(), true);
    mOwner.StartRoutine(ShowAdWhenReady());
}

std::function<bool()> VideoAward::ShowAdWhenReady() {
    engine::Ref<engine::Behaviour> owner(&mOwner);
    return [this, owner] {
        if (!owner.get()) return false;
        // The level has started meanwhile (no dialog is up any more): it never runs under a video.
        GameScreen* screen = mGame.Screen();
        if (!screen || !screen->AnyDialogShown()) return false;
        if (!engine::Advertisement::IsReady()) return true; // no time limit: the next frame again
        engine::Advertisement::Show(AdsComponent::mRewardedVideoID,
                                    [this, owner](engine::Advertisement::ShowResult result) {
                                        if (owner.get()) AdvertisementCallBack(result);
                                    });
        return false;
    };
}

void VideoAward::AdvertisementCallBack(engine::Advertisement::ShowResult result) {
    switch (result) {
    case engine::Advertisement::ShowResult::Failed:
        engine::Debug::Log("I swear this has never happened to me before");
        return;
    case engine::Advertisement::ShowResult::Skipped:
        return;
    case engine::Advertisement::ShowResult::Finished:
        break;
    }
    if (mGame.Hero()) {
        mGame.Stats.Health(AddClamped(mGame.Stats.Health(), Health));
    } else if (DeviceState* record = mGame.Device()) {
        // Before the first level of the scene the hero does not exist yet: it starts with the award.
        record->mHealth += Health;
        record->CallSave(record->ToBytes());
        mGame.Stats.FromRecord(*record);
    }
    if (GameScreen* screen = mGame.Screen()) {
        screen->VideoPreparationPanel(false);
        screen->AwardsPanel(true);
    }
}

} // namespace Scenes::GameScene
