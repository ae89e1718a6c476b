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
//   type TEXT             type text into the focused input field
//   screenshot FILE       draw one more frame and write it as a PNG
//   expect-scene NAME     fail the run unless NAME is the current scene
//   expect-object NAME    fail the run unless an active object NAME is there and no canvas group
//                         hides it (opacity above 0)
//   expect-text NAME TEXT fail the run unless the label on the object NAME shows exactly TEXT
//   log TEXT              write TEXT to the log
//   quit                  end the run
//
// click, tap and key take two frames: one that sees the press and one that sees the release.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/core/Math.h"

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
    std::string text; // object name, file, scene, log text, typed text
    std::string expected; // the text expect-text wants
    double seconds = 0;
    int frames = 0;
    Vector2 point; // tap position, or the stick direction
    engine::Key key = engine::Key::Unknown;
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
