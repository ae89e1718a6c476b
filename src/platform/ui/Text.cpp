/*
 * Lays out text, renders it to cached bitmaps and draws them with an optional shadow or outline. A
 * key of all inputs that shape the bitmap decides when work is redone: Draw builds it,
 * EnsureTexture refreshes the layout through EnsureLayout and then the bitmaps. Layout works in
 * screen pixels, and the measuring methods divide by the canvas scale to return canvas units.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
// Anchors count in rows of three: value 5 is column 2 (right), row 1 (middle).
int HAlign(TextAnchor a) { return static_cast<int>(a) % 3; }
int VAlign(TextAnchor a) { return static_cast<int>(a) / 3; }
} // namespace

float Text::Scale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

// Colours are left out, so changing them does not render the text again. Wrap and outline widths
// are at least one pixel when in use.
Text::Key Text::MakeKey(float scale) const {
    Key k;
    k.text = mText;
    k.px = PixelSize(scale);
    k.style = mStyle;
    k.align = HAlign(mAlignment);
    if (mWrap) k.wrap = std::max(1, static_cast<int>(std::lround(rectTransform().rect().width * scale)));
    if (mEffect == Effect::Outline)
        k.outline = std::max(1, static_cast<int>(std::lround(std::fabs(mEffectDistance.x) * scale)));
    return k;
}

void Text::EnsureLayout(const Key& key) {
    // Alignment and outline do not affect line breaking, so a change in those keeps the layout.
    if (mLayoutValid && key.text == mLayoutKey.text && key.px == mLayoutKey.px && key.style == mLayoutKey.style &&
        key.wrap == mLayoutKey.wrap)
        return;
    mLayout = TextRasterizer::Layout(key.text, key.px, key.style, key.wrap);
    mLayoutKey = key;
    mLayoutValid = true;
}

void Text::EnsureTexture(const Key& key) {
    EnsureLayout(key);
    if (mTextureValid && key == mTextureKey) return;
    mTextureKey = key;
    // Set even when nothing gets rendered, so empty or failed text is not retried on each draw;
    // mFill is then null.
    mTextureValid = true;
    mFill = mOutline = nullptr;
    if (key.text.empty() || mLayout.width <= 0) return;
    ++mRenderCount;
    mFill = TextRasterizer::Render(mLayout, key.px, key.style, key.align, 0);
    if (key.outline > 0) mOutline = TextRasterizer::Render(mLayout, key.px, key.style, key.align, key.outline);
}

float Text::preferredWidth() {
    float s = Scale();
    EnsureLayout(MakeKey(s));
    // A layout 120 pixels wide at scale 2 is 60 canvas units.
    return mLayout.width / s;
}

float Text::preferredHeight() {
    float s = Scale();
    EnsureLayout(MakeKey(s));
    return mLayout.height / s;
}

// Needs a current mLayout. Alignment hands out 0, half or all of the spare room; y points up here,
// so a block of 40 centred in a height of 100 starts 30 below yMax.
Vector2 Text::BlockTopLeft(float scale) {
    Rect r = rectTransform().rect();
    float w = mLayout.width / scale, h = mLayout.height / scale;
    float fx = HAlign(mAlignment) * 0.5f, fy = VAlign(mAlignment) * 0.5f;
    return {r.x + (r.width - w) * fx, r.yMax() - (r.height - h) * fy};
}

// Treats the text as one unwrapped line. index is a byte offset, cut to the text's length.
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
    float top = r.yMax() - (r.height - h) * fy;
    return top - h / 2;
}

size_t Text::IndexAtX(float localX) {
    size_t best = 0;
    float bestD = std::fabs(CaretX(0) - localX);
    for (size_t i = 1; i <= mText.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the caret cannot land inside
        // one; in a two-byte letter the middle offset is skipped.
        if (i < mText.size() && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80) continue;
        float d = std::fabs(CaretX(i) - localX);
        // On a tie the earlier index wins.
        if (d < bestD) best = i, bestD = d;
    }
    return best;
}

void Text::Draw(const UIDrawContext& ctx) {
    if (mText.empty()) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0.0f) return;
    float scale = ctx.scaleFactor > 0 ? ctx.scaleFactor : 1.0f;
    Key key = MakeKey(scale);
    EnsureTexture(key);
    if (!mFill) return;
    Rect px = ctx.ToPixels(rectTransform().WorldRect());
    float fx = HAlign(mAlignment) * 0.5f, fy = VAlign(mAlignment) * 0.5f;
    // Pixel y grows downwards, so the offset is added here. Whole-pixel positions and the bitmap's
    // own size keep the glyphs sharp.
    float x = std::round(px.x + (px.width - mLayout.width) * fx);
    float y = std::round(px.y + (px.height - mLayout.height) * fy);
    Rect src(0, 0, static_cast<float>(mFill->width()), static_cast<float>(mFill->height()));
    // The effect fades along with the text.
    Color ec(mEffectColor.r, mEffectColor.g, mEffectColor.b, mEffectColor.a * c.a);
    if (mEffect == Effect::Shadow) {
        float dx = std::round(mEffectDistance.x * scale), dy = std::round(-mEffectDistance.y * scale);
        ctx.renderer->DrawTexture(*mFill, src, Rect(x + dx, y + dy, src.width, src.height), ec);
    } else if (mEffect == Effect::Outline && mOutline) {
        // The outline bitmap starts o pixels further left and up, so that its glyphs line up with
        // the fill.
        float o = static_cast<float>(key.outline);
        ctx.renderer->DrawTexture(*mOutline, Rect(0, 0, static_cast<float>(mOutline->width()),
                                                  static_cast<float>(mOutline->height())),
                                  Rect(x - o, y - o, static_cast<float>(mOutline->width()),
                                       static_cast<float>(mOutline->height())),
                                  ec);
    }
    // Drawn last, so the fill covers the effect.
    ctx.renderer->DrawTexture(*mFill, src, Rect(x, y, src.width, src.height), c);
}

} // namespace engine
