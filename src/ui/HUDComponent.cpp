#include "ui/HUDComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera/CameraManagerComponent.h"
#include "persistence/ProgressState.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/ExitDialogComponent.h"
#include "ui/FlashComponent.h"

using namespace engine;

namespace Scenes::GameScene {

void HUDComponent::Awake() { mCanvasManager = GameObject::FindObjectOfType<CanvasManagerComponent>(); }

CanvasManagerComponent* HUDComponent::CanvasManager() const {
    if (!mCanvasManager) mCanvasManager = GameObject::FindObjectOfType<CanvasManagerComponent>();
    return mCanvasManager.get();
}

murkhold::ProgressState* HUDComponent::Record() {
    GameSceneController* controller = mSceneManager.get();
    return controller ? controller->ProgressRecord() : nullptr;
}

std::string HUDComponent::TenDigits(std::int32_t value) {
    char buf[24];
    long long magnitude = std::llabs(static_cast<long long>(value));
    std::snprintf(buf, sizeof buf, "%s%010lld", value < 0 ? "-" : "", magnitude);
    return buf;
}

void HUDComponent::SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text(std::move(text));
}

void HUDComponent::Score(std::int32_t value) {
    mScore = value;
    if (murkhold::ProgressState* record = Record()) record->Score(value);
    SetLabel(LblScore, TenDigits(value));
}

void HUDComponent::Health(std::int32_t value) {
    mHealth = std::max(0, value);
    if (murkhold::ProgressState* record = Record()) record->mHealth = mHealth;
    SetLabel(LblHealth, TenDigits(mHealth));
    if (GameSceneController* controller = mSceneManager.get()) controller->Hero_Alive();
}

void HUDComponent::Keys(std::uint8_t value) {
    mKeys = value;
    if (murkhold::ProgressState* record = Record()) record->mKeys = value;
    SetLabel(LblKeys, std::to_string(value));
}

void HUDComponent::BluePotions(std::uint8_t value) {
    mBluePotions = value;
    if (murkhold::ProgressState* record = Record()) record->mBluePotions = value;
    SetLabel(LblBluePotion, std::to_string(value));
}

void HUDComponent::OrangePotions(std::uint8_t value) {
    mOrangePotions = value;
    if (murkhold::ProgressState* record = Record()) record->mOrangePotions = value;
    SetLabel(LblOrangePotion, std::to_string(value));
}

void HUDComponent::ExtraShotSpeed(std::uint8_t value) {
    mExtraShotSpeed = value;
    if (murkhold::ProgressState* record = Record()) record->mExtraShotSpeed = value;
}

void HUDComponent::FightPower(std::uint8_t value) {
    mFightPower = value;
    if (murkhold::ProgressState* record = Record()) record->mFightPower = value;
}

void HUDComponent::ExtraSpeed(std::uint8_t value) {
    mExtraSpeed = value;
    if (murkhold::ProgressState* record = Record()) record->mExtraSpeed = value;
}

void HUDComponent::MagicPower(std::uint8_t value) {
    mMagicPower = value;
    if (murkhold::ProgressState* record = Record()) record->mMagicPower = value;
}

void HUDComponent::ExtraShotPower(std::uint8_t value) {
    mExtraShotPower = value;
    if (murkhold::ProgressState* record = Record()) record->mExtraShotPower = value;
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
    if ((blue ? mBluePotions : mOrangePotions) == 0) return;
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (FlashComponent* flash = canvas->PnlFlash.get()) flash->Show(0.05f);
    if (GameSceneController* controller = mSceneManager.get()) controller->Potion_Blast(*this);
    // Read again: the blast runs other rules, which may have changed the counters meanwhile.
    const std::uint8_t now = blue ? mBluePotions : mOrangePotions;
    if (now == 0) return;
    if (blue)
        BluePotions(static_cast<std::uint8_t>(now - 1));
    else
        OrangePotions(static_cast<std::uint8_t>(now - 1));
}

Rect HUDComponent::BlastRadius(Vector3 position, float tilesize) const {
    const CameraManagerComponent* manager = GameObject::FindObjectOfType<CameraManagerComponent>();
    const engine::Camera* game = manager ? manager->Camera() : nullptr;
    const engine::Camera* main = engine::Camera::main();
    if (!game) game = main;
    if (!main) main = game;
    float w = game ? static_cast<float>(game->pixelWidth()) : static_cast<float>(Screen::width());
    float h = main ? static_cast<float>(main->pixelHeight()) : static_cast<float>(Screen::height());
    return BlastBox(position, tilesize, w, h);
}

Rect HUDComponent::BlastBox(Vector3 position, float tilesize, float pixelWidth, float pixelHeight) {
    const float hw = pixelWidth * 0.5f / tilesize, hh = pixelHeight * 0.5f / tilesize;
    const float fx = std::floor(position.x), fy = std::floor(position.y);
    auto whole = [](float v) { return static_cast<std::int32_t>(std::trunc(static_cast<double>(v))); };
    const std::int32_t left = whole(fx - hw), top = whole(fy + hh), right = whole(fx + hw), bottom = whole(fy - hh);
    return Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                static_cast<float>(bottom - top));
}

bool HUDComponent::BlastBoxContains(const Rect& box, Vector3 point) {
    auto along = [](float start, float size, float v) {
        if (size >= 0) return start <= v && v < start + size;
        return start + size < v && v <= start;
    };
    return along(box.x, box.width, point.x) && along(box.y, box.height, point.y);
}

float HUDComponent::BlastReach(const Rect& box) {
    return std::max(box.xMax() - box.xMin(), box.yMax() - box.yMin());
}

float HUDComponent::HealthAfterBlast(float health, float reach, float distance, float magic) {
    if (!(distance < reach)) return health;
    return health + (100 - (100 / reach) * distance) * (magic / -100);
}

} // namespace Scenes::GameScene
