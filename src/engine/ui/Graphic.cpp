/*
 * Keeps the render colour that tints a graphic and runs its fades. The setters and fades without a
 * duration write mRenderColor at once, while timed ones store a tween that Update advances through
 * Step each frame. DrawColor then multiplies the result with the graphic's own colour and the
 * group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform& Graphic::rectTransform() const {
    // Looked up once and kept as a plain pointer; a missing RectTransform is added, so the
    // reference always has an object behind it.
    if (!mRect) {
        mRect = gameObject().GetComponent<RectTransform>();
        if (!mRect) mRect = gameObject().AddComponent<RectTransform>();
    }
    return *mRect;
}

Canvas* Graphic::canvas() const { return Canvas::FindFor(gameObject()); }

void Graphic::SetAlpha(float a) {
    // A running alpha fade would overwrite the new value at the next Update.
    mAlphaTween.active = false;
    mRenderColor.a = Mathf::Clamp01(a);
}

void Graphic::SetRenderColor(Color c) {
    mAlphaTween.active = mColorTween.active = false;
    mRenderColor = c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    alpha = Mathf::Clamp01(alpha);
    if (duration <= 0) {
        SetAlpha(alpha);
        return;
    }
    // Both ends start as the current colour and only the target's alpha differs; Step writes alpha
    // alone, so a colour fade can run alongside.
    mAlphaTween = Tween{true, ignoreTimeScale, 0, duration, mRenderColor, mRenderColor};
    mAlphaTween.to.a = alpha;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = mRenderColor;
    to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) {
        to.a = target.a;
        mAlphaTween.active = false;
    }
    if (duration <= 0) {
        mColorTween.active = false;
        mRenderColor = to;
        return;
    }
    mColorTween = Tween{true, ignoreTimeScale, 0, duration, mRenderColor, to};
    mColorTweenAlpha = useAlpha;
}

void Graphic::Step(Tween& tw, float dt, Color& out, bool rgb, bool alpha) {
    tw.elapsed += dt;
    // The duration is above 0 here, as shorter fades never become tweens; 0.1 s into 0.4 s gives t
    // = 0.25.
    float t = Mathf::Clamp01(tw.elapsed / tw.duration);
    if (rgb) {
        out.r = Mathf::Lerp(tw.from.r, tw.to.r, t);
        out.g = Mathf::Lerp(tw.from.g, tw.to.g, t);
        out.b = Mathf::Lerp(tw.from.b, tw.to.b, t);
    }
    if (alpha) out.a = Mathf::Lerp(tw.from.a, tw.to.a, t);
    if (t >= 1) tw.active = false;
}

void Graphic::Update() {
    // Colour goes first, so while both tweens write alpha the alpha fade's value stands.
    if (mColorTween.active)
        Step(mColorTween, mColorTween.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime(),
             mRenderColor, true, mColorTweenAlpha);
    if (mAlphaTween.active)
        Step(mAlphaTween, mAlphaTween.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime(),
             mRenderColor, false, true);
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, nullptr);
}

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
    return Color(mColor.r * mRenderColor.r, mColor.g * mRenderColor.g, mColor.b * mRenderColor.b,
                 mColor.a * mRenderColor.a * ctx.alpha);
}

} // namespace engine
