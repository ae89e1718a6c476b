#pragma once
// Draws a sprite at its object's transform: pivot at the object's position, scaled by the object's
// scale, rotated by its z angle, tinted by a colour (alpha = transparency). Renderers are drawn back to
// front by sorting layer (SortingLayer.h), then order in layer, then scene order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteIndex;

class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
    void sprite(std::shared_ptr<const Sprite> s);
    Color color() const { return mColor; }
    void color(Color c) { mColor = c; }
    bool enabled() const { return mEnabled; }
    void enabled(bool on) { mEnabled = on; }
    bool flipX() const { return mFlipX; }
    void flipX(bool on);
    bool flipY() const { return mFlipY; }
    void flipY(bool on);

    // The sorting layer by name; an unknown name is logged once and becomes "Default".
    const std::string& sortingLayerName() const;
    void sortingLayerName(std::string_view name);
    // Position of the sorting layer in SortingLayer::Names().
    int sortingLayerIndex() const { return mLayerIndex; }
    int sortingOrder() const { return mOrder; }
    void sortingOrder(int order) { mOrder = order; }

    // The world-space box of the drawn sprite (x, y = bottom-left), from the object's position, the
    // sprite's pivot and size, flips, scale and rotation. Without a sprite: a box of size 0 at the
    // object's position.
    Rect bounds() const;

    // Where the sprite is drawn in world units: the centre of the picture, its size (positive), the
    // rotation in degrees (counter-clockwise) and whether it shows mirrored. Worked out again only
    // when the transform's world change stamp, the picture's size or pivot, or a flip changed.
    struct Placement {
        Vector2 centre;
        Vector2 size;
        float rotation = 0;
        bool flipX = false, flipY = false;
    };
    Placement placement() const;
    // The world box of a placement (what bounds() returns when there is a sprite).
    static Rect BoxOf(const Placement& p);

    // Takes every setting of another renderer (object copies).
    void CopyFrom(const SpriteRenderer& other);

    const char* TypeName() const override { return "SpriteRenderer"; }

protected:
    void Attached() override;
    void Detached() override;
    void TransformChanged() override;

private:
    friend class SpriteIndex;
    Placement ComputePlacement() const;
    void PlacementChanged();

    std::shared_ptr<const Sprite> mSprite;
    Color mColor = Color::white();
    bool mEnabled = true;
    bool mFlipX = false, mFlipY = false;
    int mLayerIndex;
    int mOrder = 0;
    // The cached placement and the stamp it was worked out at.
    mutable Placement mPlacement;
    mutable std::uint64_t mPlacementStamp = 0;
    mutable bool mPlacementValid = false;
    // Its entry in the sprite index (SpriteIndex).
    SpriteIndex* mIndex = nullptr;
    std::uint64_t mChunk = 0;
    SpriteRenderer* mPrevInChunk = nullptr; // its neighbours in its chunk's list, in the grid
    SpriteRenderer* mNextInChunk = nullptr;
    std::uint32_t mSlot = 0; // its place in the list of moving or new sprites
    std::uint16_t mStill = 0;
    std::uint8_t mWhere = 0;
};

} // namespace engine
