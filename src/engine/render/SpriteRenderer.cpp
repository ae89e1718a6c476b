/*
 * Keeps a sprite's drawn placement and its entry in the scene's sprite index in step with its
 * object. Attaching joins the index and starts watching the transform; from then on transform
 * writes, flips and pictures of another size or pivot are passed on through Moved. The placement
 * is worked out only when asked for: placement() compares the transform's stamp with the cached
 * one, and bounds() builds its box from the result.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteIndex.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : mLayerIndex(SortingLayer::DefaultIndex()) {}

SpriteRenderer::~SpriteRenderer() {
    // Covers a renderer destroyed while still indexed, since the index's lists hold raw pointers
    // to it.
    if (mIndex) mIndex->Remove(this);
}

void SpriteRenderer::Attached() {
    gameObject().engine().render().sprites().Add(this);
    WatchTransform(true);
}

void SpriteRenderer::Detached() {
    if (mIndex) mIndex->Remove(this);
    WatchTransform(false);
}

void SpriteRenderer::TransformChanged() {
    // The cached placement needs no reset here, because placement() notices the new stamp.
    if (mIndex) mIndex->Moved(this);
}

void SpriteRenderer::PlacementChanged() {
    // A flip or another picture leaves the transform's stamp as it was, so the cache has to be
    // dropped by hand.
    mPlacementValid = false;
    if (mIndex) mIndex->Moved(this);
}

void SpriteRenderer::sprite(std::shared_ptr<const Sprite> s) {
    // Frames of an animation share size and pivot: the placement stays.
    const bool samePlace = s && mSprite ? s->size() == mSprite->size() && s->pivot() == mSprite->pivot()
                                        : s.get() == mSprite.get();
    // A picture of another texture (frames of an animation share theirs) is made ready to draw now,
    // where the object is made or changes its looks, not in the frame it first comes into view.
    const Texture* before = mSprite ? mSprite->texture().get() : nullptr;
    // The old texture may die with this assignment; before is only compared afterwards, not
    // followed.
    mSprite = std::move(s);
    if (mSprite && mSprite->texture() && mSprite->texture().get() != before)
        Renderer::PrepareCurrent(*mSprite->texture());
    if (!samePlace) PlacementChanged();
}

void SpriteRenderer::flipX(bool on) {
    if (mFlipX == on) return;
    mFlipX = on;
    PlacementChanged();
}

void SpriteRenderer::flipY(bool on) {
    if (mFlipY == on) return;
    mFlipY = on;
    PlacementChanged();
}

const std::string& SpriteRenderer::sortingLayerName() const {
    return SortingLayer::Names()[static_cast<size_t>(mLayerIndex)];
}

void SpriteRenderer::sortingLayerName(std::string_view name) { mLayerIndex = SortingLayer::IndexOf(name); }

void SpriteRenderer::CopyFrom(const SpriteRenderer& o) {
    // The index entry (mIndex, chunk links, slot) is left out on purpose: it describes where this
    // renderer is listed, not how it looks.
    mSprite = o.mSprite;
    if (mSprite && mSprite->texture()) Renderer::PrepareCurrent(*mSprite->texture());
    mColor = o.mColor;
    mEnabled = o.mEnabled;
    mFlipX = o.mFlipX;
    mFlipY = o.mFlipY;
    mLayerIndex = o.mLayerIndex;
    mOrder = o.mOrder;
    PlacementChanged();
}

SpriteRenderer::Placement SpriteRenderer::placement() const {
    const std::uint64_t stamp = transform().worldChangeStamp();
    if (!mPlacementValid || stamp != mPlacementStamp) {
        mPlacement = ComputePlacement();
        mPlacementStamp = stamp;
        mPlacementValid = true;
    }
    return mPlacement;
}

SpriteRenderer::Placement SpriteRenderer::ComputePlacement() const {
    Placement p;
    const Transform& t = transform();
    Vector3 pos = t.position();
    p.centre = {pos.x, pos.y};
    if (!mSprite) return p;
    Vector3 scale = t.lossyScale();
    p.rotation = t.eulerAngles().z;
    // A negative scale mirrors as a flip does, so the two cancel: mFlipX with scale.x = -2 shows
    // unmirrored at twice the width.
    p.flipX = mFlipX != (scale.x < 0);
    p.flipY = mFlipY != (scale.y < 0);
    Vector2 size = mSprite->size();
    Vector2 pivot = mSprite->pivot();
    // Offset of the picture's centre from the pivot, mirrored with the picture.
    Vector2 offset{(0.5f - pivot.x) * size.x * std::fabs(scale.x),
                   (0.5f - pivot.y) * size.y * std::fabs(scale.y)};
    if (p.flipX) offset.x = -offset.x;
    if (p.flipY) offset.y = -offset.y;
    if (p.rotation != 0) {
        float r = p.rotation * Mathf::Deg2Rad;
        float c = std::cos(r), s = std::sin(r);
        // Turning comes after mirroring, which acts along the picture's own axes. Size 2 x 1 with
        // pivot (0, 0.5) gives offset (1, 0), mirrored (-1, 0), and at 90 degrees (0, -1).
        offset = {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
    }
    p.centre += offset;
    p.size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    return p;
}

Rect SpriteRenderer::bounds() const {
    Placement p = placement();
    if (!mSprite) return {p.centre.x, p.centre.y, 0, 0};
    return BoxOf(p);
}

Rect SpriteRenderer::BoxOf(const Placement& p) {
    float hw = p.size.x / 2, hh = p.size.y / 2;
    if (p.rotation != 0) {
        float r = p.rotation * Mathf::Deg2Rad;
        float c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
        // Half-sizes of the upright box around the turned picture; both need the old hw and hh. A
        // 4 x 2 picture at 90 degrees goes from 2 and 1 to 1 and 2.
        float w2 = hw * c + hh * s, h2 = hw * s + hh * c;
        hw = w2;
        hh = h2;
    }
    return {p.centre.x - hw, p.centre.y - hh, 2 * hw, 2 * hh};
}

} // namespace engine
