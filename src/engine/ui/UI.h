#pragma once
// Builders for interface scenes: each call makes one finished element (object, rectangle, graphics,
// control, and the children it needs) in the game's skin, under `parent`, and returns its main
// component. Scene builders read as a list of elements:
//
//   Canvas* canvas = UI::CreateCanvas();
//   Image* panel = UI::CreatePanel(canvas, "PnlMain", UIRect::Centered({900, 700}));
//   UI::CreateLabel(panel, "LblTitle", "Main menu", UIRect::TopBand(120, 30), 64);
//   UI::CreateButton(panel, "BtnPlay", "Play", UIRect::Centered({420, 120}), [] { ... },
//   UI::ButtonStyle::Primary);
//
// Sizes are canvas units (reference 1920 x 1080). Buttons should stay at least 96 units tall or wide
// for fingers.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISprite.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Component;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Toggle;

// Anything an element can be placed under: an object or any component on it.
class UIParent {
public:
    UIParent(GameObject* obj) : mObj(obj) {}
    UIParent(GameObject& obj) : mObj(&obj) {}
    UIParent(const Component* c);
    UIParent(const Component& c) : UIParent(&c) {}
    GameObject* object() const { return mObj; }

private:
    GameObject* mObj = nullptr;
};

class UI {
public:
    enum class PanelStyle { Stone, Inset };
    enum class ButtonStyle { Stone, Primary };

    // A root canvas (screen-space overlay, 1920 x 1080 reference, width and height matched 0.5).
    static Canvas* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
    // An empty element (a container for others).
    static RectTransform* CreateRect(UIParent parent, std::string name, const UIRect& rect);
    static Image* CreatePanel(UIParent parent, std::string name, const UIRect& rect,
                              PanelStyle style = PanelStyle::Stone);
    static Image* CreatePanel(UIParent parent, std::string name, const UIRect& rect, Color color);
    static Image* CreateImage(UIParent parent, std::string name, const UIRect& rect, const UISprite& sprite,
                              Color tint = Color::white());
    // A label with a soft shadow (Text::Effect::Outline for labels over the playing field).
    static Text* CreateLabel(UIParent parent, std::string name, std::string text, const UIRect& rect,
                             int fontSize = 40, TextAnchor alignment = TextAnchor::MiddleCenter,
                             Color color = Color::FromBytes(240, 228, 204));
    // A button with a centred label (child "Text").
    static Button* CreateButton(UIParent parent, std::string name, std::string text, const UIRect& rect,
                                std::function<void()> onClick = {}, ButtonStyle style = ButtonStyle::Stone);
    // A check box (child "Background" with "Checkmark") and its label (child "Label").
    static Toggle* CreateToggle(UIParent parent, std::string name, std::string label, const UIRect& rect,
                                bool isOn = false, std::function<void(bool)> onValueChanged = {});
    // A horizontal slider: children "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider* CreateSlider(UIParent parent, std::string name, const UIRect& rect, float minValue = 0,
                                float maxValue = 1, float value = 0,
                                std::function<void(float)> onValueChanged = {});
    // A drop-down: children "Label" (the caption) and "Arrow".
    static Dropdown* CreateDropdown(UIParent parent, std::string name, const UIRect& rect,
                                    std::vector<std::string> options, int value = 0,
                                    std::function<void(int)> onValueChanged = {});
    // A text field: child "Text Area" with "Placeholder" and "Text".
    static InputField*
    CreateInputField(UIParent parent, std::string name, const UIRect& rect, std::string text = "",
                     std::string placeholder = "",
                     InputField::ContentType contentType = InputField::ContentType::Standard,
                     std::function<void(const std::string&)> onEndEdit = {});
    // A full-screen dimming layer with a canvas group (the background behind dialogs).
    static CanvasGroup* CreateOverlay(UIParent parent, std::string name, Color color, bool shown = false);
    // A centred stone dialog with a title (child "Title") and a canvas group; shown or hidden.
    static CanvasGroup* CreateDialog(UIParent parent, std::string name, Vector2 size, std::string title,
                                     bool shown = false);
};

} // namespace engine
