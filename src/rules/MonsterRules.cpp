/*
 * Answers the monster rules' questions about the running game by passing each call to the scene
 * controller. It keeps no copies, so callers see the controller's current state, and pointers come
 * back as the controller gives them, null included. The controller is held by reference and must
 * outlive this object.
 */
#include "rules/MonsterRules.h"

#include "camera/CameraManagerComponent.h"
#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"

namespace Scenes::GameScene {

murkhold::Project* MonsterRules::GameProject() const { return mController.GameProject(); }

// The controller's own game object serves as the field's root, so this is never null.
engine::GameObject* MonsterRules::FieldRoot() const { return &mController.gameObject(); }

ManagersComponent* MonsterRules::Managers() const { return mController.Managers(); }

HUDComponent* MonsterRules::HeroStats() const { return mController.HUD(); }

murkhold::HeroComponent* MonsterRules::Hero() const { return mController.Hero(); }

murkhold::ModeType MonsterRules::Mode() const { return mController.Mode(); }

// Falls back to 64 when the managers or the camera are not there, so callers always get a size.
float MonsterRules::TileSize() const {
    const ManagersComponent* managers = mController.Managers();
    const CameraManagerComponent* camera = managers ? managers->CameraManager.get() : nullptr;
    return camera ? camera->Tilesize : 64.0f;
}

void MonsterRules::PlaySound(std::string_view clip) { mController.PlaySound(clip); }

engine::GameObject* MonsterRules::DefineEntity(const SpriteList* sheet, engine::GameObject* parent,
                                               std::string_view path, std::string name, engine::Vector3 position,
                                               std::string_view spriteName, bool useParent) {
    // The name was taken by value and is moved on, which spares a second copy.
    return mController.DefineEntity(sheet, parent, path, std::move(name), position, spriteName, useParent);
}

void MonsterRules::AddScore(engine::Vector3 position, std::int32_t number, float seconds) {
    mController.AddScore(position, number, seconds);
}

const MonsterRules::SpriteList& MonsterRules::SpriteAnimations() const { return mController.SpriteAnimations(); }

} // namespace Scenes::GameScene
