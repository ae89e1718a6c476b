#pragma once
// A fresh interface for each test: an empty scene, a 1920 x 1080 screen (canvas scale 1, so canvas
// units are screen pixels) and no queued pointer events.
#include <gtest/gtest.h>

#include "TestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

class UITest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override {
        world.Drop();
        engine::Screen::SetSize(1280, 720);
    }
    // A new engine: nothing of the scene, the pointers or the clock before it is left.
    void Fresh() {
        world.Renew();
        engine::Screen::SetSize(1920, 1080);
    }
    TestWorld world;
    static void Frame() { engine::Engine::Current().Frame(1.0f / 60.0f); }
    static void Push(engine::PointerEvent::Type type, int id, engine::Vector2 at) {
        engine::PointerInput::Push(engine::PointerEvent{type, id, at});
    }
    // A press and release at one point, delivered in the next frame.
    static void Tap(engine::Vector2 at, int id = 0) {
        Push(engine::PointerEvent::Type::Down, id, at);
        Push(engine::PointerEvent::Type::Up, id, at);
        Frame();
    }
    // Taps the centre of an object, found as automation finds it.
    static void TapObject(engine::GameObject* obj, int id = 0) {
        ASSERT_NE(obj, nullptr);
        auto at = engine::PointerInput::Locate(*obj);
        ASSERT_TRUE(at.has_value()) << obj->name();
        Tap(*at, id);
    }
};
