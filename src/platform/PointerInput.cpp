/*
 * Keeps pointer events in arrival order until they are collected, and passes position queries to a
 * replaceable callback.
 */
#include "platform/PointerInput.h"

namespace engine {
namespace {
std::vector<PointerEvent>& Queue() {
    static std::vector<PointerEvent> q;
    return q;
}
PointerInput::Locator& TheLocator() {
    static PointerInput::Locator l;
    return l;
}
} // namespace

void PointerInput::Push(const PointerEvent& e) { Queue().push_back(e); }
std::vector<PointerEvent> PointerInput::TakeAll() {
    std::vector<PointerEvent> out;
    // The swap empties the queue at once, so events pushed while the caller handles these wait for
    // the next call.
    out.swap(Queue());
    return out;
}
void PointerInput::Clear() { Queue().clear(); }
void PointerInput::SetLocator(Locator locator) { TheLocator() = std::move(locator); }
std::optional<Vector2> PointerInput::Locate(GameObject& obj) {
    if (!TheLocator()) return std::nullopt;
    return TheLocator()(obj);
}

} // namespace engine
