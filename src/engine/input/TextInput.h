#pragma once
// Typed text for the interface's input fields. A field calls Start when it takes the focus and Stop
// when it loses it; while started, the shell queues what the player types (text as UTF-8, and the
// editing keys: Backspace, Delete, Enter, the arrows left and right, Home, End) and the field takes
// it each frame. Nothing is queued while stopped. The window and automation scripts both go through
// PushKey, so a field edits the same way in both.
#include <string>
#include <vector>

#include "engine/input/Keyboard.h"

namespace engine {

struct TextInputEvent {
    enum class Type { Text, Backspace, Enter, Delete, Left, Right, Home, End };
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
    // An editing key going down (or repeating); other keys are not text. True when it was queued.
    static bool PushKey(Key key);
};

} // namespace engine
