/*
 * Assembles the common parts of the menu screens and returns pointers to them, so that a scene can
 * adjust them further. A scene calls CreateStage for the root, camera and backdrop and
 * CreateCanvas for the interface; the title, text and button helpers then need a parent that
 * already exists. Colours and text styles are set here, so a change reaches every scene that uses
 * the helper.
 */
#include "app/SceneKit.h"

#include <algorithm>

#include "app/EscapeKeyComponent.h"
#include "app/MenuArt.h"
#include "app/WorldBackdropComponent.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"
#include "session/ProjectComponent.h"

namespace Scenes {

using engine::UI;
using engine::UIRect;

engine::Camera* SceneKit::CreateStage(bool backdrop) {
    ProjectComponent::CreateSceneObject();
    auto* cameraObj = engine::GameObject::Create("Main Camera");
    cameraObj->tag("MainCamera");
    cameraObj->transform().position({0, 0, -10});
    auto* camera = cameraObj->AddComponent<engine::Camera>();
    // The size is half the height of the view: 10 / 2 = 5 units above the middle and 5 below.
    camera->orthographicSize(ViewHeight / 2);
    camera->backgroundColor(Night);
    // Menu pictures are drawn straight at the screen's resolution: the emblems turn and tilt, which a
    // low-resolution layer would make ragged.
    camera->pixelsPerUnit(0);
    // The camera isn't passed on: the backdrop looks up the main camera itself whenever it fits
    // its size.
    if (backdrop) WorldBackdropComponent::Create();
    return camera;
}

engine::Canvas* SceneKit::CreateCanvas() {
    engine::Canvas* canvas = UI::CreateCanvas("Canvas");
    // Every screen works with the keys and the game pad alone.
    canvas->gameObject().AddComponent<engine::FocusNavigator>();
    return canvas;
}

engine::RectTransform* SceneKit::CreateTitle(engine::UIParent parent, const UIRect& rect) {
    // A common parent for the glow and the letters. A caller can place both as one and find their
    // images among its children, as the splash scene does for its fade.
    engine::RectTransform* title = UI::CreateRect(parent, "Title", rect);
    // A warm glow behind the letters.
    engine::Image* glow = UI::CreateImage(
        title, "Glow", UIRect::Fill(-120), murkhold::MenuArt::ToUI(murkhold::MenuArt::Glow()),
        engine::Color(engine::UISkin::Accent.r, engine::UISkin::Accent.g, engine::UISkin::Accent.b, 0.4f));
    // The glow may be stretched to the shape of its rectangle, as a soft light has no proportions
    // to keep.
    glow->preserveAspect(false);
    // Decoration only: it must not catch clicks meant for a control it overlaps.
    glow->raycastTarget(false);
    auto art = murkhold::MenuArt::Title();
    // The lettering is painted only when the art has no title picture, so that work is skipped
    // otherwise.
    engine::UISprite letters =
        art ? murkhold::MenuArt::ToUI(art) : murkhold::MenuArt::ToUI(murkhold::MenuArt::TitleLettering());
    UI::CreateImage(title, "Lettering", UIRect::Fill(0), letters)->raycastTarget(false);
    return title;
}

engine::Text* SceneKit::CreateHeading(engine::UIParent parent, std::string name, std::string text,
                                      const UIRect& rect, int fontSize) {
    engine::Text* t = UI::CreateLabel(parent, std::move(name), std::move(text), rect, fontSize,
                                      engine::TextAnchor::MiddleCenter, engine::UISkin::AccentLight);
    t->effect(engine::Text::Effect::Outline);
    t->effectColor(engine::UISkin::Outline);
    t->effectDistance({4, -4});
    return t;
}

engine::Text* SceneKit::CreateBody(engine::UIParent parent, std::string name, std::string text,
                                   const UIRect& rect, int fontSize, engine::TextAnchor alignment) {
    engine::Text* t = UI::CreateLabel(parent, std::move(name), std::move(text), rect, fontSize, alignment,
                                      engine::UISkin::TextLight);
    // Set after creation because CreateLabel takes no font style; headings keep the one it gives
    // them.
    t->fontStyle(engine::FontStyle::Normal);
    return t;
}

engine::Button* SceneKit::CreateBackButton(engine::UIParent parent, std::function<void()> onClick) {
    return UI::CreateButton(parent, "BtnBack", "Back",
                            UIRect::At(engine::Anchor::TopLeft, {48, -40}, {260, 110}), std::move(onClick));
}

EscapeKeyComponent* SceneKit::OnEscape(std::function<void()> back) {
    // The key handler has an object of its own and doesn't depend on the canvas. Through the
    // returned pointer a caller can replace Back later.
    auto* obj = engine::GameObject::Create("Keys");
    auto* keys = obj->AddComponent<EscapeKeyComponent>();
    keys->Back = std::move(back);
    return keys;
}

} // namespace Scenes
