/*
 * Shows a level set's emblem and a glow as two child sprites and keeps them placed and scaled. The
 * registered factory fills the public fields from the template, Awake builds the children from
 * them, and LateUpdate then repeats the placing and scaling each frame. While an interface area is
 * followed, its centre and shorter side decide position and size; otherwise the object stays where
 * it was put and Size decides.
 */
#include "app/DeviceScene/ModelComponent.h"

#include <algorithm>
#include <cmath>

#include "app/MenuArt.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/XmlFields.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace Scenes::DeviceScene {
namespace {
constexpr float GlowSize = 1.7f; // the glow reaches this far beyond the picture
}

void ModelComponent::RegisterComponent() {
    engine::ComponentRegistry::Register("LevelSetModel", [](engine::GameObject& obj,
                                                            const pugi::xml_node& f) {
        // The fields are filled before the component joins the object, because Awake picks the
        // emblem by MapType and sizes it at once. A missing or unknown mapType falls back to
        // Arcade.
        auto model = std::make_shared<ModelComponent>();
        std::string type = engine::XmlFields::String(f, "mapType", "Arcade");
        model->MapType = murkhold::ParseName<murkhold::MapTypes>(type).value_or(murkhold::MapTypes::Arcade);
        model->Size = engine::XmlFields::Float(f, "size", 3.5f);
        model->Fill = engine::XmlFields::Float(f, "fill", 0.8f);
        return obj.AddComponentShared(std::move(model));
    });
}

void ModelComponent::Awake() {
    auto* glow = engine::GameObject::Create("Glow", &gameObject());
    auto* glowRenderer = glow->AddComponent<engine::SpriteRenderer>();
    auto glowTexture = murkhold::MenuArt::Glow();
    // With the texture's width as pixels per unit the sprite is one world unit wide at scale 1, so
    // LateUpdate can use the wanted world length directly as the scale.
    glowRenderer->sprite(std::make_shared<engine::Sprite>(
        "Glow", glowTexture,
        engine::Rect(0, 0, static_cast<float>(glowTexture->width()),
                     static_cast<float>(glowTexture->height())),
        engine::Vector2(0.5f, 0.5f), static_cast<float>(glowTexture->width())));
    glowRenderer->color(engine::Color(1.0f, 0.72f, 0.36f, 0.42f));
    glowRenderer->sortingOrder(-1);
    mGlow = glow;

    auto* picture = engine::GameObject::Create("Picture", &gameObject());
    auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
    renderer->sprite(murkhold::MenuArt::Emblem(MapType));
    mPicture = picture;
    // Sizes both children now, so they are not left at scale 1 until the next update.
    LateUpdate();
}

// Passing null ends the following: the model keeps its last position and its size comes from Size
// again.
void ModelComponent::Follow(engine::GameObject* area) {
    mArea = area;
    LateUpdate();
}

engine::SpriteRenderer* ModelComponent::Picture() const {
    auto* p = mPicture.get();
    return p ? p->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Gives the factor that brings the picture's longer side to the target length. An emblem of 4 by 2
// units with Size 3.5 gets 3.5 / 4 = 0.875; following an area of 5 by 4 world units with Fill 0.8,
// the target is 3.2 and the factor 0.8. Without a sprite, or with one of no size, it is 1, which
// also avoids a division by zero.
float ModelComponent::FitScale() const {
    engine::SpriteRenderer* renderer = Picture();
    if (!renderer || !renderer->sprite()) return 1;
    engine::Vector2 size = renderer->sprite()->size();
    float longer = std::max(size.x, size.y);
    if (longer <= 0) return 1;
    float target = Size;
    engine::Camera* camera = engine::Camera::main();
    auto* rect = mArea ? engine::RectTransform::Of(*mArea.get()) : nullptr;
    if (camera && rect) {
        engine::Rect screen = rect->WorldRect();
        engine::Vector3 a = camera->ScreenToWorldPoint({screen.xMin(), screen.yMin(), 0});
        engine::Vector3 b = camera->ScreenToWorldPoint({screen.xMax(), screen.yMax(), 0});
        // The absolute differences keep the lengths positive whichever way the corners map to the
        // world.
        target = Fill * std::min(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    }
    return target / longer;
}

engine::Vector2 ModelComponent::PictureScale() const {
    engine::Vector3 e = transform().localEulerAngles();
    float fit = FitScale();
    return {fit * std::fabs(std::cos(e.y * engine::Mathf::Deg2Rad)),
            fit * std::fabs(std::cos(e.x * engine::Mathf::Deg2Rad))};
}

void ModelComponent::LateUpdate() {
    if (auto* area = mArea.get()) {
        if (auto* camera = engine::Camera::main())
            if (auto* rect = engine::RectTransform::Of(*area)) {
                engine::Vector2 centre = rect->WorldRect().center();
                engine::Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
                // Written anew each frame, so while an area is followed a position set from
                // elsewhere does not last.
                transform().position({world.x, world.y, 0});
            }
    }
    engine::Vector2 s = PictureScale();
    if (auto* picture = mPicture.get()) picture->transform().localScale({s.x, s.y, 1});
    if (auto* glow = mGlow.get()) {
        float fit = FitScale();
        engine::SpriteRenderer* renderer = Picture();
        float longer = renderer && renderer->sprite()
                           ? std::max(renderer->sprite()->size().x, renderer->sprite()->size().y)
                           : 1;
        // Uses the fit without the tilt, so the glow keeps its shape when the picture is
        // shortened. A longer side of 4 and a fit of 0.875 give 3.5 * 1.7 = 5.95 units.
        float g = fit * longer * GlowSize;
        glow->transform().localScale({g, g, 1});
    }
}

} // namespace Scenes::DeviceScene
