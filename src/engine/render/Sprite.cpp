/*
 * Builds a sprite and replaces a pixelsPerUnit that is not above zero with 1, because size()
 * divides by it.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
               float pixelsPerUnit)
    : mName(std::move(name)), mTexture(std::move(texture)), mRect(rect), mPivot(pivot),
      mPixelsPerUnit(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

} // namespace engine
