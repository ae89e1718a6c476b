#pragma once
// A picture or a plain colour filling an element's rectangle.
//   Simple   the sprite stretched over the rectangle (or fitted inside it with preserveAspect)
//   Sliced   9-slice: corners keep their size (border texels x texelSize, in whole screen pixels),
//            edges and centre stretch; for panels and buttons of any size
// Without a sprite the image is a rectangle of its colour. overrideSprite, when set, is shown
// instead of the sprite (buttons swap it for their pressed look).
//
// A sprite is composed once at the image's size in screen pixels and kept (composed again when the
// sprite or the size changes); drawing is then one unscaled copy, in bands so that opaque rows are
// copied rather than blended, and a large centre of one colour is filled - large savings when the
// frame is drawn in software.
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UISprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    const char* TypeName() const override { return "Image"; }

    const UISprite& sprite() const { return mSprite; }
    void sprite(UISprite s) { mSprite = std::move(s); }
    const UISprite& overrideSprite() const { return mOverride; }
    void overrideSprite(UISprite s) { mOverride = std::move(s); }
    // The sprite drawn: the override when set, else the sprite (may be empty: plain colour).
    const UISprite& activeSprite() const { return mOverride ? mOverride : mSprite; }

    Type type() const { return mType; }
    void type(Type t) { mType = t; }
    bool preserveAspect() const { return mPreserveAspect; }
    void preserveAspect(bool on) { mPreserveAspect = on; }
    bool fillCenter() const { return mFillCenter; }
    void fillCenter(bool on) { mFillCenter = on; }

    // Sizes the element to the sprite (texture pixels x texelSize).
    void SetNativeSize();

    void Draw(const UIDrawContext& ctx) override;

private:
    struct Composed {
        UISprite sprite;
        bool sliced = false, fillCenter = true;
        int width = 0, height = 0;
        float texel = 0;
        std::shared_ptr<Texture> texture;
        int translucentTop = 0, translucentBottom = 0; // rows at each end with see-through pixels
        // A sliced sprite whose centre is one colour: that part is filled instead of copied.
        bool flatCentre = false;
        Color centreColor;
        int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0; // the centre, in pixels of the composed image
    };
    bool Compose(const UISprite& s, bool sliced, int width, int height, float texel);
    struct SharedComposed {
        Composed composed; // without its texture and the sprite's
        std::weak_ptr<Texture> texture, spriteTexture;
    };
    static std::vector<SharedComposed>& ComposedCache();

    UISprite mSprite, mOverride;
    Composed mComposed;
    Type mType = Type::Simple;
    bool mPreserveAspect = false;
    bool mFillCenter = true;
};

} // namespace engine
