#pragma once
// A value between minValue and maxValue chosen by dragging a handle along a track (or pressing
// anywhere on it). The fill rectangle grows from the start of the track to the value and the handle
// sits at the value. onValueChanged is raised with the new value whenever it changes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    const char* TypeName() const override { return "Slider"; }

    float minValue() const { return mMin; }
    void minValue(float v);
    float maxValue() const { return mMax; }
    void maxValue(float v);
    bool wholeNumbers() const { return mWholeNumbers; }
    void wholeNumbers(bool on);
    float value() const { return mValue; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void normalizedValue(float n);
    Direction direction() const { return mDirection; }
    void direction(Direction d);

    RectTransform* fillRect() const { return mFill.get(); }
    void fillRect(RectTransform* r);
    RectTransform* handleRect() const { return mHandle.get(); }
    void handleRect(RectTransform* r);

    Event<float> onValueChanged;

    bool OnPointerDown(PointerEventData& e) override;
    bool OnDrag(PointerEventData& e) override;
    void Start() override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    RectTransform* TrackRect() const;
    int Axis() const {
        return mDirection == Direction::LeftToRight || mDirection == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const {
        return mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom;
    }

    float mMin = 0, mMax = 1, mValue = 0;
    bool mWholeNumbers = false;
    Direction mDirection = Direction::LeftToRight;
    Ref<RectTransform> mFill, mHandle;
    Vector2 mGrabOffset{};
};

} // namespace engine
