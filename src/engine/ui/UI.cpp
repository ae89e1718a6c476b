/*
 * Builds interface elements out of GameObjects and components. The builders that take a UIRect
 * start with Element, which makes the object and its RectTransform; graphics, child objects and
 * the control follow, and the control is then handed the graphics it drives. Sprites and most
 * colours come from the shared UISkin. Initial values are set through the WithoutNotify calls and
 * the caller's callback is subscribed last, so building an element does not run it.
 */
#include "engine/ui/UI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISkin.h"

namespace engine {
namespace {

// The RectTransform goes on first, so callers can rely on it being there when they add graphics or
// look it up with GetComponent.
GameObject* Element(UIParent parent, std::string name, const UIRect& rect) {
    GameObject* obj = GameObject::Create(std::move(name), parent.object());
    rect.ApplyTo(*obj->AddComponent<RectTransform>());
    return obj;
}

Image* SlicedImage(GameObject* obj, const UISprite& sprite) {
    auto* image = obj->AddComponent<Image>();
    image->sprite(sprite);
    image->type(Image::Type::Sliced);
    return image;
}

// Shared look of the texts built here. The shadow falls 3 units right and 3 down, as y grows
// upwards. Texts do not take pointer hits, so a click on a caption reaches the control behind it;
// CreateToggle turns that back on for its label.
Text* Label(GameObject* obj, std::string text, int fontSize, TextAnchor alignment, Color color) {
    auto* t = obj->AddComponent<Text>();
    t->text(std::move(text));
    t->fontSize(fontSize);
    t->alignment(alignment);
    t->color(color);
    t->effect(Text::Effect::Shadow);
    t->effectColor(Color(0, 0, 0, 0.55f));
    t->effectDistance({3, -3});
    t->raycastTarget(false);
    return t;
}

// The text size that fits an element of the given height.
int FontFor(const UIRect& rect, int fallback) {
    // With different vertical anchors size.y is a difference from the parent's height, not a
    // height, so the fallback is used. Otherwise the text gets 40% of the height, cut to a whole
    // number and kept within 22 to 56: a height of 96 gives 38, 40 gives 22 (from 16) and 200
    // gives 56 (from 80).
    if (rect.anchorMin.y != rect.anchorMax.y || rect.size.y <= 0) return fallback;
    return std::clamp(static_cast<int>(rect.size.y * 0.4f), 22, 56);
}

// Uses the same test as FontFor: the height is known only when both vertical anchors agree and the
// size is positive.
float HeightOf(const UIRect& rect, float fallback) {
    return rect.anchorMin.y == rect.anchorMax.y && rect.size.y > 0 ? rect.size.y : fallback;
}

} // namespace

// A null component becomes a null parent object instead of being dereferenced.
UIParent::UIParent(const Component* c) : mObj(c ? &c->gameObject() : nullptr) {}

Canvas* UI::CreateCanvas(std::string name, int sortingOrder) {
    GameObject* obj = GameObject::Create(std::move(name));
    obj->AddComponent<RectTransform>();
    auto* canvas = obj->AddComponent<Canvas>();
    canvas->sortingOrder(sortingOrder);
    return canvas;
}

RectTransform* UI::CreateRect(UIParent parent, std::string name, const UIRect& rect) {
    return Element(parent, std::move(name), rect)->GetComponent<RectTransform>();
}

Image* UI::CreatePanel(UIParent parent, std::string name, const UIRect& rect, PanelStyle style) {
    const UISkin& skin = UISkin::Get();
    return SlicedImage(Element(parent, std::move(name), rect),
                       style == PanelStyle::Stone ? skin.panel : skin.panelInset);
}

// No sprite is set here, so the panel is a plain area of `color` and needs no slicing.
Image* UI::CreatePanel(UIParent parent, std::string name, const UIRect& rect, Color color) {
    auto* image = Element(parent, std::move(name), rect)->AddComponent<Image>();
    image->color(color);
    return image;
}

Image* UI::CreateImage(UIParent parent, std::string name, const UIRect& rect, const UISprite& sprite,
                       Color tint) {
    auto* image = Element(parent, std::move(name), rect)->AddComponent<Image>();
    image->sprite(sprite);
    image->color(tint);
    image->preserveAspect(true);
    return image;
}

Text* UI::CreateLabel(UIParent parent, std::string name, std::string text, const UIRect& rect, int fontSize,
                      TextAnchor alignment, Color color) {
    return Label(Element(parent, std::move(name), rect), std::move(text), fontSize, alignment, color);
}

Button* UI::CreateButton(UIParent parent, std::string name, std::string text, const UIRect& rect,
                         std::function<void()> onClick, ButtonStyle style) {
    const UISkin& skin = UISkin::Get();
    const bool primary = style == ButtonStyle::Primary;
    GameObject* obj = Element(parent, std::move(name), rect);
    // The background sits on the button's own object. It carries the normal sprite, while
    // spriteState below holds the ones swapped in for the other states.
    Image* back = SlicedImage(obj, primary ? skin.primary : skin.button);
    auto* button = obj->AddComponent<Button>();
    button->targetGraphic(back);
    button->transition(Selectable::Transition::SpriteSwap);
    button->spriteState({primary ? skin.primaryHighlighted : skin.buttonHighlighted,
                         primary ? skin.primaryPressed : skin.buttonPressed, skin.buttonDisabled});
    // The label sits on the face of the block, above its lip.
    GameObject* labelObj = Element(obj, "Text", UIRect::Fill(16, 12, 16, 6));
    Text* label = Label(labelObj, std::move(text), FontFor(rect, 40), TextAnchor::MiddleCenter,
                        primary ? UISkin::TextDark : UISkin::TextLight);
    // Label gives every text a shadow; the dark text of a primary button goes without it.
    if (primary) label->effect(Text::Effect::None);
    button->contentGraphic(label);
    // The pressed sprite draws its face lower and without a lip, so the label moves by one skin
    // texel along with it.
    button->pressedContentOffset(UISkin::TexelSize);
    button->preferredFocus(primary);
    // Calling an empty std::function throws, so only a callback that holds something is
    // subscribed. The other builders do the same.
    if (onClick) button->onClick.Subscribe(std::move(onClick));
    return button;
}

Toggle* UI::CreateToggle(UIParent parent, std::string name, std::string labelText, const UIRect& rect,
                         bool isOn, std::function<void(bool)> onValueChanged) {
    const UISkin& skin = UISkin::Get();
    GameObject* obj = Element(parent, std::move(name), rect);
    auto* toggle = obj->AddComponent<Toggle>();
    // The box is a square as tall as the row, so its side must be known in units here; a
    // vertically stretched rect gets a box of 72.
    float h = HeightOf(rect, 72);
    GameObject* box = Element(obj, "Background", UIRect::At(Anchor::Left, {0, 0}, {h, h}));
    Image* boxImage = SlicedImage(box, skin.field);
    // The margin scales with the box: at 72 it is about 10 units per side, leaving some 52 for the
    // check mark.
    GameObject* check = Element(box, "Checkmark", UIRect::Fill(h * 0.14f));
    auto* checkImage = check->AddComponent<Image>();
    checkImage->sprite(skin.checkmark);
    checkImage->preserveAspect(true);
    checkImage->raycastTarget(false);
    // The label starts 24 units right of the box, so at a height of 72 its left edge is at 96.
    GameObject* labelObj = Element(obj, "Label", UIRect::Fill(h + 24, 0, 0, 0));
    Text* label =
        Label(labelObj, std::move(labelText), FontFor(rect, 40), TextAnchor::MiddleLeft, UISkin::TextLight);
    label->raycastTarget(true); // the label is part of the switch
    toggle->targetGraphic(boxImage);
    toggle->colors().normalColor = Color(0.9f, 0.9f, 0.9f, 1);
    toggle->colors().highlightedColor = Color::white();
    toggle->contentGraphic(label);
    // Assigning the graphic applies the current state at once, and the toggle is still off here,
    // so the mark starts out hidden.
    toggle->graphic(checkImage);
    toggle->SetIsOnWithoutNotify(isOn);
    // The toggle's default transition is Fade, so the call above asks for a 0.1 second fade.
    // Setting the alpha directly gives the mark its initial state without waiting for that, and
    // Toggle::Start applies the state again with no duration.
    checkImage->SetAlpha(isOn ? 1.0f : 0.0f);
    if (onValueChanged) toggle->onValueChanged.Subscribe(std::move(onValueChanged));
    return toggle;
}

Slider* UI::CreateSlider(UIParent parent, std::string name, const UIRect& rect, float minValue,
                         float maxValue, float value, std::function<void(float)> onValueChanged) {
    const UISkin& skin = UISkin::Get();
    GameObject* obj = Element(parent, std::move(name), rect);
    float h = HeightOf(rect, 64);
    // A height of 64 gives a handle 40 units wide (39.68 rounded).
    float handleW = std::round(h * 0.62f);
    // The track fills the middle 44% of the height, from 0.28 to 0.72: about 28 units when the
    // slider is 64 tall.
    UIRect track{{0, 0.28f}, {1, 0.72f}, {0.5f, 0.5f}, {}, {}};
    SlicedImage(Element(obj, "Background", track), skin.field);
    UIRect area = track;
    // Negative sizes shrink a stretched rect. The fill area loses half a handle width at each end
    // and 6 units above and below, so the rim of the track stays visible around it.
    area.size = {-handleW, -12};
    GameObject* fillArea = Element(obj, "Fill Area", area);
    GameObject* fill = Element(fillArea, "Fill", UIRect::Fill(0));
    Image* fillImage = SlicedImage(fill, skin.sliderFill);
    fillImage->raycastTarget(false);
    // Inset by half a handle at each end: a handle centred on either end of this area still lies
    // within the slider.
    GameObject* slideArea = Element(obj, "Handle Slide Area", UIRect::Fill(handleW / 2, 0, handleW / 2, 0));
    // Both anchors have x = 0 and y runs from 0 to 1, so the handle has a fixed width and takes
    // the full height of its slide area.
    GameObject* handle = Element(slideArea, "Handle", UIRect{{0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {handleW, 0}});
    Image* handleImage = SlicedImage(handle, skin.sliderHandle);
    auto* slider = obj->AddComponent<Slider>();
    slider->targetGraphic(handleImage);
    slider->transition(Selectable::Transition::SpriteSwap);
    // Only the pressed state has a sprite of its own; the other two entries stay empty.
    slider->spriteState({{}, skin.sliderHandlePressed, {}});
    slider->fillRect(fill->GetComponent<RectTransform>());
    slider->handleRect(handle->GetComponent<RectTransform>());
    // The maximum is never set below the minimum: a range of 5 to 3 becomes 5 to 5. The limits are
    // in place before the value is set.
    slider->maxValue(std::max(minValue, maxValue));
    slider->minValue(minValue);
    slider->SetValueWithoutNotify(value);
    if (onValueChanged) slider->onValueChanged.Subscribe(std::move(onValueChanged));
    return slider;
}

Dropdown* UI::CreateDropdown(UIParent parent, std::string name, const UIRect& rect,
                             std::vector<std::string> options, int value,
                             std::function<void(int)> onValueChanged) {
    const UISkin& skin = UISkin::Get();
    GameObject* obj = Element(parent, std::move(name), rect);
    Image* back = SlicedImage(obj, skin.button);
    auto* dropdown = obj->AddComponent<Dropdown>();
    dropdown->targetGraphic(back);
    dropdown->transition(Selectable::Transition::SpriteSwap);
    dropdown->spriteState({skin.buttonHighlighted, skin.buttonPressed, skin.buttonDisabled});
    float h = HeightOf(rect, 96);
    // The right margin keeps the caption clear of the arrow. At a height of 96 it is 72 units,
    // while the arrow, about 35 wide and 28 from the edge, reaches some 63 units in.
    Text* caption = Label(Element(obj, "Label", UIRect::Fill(28, 10, h * 0.75f, 4)), "", FontFor(rect, 40),
                          TextAnchor::MiddleLeft, UISkin::TextLight);
    caption->wrap(false);
    auto* arrow = Element(obj, "Arrow", UIRect::At(Anchor::Right, {-28, 3}, {h * 0.36f, h * 0.36f}))
                      ->AddComponent<Image>();
    arrow->sprite(skin.arrowDown);
    arrow->preserveAspect(true);
    arrow->raycastTarget(false);
    dropdown->contentGraphic(caption);
    dropdown->captionText(caption);
    // This is a reference, so the assignments below change the dropdown's own list style.
    Dropdown::ListStyle& style = dropdown->listStyle();
    style.background = skin.listBackground;
    style.backgroundColor = Color::white();
    style.itemHighlightColor = Color(UISkin::Accent.r, UISkin::Accent.g, UISkin::Accent.b, 0.30f);
    style.itemPressedColor = Color(UISkin::Accent.r, UISkin::Accent.g, UISkin::Accent.b, 0.50f);
    style.selectedItemColor = Color(1, 1, 1, 0.06f);
    style.checkSprite = skin.checkmark;
    style.textColor = UISkin::TextLight;
    style.padding = 12;
    // Options go in before the value that selects one of them. The caption was built empty, so the
    // shown value is refreshed after both.
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(value);
    dropdown->RefreshShownValue();
    if (onValueChanged) dropdown->onValueChanged.Subscribe(std::move(onValueChanged));
    return dropdown;
}

InputField* UI::CreateInputField(UIParent parent, std::string name, const UIRect& rect, std::string text,
                                 std::string placeholder, InputField::ContentType contentType,
                                 std::function<void(const std::string&)> onEndEdit) {
    const UISkin& skin = UISkin::Get();
    GameObject* obj = Element(parent, std::move(name), rect);
    Image* back = SlicedImage(obj, skin.field);
    auto* field = obj->AddComponent<InputField>();
    field->targetGraphic(back);
    auto& colors = field->colors();
    colors.normalColor = Color(0.92f, 0.92f, 0.92f, 1);
    colors.highlightedColor = Color::white();
    colors.pressedColor = Color(0.85f, 0.85f, 0.85f, 1);
    field->focusedSprite(skin.fieldFocused);
    // The mask sits on an inset child, not on the field itself, so long unwrapped text is clipped
    // at this margin and the background stays whole.
    GameObject* area = Element(obj, "Text Area", UIRect::Fill(22, 6, 22, 6));
    area->AddComponent<RectMask>();
    int size = FontFor(rect, 40);
    // The placeholder and the typed text have the same rect, size and alignment, so they occupy
    // the same place in the field.
    Text* hint = Label(Element(area, "Placeholder", UIRect::Fill(0)), std::move(placeholder), size,
                       TextAnchor::MiddleLeft, UISkin::TextDim);
    hint->fontStyle(FontStyle::Normal);
    hint->effect(Text::Effect::None);
    hint->wrap(false);
    Text* shown =
        Label(Element(area, "Text", UIRect::Fill(0)), "", size, TextAnchor::MiddleLeft, UISkin::TextLight);
    shown->wrap(false);
    field->textComponent(shown);
    field->placeholder(hint);
    field->contentGraphic(shown);
    field->contentType(contentType);
    field->caretColor(UISkin::AccentLight);
    field->caretWidth(4);
    // The text is set once the components that show it and the content type are in place.
    field->SetTextWithoutNotify(std::move(text));
    if (onEndEdit) field->onEndEdit.Subscribe(std::move(onEndEdit));
    return field;
}

// The layer is stretched over its parent, so it covers the screen only when the parent does.
CanvasGroup* UI::CreateOverlay(UIParent parent, std::string name, Color color, bool shown) {
    GameObject* obj = Element(parent, std::move(name), UIRect::Fill(0));
    obj->AddComponent<Image>()->color(color);
    auto* group = obj->AddComponent<CanvasGroup>();
    // One of the two is called in either case, so the group's state is set explicitly from the
    // start.
    if (shown)
        group->Show();
    else
        group->Hide();
    return group;
}

CanvasGroup* UI::CreateDialog(UIParent parent, std::string name, Vector2 size, std::string title,
                              bool shown) {
    const UISkin& skin = UISkin::Get();
    GameObject* obj = Element(parent, std::move(name), UIRect::Centered(size));
    SlicedImage(obj, skin.panel);
    auto* group = obj->AddComponent<CanvasGroup>();
    // The title band is 96 units tall, 34 below the top edge and 48 in from each side: in a dialog
    // 900 wide it is 804 wide.
    Label(Element(obj, "Title", UIRect::TopBand(96, 34, 48)), std::move(title), 52, TextAnchor::MiddleCenter,
          UISkin::AccentLight);
    if (shown)
        group->Show();
    else
        group->Hide();
    return group;
}

} // namespace engine
