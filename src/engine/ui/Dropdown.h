#pragma once
// A drop-down list: shows the chosen option; a click opens the list of options over everything
// else (a canvas of its own at sorting order 30000, with a see-through blocker under it). Choosing an
// option sets `value` (raising onValueChanged with the index when it changes) and closes the list;
// a click anywhere outside the list closes it without a change. A list taller than the room on
// screen scrolls by dragging.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UISprite.h"

namespace engine {

class GameObject;
class Text;

class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        UISprite image;
    };
    // The look of the open list (the builders fill it from the interface skin).
    struct ListStyle {
        UISprite background;
        Color backgroundColor{0.12f, 0.11f, 0.10f, 0.97f};
        Color itemColor{1, 1, 1, 0};
        Color itemHighlightColor{1, 1, 1, 0.12f};
        Color itemPressedColor{1, 1, 1, 0.22f};
        Color selectedItemColor{1, 1, 1, 0.06f};
        UISprite checkSprite;
        Color checkColor = Color::white();
        Color textColor = Color::white();
        int fontSize = 0;       // 0: the caption's size
        float itemHeight = 0;   // 0: the height of the drop-down
        float padding = 8;      // around the items, canvas units
        float screenMargin = 8; // kept free at the screen edges
    };

    const char* TypeName() const override { return "Dropdown"; }

    const std::vector<OptionData>& options() const { return mOptions; }
    void options(std::vector<OptionData> opts);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int value() const { return mValue; }
    // Clamped to the options; raises onValueChanged when the value changes.
    void value(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }

    Text* captionText() const { return mCaption.get(); }
    void captionText(Text* t);
    ListStyle& listStyle() { return mStyle; }
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return mList.alive(); }
    // The open list (null when closed); its items are named "Item <index>: <text>".
    GameObject* list() const { return mList.get(); }

    Event<int> onValueChanged;

    bool OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int v, bool notify);
    void Choose(int index);

    std::vector<OptionData> mOptions;
    int mValue = 0;
    Ref<Text> mCaption;
    ListStyle mStyle;
    Ref<GameObject> mList, mBlocker;
};

} // namespace engine
