/*
 * Draws a plain or sprite-filled rectangle, tinted by the graphic's draw colour. Draw sends turned
 * elements straight to the renderer, fills a rectangle when there is no sprite, and otherwise has
 * Compose build a texture of exactly the size on screen, with sliced borders already laid out.
 * Compose looks first at the image's own last result, then at a cache shared by all images, and
 * only then reads the sprite's pixels and builds a new one. It also notes the non-opaque rows at
 * top and bottom and a one-coloured centre, which Draw uses to split the picture into pieces.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A single white texel takes the tint unchanged, which lets a turned element without a sprite go
// through DrawTexture with its angle.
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
    // The edges are rounded, not the size: x 10.4 with width 5.2 becomes 10 to 16, and a neighbour
    // starting at 15.6 also starts at 16. Rounding the width to 5 would leave a gap.
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The largest rectangle of the given width-to-height ratio, centred in dst: 200 x 100 at aspect 1
// gives 100 x 100, moved in by 50. A ratio or height of 0 or less returns dst as it is, which
// avoids dividing by zero.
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

std::vector<Image::SharedComposed>& Image::ComposedCache() {
    static auto* cache = new std::vector<SharedComposed>(); // lives for the whole run
    return *cache;
}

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
    // Sliced sprites stay out of this branch even when turned; they go on to the composed path,
    // which passes no angle.
    if (rotation != 0 && !(s && mType == Type::Sliced)) {
        // Turned elements: draw the unturned rectangle about its centre.
        Vector3 corners[4];
        rt.GetWorldCorners(corners);
        // Corners 0 and 2 are opposite, so their midpoint is the centre at any angle. The size
        // comes from the local rectangle and the scale, because an upright box round a turned
        // element would be larger than the element.
        Vector2 centre = (Vector2(corners[0]) + Vector2(corners[2])) * 0.5f;
        Vector3 scale = transform().lossyScale();
        Rect local = rt.rect();
        float w = std::fabs(local.width * scale.x), h = std::fabs(local.height * scale.y);
        // Screen y runs up and target y down: with a screen height of 1080, a centre at 300 and h
        // = 100, the top edge lands at 730.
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
    const bool sliced = mType == Type::Sliced && s.HasBorder();
    // Fit can give fractional edges, so the result is snapped again before its size becomes the
    // whole-number w and h. Sliced sprites ignore the aspect, since their centre is there to
    // stretch.
    if (!sliced && mPreserveAspect && s.rect.height > 0) px = Snap(Fit(px, s.rect.width / s.rect.height));
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    // Border texels become whole screen pixels so the pixel art stays even.
    const float texel = sliced ? std::max(1.0f, std::round(s.texelSize * ctx.scaleFactor)) : 0;
    if (w <= 0 || h <= 0) return;
    if (!Compose(s, sliced, w, h, texel)) {
        ctx.renderer->DrawTexture(*s.texture, s.rect, px, c); // pixels not readable: draw it scaled
        return;
    }
    // From here mComposed matches this size and sprite, and one texel of it covers one target
    // pixel.
    const Composed& m = mComposed;
    const Texture& tex = *m.texture;
    // A full-width strip of rows y0 to y1, drawn unscaled; an empty range draws nothing.
    auto band = [&](int y0, int y1) {
        if (y1 <= y0) return;
        float fy0 = static_cast<float>(y0), fh = static_cast<float>(y1 - y0);
        ctx.renderer->DrawTexture(tex, Rect(0, fy0, px.width, fh), Rect(px.x, px.y + fy0, px.width, fh), c);
    };
    auto part = [&](int x0, int y0, int x1, int y1) {
        if (x1 <= x0 || y1 <= y0) return;
        Rect r(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
               static_cast<float>(y1 - y0));
        ctx.renderer->DrawTexture(tex, r, Rect(px.x + r.x, px.y + r.y, r.width, r.height), c);
    };
    // The frame round the centre is drawn as four pieces: top strip, left side, right side, bottom
    // strip. The centre is a plain fill, so its stored colour has to be multiplied by the tint
    // here, as DrawTexture is given the tint for the other pieces.
    if (m.flatCentre) {
        part(0, 0, w, m.cy0);
        part(0, m.cy0, m.cx0, m.cy1);
        part(m.cx1, m.cy0, w, m.cy1);
        part(0, m.cy1, w, h);
        const Color& f = m.centreColor;
        ctx.renderer->FillRect(Rect(px.x + m.cx0, px.y + m.cy0, static_cast<float>(m.cx1 - m.cx0),
                                    static_cast<float>(m.cy1 - m.cy0)),
                               Color(f.r * c.r, f.g * c.g, f.b * c.b, f.a * c.a));
        return;
    }
    // With h = 100, 2 non-opaque rows on top and 3 at the bottom, the strips are 0-2, 2-97 and
    // 97-100. The middle one begins and ends on an opaque row, but rows inside it may still have
    // see-through pixels. One strip does when there is nothing to split off or no opaque row at
    // all.
    if (m.translucentTop + m.translucentBottom >= h || (m.translucentTop == 0 && m.translucentBottom == 0)) {
        band(0, h);
        return;
    }
    band(0, m.translucentTop);
    band(m.translucentTop, h - m.translucentBottom);
    band(h - m.translucentBottom, h);
}

// Leaves the finished picture in mComposed and returns true; on false, mComposed is as it was
// before.
bool Image::Compose(const UISprite& s, bool sliced, int w, int h, float texel) {
    Composed& m = mComposed;
    // Position and tint are not compared, so moving or fading an image reuses its texture, while a
    // change of whole-pixel size or border scale needs another.
    if (m.texture && m.sliced == sliced && m.width == w && m.height == h && m.texel == texel &&
        m.fillCenter == mFillCenter && m.sprite == s)
        return true;
    // Elements alike (a row of buttons) share one composed image: drawing them then reads the same
    // pixels again instead of a copy each. The cache holds neither image nor sprite alive.
    auto& shared = ComposedCache();
    // Cached sprites are stored without their texture, so the key drops its own to compare equal;
    // the source texture is compared separately through the weak pointer.
    UISprite key = s;
    key.texture.reset();
    for (auto it = shared.begin(); it != shared.end();) {
        // An entry is of no use once no image holds its composed texture or its source texture is
        // gone. Expired entries are dropped as the search passes them.
        if (it->texture.expired() || it->spriteTexture.expired()) {
            it = shared.erase(it);
            continue;
        }
        const Composed& c = it->composed;
        if (c.sliced == sliced && c.width == w && c.height == h && c.texel == texel &&
            c.fillCenter == mFillCenter && c.sprite == key && it->spriteTexture.lock() == s.texture) {
            m = c;
            // The cached copy has empty texture pointers; putting both back makes this image one
            // of the owners that keep the shared texture alive.
            m.sprite = s;
            m.texture = it->texture.lock();
            return true;
        }
        ++it;
    }
    const int sx = static_cast<int>(s.rect.x), sy = static_cast<int>(s.rect.y);
    const int sw = static_cast<int>(s.rect.width), sh = static_cast<int>(s.rect.height);
    std::vector<std::uint32_t> src = s.texture->ReadRegion(sx, sy, sw, sh);
    // A sprite without area or a read of the wrong length ends here, and Draw falls back to
    // scaling the sprite.
    if (sw <= 0 || sh <= 0 || src.size() != static_cast<size_t>(sw) * sh) return false;

    // Which source column (row) each destination column (row) shows: nearest neighbour within each
    // of the three spans of a sliced sprite, over the whole sprite otherwise. -1: nothing (an
    // unfilled centre).
    auto spans = [&](int dst, int srcSize, float lo, float hi, std::vector<int>& map) {
        map.assign(static_cast<size_t>(dst), -1);
        int s0[3], s1[3], d0[3], d1[3];
        if (!sliced) {
            s0[0] = 0, s1[0] = srcSize, d0[0] = 0, d1[0] = dst;
            s0[1] = s1[1] = d0[1] = d1[1] = s0[2] = s1[2] = d0[2] = d1[2] = 0;
        } else {
            float a = lo * texel, b = hi * texel;
            // For dst = 10 with borders of 8 and 12, f is 0.5 and they become 4 and 6. Rounding
            // down keeps their sum within dst, so the middle span never gets a negative size.
            if (a + b > dst) { // too small for its borders: shrink them alike
                float f = dst / (a + b);
                a = std::floor(a * f);
                b = std::floor(b * f);
            }
            int ia = static_cast<int>(a), ib = static_cast<int>(b);
            int la = static_cast<int>(lo), lb = static_cast<int>(hi);
            s0[0] = 0, s1[0] = la, d0[0] = 0, d1[0] = ia;
            s0[1] = la, s1[1] = srcSize - lb, d0[1] = ia, d1[1] = dst - ib;
            s0[2] = srcSize - lb, s1[2] = srcSize, d0[2] = dst - ib, d1[2] = dst;
        }
        for (int k = 0; k < 3; ++k) {
            int sn = s1[k] - s0[k], dn = d1[k] - d0[k];
            if (sn <= 0 || dn <= 0) continue;
            // With 4 source texels over 10 pixels, i = 0 to 9 reads 0,0,0,1,1,2,2,2,3,3. The
            // product is taken in 64 bits so that large sizes cannot overflow it.
            for (int i = 0; i < dn; ++i)
                map[static_cast<size_t>(d0[k] + i)] =
                    s0[k] + std::min(sn - 1, static_cast<int>(static_cast<long long>(i) * sn / dn));
        }
    };
    std::vector<int> mapX, mapY;
    spans(w, sw, s.borderLeft, s.borderRight, mapX);
    spans(h, sh, s.borderTop, s.borderBottom, mapY);
    // The centre span, left empty when the centre is not filled.
    int cx0 = w, cx1 = 0, cy0 = h, cy1 = 0;
    // Until set here the range is inverted (w to 0), so no pixel counts as centre. With w = 100
    // and borders of 8 texels at 3 pixels each, columns 24 to 75 are left out.
    if (sliced && !mFillCenter) {
        cx0 = static_cast<int>(std::lround(std::min<float>(w, s.borderLeft * texel)));
        cx1 = w - static_cast<int>(std::lround(std::min<float>(w, s.borderRight * texel)));
        cy0 = static_cast<int>(std::lround(std::min<float>(h, s.borderTop * texel)));
        cy1 = h - static_cast<int>(std::lround(std::min<float>(h, s.borderBottom * texel)));
    }
    // Starts fully transparent, so whatever the loop skips stays see-through.
    std::vector<std::uint32_t> out(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        int row = mapY[static_cast<size_t>(y)];
        if (row < 0) continue;
        const std::uint32_t* from = src.data() + static_cast<size_t>(row) * sw;
        std::uint32_t* to = out.data() + static_cast<size_t>(y) * w;
        bool centreRow = y >= cy0 && y < cy1;
        for (int x = 0; x < w; ++x) {
            int col = mapX[static_cast<size_t>(x)];
            if (col < 0 || (centreRow && x >= cx0 && x < cx1)) continue;
            to[x] = from[col];
        }
    }
    auto opaqueRow = [&](int y) {
        const std::uint32_t* r = out.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            if ((r[x] >> 24) != 255) return false;
        return true;
    };
    int top = 0, bottom = 0;
    // Counts rows from each edge up to the first opaque one. The second loop stops at the rows
    // already counted, so a picture without an opaque row gives top = h and bottom = 0.
    while (top < h && !opaqueRow(top))
        ++top;
    while (bottom < h - top && !opaqueRow(h - 1 - bottom))
        ++bottom;
    auto tex = Texture::FromPixels(w, h, out.data());
    if (!tex) return false;
    // Clears the flat-centre fields too, which would otherwise carry over from the previous
    // picture.
    m = Composed{};
    m.sprite = s;
    m.sliced = sliced;
    m.fillCenter = mFillCenter;
    m.width = w;
    m.height = h;
    m.texel = texel;
    m.texture = std::move(tex);
    m.translucentTop = top;
    m.translucentBottom = bottom;
    // A large centre of one colour (panels, dialogs) is filled when drawn.
    if (sliced && mFillCenter) {
        // The centre's edges are read back from the maps, so they also hold when spans had to
        // shrink the borders.
        int x0 = 0, x1 = w, y0 = 0, y1 = h;
        while (x0 < w && mapX[static_cast<size_t>(x0)] < static_cast<int>(s.borderLeft))
            ++x0;
        while (x1 > x0 && mapX[static_cast<size_t>(x1 - 1)] >= sw - static_cast<int>(s.borderRight))
            --x1;
        while (y0 < h && mapY[static_cast<size_t>(y0)] < static_cast<int>(s.borderTop))
            ++y0;
        while (y1 > y0 && mapY[static_cast<size_t>(y1 - 1)] >= sh - static_cast<int>(s.borderBottom))
            --y1;
        // A centre of 64 x 64 pixels just qualifies; a smaller one stays part of the texture.
        if ((x1 - x0) * (y1 - y0) >= 4096) {
            int bl = static_cast<int>(s.borderLeft), bt = static_cast<int>(s.borderTop);
            int br = static_cast<int>(s.borderRight), bb = static_cast<int>(s.borderBottom);
            std::uint32_t first = src[static_cast<size_t>(bt) * sw + bl];
            bool flat = true;
            // Compares the source texels, not the enlarged output, and stops at the first that
            // differs.
            for (int y = bt; y < sh - bb && flat; ++y)
                for (int x = bl; x < sw - br && flat; ++x)
                    flat = src[static_cast<size_t>(y) * sw + x] == first;
            if (flat) {
                m.flatCentre = true;
                m.centreColor =
                    Color::FromBytes(static_cast<int>(first & 0xff), static_cast<int>(first >> 8 & 0xff),
                                     static_cast<int>(first >> 16 & 0xff), static_cast<int>(first >> 24));
                m.cx0 = x0, m.cx1 = x1, m.cy0 = y0, m.cy1 = y1;
            }
        }
    }
    // Stored only once every field is set. Both owning pointers are cleared in the copy, because
    // with them the cache would keep the textures alive and its entries would never expire.
    Composed kept = m;
    kept.texture.reset();
    kept.sprite.texture.reset();
    shared.push_back({kept, m.texture, s.texture});
    return true;
}

} // namespace engine
