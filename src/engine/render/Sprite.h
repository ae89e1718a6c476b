#pragma once
// One picture cut from a sprite sheet: the sheet's texture, the rectangle in it, the pivot and the
// number of sheet pixels per world unit.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Sprite {
public:
    // rect: pixels of the texture with the origin at its top-left; pivot: normalised, (0, 0) is the
    // bottom-left corner of the sprite and (0.5, 0.5) its centre.
    Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);

    const std::string& name() const { return mName; }
    const std::shared_ptr<Texture>& texture() const { return mTexture; }
    const Rect& rect() const { return mRect; }
    Vector2 pivot() const { return mPivot; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }
    // Size in world units (at scale 1).
    Vector2 size() const { return {mRect.width / mPixelsPerUnit, mRect.height / mPixelsPerUnit}; }
    // The box in world units relative to the pivot (at scale 1): x, y = bottom-left.
    Rect localBounds() const {
        Vector2 s = size();
        return {-mPivot.x * s.x, -mPivot.y * s.y, s.x, s.y};
    }

private:
    std::string mName;
    std::shared_ptr<Texture> mTexture;
    Rect mRect;
    Vector2 mPivot;
    float mPixelsPerUnit;
};

} // namespace engine
