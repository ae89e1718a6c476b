/*
 * Puts the splash screen together and lets the title, crest and tagline fade in from nothing. The
 * controller added at the end closes the scene by its own timer, which isn't tied to the fades:
 * they last 0.6, 0.8 and 1 second, within its default of 2.
 */
#include "app/SplashScene/SplashSceneLayout.h"

#include "app/MenuArt.h"
#include "app/SceneKit.h"
#include "app/SplashScene/SplashSceneController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"

namespace Scenes::SplashScene {

using engine::UIRect;

void SplashSceneLayout::Build() {
    SceneKit::CreateStage();
    engine::Canvas* canvas = SceneKit::CreateCanvas();
    engine::RectTransform* title = SceneKit::CreateTitle(canvas, UIRect::Centered({1400, 280}, {0, 70}));
    // The lettering rises out of the dark.
    for (auto* image : title->gameObject().GetComponentsInChildren<engine::Image>()) {
        // Set to 0 first, so that the fade has somewhere to rise from. The loop reaches the glow
        // as well as the letters.
        image->SetAlpha(0);
        image->CrossFadeAlpha(1, 0.6f, true);
    }
    // The heroes' crest under the title, when the art has it.
    float taglineY = -170;
    if (auto crest = murkhold::MenuArt::Crest()) {
        engine::Image* image = engine::UI::CreateImage(
            canvas, "Crest", UIRect::Centered({150, 150}, {0, -150}), murkhold::MenuArt::ToUI(crest));
        image->raycastTarget(false);
        image->SetAlpha(0);
        image->CrossFadeAlpha(1, 0.8f, true);
        // Moves the tagline below the crest: 150 high around -150, the crest ends at -225, and the
        // tagline, 70 high around -290, starts at -255.
        taglineY = -290;
    }
    engine::Text* tagline = SceneKit::CreateBody(canvas, "LblTagline", "Into the dungeon, level by level",
                                                 UIRect::Centered({1200, 70}, {0, taglineY}), 44,
                                                 engine::TextAnchor::MiddleCenter);
    tagline->color(engine::UISkin::TextDim);
    tagline->SetAlpha(0);
    tagline->CrossFadeAlpha(1, 1.0f, true);

    engine::GameObject::Create("SceneManager")->AddComponent<SplashSceneController>();
}

} // namespace Scenes::SplashScene
