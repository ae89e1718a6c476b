/*
 * Turns script text into a list of typed commands and gives up at the first line it cannot accept.
 * Load reads a file whole and hands it to Parse, which cuts it into lines, drops blank and comment
 * lines, and splits the first word from the rest. ParseLine then fills one ScriptCommand and
 * answers with a problem text, empty for success, to which Parse adds the source and line number.
 * The helpers pass string views into the caller's text, while a finished command keeps its own
 * copies.
 */
#include "engine/run/AutomationScript.h"

#include <fstream>
#include <sstream>

#include "engine/input/VirtualStick.h"
#include "engine/run/LaunchOptions.h"

namespace engine {
namespace {

// The result is a view into the same characters, so it lives only as long as they do. Stripping
// '\r' is what lets files with Windows line ends parse, since Parse splits on '\n' alone.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    while (true) {
        // Trimming on each round swallows runs of blanks, so no empty word is ever stored: "tap
        // 10   20" has the rest "10   20" and gives two words.
        s = Trim(s);
        if (s.empty()) return out;
        auto end = s.find_first_of(" \t");
        // For the last word `end` is npos, and substr then takes all that is left.
        out.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return out;
        s.remove_prefix(end);
    }
}

// A name at the start of `rest`: in double quotes, or else the whole of it (or, with `firstWord`,
// its first word). `after` receives what follows the name. Empty when there is no name or a quote
// is not closed.
std::string TakeName(std::string_view rest, bool firstWord, std::string_view* after = nullptr) {
    rest = Trim(rest);
    std::string_view tail;
    std::string name;
    if (!rest.empty() && rest.front() == '"') {
        auto close = rest.find('"', 1);
        // An unclosed quote returns before `after` is written, so a caller must start it off
        // empty, as expect-text does.
        if (close == std::string_view::npos) return {};
        // The quotes themselves are dropped: from "InputField (Level)" 12 the name is InputField
        // (Level) and the tail is 12.
        name = std::string(rest.substr(1, close - 1));
        tail = rest.substr(close + 1);
    } else if (firstWord) {
        auto end = rest.find_first_of(" \t");
        name = std::string(rest.substr(0, end));
        tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    } else {
        name = std::string(rest);
    }
    if (after) *after = Trim(tail);
    return name;
}

// The problem with one line, or an empty string when the command is good.
std::string ParseLine(std::string_view command, std::string_view rest, ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    // Split for every command, though those that take free text or names use `rest` instead, which
    // keeps the spacing inside it.
    auto words = Words(rest);
    // Once this has returned an empty string there is exactly one word, so the branches below may
    // read words[0].
    auto oneWord = [&](const char* what) -> std::string {
        if (words.size() != 1) return std::string(command) + " needs " + what;
        return {};
    };
    if (command == "wait") {
        c.kind = K::Wait;
        // A wrong word count becomes nullopt, so it meets the same error as a malformed number and
        // words[0] is never read from an empty list.
        auto s = words.size() == 1 ? LaunchOptions::ParseNumber(words[0]) : std::nullopt;
        if (!s || *s < 0 || *s > 1e6) return "wait needs a number of seconds (0 or more)";
        c.seconds = *s;
    } else if (command == "frames") {
        c.kind = K::Frames;
        auto n = words.size() == 1 ? LaunchOptions::ParseInteger(words[0]) : std::nullopt;
        // The upper bound also keeps the cast to int below from losing anything.
        if (!n || *n < 0 || *n > 100000000) return "frames needs a whole number of frames (0 or more)";
        c.frames = static_cast<int>(*n);
    } else if (command == "click") {
        c.kind = K::Click;
        c.text = TakeName(rest, false);
        if (c.text.empty()) return "click needs the name of an object";
    } else if (command == "tap") {
        c.kind = K::Tap;
        auto x = words.size() == 2 ? LaunchOptions::ParseNumber(words[0]) : std::nullopt;
        auto y = words.size() == 2 ? LaunchOptions::ParseNumber(words[1]) : std::nullopt;
        if (!x || !y || *x < 0 || *y < 0)
            return "tap needs a screen point: X Y (pixels from the bottom-left, 0 or more)";
        c.point = {static_cast<float>(*x), static_cast<float>(*y)};
    } else if (command == "joystick") {
        if (auto e = oneWord("a direction (N, NE, E, SE, S, SW, W, NW) or release"); !e.empty()) return e;
        if (words[0] == "release") {
            c.kind = K::JoystickRelease;
        } else {
            c.kind = K::Joystick;
            // Only the direction's vector is kept, in the same field that tap uses for its
            // position; `kind` tells the two apart.
            auto d = VirtualStick::FromCompass(words[0]);
            if (!d)
                return "unknown direction '" + std::string(words[0]) +
                       "' (N, NE, E, SE, S, SW, W, NW or release)";
            c.point = *d;
        }
    } else if (command == "fire") {
        c.kind = K::Fire;
        // The size test comes first, so words[0] is read only when it exists. After this line the
        // word is either "down" or "up", and one comparison settles the flag.
        if (words.size() != 1 || (words[0] != "down" && words[0] != "up")) return "fire needs down or up";
        c.down = words[0] == "down";
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        c.kind = command == "key" ? K::Key : command == "keydown" ? K::KeyDown : K::KeyUp;
        if (auto e = oneWord("a key name"); !e.empty()) return e;
        auto k = Keyboard::FromName(words[0]);
        if (!k) return "unknown key '" + std::string(words[0]) + "'";
        c.key = *k;
    } else if (command == "pad" || command == "paddown" || command == "padup") {
        c.kind = command == "pad" ? K::Pad : command == "paddown" ? K::PadDown : K::PadUp;
        if (auto e = oneWord("a game-pad button (A, B, X, Y, Start, Back, Up, Down, Left, Right, ...)");
            !e.empty())
            return e;
        auto b = Gamepad::FromName(words[0]);
        if (!b) return "unknown game-pad button '" + std::string(words[0]) + "'";
        c.button = *b;
    } else if (command == "stick") {
        if (auto e = oneWord("a direction (N, NE, E, SE, S, SW, W, NW) or release"); !e.empty()) return e;
        if (words[0] == "release") {
            c.kind = K::StickRelease;
        } else {
            c.kind = K::Stick;
            auto d = VirtualStick::FromCompass(words[0]);
            if (!d)
                return "unknown direction '" + std::string(words[0]) +
                       "' (N, NE, E, SE, S, SW, W, NW or release)";
            c.point = *d;
        }
    } else if (command == "type") {
        c.kind = K::Type;
        if (rest.empty()) return "type needs the text to type";
        // Taken from `rest`, so blanks between words survive as written, while those at either end
        // are already gone.
        c.text = std::string(rest);
    } else if (command == "screenshot") {
        c.kind = K::Screenshot;
        if (rest.empty()) return "screenshot needs a file name";
        c.text = std::string(rest);
    } else if (command == "expect-scene") {
        c.kind = K::ExpectScene;
        if (auto e = oneWord("a scene name"); !e.empty()) return e;
        c.text = std::string(words[0]);
    } else if (command == "expect-object") {
        c.kind = K::ExpectObject;
        c.text = TakeName(rest, false);
        if (c.text.empty()) return "expect-object needs the name of an object";
    } else if (command == "expect-text") {
        c.kind = K::ExpectText;
        std::string_view after;
        // With `firstWord` set, an unquoted name stops at the first blank: Score 12 points gives
        // the name Score and the expected text "12 points".
        c.text = TakeName(rest, true, &after);
        if (c.text.empty() || after.empty())
            return "expect-text needs an object name (in double quotes when it has spaces) and the text it "
                   "should show";
        c.expected = std::string(after);
    } else if (command == "log") {
        c.kind = K::Log;
        // An empty text is accepted here, unlike for type and screenshot.
        c.text = std::string(rest);
    } else if (command == "quit") {
        c.kind = K::Quit;
        if (!rest.empty()) return "quit takes nothing after it";
    } else {
        return "unknown command '" + std::string(command) + "'";
    }
    return {};
}

} // namespace

// Nothing of a script with a bad line is returned, not even the good commands before it. Text with
// no commands at all is valid and gives an empty list.
std::optional<AutomationScript> AutomationScript::Parse(std::string_view text, std::string source,
                                                        std::string* error) {
    AutomationScript script;
    script.mSource = std::move(source);
    int lineNumber = 0;
    // pos may equal text.size(): a text ending in '\n' gets one last empty line, which is skipped
    // below.
    for (std::size_t pos = 0; pos <= text.size();) {
        auto nl = text.find('\n', pos);
        // Without a further '\n' the count is npos, which takes the rest of the text.
        std::string_view line = Trim(text.substr(pos, nl == std::string_view::npos ? nl : nl - pos));
        // One past the size is what ends the loop, because its condition still lets the size
        // itself through.
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNumber;
        // The line is trimmed by now, so an indented '#' starts a comment too. A '#' later in a
        // line is ordinary text.
        if (line.empty() || line.front() == '#') continue;
        auto split = line.find_first_of(" \t");
        std::string_view command = line.substr(0, split);
        std::string_view rest =
            split == std::string_view::npos ? std::string_view() : Trim(line.substr(split));
        ScriptCommand c;
        c.line = lineNumber;
        std::string problem = ParseLine(command, rest, c);
        if (!problem.empty()) {
            if (error) *error = script.mSource + ":" + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        script.mCommands.push_back(std::move(c));
    }
    return script;
}

std::optional<AutomationScript> AutomationScript::Load(const std::filesystem::path& file,
                                                       std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the script " + file.string();
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file sets the stream's fail bit here, but str() still gives an empty string, so it
    // loads as a script without commands.
    ss << in.rdbuf();
    // The temporary string lasts until Parse returns, which is long enough because commands copy
    // their text out of it.
    return Parse(ss.str(), file.string(), error);
}

} // namespace engine
