/*
 * Holds a clamped value and mirrors it in the anchors of the fill and handle rectangles. Value
 * changes go through Set, which clamps, stores, redraws and then notifies; pointer input reaches
 * it through UpdateDrag, which turns a screen point into a fraction of the track. Drawing and
 * dragging share Axis and Reversed, so they agree in all four directions.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// Sorting the limits lets a slider run backwards: with mMin 10 and mMax 0 the value is still held
// within 0 to 10.
float Slider::Clamp(float v) const {
    v = Mathf::Clamp(v, std::min(mMin, mMax), std::max(mMin, mMax));
    if (mWholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // An unchanged value still needs a redraw, because a limit may have moved: value 5 drops from
    // 0.5 to 0.25 of the track when the maximum goes from 10 to 20.
    if (c == mValue) {
        UpdateVisuals();
        return;
    }
    mValue = c;
    UpdateVisuals();
    // Raised last, so a listener reads the new value and finds the rectangles already moved.
    if (notify) onValueChanged.Invoke(mValue);
}

void Slider::minValue(float v) {
    mMin = v;
    Set(mValue, true);
}
void Slider::maxValue(float v) {
    mMax = v;
    Set(mValue, true);
}
void Slider::wholeNumbers(bool on) {
    mWholeNumbers = on;
    Set(mValue, true);
}
void Slider::direction(Direction d) {
    mDirection = d;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (mMax == mMin) return 0;
    // Also holds for backward limits, as both differences change sign: value 4 between 10 and 0
    // gives -6 / -10 = 0.6.
    return Mathf::Clamp01((mValue - mMin) / (mMax - mMin));
}

void Slider::normalizedValue(float n) { value(mMin + (mMax - mMin) * Mathf::Clamp01(n)); }

void Slider::fillRect(RectTransform* r) {
    mFill = r;
    UpdateVisuals();
}
void Slider::handleRect(RectTransform* r) {
    mHandle = r;
    UpdateVisuals();
}

void Slider::Start() {
    Selectable::Start();
    UpdateVisuals();
}

// Rewrites only the anchors along the slider's axis and keeps the rest of each rectangle's
// settings. At 0.25 a reversed fill spans 0.75 to 1.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    auto setAxis = [axis](Vector2 v, float value) {
        (axis == 0 ? v.x : v.y) = value;
        return v;
    };
    if (RectTransform* fill = mFill.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (Reversed()) {
            lo = setAxis(lo, 1 - n);
            hi = setAxis(hi, 1);
        } else {
            lo = setAxis(lo, 0);
            hi = setAxis(hi, n);
        }
        fill->Set(lo, hi, fill->pivot(), fill->anchoredPosition(), fill->sizeDelta());
    }
    if (RectTransform* handle = mHandle.get()) {
        float at = Reversed() ? 1 - n : n;
        Vector2 lo = setAxis(handle->anchorMin(), at), hi = setAxis(handle->anchorMax(), at);
        handle->Set(lo, hi, handle->pivot(), handle->anchoredPosition(), handle->sizeDelta());
    }
}

RectTransform* Slider::TrackRect() const {
    if (RectTransform* h = mHandle.get())
        if (RectTransform* p = h->parentRect()) return p;
    if (RectTransform* f = mFill.get())
        if (RectTransform* p = f->parentRect()) return p;
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = TrackRect();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, nullptr, local)) return;
    local -= mGrabOffset;
    Rect r = track->rect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0) return;
    // With r.x at -100 and a width of 200, local x 50 gives 0.75, or 0.25 when reversed. Points
    // beyond the ends are clamped by normalizedValue.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / size;
    normalizedValue(Reversed() ? 1 - n : n);
}

bool Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return true;
    // Reset on each press, so pressing the bare track does not reuse the offset of an earlier
    // grab.
    mGrabOffset = {};
    // Grabbing the handle keeps it under the finger instead of jumping its centre there.
    if (RectTransform* h = mHandle.get())
        if (RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, nullptr)) {
            Vector2 local;
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, nullptr, local);
            mGrabOffset = local - h->rect().center();
        }
    UpdateDrag(e);
    return true;
}

bool Slider::OnDrag(PointerEventData& e) {
    // Checked on every drag, so a slider made unusable halfway stops following the pointer.
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) UpdateDrag(e);
    return true;
}

} // namespace engine
