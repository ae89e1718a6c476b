#pragma once
// A picture for interface images: a region of a texture, with optional 9-slice borders.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct UISprite {
    std::shared_ptr<Texture> texture;
    Rect rect; // region of the texture in texture pixels (origin top-left)
    // 9-slice borders in texture pixels; the corners keep their size, edges and centre stretch.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    // Canvas units per texture pixel for the borders of a sliced image (pixel art: 4 at a
    // 1080-pixel reference height; the drawn size is rounded to whole screen pixels).
    float texelSize = 1;

    UISprite() = default;
    explicit UISprite(std::shared_ptr<Texture> tex) : texture(std::move(tex)) {
        if (texture)
            rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    }
    UISprite(std::shared_ptr<Texture> tex, Rect region) : texture(std::move(tex)), rect(region) {}
    UISprite& Border(float left, float bottom, float right, float top) {
        borderLeft = left, borderBottom = bottom, borderRight = right, borderTop = top;
        return *this;
    }
    UISprite& Border(float all) { return Border(all, all, all, all); }
    UISprite& TexelSize(float s) {
        texelSize = s;
        return *this;
    }
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    explicit operator bool() const { return texture != nullptr; }
    bool operator==(const UISprite& o) const {
        return texture == o.texture && rect == o.rect && borderLeft == o.borderLeft &&
               borderBottom == o.borderBottom && borderRight == o.borderRight && borderTop == o.borderTop &&
               texelSize == o.texelSize;
    }
};

} // namespace engine
