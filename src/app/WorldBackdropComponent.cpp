/*
 * Shows the backdrop picture as a sprite and scales it to cover the main camera's view. The fit is
 * repeated in every LateUpdate, so it follows a camera that moves or a window that changes shape.
 */
#include "app/WorldBackdropComponent.h"

#include <algorithm>

#include "app/MenuArt.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Scenes {

engine::GameObject* WorldBackdropComponent::Create() {
    auto* obj = engine::GameObject::Create("Backdrop");
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    auto texture = murkhold::MenuArt::Backdrop();
    renderer->sprite(std::make_shared<engine::Sprite>(
        "Backdrop", texture,
        engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        engine::Vector2(0.5f, 0.5f), 1.0f));
    renderer->sortingOrder(-1000);
    obj->AddComponent<WorldBackdropComponent>();
    return obj;
}

void WorldBackdropComponent::Fit() {
    engine::Camera* camera = engine::Camera::main();
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    // Leaves the transform as it was; the next LateUpdate tries again.
    if (!camera || !renderer || !renderer->sprite()) return;
    engine::Rect view = camera->worldView();
    engine::Vector2 size = renderer->sprite()->size();
    // The larger ratio covers both directions: for a 16 by 10 view and a 320 by 240 picture it is
    // 0.05, which makes the picture 16 by 12 and crops 2 units of height.
    float scale = std::max(view.width / size.x, view.height / size.y);
    engine::Vector2 centre = view.center();
    transform().position({centre.x, centre.y, 0});
    transform().localScale({scale, scale, 1});
}

} // namespace Scenes
