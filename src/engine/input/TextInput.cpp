/*
 * Queues typed text and editing keys in order for the input field that has the focus. Every event
 * passes through one gate that drops it while input is stopped, and the field empties the queue
 * with TakeAll.
 */
#include "engine/input/TextInput.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
struct State {
    bool active = false;
    std::vector<TextInputEvent> queue;
};
// Each engine has input of its own (the shell feeds the current one).
State& S() { return Engine::Current().Service<State>(); }
void Push(TextInputEvent e) {
    if (S().active) S().queue.push_back(std::move(e));
}
} // namespace

void TextInput::Start() { S().active = true; }
void TextInput::Stop() {
    S().active = false;
    S().queue.clear();
}
bool TextInput::active() { return S().active; }
std::vector<TextInputEvent> TextInput::TakeAll() {
    std::vector<TextInputEvent> out;
    // The swap hands over the events and leaves the queue empty in one step.
    out.swap(S().queue);
    return out;
}
void TextInput::PushText(std::string utf8) {
    // Empty text makes no event.
    if (!utf8.empty()) Push({TextInputEvent::Type::Text, std::move(utf8)});
}
void TextInput::PushBackspace() { Push({TextInputEvent::Type::Backspace, {}}); }
void TextInput::PushEnter() { Push({TextInputEvent::Type::Enter, {}}); }
// Translates the key first; keys outside the list return false whether or not input is started.
bool TextInput::PushKey(Key key) {
    using T = TextInputEvent::Type;
    T type;
    switch (key) {
    case Key::Backspace:
        type = T::Backspace;
        break;
    case Key::Delete:
        type = T::Delete;
        break;
    case Key::Enter:
        type = T::Enter;
        break;
    case Key::Left:
        type = T::Left;
        break;
    case Key::Right:
        type = T::Right;
        break;
    case Key::Home:
        type = T::Home;
        break;
    case Key::End:
        type = T::End;
        break;
    default:
        return false;
    }
    // Push drops events silently while stopped, so this check is needed for the result to mean
    // that the event was queued.
    if (!S().active) return false;
    Push({type, {}});
    return true;
}

} // namespace engine
