#include "engine/input/PointerInput.h"

#include "engine/core/Engine.h"
#include "engine/input/InputDevices.h"

namespace engine {
namespace {
// The pointer events and the interceptor of one engine.
struct State {
    std::vector<PointerEvent> queue;
    PointerInput::Interceptor interceptor;
};
std::vector<PointerEvent>& Queue() { return Engine::Current().Service<State>().queue; }
PointerInput::Interceptor& TheInterceptor() { return Engine::Current().Service<State>().interceptor; }
// How automation finds an object on screen: code of the interface, the same for every engine.
PointerInput::Locator& TheLocator() {
    static PointerInput::Locator l;
    return l;
}
} // namespace

void PointerInput::Push(const PointerEvent& e) {
    if (e.pointerId >= 0 && e.type == PointerEvent::Type::Down)
        InputDevices::Used(InputDevices::Kind::Touch);
    else if (e.pointerId == -1 && e.type != PointerEvent::Type::Up)
        InputDevices::Used(InputDevices::Kind::Mouse);
    Queue().push_back(e);
}
std::vector<PointerEvent> PointerInput::TakeAll() {
    std::vector<PointerEvent> out;
    out.swap(Queue());
    if (auto interceptor = TheInterceptor()) // a copy: the interceptor may remove itself
        std::erase_if(out, [&](const PointerEvent& e) { return interceptor(e); });
    return out;
}
void PointerInput::SetInterceptor(Interceptor interceptor) { TheInterceptor() = std::move(interceptor); }
void PointerInput::Clear() { Queue().clear(); }
void PointerInput::SetLocator(Locator locator) { TheLocator() = std::move(locator); }
const PointerInput::Locator& PointerInput::GetLocator() { return TheLocator(); }
std::optional<Vector2> PointerInput::Locate(GameObject& obj) {
    if (!TheLocator()) return std::nullopt;
    return TheLocator()(obj);
}

} // namespace engine
