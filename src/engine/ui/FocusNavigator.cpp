#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISkin.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr std::size_t MaxRemembered = 8;
// Controls whose middles lie this close (screen pixels) in height read as one row.
constexpr float RowTolerance = 24;
// How far the frame stands out round the control (canvas units).
constexpr float FrameMargin = 10;
// The stick counts as pushed a way beyond this.
constexpr float StickThreshold = 0.5f;

Vector2 Centre(const Selectable& s) {
    Vector3 c[4];
    s.rectTransform().GetWorldCorners(c);
    return (Vector2(c[0]) + Vector2(c[2])) * 0.5f;
}

Vector2 DirectionOf(FocusNavigator::Move m) {
    switch (m) {
    case FocusNavigator::Move::Up:
        return {0, 1};
    case FocusNavigator::Move::Down:
        return {0, -1};
    case FocusNavigator::Move::Left:
        return {-1, 0};
    case FocusNavigator::Move::Right:
        return {1, 0};
    default:
        return {};
    }
}

bool Pressed(Key key) { return Keyboard::GetKeyDown(key); }
bool PadPressed(GamepadButton b) { return Gamepad::connected() && Gamepad::GetButtonDown(b); }
bool PadHeld(GamepadButton b) { return Gamepad::connected() && Gamepad::GetButton(b); }

// The move the keys, the d-pad or the stick hold now (-1: none).
int HeldMove() {
    using M = FocusNavigator::Move;
    auto m = [](M move) { return static_cast<int>(move); };
    if (Keyboard::GetKey(Key::Up) || PadHeld(GamepadButton::DPadUp)) return m(M::Up);
    if (Keyboard::GetKey(Key::Down) || PadHeld(GamepadButton::DPadDown)) return m(M::Down);
    if (Keyboard::GetKey(Key::Left) || PadHeld(GamepadButton::DPadLeft)) return m(M::Left);
    if (Keyboard::GetKey(Key::Right) || PadHeld(GamepadButton::DPadRight)) return m(M::Right);
    if (Gamepad::connected()) {
        Vector2 s = Gamepad::leftStick();
        if (s.magnitude() > StickThreshold) {
            if (std::fabs(s.x) > std::fabs(s.y)) return m(s.x > 0 ? M::Right : M::Left);
            return m(s.y > 0 ? M::Up : M::Down);
        }
    }
    return -1;
}

// The move whose key or d-pad button went down this frame (-1: none).
int PressedMove() {
    using M = FocusNavigator::Move;
    auto m = [](M move) { return static_cast<int>(move); };
    if (Pressed(Key::Up) || PadPressed(GamepadButton::DPadUp)) return m(M::Up);
    if (Pressed(Key::Down) || PadPressed(GamepadButton::DPadDown)) return m(M::Down);
    if (Pressed(Key::Left) || PadPressed(GamepadButton::DPadLeft)) return m(M::Left);
    if (Pressed(Key::Right) || PadPressed(GamepadButton::DPadRight)) return m(M::Right);
    return -1;
}

Dropdown* OpenDropdown() {
    for (Dropdown* d : GameObject::FindObjectsOfType<Dropdown>())
        if (d->IsExpanded()) return d;
    return nullptr;
}

} // namespace

bool FocusNavigator::IsReachable(const Selectable& control) {
    const GameObject& obj = control.gameObject();
    if (obj.destroyed() || !control.navigable() || !control.IsInteractable()) return false;
    if (CanvasGroup::EffectiveAlpha(obj) <= 0) return false;
    // The topmost thing at its middle, or at the middle of a part a pointer presses it by (a
    // switch's box or its caption), must be the control itself (or a part of it).
    auto hitsControl = [&](Vector2 point) {
        GameObject* hit = Engine::Current().ui().Raycast(point);
        for (GameObject* o = hit; o; o = o->parent())
            for (Selectable* s : o->GetComponents<Selectable>())
                if (s->isActiveAndEnabled()) return s == &control;
        return false;
    };
    if (hitsControl(Centre(control))) return true;
    for (Graphic* g : obj.GetComponentsInChildren<Graphic>()) {
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        Vector3 c[4];
        g->rectTransform().GetWorldCorners(c);
        if (hitsControl((Vector2(c[0]) + Vector2(c[2])) * 0.5f)) return true;
    }
    return false;
}

std::vector<Selectable*> FocusNavigator::Reachable() {
    struct Entry {
        Selectable* control;
        Vector2 at;
    };
    std::vector<Entry> entries;
    for (Selectable* s : GameObject::FindObjectsOfType<Selectable>())
        if (IsReachable(*s)) entries.push_back({s, Centre(*s)});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.at.y > b.at.y; });
    // Rows from the top, each from the left.
    for (std::size_t start = 0; start < entries.size();) {
        std::size_t end = start + 1;
        while (end < entries.size() && entries[start].at.y - entries[end].at.y <= RowTolerance)
            ++end;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) { return a.at.x < b.at.x; });
        start = end;
    }
    std::vector<Selectable*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries)
        out.push_back(e.control);
    return out;
}

FocusNavigator* FocusNavigator::Current() { return GameObject::FindObjectOfType<FocusNavigator>(); }

void FocusNavigator::Awake() {
    // The frame draws on a canvas of its own, over everything.
    Canvas* canvas = nullptr;
    {
        auto* obj = GameObject::Create("FocusFrame");
        obj->AddComponent<RectTransform>();
        canvas = obj->AddComponent<Canvas>();
        canvas->sortingOrder(FrameSortingOrder);
    }
    auto* frameObj = GameObject::Create("Frame", &canvas->gameObject());
    frameObj->AddComponent<RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {}, {});
    auto* frame = frameObj->AddComponent<Image>();
    frame->sprite(UISkin::Get().focusFrame);
    frame->type(Image::Type::Sliced);
    frame->fillCenter(false);
    frame->raycastTarget(false);
    frameObj->SetActive(false);
    mFrameCanvas = canvas;
    mFrame = frame;
}

void FocusNavigator::OnDisable() {
    if (Selectable* s = mFocused.get()) s->focused(false);
    if (Image* frame = mFrame.get()) frame->gameObject().SetActive(false);
}

void FocusNavigator::OnDestroy() {
    if (Canvas* canvas = mFrameCanvas.get()) GameObject::Destroy(&canvas->gameObject());
}

bool FocusNavigator::Active() const { return !Enabled || Enabled(); }

void FocusNavigator::Focus(Selectable* control) { SetFocus(control, true); }

void FocusNavigator::SetFocus(Selectable* control, bool remember) {
    Selectable* old = mFocused.get();
    if (old == control) return;
    if (old) {
        old->focused(false);
        if (remember) {
            std::erase_if(mEarlier, [&](const Ref<Selectable>& r) { return !r.alive() || r.get() == old; });
            mEarlier.emplace_back(old);
            if (mEarlier.size() > MaxRemembered) mEarlier.erase(mEarlier.begin());
        }
    }
    mFocused = control;
}

bool FocusNavigator::EnsureFocus() {
    if (Selectable* s = mFocused.get(); s && IsReachable(*s)) return true;
    // Back to the control that had the focus before, if it is in reach again.
    for (std::size_t i = mEarlier.size(); i-- > 0;) {
        Selectable* earlier = mEarlier[i].get();
        if (earlier && IsReachable(*earlier)) {
            Selectable* lost = mFocused.get();
            mEarlier.erase(mEarlier.begin() + static_cast<std::ptrdiff_t>(i), mEarlier.end());
            if (lost) lost->focused(false);
            mFocused = earlier;
            if (lost) mEarlier.emplace_back(lost);
            return true;
        }
    }
    std::vector<Selectable*> reach = Reachable();
    if (reach.empty()) return false;
    auto preferred =
        std::find_if(reach.begin(), reach.end(), [](Selectable* s) { return s->preferredFocus(); });
    SetFocus(preferred != reach.end() ? *preferred : reach.front(), true);
    return true;
}

bool FocusNavigator::MoveFocus(Move move) {
    if (!EnsureFocus()) return false;
    Selectable* current = mFocused.get();
    std::vector<Selectable*> reach = Reachable();
    if (move == Move::Next || move == Move::Previous) {
        auto it = std::find(reach.begin(), reach.end(), current);
        if (it == reach.end() || reach.size() < 2) return false;
        std::ptrdiff_t i = it - reach.begin();
        const auto n = static_cast<std::ptrdiff_t>(reach.size());
        i = (i + (move == Move::Next ? 1 : n - 1)) % n;
        SetFocus(reach[static_cast<std::size_t>(i)], false);
        return true;
    }
    // The nearest control that way: one in line (overlapping this one across the way) before any
    // other; then by the gaps between the rectangles, the gap ahead and twice the gap to the side;
    // ties go to the one whose middle is nearer in line, then to the first in reading order.
    const Rect here = current->rectTransform().WorldRect();
    const Vector2 from = Centre(*current);
    const Vector2 way = DirectionOf(move);
    const bool vertical = way.x == 0;
    auto span = [&](const Rect& r, bool alongAxis) {
        const bool xAxis = alongAxis != vertical; // along a vertical move runs on y
        return xAxis ? Vector2(r.xMin(), r.xMax()) : Vector2(r.yMin(), r.yMax());
    };
    Selectable* best = nullptr;
    float bestScore = 0, bestOffset = 0;
    bool bestInLine = false;
    for (Selectable* s : reach) {
        if (s == current) continue;
        const Vector2 v = Centre(*s) - from;
        if (Vector2::Dot(v, way) <= 1) continue;
        const Rect there = s->rectTransform().WorldRect();
        const Vector2 a = span(here, true), b = span(there, true);
        const float sign = vertical ? way.y : way.x;
        // It must reach further that way than this one does (a control beside or under this one,
        // its middle a few pixels off, is not "that way").
        if (sign > 0 ? b.y <= a.y + 1 : b.x >= a.x - 1) continue;
        const float gap = std::max(0.0f, sign > 0 ? b.x - a.y : a.x - b.y);
        const Vector2 c = span(here, false), d = span(there, false);
        const float side = std::max(0.0f, std::max(d.x - c.y, c.x - d.y));
        const float score = gap + side * 2;
        const float offset = std::fabs(vertical ? v.x : v.y);
        const bool inLine = side <= 0;
        const bool better =
            !best || (inLine && !bestInLine) ||
            (inLine == bestInLine &&
             (score < bestScore - 0.5f || (score < bestScore + 0.5f && offset < bestOffset - 0.5f)));
        if (better) {
            best = s;
            bestScore = score;
            bestOffset = offset;
            bestInLine = inLine;
        }
    }
    if (!best) return false;
    SetFocus(best, false);
    return true;
}

bool FocusNavigator::Submit() {
    if (!EnsureFocus()) return false;
    Selectable* s = mFocused.get();
    if (auto* dropdown = dynamic_cast<Dropdown*>(s)) {
        if (dropdown->IsExpanded()) {
            dropdown->Hide();
            return true;
        }
        dropdown->Show();
        // Into the list, on the entry chosen now; choosing one brings the focus back here.
        if (GameObject* list = dropdown->list()) {
            const std::string prefix = "Item " + std::to_string(dropdown->value()) + ":";
            for (Button* item : list->GetComponentsInChildren<Button>())
                if (item->gameObject().name().rfind(prefix, 0) == 0) {
                    Engine::Current().ui().UpdateLayout();
                    SetFocus(item, true);
                    break;
                }
        }
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(s)) {
        button->Press();
        return true;
    }
    if (auto* toggle = dynamic_cast<Toggle*>(s)) {
        toggle->isOn(!toggle->isOn());
        return true;
    }
    if (auto* field = dynamic_cast<InputField*>(s)) {
        field->ActivateInputField();
        return true;
    }
    return false;
}

void FocusNavigator::Update() {
    if (!Active()) {
        if (Selectable* s = mFocused.get()) s->focused(false);
        mHeldMove = -1;
        return;
    }
    EnsureFocus();
    HandleInput();
}

bool FocusNavigator::Step(Move move) {
    Selectable* s = mFocused.get();
    if ((move == Move::Left || move == Move::Right) && s) {
        if (auto* slider = dynamic_cast<Slider*>(s)) {
            float step = (slider->maxValue() - slider->minValue()) / 20;
            if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
            slider->value(slider->value() + (move == Move::Right ? step : -step));
            return true;
        }
    }
    return MoveFocus(move);
}

void FocusNavigator::HandleInput() {
    InputField* editing = InputField::Focused();
    // The Enter that ended an edit at the start of this frame was the field's.
    const bool typing = editing || mEditedLastFrame;

    // Escape and B close what the navigator opened or end an edit.
    if (Pressed(Key::Escape) || PadPressed(GamepadButton::B)) {
        bool took = false;
        if (Dropdown* open = OpenDropdown()) {
            open->Hide();
            took = true;
        } else if (editing) {
            editing->DeactivateInputField();
            took = true;
        }
        if (took) {
            Keyboard::ConsumeKeyDown(Key::Escape);
            Gamepad::ConsumeButtonDown(GamepadButton::B);
            return;
        }
    }

    if (Pressed(Key::Tab)) {
        if (editing) editing->DeactivateInputField();
        const bool back = Keyboard::GetKey(Key::LeftShift) || Keyboard::GetKey(Key::RightShift);
        MoveFocus(back ? Move::Previous : Move::Next);
        Keyboard::ConsumeKeyDown(Key::Tab);
        return;
    }

    // Enter and Space press; while a field takes text they are the field's (Enter ends the edit).
    if (!typing && (Pressed(Key::Enter) || Pressed(Key::Space) || PadPressed(GamepadButton::A))) {
        if (Submit()) {
            Keyboard::ConsumeKeyDown(Key::Enter);
            Keyboard::ConsumeKeyDown(Key::Space);
            Gamepad::ConsumeButtonDown(GamepadButton::A);
        }
        return;
    }
    if (editing && PadPressed(GamepadButton::A)) {
        editing->DeactivateInputField();
        Gamepad::ConsumeButtonDown(GamepadButton::A);
        return;
    }

    // Moves: at once when pressed, then repeating while held.
    const int pressed = PressedMove();
    const int held = HeldMove();
    const float dt = Time::unscaledDeltaTime();
    int move = -1;
    if (pressed >= 0) {
        move = pressed;
        mHeldMove = held;
        mHeldFor = mSinceRepeat = 0;
    } else if (held != mHeldMove) {
        move = held; // the stick came round to a new way (or was let go: -1)
        mHeldMove = held;
        mHeldFor = mSinceRepeat = 0;
    } else if (held >= 0) {
        mHeldFor += dt;
        if (mHeldFor >= RepeatDelay) {
            mSinceRepeat += dt;
            if (mSinceRepeat >= RepeatInterval) {
                mSinceRepeat = 0;
                move = held;
            }
        }
    }
    if (move < 0) return;
    const auto m = static_cast<Move>(move);
    // In a field taking text, left and right move its caret.
    if (editing && (m == Move::Left || m == Move::Right)) return;
    if (editing) editing->DeactivateInputField();
    Step(m);
}

void FocusNavigator::LateUpdate() {
    mEditedLastFrame = InputField::Focused() != nullptr;
    PlaceFrame();
}

void FocusNavigator::PlaceFrame() {
    Image* frame = mFrame.get();
    Canvas* canvas = mFrameCanvas.get();
    if (!frame || !canvas) return;
    Selectable* s = mFocused.get();
    const bool visible = s && Active() && InputDevices::FocusVisible() && IsReachable(*s);
    if (s) s->focused(visible);
    frame->gameObject().SetActive(visible);
    if (!visible) return;
    Engine::Current().ui().UpdateLayout();
    Rect world = s->rectTransform().WorldRect();
    const Transform& root = canvas->rectTransform().transform();
    Vector3 lo = root.InverseTransformPoint(Vector3(world.x, world.y, 0));
    Vector3 hi = root.InverseTransformPoint(Vector3(world.xMax(), world.yMax(), 0));
    RectTransform& rt = frame->rectTransform();
    rt.anchoredPosition({lo.x - FrameMargin, lo.y - FrameMargin});
    rt.sizeDelta({hi.x - lo.x + 2 * FrameMargin, hi.y - lo.y + 2 * FrameMargin});
}

} // namespace engine
