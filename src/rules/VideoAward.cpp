// The rewarded video of the game scene controller: before a level the player may watch a video to
// the end for 1000 health.
#include "actors/HeroComponent.h"
#include "persistence/DeviceState.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "rules/AdsComponent.h"
#include "rules/SceneManagerComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/HUDComponent.h"
#include "ui/LevelDialogComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

void Switch(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* p = panel.get()) p->SetActive(on);
}

} // namespace

void SceneManagerComponent::WatchVideo() {
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) {
            Switch(dialog->PnlAwards, false);
            Switch(dialog->PnlAdInitialisation, true);
        }
    engine::Advertisement::Initialize(AdsComponent::mStoreID(), true);
    StartRoutine(ShowAdWhenReady());
}

std::function<bool()> SceneManagerComponent::ShowAdWhenReady() {
    engine::Ref<SceneManagerComponent> self(this);
    return [self] {
        // The level has started meanwhile: it never runs under a video.
        SceneManagerComponent* controller = self.get();
        CanvasManagerComponent* canvas = controller ? controller->CanvasManager() : nullptr;
        LevelDialogComponent* dialog = canvas ? canvas->LevelDialog.get() : nullptr;
        if (!dialog || !dialog->IsShown()) return false;
        if (!engine::Advertisement::IsReady()) return true; // no time limit: the next frame again
        engine::Advertisement::Show(AdsComponent::mRewardedVideoID, [self](engine::Advertisement::ShowResult result) {
            if (SceneManagerComponent* controller = self.get()) controller->AdvertisementCallBack(result);
        });
        return false;
    };
}

void SceneManagerComponent::AdvertisementCallBack(engine::Advertisement::ShowResult result) {
    switch (result) {
    case engine::Advertisement::ShowResult::Failed:
        engine::Debug::Log("I swear this has never happened to me before");
        return;
    case engine::Advertisement::ShowResult::Skipped:
        return;
    case engine::Advertisement::ShowResult::Finished:
        break;
    }
    if (Hero()) {
        if (HUDComponent* hud = HUD()) hud->Health(hud->Health() + VideoAward);
    } else if (DeviceState* record = Device()) {
        // Before the first level of the scene the hero does not exist yet: it starts with the award.
        record->mHealth += VideoAward;
        record->CallSave(record->ToBytes());
        CountersFromRecord();
    }
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) {
            Switch(dialog->PnlAdInitialisation, false);
            Switch(dialog->PnlAwards, true);
        }
}

} // namespace Scenes::GameScene
