/*
 * Runs engine frames against an offscreen renderer and reads back what they drew. A test calls
 * Open first, since that renews the world and sets the target the other steps rely on, then builds
 * objects and a camera, then calls Draw. Pixel copies the target on its first call after a Draw
 * and answers later calls from that copy.
 */
#pragma once
// Shared by the rendering tests: a clean scene with an offscreen target as the current renderer, and
// sprites of one solid colour.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

// Rounds each channel to a byte and packs red lowest, so red 1, green 0, blue 0, alpha 1 gives
// 0xff0000ff. Channels must lie in 0 to 1; a larger one would spill into its neighbour's byte.
inline std::uint32_t Rgba(engine::Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

inline std::shared_ptr<const engine::Sprite>
SolidSprite(engine::Color c, int w = 16, int h = 16, engine::Vector2 pivot = {0.5f, 0.5f}, float ppu = 16) {
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, Rgba(c));
    return std::make_shared<const engine::Sprite>(
        "Solid", engine::Texture::FromPixels(w, h, px.data()),
        engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), pivot, ppu);
}

class OffscreenScene : public ::testing::Test {
protected:
    void Open(int width, int height) {
        world.Renew();
        engine::Screen::SetSize(width, height);
        target = engine::Renderer::CreateOffscreen(width, height);
        ASSERT_TRUE(target);
        engine::Renderer::SetCurrent(target.get());
    }
    void TearDown() override {
        world.Drop();
        // The renderer holds only a raw pointer to the target, so it is cleared before the target
        // is freed.
        engine::Renderer::SetCurrent(nullptr);
        target.reset();
        engine::Screen::SetSize(1280, 720);
    }
    engine::Camera* MakeCamera(engine::Vector3 at, float halfHeight, const char* tag = "MainCamera") {
        auto* go = engine::GameObject::Create("Camera");
        go->tag(tag);
        go->transform().position(at);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize(halfHeight);
        return cam;
    }
    // RGB of the pixel at (x, y) from the top-left of the target.
    std::uint32_t Pixel(int x, int y) {
        if (pixels.empty()) pixels = target->ReadPixels();
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(target->width()) +
                      static_cast<size_t>(x)] &
               0x00ffffffu;
    }
    void Draw() {
        // Without this the next Pixel would answer from the previous frame.
        pixels.clear();
        engine::Engine::Current().Frame(1.0f / 60.0f);
    }
    TestWorld world;
    std::unique_ptr<engine::Renderer> target;
    std::vector<std::uint32_t> pixels;
};
