#pragma once
// Typed text for the interface's input fields. A field calls Start when it takes the focus and Stop
// when it loses it; while started, the shell queues what the player types (text as UTF-8, Backspace,
// Enter) and the field takes it each frame. Nothing is queued while stopped.
#include <string>
#include <vector>

namespace engine {

struct TextInputEvent {
    enum class Type { Text, Backspace, Enter };
    Type type = Type::Text;
    std::string text; // Text only
};

class TextInput {
public:
    static void Start();
    static void Stop(); // also drops anything not yet taken
    static bool active();
    // Every event queued since the last call, in order.
    static std::vector<TextInputEvent> TakeAll();

    // Shell side; ignored while stopped.
    static void PushText(std::string utf8);
    static void PushBackspace();
    static void PushEnter();
};

} // namespace engine
