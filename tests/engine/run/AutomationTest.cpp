/*
 * Covers automation scripts in two halves: turning text into a list of commands, and playing that
 * list against a live engine. Parsing is checked through the command fields and through errors
 * that carry file name and line. Playing goes through ScriptRun, which calls Begin once and then
 * alternates engine frames with AfterFrame, noting on which frame input became visible. The
 * fixture supplies a scene with one object at a fixed position. Keyboard, pointer, pad and scene
 * state is global, so tests have to put back what they change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/run/Automation.h"
#include "engine/run/AutomationScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"

using namespace engine;
using K = ScriptCommand::Kind;

TEST(AutomationScript, ReadsEveryCommand) {
    const char* text = "# a comment\n"
                       "\n"
                       "wait 1.5\n"
                       "frames 10\n"
                       "click BtnPlay Video\n"
                       "tap 640 360.5\n"
                       "joystick NE\n"
                       "joystick release\n"
                       "fire down\n"
                       "fire up\n"
                       "  key Space  \n"
                       "keydown left\n"
                       "keyup LEFT\n"
                       "type level 3\n"
                       "screenshot shots/menu 1.png\n"
                       "expect-scene MainMenuScene\n"
                       "log hello there\n"
                       "quit\r\n";
    std::string error;
    auto script = AutomationScript::Parse(text, "run.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    std::vector<K> kinds;
    for (const auto& cmd : c)
        kinds.push_back(cmd.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Frames, K::Click, K::Tap, K::Joystick, K::JoystickRelease,
                                     K::Fire, K::Fire, K::Key, K::KeyDown, K::KeyUp, K::Type, K::Screenshot,
                                     K::ExpectScene, K::Log, K::Quit}));
    EXPECT_EQ(c[0].line, 3);
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[1].frames, 10);
    EXPECT_EQ(c[2].text, "BtnPlay Video");
    EXPECT_EQ(c[3].point, Vector2(640, 360.5f));
    // NE gives a direction with both axes positive, so y grows upwards here, unlike the y of a
    // screen position.
    EXPECT_GT(c[4].point.x, 0);
    EXPECT_GT(c[4].point.y, 0);
    EXPECT_TRUE(c[6].down);
    EXPECT_FALSE(c[7].down);
    // The blanks around this line in the script are not part of the key name. Key names also
    // ignore case, as left and LEFT show, while command words do not: Wait is an unknown command
    // further down.
    EXPECT_EQ(c[8].key, Key::Space);
    EXPECT_EQ(c[9].key, Key::Left);
    EXPECT_EQ(c[11].text, "level 3");
    EXPECT_EQ(c[12].text, "shots/menu 1.png");
    EXPECT_EQ(c[13].text, "MainMenuScene");
    EXPECT_EQ(c[14].text, "hello there");
    // The last line ends in a carriage return and a newline, and quit accepts no argument, so the
    // carriage return must be dropped before the arguments are looked at.
    EXPECT_EQ(c[15].line, 18);
}

TEST(AutomationScript, NamesWithSpacesAndTheGamePadCommands) {
    const char* text = "click \"InputField (Level)\"\n"
                       "click InputField (Level)\n"
                       "expect-object \"PnlAwards\"\n"
                       "expect-text \"InputField (Level)\" 3\n"
                       "expect-text LblTitle LEVEL:   The Gatehouse\n"
                       "pad A\n"
                       "paddown start\n"
                       "padup Start\n"
                       "pad Up\n"
                       "stick NE\n"
                       "stick release\n";
    std::string error;
    auto script = AutomationScript::Parse(text, "run.txt", &error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 11u);
    // Click takes the whole rest of the line as the name, so quotes are optional there. In
    // expect-text the name is followed by more text, so a name with spaces has to be quoted;
    // without quotes the first word is the name and the rest, inner spaces included, is the
    // expected text.
    EXPECT_EQ(c[0].text, "InputField (Level)");
    EXPECT_EQ(c[1].text, "InputField (Level)");
    EXPECT_EQ(c[2].text, "PnlAwards");
    EXPECT_EQ(c[3].text, "InputField (Level)");
    EXPECT_EQ(c[3].expected, "3");
    EXPECT_EQ(c[4].text, "LblTitle");
    EXPECT_EQ(c[4].expected, "LEVEL:   The Gatehouse");
    EXPECT_EQ(c[5].kind, K::Pad);
    EXPECT_EQ(c[5].button, GamepadButton::A);
    EXPECT_EQ(c[6].kind, K::PadDown);
    EXPECT_EQ(c[6].button, GamepadButton::Start);
    EXPECT_EQ(c[7].kind, K::PadUp);
    // Up on its own means the direction pad, not the stick, which has its own command.
    EXPECT_EQ(c[8].button, GamepadButton::DPadUp);
    EXPECT_EQ(c[9].kind, K::Stick);
    EXPECT_GT(c[9].point.x, 0);
    EXPECT_GT(c[9].point.y, 0);
    EXPECT_EQ(c[10].kind, K::StickRelease);
}

TEST(AutomationScript, BadLinesAreReportedWithTheirNumber) {
    // A bad line and a fragment its error must contain; the fragment leaves the rest of the
    // wording free to change.
    struct Case {
        const char* line;
        const char* message;
    };
    for (Case c : {Case{"jump 3", "unknown command 'jump'"},
                   {"wait", "wait needs"},
                   {"wait -1", "wait needs"},
                   {"wait soon", "wait needs"},
                   {"wait 1 2", "wait needs"},
                   {"frames 2.5", "frames needs"},
                   {"click", "click needs"},
                   {"tap 10", "tap needs"},
                   {"tap 10 -4", "tap needs"},
                   {"joystick NNE", "unknown direction 'NNE'"},
                   {"joystick", "joystick needs"},
                   {"fire sideways", "fire needs down or up"},
                   {"key Hyper", "unknown key 'Hyper'"},
                   {"keydown", "keydown needs"},
                   {"screenshot", "screenshot needs"},
                   {"expect-scene", "expect-scene needs"},
                   {"expect-scene A B", "expect-scene needs"},
                   {"expect-object", "expect-object needs"},
                   {"expect-text LblTitle", "expect-text needs"},
                   {"quit now", "quit takes nothing"},
                   {"expect-text \"InputField (Level) 3", "expect-text needs"},
                   {"expect-text \"InputField (Level)\"", "expect-text needs"},
                   {"click \"Unclosed", "click needs"},
                   {"pad Z", "unknown game-pad button 'Z'"},
                   {"pad", "pad needs"},
                   {"stick up", "unknown direction 'up'"},
                   {"Wait 1", "unknown command 'Wait'"}}) {
        // The bad line is placed fourth, after a comment, a command and a blank line, so a parser
        // that counted commands instead of lines would report the wrong number. The valid line
        // after it shows that one bad line is enough to reject the whole script.
        std::string text = std::string("# header\nframes 1\n\n") + c.line + "\nframes 1\n";
        std::string error;
        EXPECT_FALSE(AutomationScript::Parse(text, "bad.txt", &error)) << c.line;
        // Comparing the result of rfind from position 0 with 0 tests for a prefix: the error has
        // to start with the file and line, not merely mention them.
        EXPECT_EQ(error.rfind("bad.txt:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(AutomationScript::Load("/nonexistent/run.txt", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

namespace {

// Runs a script the way the shell does: Begin, then a frame and AfterFrame until it ends; records
// which frame saw which pointer event.
struct ScriptRun {
    // Entries read as frame number, then event, for example "1 down 100,50"; positions are cut to
    // whole numbers.
    std::vector<std::string> seen;
    // Counts from 1 for the first frame and is not reset by Play, so a second script needs a fresh
    // ScriptRun to get its own numbering and its full limit.
    int frames = 0;
    // Returns false only when Begin refuses to start. Reaching the limit also returns true, so
    // callers that care how the script ended must ask the Automation or compare the frame count.
    bool Play(Automation& a, int limit = 10000) {
        if (!a.Begin()) return false;
        for (; frames < limit;) {
            // Devices move on to their new frame before the engine runs, and their state is read
            // after it, so an event is recorded under the number of the frame in which game code
            // could see it.
            Keyboard::NewFrame();
            Gamepad::NewFrame();
            Engine::Current().Frame(1.0f / 60.0f);
            ++frames;
            if (Gamepad::GetButtonDown(GamepadButton::A)) seen.push_back(std::to_string(frames) + " A down");
            if (Gamepad::GetButtonUp(GamepadButton::A)) seen.push_back(std::to_string(frames) + " A up");
            for (const auto& e : PointerInput::TakeAll())
                seen.push_back(std::to_string(frames) +
                               (e.type == PointerEvent::Type::Down ? " down " : " up ") +
                               std::to_string(static_cast<int>(e.position.x)) + "," +
                               std::to_string(static_cast<int>(e.position.y)));
            if (Keyboard::GetKeyDown(Key::Space)) seen.push_back(std::to_string(frames) + " space down");
            if (Keyboard::GetKeyUp(Key::Space)) seen.push_back(std::to_string(frames) + " space up");
            // False from AfterFrame means there is nothing more to play, whether the script ran
            // out, quit or failed.
            if (!a.AfterFrame(1.0f / 60.0f)) return true;
        }
        return true;
    }
};

// Parses under the name t.txt, which is why the failure messages expected below begin with it. The
// parsed script is moved into the Automation, which then holds it for the run.
Automation Script(const std::string& text) {
    std::string error;
    auto s = AutomationScript::Parse(text, "t.txt", &error);
    EXPECT_TRUE(s) << error;
    return Automation(std::move(*s));
}

// Gives each test a loaded scene whose only created object is Target, and a locator that places it
// at 100,50 without any canvas or layout.
class AutomationRun : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("AutomationTestScene", [] { GameObject::Create("Target"); });
        SceneManager::LoadScene("AutomationTestScene");
        // The locator is shared by the whole process, so the one in place is kept here and put
        // back in TearDown; later tests would otherwise find objects through this stub.
        previous = PointerInput::GetLocator();
        PointerInput::SetLocator([](GameObject& o) -> std::optional<Vector2> {
            // Names other than Target have no position, as for an object that cannot be pointed
            // at.
            if (o.name() == "Target") return Vector2{100, 50};
            return std::nullopt;
        });
    }
    void TearDown() override {
        PointerInput::SetLocator(previous);
        Engine::Current().Reset();
    }
    PointerInput::Locator previous;
};

} // namespace

TEST_F(AutomationRun, PressesAndReleasesOnSuccessiveFramesAndCountsTime) {
    auto a = Script("click Target\ntap 7 8\nkey Space\nwait 0.5\nframes 3\njoystick S\nfire down\n");
    ScriptRun run;
    ASSERT_TRUE(run.Play(a));
    EXPECT_FALSE(a.failed());
    EXPECT_TRUE(a.finished());
    EXPECT_EQ(run.seen, (std::vector<std::string>{"1 down 100,50", "2 up 100,50", "3 down 7,8", "4 up 7,8",
                                                  "5 space down", "6 space up"}));
    // Click, tap and key take two frames each, one to press and one to release, which makes 6.
    // Half a second at 1/60 per frame is 30 more, and frames 3 adds the last three. Joystick and
    // fire take no frame of their own.
    EXPECT_EQ(run.frames, 6 + 30 + 3);
    // Joystick and fire hold until told otherwise, so both are still in effect after the script
    // has ended.
    EXPECT_EQ(VirtualStick::direction(), Vector2(0, -1));
    EXPECT_TRUE(VirtualStick::firing());
}

TEST_F(AutomationRun, FailuresStopTheRunWithTheLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    // The first script passes one expect-scene before failing the next, so the reported line is
    // that of the failing command. The last one names an object that exists but has no label,
    // which counts as not found.
    for (Case c :
         {Case{"frames 2\nexpect-scene AutomationTestScene\nexpect-scene MainMenuScene\nframes 5\n",
               "t.txt:3: expected scene MainMenuScene, but the scene is AutomationTestScene"},
          {"frames 1\nclick Nobody\n", "t.txt:2: no active object named Nobody"},
          {"type hello\n", "t.txt:1: no input field is taking text"},
          {"expect-object Target\nexpect-object Nobody\n",
           "t.txt:2: expected an object named Nobody, but there is none"},
          {"expect-text Target LEVEL:   1\n", "t.txt:1: expected a label named Target, but there is none"}}) {
        LogCapture log;
        auto a = Script(c.script);
        ScriptRun run;
        run.Play(a);
        EXPECT_TRUE(a.failed()) << c.script;
        EXPECT_EQ(a.failure(), c.failure);
        EXPECT_TRUE(log.Contains(c.failure));
        // The scripts spend at most two frames before their failing command; the frames 5 after
        // the first failure must not be played.
        EXPECT_LE(run.frames, 2);
    }
}

TEST_F(AutomationRun, QuitEndsTheScriptAndScreenshotsNeedATarget) {
    // Quit uses up no frame and drops everything after it, so the run lasts exactly the two frames
    // before it.
    auto a = Script("frames 2\nquit\nframes 100\n");
    ScriptRun run;
    run.Play(a);
    EXPECT_EQ(run.frames, 2);
    EXPECT_FALSE(a.failed());

    auto shot = Script("screenshot x.png\n"); // no renderer in this test
    ScriptRun run2;
    run2.Play(shot);
    // The script starts normally and the failure shows up after the first frame, hence a count of
    // one and not zero.
    EXPECT_EQ(run2.frames, 1);
    EXPECT_EQ(shot.failure(), "t.txt:1: nothing to take a screenshot of");
}

TEST_F(AutomationRun, PadCommandsPlugAPadInAndPressItsButtonsAndStick) {
    // No pad is connected by the test itself; the script's pad commands have to make one appear.
    auto a = Script("pad A\nstick W\nframes 1\n");
    ScriptRun run;
    ASSERT_TRUE(run.Play(a));
    EXPECT_TRUE(Gamepad::connected());
    EXPECT_EQ(run.seen, (std::vector<std::string>{"1 A down", "2 A up"}));
    EXPECT_LT(Gamepad::leftStick().x, -0.99f);
    // A second Automation releases the stick the first one left pushed, which shows that the
    // stick's position belongs to the Gamepad and outlives the script that set it.
    auto b = Script("stick release\nframes 1\n");
    ScriptRun again;
    ASSERT_TRUE(again.Play(b));
    EXPECT_EQ(Gamepad::leftStick(), Vector2::zero());
    // The fixture does not reset the pad, so this keeps the plugged-in state from reaching later
    // tests.
    Gamepad::Reset();
}

TEST_F(AutomationRun, EditingKeysReachTheFieldBeingEditedAsInTheWindow) {
    // A real input field is used here, so the fixture's stub locator is taken out early; TearDown
    // setting the same one again does no harm.
    PointerInput::SetLocator(previous);
    InputField* field =
        UI::CreateInputField(UI::CreateCanvas("Canvas"), "InputField (Level)", UIRect::Centered({400, 80}));
    Engine::Current().Frame(1.0f / 60.0f);
    field->ActivateInputField();
    Engine::Current().Frame(1.0f / 60.0f);
    // Without active text input the first type command would fail with "no input field is taking
    // text", so there is no point in going on.
    ASSERT_TRUE(TextInput::active());
    // The text is checked twice: by the script while the field is still being edited, and by the
    // test after Enter, so ending the edit has to keep what was typed.
    auto a = Script("type 1234\nframes 1\nkey Left\nkey Left\nkey Backspace\nkey Delete\nkey Home\n"
                    "type 9\nkey End\ntype 7\nframes 1\nexpect-text \"InputField (Level)\" 9147\n"
                    "key Enter\nframes 1\n");
    ScriptRun run;
    run.Play(a);
    EXPECT_FALSE(a.failed()) << a.failure();
    EXPECT_EQ(field->text(), "9147"); // 1234: caret before 3, 2 and 3 gone, 9 first, 7 last
    EXPECT_FALSE(field->isFocused()) << "Enter ends the edit";
    // Text input is global as well, so it is stopped here rather than left to the next test.
    TextInput::Stop();
}
