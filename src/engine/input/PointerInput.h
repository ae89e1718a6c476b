#pragma once
// Pointer events from the mouse and from each finger, queued by the application shell (or an
// automation script) and taken by the interface each frame. Positions are screen points (pixels,
// origin bottom-left, y up). The mouse is pointer -1; fingers have their own ids from 0.
// The shell drops the events nobody took during the frame they were queued for.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEvent {
    enum class Type { Down, Drag, Up, Move };
    Type type = Type::Down;
    int pointerId = -1;
    Vector2 position;
};

class PointerInput {
public:
    static void Push(const PointerEvent& e);
    // Every event queued since the last call, in order (minus those an interceptor consumed).
    static std::vector<PointerEvent> TakeAll();
    static void Clear();

    // A full-screen overlay (the test video) sees every event first while it is installed; the events
    // it returns true for never reach anyone else. Pass an empty function to remove it.
    using Interceptor = std::function<bool(const PointerEvent&)>;
    static void SetInterceptor(Interceptor interceptor);

    // Where an interface object (a button, a toggle) sits on the screen: the centre of its rectangle
    // as a screen point, or nullopt when the object has no on-screen rectangle. The interface toolkit
    // installs the locator; automation scripts use it to click controls by name.
    using Locator = std::function<std::optional<Vector2>(GameObject&)>;
    static void SetLocator(Locator locator);
    static const Locator& GetLocator();
    static std::optional<Vector2> Locate(GameObject& obj);
};

} // namespace engine
