/*
 * Keeps the HUD's labels in step with the hero's counters and carries out the use of a potion.
 * Stats picks the counters in use and subscribes to them, each change comes back through Draw, and
 * Draw rewrites the one label concerned. A potion click therefore only lowers the counter and
 * leaves the label to that path.
 */
#include "ui/HUDComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera/CameraManagerComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "rules/Blast.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/ExitDialogComponent.h"
#include "ui/FlashComponent.h"

using namespace engine;

namespace Scenes::GameScene {

void HUDComponent::CanvasManager(CanvasManagerComponent* canvas) { mCanvasManager = canvas; }

// Uses the controller's counters if there is a controller, else the HUD's own. The handler is
// added only when the object differs from the one watched last, so the frequent calls by the
// counter properties don't pile up handlers.
murkhold::HeroStats& HUDComponent::Stats() {
    GameSceneController* controller = mSceneManager.get();
    murkhold::HeroStats& stats = controller ? controller->Stats() : mOwnStats;
    if (&stats != mWatched) {
        mWatched = &stats;
        engine::Ref<HUDComponent> self(this);
        stats.Changed.Subscribe([self](murkhold::HeroStats::Counter counter) {
            if (HUDComponent* hud = self.get()) hud->Draw(counter);
        });
    }
    return stats;
}
std::string HUDComponent::TenDigits(std::int32_t value) {
    char buf[24];
    // Widened first because the lowest 32-bit value has no positive counterpart in 32 bits. The
    // sign is printed apart, so -5 gives "-" and ten full digits.
    long long magnitude = std::llabs(static_cast<long long>(value));
    std::snprintf(buf, sizeof buf, "%s%010lld", value < 0 ? "-" : "", magnitude);
    return buf;
}

void HUDComponent::SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text(std::move(text));
}

void HUDComponent::Draw(murkhold::HeroStats::Counter counter) {
    using Counter = murkhold::HeroStats::Counter;
    // Set by Stats before it subscribes, and Draw is called only from that subscription, so the
    // pointer is not null here.
    const murkhold::HeroStats& stats = *mWatched;
    switch (counter) {
    case Counter::Score:
        SetLabel(LblScore, TenDigits(stats.Score()));
        break;
    case Counter::Health:
        SetLabel(LblHealth, TenDigits(stats.Health()));
        break;
    case Counter::Keys:
        SetLabel(LblKeys, std::to_string(stats.Keys()));
        break;
    case Counter::BluePotions:
        SetLabel(LblBluePotion, std::to_string(stats.BluePotions()));
        break;
    case Counter::OrangePotions:
        SetLabel(LblOrangePotion, std::to_string(stats.OrangePotions()));
        break;
    default:
        break; // the power-ups have no label
    }
}

void HUDComponent::BtnExit_Click() {
    if (CanvasManagerComponent* canvas = CanvasManager()) {
        if (CanvasBackgroundComponent* background = canvas->CanvasBackground.get()) background->Show();
        if (ExitDialogComponent* dialog = canvas->ExitDialog.get()) dialog->Show();
    }
}

void HUDComponent::BtnBluePotion_Click() { UsePotion(true); }

void HUDComponent::BtnOrangePotion_Click() { UsePotion(false); }

void HUDComponent::UsePotion(bool blue) {
    if ((blue ? BluePotions() : OrangePotions()) == 0) return;
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (FlashComponent* flash = canvas->PnlFlash.get()) flash->Show(0.05f);
    // The blast runs while the potion is still counted. Without a controller there is no blast,
    // but the potion is used up all the same.
    if (GameSceneController* controller = mSceneManager.get()) controller->Potion_Blast(*this);
    // Read again: the blast runs other rules, which may have changed the counters meanwhile.
    const std::uint8_t now = blue ? BluePotions() : OrangePotions();
    // The blast may have used up the last one. Taking 1 from 0 would wrap the 8-bit counter to
    // 255.
    if (now == 0) return;
    if (blue)
        BluePotions(static_cast<std::uint8_t>(now - 1));
    else
        OrangePotions(static_cast<std::uint8_t>(now - 1));
}

Rect HUDComponent::BlastRadius(Vector3 position, float tilesize) const {
    const CameraManagerComponent* manager = Camera.get();
    const engine::Camera* game = manager ? manager->Camera() : nullptr;
    const engine::Camera* main = engine::Camera::main();
    // Each camera stands in for the other when one is missing. With neither, the screen's size is
    // used.
    if (!game) game = main;
    if (!main) main = game;
    float w = game ? static_cast<float>(game->pixelWidth()) : static_cast<float>(Screen::width());
    float h = main ? static_cast<float>(main->pixelHeight()) : static_cast<float>(Screen::height());
    return BlastBox(position, tilesize, w, h);
}

} // namespace Scenes::GameScene
