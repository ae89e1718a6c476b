#pragma once
// Something an interface element draws (an image, a text label). A graphic with raycastTarget set
// is what pointers hit: the topmost one under a pointer decides which control receives it.
//
// Besides its colour, a graphic carries a render colour (white unless faded) that multiplies it:
// CrossFadeAlpha and CrossFadeColor animate that one, so the colour set by the scene stays. A fade
// with ignoreTimeScale runs on real time and so also while the time scale is 0.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;
class RectTransform;
class Canvas;

// What a graphic needs to draw itself.
struct UIDrawContext {
    Renderer* renderer = nullptr;
    float alpha = 1;          // combined opacity of the canvas groups above
    float scaleFactor = 1;    // screen pixels per canvas unit
    float screenHeight = 0;   // to turn screen points (y up) into target pixels (y down)
    std::optional<Rect> clip; // in target pixels, when a clip rectangle applies
    // The screen rectangle (y up) as target pixels (y down).
    Rect ToPixels(const Rect& screen) const {
        return Rect(screen.x, screenHeight - screen.y - screen.height, screen.width, screen.height);
    }
};

class Graphic : public Behaviour {
public:
    const char* TypeName() const override { return "Graphic"; }

    Color color() const { return mColor; }
    void color(Color c) { mColor = c; }
    bool raycastTarget() const { return mRaycastTarget; }
    void raycastTarget(bool on) { mRaycastTarget = on; }

    // The render colour and its fades.
    Color renderColor() const { return mRenderColor; }
    float GetAlpha() const { return mRenderColor.a; }
    void SetAlpha(float a);
    void SetRenderColor(Color c);
    // Fades the render alpha from its current value to `alpha` over `duration` seconds (at once
    // when the duration is 0 or less). A new fade replaces a running one.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // Fades the render colour's red, green and blue (and alpha when useAlpha) to `target`.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    bool IsFading() const { return mAlphaTween.active || mColorTween.active; }

    RectTransform& rectTransform() const;
    Canvas* canvas() const;

    // True when the screen point lies inside the graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
    // Draws the graphic over what is there.
    virtual void Draw(const UIDrawContext& ctx) = 0;

    void Update() override;

protected:
    // The colour to draw with: colour x render colour x group alpha.
    Color DrawColor(const UIDrawContext& ctx) const;

private:
    struct Tween {
        bool active = false;
        bool ignoreTimeScale = true;
        float elapsed = 0, duration = 0;
        Color from, to;
    };
    static void Step(Tween& tw, float dt, Color& out, bool rgb, bool alpha);

    Color mColor = Color::white();
    Color mRenderColor = Color::white();
    bool mRaycastTarget = true;
    Tween mAlphaTween, mColorTween;
    bool mColorTweenAlpha = false;
    mutable RectTransform* mRect = nullptr;
};

} // namespace engine
