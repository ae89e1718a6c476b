/*
 * Draws a UI image as a plain rectangle, a whole sprite or a nine-piece sliced sprite. Draw picks
 * the way: turned elements go straight to the renderer with an angle, while the others are first
 * snapped to whole pixels.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

const Texture& WhiteTexture() {
    // Kept for the whole run (never destroyed, so it cannot outlive the renderer bookkeeping).
    static const auto* tex = [] {
        std::uint32_t white = 0xffffffffu;
        return new std::shared_ptr<Texture>(Texture::FromPixels(1, 1, &white));
    }();
    return **tex;
}

// Whole-pixel edges, so neighbouring pieces meet without gaps or overlaps.
Rect Snap(const Rect& r) {
    // Edges are rounded, not the size: x 0.4 with width 1.2 spans 0 to 2, and a neighbour starting
    // at 1.6 also begins at 2.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Largest rectangle of the given aspect centred in dst: 200 by 100 with aspect 1 gives 100 by 100,
// moved in by 50. Without a usable aspect or height dst comes back unchanged.
Rect Fit(const Rect& dst, float aspect) {
    if (aspect <= 0 || dst.height <= 0) return dst;
    float w = dst.width, h = dst.height;
    if (w / h > aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return Rect(dst.x + (dst.width - w) / 2, dst.y + (dst.height - h) / 2, w, h);
}

} // namespace

void Image::SetNativeSize() {
    const UISprite& s = activeSprite();
    if (!s) return;
    rectTransform().sizeDelta({s.rect.width * s.texelSize, s.rect.height * s.texelSize});
}

void Image::Draw(const UIDrawContext& ctx) {
    Color c = DrawColor(ctx);
    if (c.a <= 0.0f) return;
    RectTransform& rt = rectTransform();
    const UISprite& s = activeSprite();
    float rotation = transform().eulerAngles().z;
    // A sliced image with a sprite skips this branch and is drawn unturned even when it has a
    // rotation.
    if (rotation != 0 && !(s && mType == Type::Sliced)) {
        // Turned elements: draw the unturned rectangle about its centre.
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        Vector2 centre = (Vector2(corners[0]) + Vector2(corners[2])) * 0.5f;
        Vector3 scale = transform().lossyScale();
        Rect local = rt.rect();
        float w = std::fabs(local.width * scale.x), h = std::fabs(local.height * scale.y);
        // World y points up and pixel y down: on a 600 high screen, a centre at 450 with height
        // 100 puts the top at 100. The angle is negated below for the same reason.
        Rect px(centre.x - w / 2, ctx.screenHeight - centre.y - h / 2, w, h);
        if (!s) {
            ctx.renderer->DrawTexture(WhiteTexture(), Rect(0, 0, 1, 1), px, c, -rotation);
            return;
        }
        if (mPreserveAspect && s.rect.height > 0) px = Fit(px, s.rect.width / s.rect.height);
        ctx.renderer->DrawTexture(*s.texture, s.rect, px, c, -rotation);
        return;
    }
    Rect px = Snap(ctx.ToPixels(rt.WorldRect()));
    if (px.width <= 0 || px.height <= 0) return;
    if (!s) {
        ctx.renderer->FillRect(px, c);
        return;
    }
    if (mType == Type::Sliced && s.HasBorder()) {
        DrawSliced(ctx, s, px, c);
        return;
    }
    // Fit can produce fractions, hence the second snap.
    if (mPreserveAspect && s.rect.height > 0) px = Snap(Fit(px, s.rect.width / s.rect.height));
    ctx.renderer->DrawTexture(*s.texture, s.rect, px, c);
}

void Image::DrawSliced(const UIDrawContext& ctx, const UISprite& s, Rect px, Color c) {
    // Border texels become whole screen pixels so the pixel art stays even.
    float k = std::max(1.0f, std::round(s.texelSize * ctx.scaleFactor));
    // k is at least 1 and whole: a texel size of 1 at scale 2.4 gives 2 pixels per border texel.
    float l = s.borderLeft * k, r = s.borderRight * k, b = s.borderBottom * k, t = s.borderTop * k;
    if (l + r > px.width) {
        // Borders too wide for the target shrink in proportion: 8 and 8 in a width of 10 become 5
        // and 5. Rounding down keeps their sum within the width.
        float f = px.width / (l + r);
        l = std::floor(l * f);
        r = std::floor(r * f);
    }
    if (t + b > px.height) {
        float f = px.height / (t + b);
        t = std::floor(t * f);
        b = std::floor(b * f);
    }
    // Four cut positions per axis bound three columns and three rows; row 0 is the top one in both
    // source and target.
    const float sx[4] = {s.rect.x, s.rect.x + s.borderLeft, s.rect.xMax() - s.borderRight, s.rect.xMax()};
    const float sy[4] = {s.rect.y, s.rect.y + s.borderTop, s.rect.yMax() - s.borderBottom, s.rect.yMax()};
    const float dx[4] = {px.x, px.x + l, px.xMax() - r, px.xMax()};
    const float dy[4] = {px.y, px.y + t, px.yMax() - b, px.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !mFillCenter) continue;
            Rect src(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            Rect dst(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            // A zero border or a squeezed-out middle gives an empty piece, which is skipped.
            if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) continue;
            ctx.renderer->DrawTexture(*s.texture, src, dst, c);
        }
}

} // namespace engine
