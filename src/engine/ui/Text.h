#pragma once
// A text label. The text is laid out in the element's rectangle (word wrap inside its width unless
// wrap is off), aligned by `alignment`, at fontSize canvas units (so it scales with the canvas), with
// an optional shadow or outline to stay readable over the playing field.
//
// The glyphs are rendered once into a texture, in the label's colour, and kept: a label whose text,
// size, colour (red, green, blue), effect, wrap width and alignment did not change is never rendered
// again. Opacity - the colour's alpha, fades, canvas groups - is applied when drawing.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {

class Texture;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    enum class Effect { None, Shadow, Outline };

    const char* TypeName() const override { return "Text"; }

    const std::string& text() const { return mText; }
    void text(std::string t) { mText = std::move(t); }
    int fontSize() const { return mFontSize; }
    void fontSize(int s) { mFontSize = s < 1 ? 1 : s; }
    FontStyle fontStyle() const { return mStyle; }
    void fontStyle(FontStyle s) { mStyle = s; }
    TextAnchor alignment() const { return mAlignment; }
    void alignment(TextAnchor a) { mAlignment = a; }
    // Word wrap inside the rectangle's width; off: one line per newline, running past the edges.
    bool wrap() const { return mWrap; }
    void wrap(bool on) { mWrap = on; }
    Effect effect() const { return mEffect; }
    void effect(Effect e) { mEffect = e; }
    Color effectColor() const { return mEffectColor; }
    void effectColor(Color c) { mEffectColor = c; }
    // Shadow offset in canvas units (x right, y up); an outline is |x| units thick.
    Vector2 effectDistance() const { return mEffectDistance; }
    void effectDistance(Vector2 d) { mEffectDistance = d; }

    // How many times the glyphs were rendered into a texture.
    int renderCount() const { return mRenderCount; }
    // Size of the laid-out text in canvas units (at the current wrap width).
    float preferredWidth();
    float preferredHeight();

    // Caret support for single-line texts, in the element's local space: the x of the caret before
    // byte `index`, the vertical centre and height of the line, and the byte index nearest to x.
    float CaretX(size_t index);
    float LineCenterY();
    float LineHeight();
    size_t IndexAtX(float localX);

    void Draw(const UIDrawContext& ctx) override;

private:
    // What the cached layout and texture were made from, besides the text itself.
    struct Key {
        int px = 0, wrap = 0, align = 0, outline = 0;
        FontStyle style = FontStyle::Normal;
        Effect effect = Effect::None;
        int shadowX = 0, shadowY = 0; // shadow offset in pixels (y down)
        Color rgb;                    // fill colour, alpha 1
        Color effectColor;            // with its alpha
        bool operator==(const Key&) const = default;
    };
    float Scale() const;
    int PixelSize(float scale) const { return std::max(1, static_cast<int>(fontSize() * scale + 0.5f)); }
    Key MakeKey(float scale) const;
    void EnsureLayout(const Key& key);
    void EnsureTexture(const Key& key);
    // Offset of the text block inside the rectangle, in local units (left and top edges).
    Vector2 BlockTopLeft(float scale);

    std::string mText;
    int mFontSize = 32;
    FontStyle mStyle = FontStyle::Bold;
    TextAnchor mAlignment = TextAnchor::MiddleCenter;
    bool mWrap = true;
    Effect mEffect = Effect::None;
    Color mEffectColor{0, 0, 0, 0.75f};
    Vector2 mEffectDistance{2, -2};

    Key mLayoutKey;
    std::string mLayoutText, mTextureText;
    bool mLayoutValid = false;
    TextLayout mLayout;
    Key mTextureKey;
    bool mTextureValid = false;
    // The glyphs with their shadow or outline, in one texture drawn at mTextureOffset (pixels) from
    // the top-left of the text block.
    std::shared_ptr<Texture> mTexture;
    Vector2 mTextureOffset{};
    int mInkTop = 0, mInkBottom = 0; // the rows of the texture with anything in them
    int mRenderCount = 0;
};

} // namespace engine
