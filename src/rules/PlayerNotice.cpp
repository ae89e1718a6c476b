/*
 * Keeps one pending message in static storage, so that it survives a scene change, and puts
 * messages on a scene's label. LeaveForMenu posts before it loads the menu scene, where Take or
 * Peek can read the text.
 */
#include "rules/PlayerNotice.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISkin.h"

namespace murkhold {

std::string& PlayerNotice::Text() {
    // Created on first use and shared by Post, Take and Peek.
    static std::string text;
    return text;
}

void PlayerNotice::Post(std::string text) { Text() = std::move(text); }

std::string PlayerNotice::Take() { return std::exchange(Text(), std::string()); }

const std::string& PlayerNotice::Peek() { return Text(); }

engine::Text* PlayerNotice::CreateLabel(engine::UIParent parent, const engine::UIRect& rect,
                                        std::string text) {
    engine::Text* label =
        engine::UI::CreateLabel(parent, LabelName, std::move(text), rect, 34,
                                engine::TextAnchor::MiddleCenter, engine::UISkin::AccentLight);
    // Lets clicks reach whatever lies under the label.
    label->raycastTarget(false);
    return label;
}

bool PlayerNotice::Show(std::string text) {
    engine::GameObject* object = engine::GameObject::Find(LabelName);
    engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!label) return false;
    label->text(std::move(text));
    return true;
}

void PlayerNotice::LeaveForMenu(std::string text) {
    // Logged first, because the next line moves the text away.
    engine::Debug::LogWarning(text);
    Post(std::move(text));
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace murkhold
