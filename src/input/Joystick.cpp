/*
 * Turns a finger position into a direction vector and moves the knob to match. Press and drag
 * share one path: OnPointerDown calls OnDrag, which measures the offset from the background's
 * centre, runs FormatInput and HandleInput on the shared input field, places the knob and raises
 * the event. Release clears the same field. Horizontal and Vertical read it later, through
 * SnapFloat when snapping is on.
 */
#include "input/Joystick.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace Scenes::GameScene {

float Joystick::Horizontal() const {
    return snapX ? SnapFloat(input.x, Scenes::GameScene::AxisOptions::Horizontal) : input.x;
}

float Joystick::Vertical() const {
    return snapY ? SnapFloat(input.y, Scenes::GameScene::AxisOptions::Vertical) : input.y;
}

// Taking the absolute value makes a negative setting act like its positive twin; SetUp sends the
// scene data through here too.
void Joystick::HandleRange(float value) { handleRange = std::fabs(value); }

void Joystick::DeadZone(float value) { deadZone = std::fabs(value); }

void Joystick::Start() { SetUp(); }

void Joystick::SetUp() {
    // The work is done once, by Start or by an earlier press; a second pass would put a held knob
    // back in the centre.
    if (mSetUp) return;
    mSetUp = true;
    HandleRange(handleRange);
    DeadZone(deadZone);
    baseRect = GetComponent<RectTransform>();
    canvas = Canvas::FindFor(gameObject());
    if (!canvas) Debug::LogError("The Joystick is not placed inside a canvas");
    // With a centred pivot the background's position is its centre, the point OnDrag measures
    // from.
    if (RectTransform* bg = background.get()) bg->pivot({0.5f, 0.5f});
    if (RectTransform* knob = handle.get()) {
        knob->anchorMin({0.5f, 0.5f});
        knob->anchorMax({0.5f, 0.5f});
        knob->pivot({0.5f, 0.5f});
        knob->anchoredPosition({0, 0});
    }
}

bool Joystick::OnPointerDown(PointerEventData& eventData) {
    mHeld = true;
    OnDrag(eventData);
    return true;
}

bool Joystick::OnDrag(PointerEventData& eventData) {
    SetUp();
    RectTransform* bg = background.get();
    if (!bg || !canvas) return true;
    // Only a canvas drawn through a camera converts with one; overlay canvases have none.
    cam = canvas->worldCamera();
    Vector2 position = RectTransformUtility::WorldToScreenPoint(cam, bg->transform().position());
    Vector2 radius = bg->sizeDelta() / 2;
    float scale = canvas->scaleFactor();
    Vector2 offset = eventData.position - position;
    // Dividing by radius times scale gives background radii: for a background 200 units wide at
    // scale 2, a finger 100 pixels right of the centre gives 100 / (100 * 2) = 0.5.
    input = {offset.x / (radius.x * scale), offset.y / (radius.y * scale)};
    // The axes are trimmed first, so the length tested against the dead zone leaves out a dropped
    // axis.
    FormatInput();
    HandleInput(input.magnitude(), input.normalized(), radius, cam);
    if (RectTransform* knob = handle.get())
        knob->anchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
    OnDirection(DirectionChangedEventArgs(true, input));
    return true;
}

void Joystick::HandleInput(float magnitude, Vector2 normalised, Vector2 /*radius*/, const Camera* /*cam*/) {
    // A length equal to the dead zone still counts as inside. With deadZone 0.2, length 0.2 gives
    // zero, 0.5 stays 0.5 without rescaling, and 3 is cut to 1.
    if (magnitude > deadZone) {
        if (magnitude > 1) input = normalised;
    } else {
        input = Vector2::zero();
    }
}

bool Joystick::OnPointerUp(PointerEventData& /*eventData*/) {
    mHeld = false;
    input = Vector2::zero();
    if (RectTransform* knob = handle.get()) knob->anchoredPosition(Vector2::zero());
    OnDirection(DirectionChangedEventArgs(false, input));
    return true;
}

void Joystick::OnDirection(const DirectionChangedEventArgs& e) { DirectionChanged.Invoke(this, e); }

void Joystick::FormatInput() {
    if (axisOptions == Scenes::GameScene::AxisOptions::Horizontal)
        input = {input.x, 0};
    else if (axisOptions == Scenes::GameScene::AxisOptions::Vertical)
        input = {0, input.y};
}

float Joystick::SnapFloat(float value, Scenes::GameScene::AxisOptions snapAxis) const {
    if (value == 0) return value;
    const float sign = value > 0 ? 1.0f : -1.0f;
    if (axisOptions != Scenes::GameScene::AxisOptions::Both) return sign;
    // The angle between the input and straight up, 0..180 degrees.
    float length = input.magnitude();
    float angle = 0;
    if (length > 0) angle = std::acos(std::clamp(input.y / length, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    // Within 22.5 degrees of vertical x drops out, and within 22.5 of horizontal y does, which
    // leaves eight directions. Input (0.5, 0.5) lies at 45 degrees, so both axes snap to 1; (0.1,
    // 0.9) lies at about 6, so x becomes 0.
    switch (snapAxis) {
    case Scenes::GameScene::AxisOptions::Horizontal:
        return angle < 22.5f || angle > 157.5f ? 0.0f : sign;
    case Scenes::GameScene::AxisOptions::Vertical:
        return angle > 67.5f && angle < 112.5f ? 0.0f : sign;
    default:
        return value;
    }
}

Vector2 Joystick::ScreenPointToAnchoredPosition(Vector2 screenPosition) const {
    const RectTransform* base = baseRect ? baseRect : GetComponent<RectTransform>();
    const RectTransform* bg = background.get();
    Vector2 local;
    if (!base || !bg ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, screenPosition, cam, local))
        return Vector2::zero();
    Vector2 size = base->sizeDelta();
    Vector2 pivotOffset{base->pivot().x * size.x, base->pivot().y * size.y};
    Vector2 anchorOffset{bg->anchorMax().x * size.x, bg->anchorMax().y * size.y};
    return local - anchorOffset + pivotOffset;
}

Vector2 Joystick::ScreenPointFor(Vector2 direction) const {
    const RectTransform* bg = background.get();
    if (!bg) return Vector2::zero();
    const Canvas* c = canvas ? canvas : Canvas::FindFor(gameObject());
    float scale = c ? c->scaleFactor() : 1.0f;
    Vector2 centre = RectTransformUtility::WorldToScreenPoint(nullptr, bg->transform().position());
    Vector2 radius = bg->sizeDelta() / 2;
    return centre + Vector2{direction.x * radius.x * scale, direction.y * radius.y * scale};
}

} // namespace Scenes::GameScene
