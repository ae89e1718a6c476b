/*
 * Holds a list of options with one chosen index, and builds the open list from scratch on each
 * Show. Show places a full-screen blocker and the list directly under the root canvas, picks the
 * side with room, and fills a masked, draggable column with one button per option. A click on a
 * row goes through Choose, a click on the blocker through Hide, and both end by destroying the two
 * objects. Set keeps the index in range and the caption in step.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Must stay below ListSortingOrder, or the blocker would cover the rows and take their clicks.
constexpr int BlockerSortingOrder = 29999;
constexpr int ListSortingOrder = 30000;

// Scrolls the items of an open list that is taller than its room on screen.
class DropdownScroller : public Behaviour, public PointerHandler {
public:
    const char* TypeName() const override { return "DropdownScroller"; }
    Ref<RectTransform> viewport, content;

    // How far the content can travel: 600 units of rows in a 490 unit viewport leave 110, and a
    // list that fits leaves 0.
    float Overflow() const {
        if (!viewport || !content) return 0;
        return std::max(0.0f, content->rect().height - viewport->rect().height);
    }
    void ScrollTo(float y) {
        if (!content) return;
        // The content hangs from the viewport's top edge, so a positive y moves it up and reveals
        // later rows.
        content->anchoredPosition({0, Mathf::Clamp(y, 0, Overflow())});
    }
    bool OnDrag(PointerEventData& e) override {
        if (Overflow() <= 0) return false;
        Canvas* c = Canvas::FindFor(gameObject());
        float scale = c ? c->scaleFactor() : 1.0f;
        // The pointer delta is in screen pixels and the position in canvas units: 30 pixels at a
        // factor of 2/3 move the list by 45.
        ScrollTo(content->anchoredPosition().y + e.delta.y / scale);
        return true;
    }
};

RectTransform* AddRect(GameObject* obj, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                       Vector2 size) {
    auto* rt = obj->AddComponent<RectTransform>();
    rt->Set(anchorMin, anchorMax, pivot, pos, size);
    return rt;
}

} // namespace

void Dropdown::options(std::vector<OptionData> opts) {
    mOptions = std::move(opts);
    Set(mValue, false);
    // Set returns early when the index is unchanged, yet the text at that index may be new, so the
    // caption is refreshed regardless.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts)
        mOptions.push_back(OptionData{t, {}});
    // The index stays as it was, but options added to an empty list give index 0 a text to show.
    RefreshShownValue();
}

// Resets the index directly, so onValueChanged is not raised.
void Dropdown::ClearOptions() {
    mOptions.clear();
    mValue = 0;
    RefreshShownValue();
}

void Dropdown::captionText(Text* t) {
    mCaption = t;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With no options index 0 is out of range too, and the caption becomes empty.
    if (Text* t = mCaption.get())
        t->text(mValue >= 0 && mValue < static_cast<int>(mOptions.size()) ? mOptions[mValue].text
                                                                          : std::string());
}

void Dropdown::Set(int v, bool notify) {
    int n = static_cast<int>(mOptions.size());
    // With three options 7 becomes 2 and -1 becomes 0; an empty list is handled first because
    // clamp needs an upper bound not below the lower one.
    v = n == 0 ? 0 : std::clamp(v, 0, n - 1);
    // Choosing the current option again raises no event.
    if (v == mValue) return;
    mValue = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(mValue);
}

bool Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) Show();
    return true;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list and blocker hang under the root canvas, not under this object, so they would stay
    // on screen if not removed here.
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Choose(int index) {
    value(index);
    Hide();
}

// Clearing both references makes a repeated call harmless, which matters as disabling and
// destroying each come here.
void Dropdown::Hide() {
    if (GameObject* l = mList.get()) GameObject::Destroy(l);
    if (GameObject* b = mBlocker.get()) GameObject::Destroy(b);
    mList.reset();
    mBlocker.reset();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable() || mOptions.empty()) return;
    Canvas* canvas = Canvas::FindFor(gameObject());
    if (!canvas) return;
    Canvas* root = canvas->rootCanvas();
    GameObject* rootObj = &root->gameObject();
    RectTransform& rootRt = root->rectTransform();

    // Where the drop-down sits, in the root canvas's units.
    Rect world = rectTransform().WorldRect();
    // World corners become root canvas units measured from its centre, the same origin the list's
    // 0.5 anchors use below.
    Vector3 lo = rootRt.transform().InverseTransformPoint(Vector3(world.x, world.y, 0));
    Vector3 hi = rootRt.transform().InverseTransformPoint(Vector3(world.xMax(), world.yMax(), 0));
    Rect area = rootRt.rect();
    const float itemH = mStyle.itemHeight > 0 ? mStyle.itemHeight : rectTransform().rect().height;
    const float pad = mStyle.padding;
    const int n = static_cast<int>(mOptions.size());
    const float wanted = n * itemH + 2 * pad;
    const float below = lo.y - (area.yMin() + mStyle.screenMargin);
    const float above = (area.yMax() - mStyle.screenMargin) - hi.y;
    // Opens downwards if everything fits there or that side has at least as much room. Ten rows of
    // 60 with padding 5 want 610; with 400 below and 500 above, the list opens upwards.
    const bool down = wanted <= below || below >= above;
    // Cut to the room on the chosen side, 500 in that example, but never less than one row with
    // its padding.
    const float height = std::max(std::min(wanted, down ? below : above), itemH + 2 * pad);

    // The blocker: over everything else, under the list; a click on it closes the list.
    GameObject* blocker = GameObject::Create("Blocker", rootObj);
    AddRect(blocker, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting(true);
    blockerCanvas->sortingOrder(BlockerSortingOrder);
    blocker->AddComponent<Image>()->color(Color::clear());
    auto* blockerButton = blocker->AddComponent<Button>();
    blockerButton->transition(Selectable::Transition::None);
    blockerButton->navigable(false);
    blockerButton->onClick.Subscribe([this] { Hide(); });
    mBlocker = blocker;

    GameObject* list = GameObject::Create("Dropdown List", rootObj);
    float width = hi.x - lo.x;
    // The pivot is the corner touching the drop-down: top left when hanging from its lower edge,
    // bottom left when standing on its upper edge.
    AddRect(list, {0.5f, 0.5f}, {0.5f, 0.5f}, down ? Vector2{0, 1} : Vector2{0, 0},
            {lo.x, down ? lo.y : hi.y}, {width, height});
    auto* listCanvas = list->AddComponent<Canvas>();
    listCanvas->overrideSorting(true);
    listCanvas->sortingOrder(ListSortingOrder);
    auto* bg = list->AddComponent<Image>();
    bg->color(mStyle.backgroundColor);
    if (mStyle.background) {
        bg->sprite(mStyle.background);
        bg->type(Image::Type::Sliced);
    }
    auto* scroller = list->AddComponent<DropdownScroller>();
    mList = list;

    GameObject* viewport = GameObject::Create("Viewport", list);
    // Stretched anchors with a negative size inset the viewport by the padding on each side: a
    // list 500 high with padding 5 leaves 490.
    auto* viewportRt = AddRect(viewport, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-2 * pad, -2 * pad});
    viewport->AddComponent<RectMask>();
    GameObject* content = GameObject::Create("Content", viewport);
    auto* contentRt = AddRect(content, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, n * itemH});
    scroller->viewport = viewportRt;
    scroller->content = contentRt;

    int fontSize = mStyle.fontSize;
    // The style's size wins, then the caption's, then 32.
    if (fontSize <= 0) fontSize = mCaption ? mCaption->fontSize() : 32;
    FontStyle fontStyle = mCaption ? mCaption->fontStyle() : FontStyle::Bold;
    for (int i = 0; i < n; ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + mOptions[i].text, content);
        // Rows are placed by their top edge, downwards from the content's top: with a height of
        // 60, row 3 sits at -180.
        AddRect(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -i * itemH}, {0, itemH});
        auto* back = item->AddComponent<Image>();
        auto* button = item->AddComponent<Button>();
        button->targetGraphic(back);
        auto& colors = button->colors();
        colors.normalColor = i == mValue ? mStyle.selectedItemColor : mStyle.itemColor;
        colors.highlightedColor = mStyle.itemHighlightColor;
        colors.pressedColor = mStyle.itemPressedColor;
        colors.fadeDuration = 0.05f;
        back->SetRenderColor(colors.normalColor);
        button->onClick.Subscribe([this, i] { Choose(i); });

        float checkSize = itemH * 0.5f;
        GameObject* check = GameObject::Create("Item Checkmark", item);
        AddRect(check, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {itemH * 0.5f, 0}, {checkSize, checkSize});
        auto* checkImage = check->AddComponent<Image>();
        // The mark and the label stay out of pointer hits, so the row's own image behind them
        // receives the press.
        checkImage->raycastTarget(false);
        checkImage->color(mStyle.checkColor);
        if (mStyle.checkSprite) {
            checkImage->sprite(mStyle.checkSprite);
            checkImage->preserveAspect(true);
        }
        check->SetActive(i == mValue);

        GameObject* label = GameObject::Create("Item Label", item);
        auto* labelRt = AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // The text starts after a square as wide as the row is high, which holds the mark: at 60
        // the mark spans 15 to 45 and the text begins at 60.
        labelRt->offsetMin({itemH, 0});
        labelRt->offsetMax({-pad, 0});
        auto* text = label->AddComponent<Text>();
        text->raycastTarget(false);
        text->text(mOptions[i].text);
        text->fontSize(fontSize);
        text->fontStyle(fontStyle);
        text->color(mStyle.textColor);
        text->alignment(TextAnchor::MiddleLeft);
        text->wrap(false);
    }
    // Start with the chosen option in view.
    scroller->ScrollTo(mValue * itemH - (viewportRt->rect().height - itemH) / 2);
}

} // namespace engine
