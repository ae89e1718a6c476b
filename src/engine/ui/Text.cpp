/*
 * Draws a label with two caches in front of the costly work. Setters only store values; Draw
 * condenses them into a Key in whole pixels, EnsureLayout redoes the lines when a field they
 * depend on has changed, and EnsureTexture renders again when the text or any key field has. The
 * preferred sizes share the layout cache, while the caret methods measure the string directly as
 * one line.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// TextAnchor lists its values row by row, three to a row, so its order must not change:
// LowerCenter is 7, giving column 7 % 3 = 1 and row 7 / 3 = 2.
int HAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VAlign(TextAnchor a) { return static_cast<int>(a) / 3; }
} // namespace

float Text::Scale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// Rounding to whole pixels keeps the caches valid through tiny changes: at scale 1, wrap widths of
// 100.2 and 100.4 both give 100.
Text::Key Text::MakeKey(float scale) const {
    Key k;
    k.px = PixelSize(scale);
    k.style = mStyle;
    k.align = HAlign(mAlignment);
    // 0 stands for wrap being off, so a very narrow rectangle is held at 1 or more.
    if (mWrap) k.wrap = std::max(1, static_cast<int>(std::lround(rectTransform().rect().width * scale)));
    k.effect = mEffect;
    if (mEffect == Effect::Shadow) {
        k.shadowX = static_cast<int>(std::lround(mEffectDistance.x * scale));
        // Canvas y points up and pixel rows run down, hence the minus: the default distance (2,
        // -2) at scale 1.5 becomes 3 right and 3 down.
        k.shadowY = static_cast<int>(std::lround(-mEffectDistance.y * scale));
    }
    if (mEffect == Effect::Outline)
        k.outline = std::max(1, static_cast<int>(std::lround(std::fabs(mEffectDistance.x) * scale)));
    Color c = color();
    // Alpha is fixed at 1 so that a fade does not alter the key and force a new render.
    k.rgb = Color(c.r, c.g, c.b, 1);
    if (mEffect != Effect::None) k.effectColor = mEffectColor;
    return k;
}

void Text::EnsureLayout(const Key& key) {
    // Colour, alignment and effect do not move line breaks, so changing them keeps the layout.
    if (mLayoutValid && key.px == mLayoutKey.px && key.style == mLayoutKey.style &&
        key.wrap == mLayoutKey.wrap && mText == mLayoutText)
        return;
    mLayout = TextRasterizer::Layout(mText, key.px, key.style, key.wrap);
    mLayoutKey = key;
    mLayoutText = mText;
    mLayoutValid = true;
}

namespace {
// Lays `top` over `base` (straight alpha); `base` grows to hold both. Offsets are of top's origin
// from base's.
void Over(TextPixels& base, const TextPixels& top, int ox, int oy) {
    for (int y = 0; y < top.height; ++y) {
        int by = y + oy;
        // Pixels of top that land outside base are dropped; EnsureTexture sizes base beforehand to
        // hold both layers.
        if (by < 0 || by >= base.height) continue;
        for (int x = 0; x < top.width; ++x) {
            int bx = x + ox;
            if (bx < 0 || bx >= base.width) continue;
            std::uint32_t s = top.rgba[static_cast<size_t>(y) * top.width + x];
            std::uint32_t sa = s >> 24;
            if (sa == 0) continue;
            std::uint32_t& d = base.rgba[static_cast<size_t>(by) * base.width + bx];
            std::uint32_t da = d >> 24;
            if (sa == 255 || da == 0) {
                d = s;
                continue;
            }
            std::uint32_t keep = da * (255 - sa) / 255; // what shows of the lower layer
            std::uint32_t a = sa + keep;
            // Weights each colour by its share of the alpha and divides by the total to return to
            // straight alpha. White at alpha 128 over opaque black keeps 127 of the lower layer,
            // so a is 255 and each channel becomes 128.
            auto mix = [&](int shift) {
                std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
                return ((sc * sa + dc * keep) / a) << shift;
            };
            d = mix(0) | mix(8) | mix(16) | a << 24;
        }
    }
}
} // namespace

void Text::EnsureTexture(const Key& key) {
    EnsureLayout(key);
    if (mTextureValid && key == mTextureKey && mText == mTextureText) return;
    // Recorded before rendering, so a text that yields no pixels is remembered too and not tried
    // again on every draw.
    mTextureKey = key;
    mTextureText = mText;
    mTextureValid = true;
    mTexture = nullptr;
    if (mText.empty() || mLayout.width <= 0) return;
    ++mRenderCount;
    TextPixels fill = TextRasterizer::Render(mLayout, key.px, key.style, key.align, 0, key.rgb);
    if (fill.rgba.empty()) return;
    mTextureOffset = {};
    if (key.effect != Effect::None) {
        TextPixels effect =
            TextRasterizer::Render(mLayout, key.px, key.style, key.align, key.outline, key.effectColor);
        // Where the effect lies relative to the glyphs.
        int ex = key.effect == Effect::Shadow ? key.shadowX : -key.outline;
        int ey = key.effect == Effect::Shadow ? key.shadowY : -key.outline;
        // The origin moves up or left when the effect does. For a shadow at x -3 behind glyphs of
        // equal width 100, x0 is -3 and x1 is 100: the image is 103 wide, the glyphs start at
        // column 3, and the stored offset of -3 puts them back in place.
        int x0 = std::min(0, ex), y0 = std::min(0, ey);
        int x1 = std::max(fill.width, ex + effect.width), y1 = std::max(fill.height, ey + effect.height);
        TextPixels both{x1 - x0, y1 - y0,
                        std::vector<std::uint32_t>(static_cast<size_t>(x1 - x0) * (y1 - y0), 0)};
        // The effect goes first so that the glyphs cover it.
        Over(both, effect, ex - x0, ey - y0);
        Over(both, fill, -x0, -y0);
        fill = std::move(both);
        mTextureOffset = {static_cast<float>(x0), static_cast<float>(y0)};
    }
    // Only the rows with ink are drawn (the space above capitals and below the baseline is empty).
    auto inked = [&](int y) {
        const std::uint32_t* row = fill.rgba.data() + static_cast<size_t>(y) * fill.width;
        for (int x = 0; x < fill.width; ++x)
            if (row[x] >> 24) return true;
        return false;
    };
    // Only the row range is narrowed; the texture keeps its full height. If no row has ink, the
    // two meet and Draw skips the label.
    mInkTop = 0;
    mInkBottom = fill.height;
    while (mInkTop < mInkBottom && !inked(mInkTop))
        ++mInkTop;
    while (mInkBottom > mInkTop && !inked(mInkBottom - 1))
        --mInkBottom;
    mTexture = Texture::FromPixels(fill.width, fill.height, fill.rgba.data());
}

float Text::preferredWidth() {
    float s = Scale();
    EnsureLayout(MakeKey(s));
    // The layout is in pixels, so dividing by the scale returns canvas units.
    return mLayout.width / s;
}

float Text::preferredHeight() {
    float s = Scale();
    EnsureLayout(MakeKey(s));
    return mLayout.height / s;
}

Vector2 Text::BlockTopLeft(float scale) {
    Rect r = rectTransform().rect();
    float w = mLayout.width / scale, h = mLayout.height / scale;
    float fx = HAlign(mAlignment) * 0.5f, fy = VAlign(mAlignment) * 0.5f;
    return {r.x + (r.width - w) * fx, r.yMax() - (r.height - h) * fy};
}

// Aligns the whole line first, then adds the width before the caret. In a rectangle at x -100 and
// 200 wide, a centred line of 80 with a prefix of 30 gives -100 + 60 + 30 = -10. An index past the
// end counts as the end.
float Text::CaretX(size_t index) {
    float s = Scale();
    int px = PixelSize(s);
    Rect r = rectTransform().rect();
    index = std::min(index, mText.size());
    float prefix = TextRasterizer::Measure(std::string_view(mText).substr(0, index), px, mStyle) / s;
    float lineW = mText.empty() ? 0 : TextRasterizer::Measure(mText, px, mStyle) / s;
    return r.x + (r.width - lineW) * (HAlign(mAlignment) * 0.5f) + prefix;
}

float Text::LineHeight() {
    float s = Scale();
    return TextRasterizer::LineHeight(PixelSize(s), mStyle) / s;
}

float Text::LineCenterY() {
    Rect r = rectTransform().rect();
    float h = LineHeight();
    float fy = VAlign(mAlignment) * 0.5f;
    // Local y points up, so the free height is taken off the top edge: with yMax 50, height 100, a
    // line of 40 and middle alignment, top is 20 and the centre 0.
    float top = r.yMax() - (r.height - h) * fy;
    return top - h / 2;
}

size_t Text::IndexAtX(float localX) {
    size_t best = 0;
    float bestD = std::fabs(CaretX(0) - localX);
    for (size_t i = 1; i <= mText.size(); ++i) {
        // Skips UTF-8 continuation bytes so the caret never lands inside a character; the end of
        // the text has no byte to test and is always tried.
        if (i < mText.size() && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80) continue;
        float d = std::fabs(CaretX(i) - localX);
        if (d < bestD) best = i, bestD = d;
    }
    return best;
}

void Text::Draw(const UIDrawContext& ctx) {
    if (mText.empty()) return;
    Color c = DrawColor(ctx);
    // Leaving here spares a fully transparent label the layout and the render.
    if (c.a <= 0.0f) return;
    float scale = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1.0f;
    Key key = MakeKey(scale);
    EnsureTexture(key);
    if (!mTexture) return;
    Rect px = ctx.ToPixels(rectTransform().WorldRect());
    float fx = HAlign(mAlignment) * 0.5f, fy = VAlign(mAlignment) * 0.5f;
    // Rounded to whole pixels so that texels fall on screen pixels and the glyphs stay sharp.
    float x = std::round(px.x + (px.width - mLayout.width) * fx) + mTextureOffset.x;
    float y = std::round(px.y + (px.height - mLayout.height) * fy) + mTextureOffset.y;
    if (mInkBottom <= mInkTop) return;
    Rect src(0, static_cast<float>(mInkTop), static_cast<float>(mTexture->width()),
             static_cast<float>(mInkBottom - mInkTop));
    // Colours are in the texture; only opacity (and a transition's tint) is applied here.
    Color rc = renderColor();
    // Adding src.y to the destination keeps the inked rows where they would be if the empty ones
    // above were drawn too.
    ctx.renderer->DrawTexture(*mTexture, src, Rect(x, y + src.y, src.width, src.height),
                              Color(rc.r, rc.g, rc.b, c.a));
}

} // namespace engine
