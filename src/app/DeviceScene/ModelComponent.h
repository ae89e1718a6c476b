#pragma once
// The model of a level set standing over its panel in the device scene: the set's emblem (from the
// portraits sheet, or the menus' own) on a soft glow. The model's rotation is shown as a sprite can
// show it: the z angle turns the picture, and the x and y angles tilt it away from the viewer, which
// shortens it by their cosines (vertically for x, horizontally for y).
//
// Made from templates ("Prefabs/Scene/ArcadeMachineModel", ...):
//   <component type="LevelSetModel" mapType="Arcade" size="3.5" fill="0.8"/>
// size: the length of the picture's longer side in world units; fill: when the model follows an
// interface area, the share of that area's shorter side the picture takes instead.
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class SpriteRenderer;
} // namespace engine

namespace Scenes::DeviceScene {

class ModelComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "LevelSetModel"; }
    static void RegisterComponent();

    murkhold::MapTypes MapType = murkhold::MapTypes::Arcade;
    float Size = 3.5f;
    float Fill = 0.8f;

    void Awake() override;
    void LateUpdate() override;

    // Keeps the model centred on an interface area and sized to it, also when the screen changes.
    void Follow(engine::GameObject* area);

    // The picture's scale for the model's current rotation (its tilt, times the size).
    engine::Vector2 PictureScale() const;
    engine::SpriteRenderer* Picture() const;

private:
    float FitScale() const;

    engine::Ref<engine::GameObject> mPicture, mGlow, mArea;
};

} // namespace Scenes::DeviceScene
