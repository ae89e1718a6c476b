#pragma once
// An automation script: one command per line, blank lines and lines starting with '#' ignored.
//
//   wait SECONDS          run frames until that much (real or simulated) time has passed
//   frames N              run N frames
//   click NAME            press and release the mouse on the object NAME (where the interface shows it)
//   tap X Y               press and release the mouse at a screen point (pixels, origin bottom-left)
//   joystick DIRECTION    hold the virtual stick towards N, NE, E, SE, S, SW, W or NW
//   joystick release      let the virtual stick go
//   fire down | fire up   press or release the virtual fire button
//   key NAME              press and release a key ("Space", "Escape", "Up", "W", "F1", ...)
//   keydown NAME / keyup NAME
//   pad BUTTON            press and release a game-pad button (A, B, X, Y, Start, Back, Up, Down,
//                         Left, Right for the d-pad, LeftShoulder, RightShoulder); the first pad
//                         command plugs a game pad in
//   paddown BUTTON / padup BUTTON
//   stick DIRECTION       hold the game pad's left stick all the way towards N, NE, ... NW
//   stick release         let the stick go back to the middle
//   type TEXT             type text into the focused input field
//   screenshot FILE       draw one more frame and write it as a PNG
//   expect-scene NAME     fail the run unless NAME is the current scene
//   expect-object NAME    fail the run unless an active object NAME is there and no canvas group
//                         hides it (opacity above 0)
//   expect-text NAME TEXT fail the run unless the label (or the input field) on the object NAME
//                         shows exactly TEXT
//   log TEXT              write TEXT to the log
//   quit                  end the run
//
// A NAME may be written in double quotes ("InputField (Level)"); a name without quotes is the rest
// of the line, except for expect-text, whose unquoted name is the first word.
//
// click, tap, key and pad take two frames: one that sees the press and one that sees the release.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Click,
        Tap,
        Joystick,
        JoystickRelease,
        Fire,
        Key,
        KeyDown,
        KeyUp,
        Pad,
        PadDown,
        PadUp,
        Stick,
        StickRelease,
        Type,
        Screenshot,
        ExpectScene,
        ExpectObject,
        ExpectText,
        Log,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::string text;     // object name, file, scene, log text, typed text
    std::string expected; // the text expect-text wants
    double seconds = 0;
    int frames = 0;
    Vector2 point; // tap position, or the stick direction
    engine::Key key = engine::Key::Unknown;
    engine::GamepadButton button = engine::GamepadButton::A;
    bool down = false; // fire
};

class AutomationScript {
public:
    // Null with "SOURCE:LINE: problem" in `error` at the first bad line.
    static std::optional<AutomationScript> Parse(std::string_view text, std::string source,
                                                 std::string* error);
    static std::optional<AutomationScript> Load(const std::filesystem::path& file, std::string* error);

    const std::vector<ScriptCommand>& commands() const { return mCommands; }
    const std::string& source() const { return mSource; }

private:
    std::vector<ScriptCommand> mCommands;
    std::string mSource;
};

} // namespace engine
