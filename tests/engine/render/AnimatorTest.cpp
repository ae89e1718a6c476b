/*
 * Builds sprite animators from short XML texts and checks which texts are refused, which frame
 * shows when, when events fire and how transitions choose the next state. Controller wraps a body
 * in a controller element and parses it against a fixed sheet of sprites; the fixture's Make puts
 * the result on a new object beside a renderer and a listener. The tests that play an animation
 * drive time through Advance or through whole engine frames, then read the state name, the sprite
 * on the renderer and the recorded calls. Steps within a test build on one another, because state,
 * parameters and elapsed time carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Ten distinct sprites Cell0..Cell9 on the sheet "Sheet".
std::vector<std::shared_ptr<const Sprite>> TestSheet(const std::string& path) {
    // Handed to Parse as the function that finds the sprites of a sheet. A path other than "Sheet"
    // gives an empty list, not an error.
    std::vector<std::shared_ptr<const Sprite>> out;
    if (path != "Sheet") return out;
    // The sprites share one white texture and one rectangle and differ only by name, so the tests
    // tell frames apart by name and never by pixels.
    auto tex = SolidSprite(Color::white())->texture();
    for (int i = 0; i < 10; ++i)
        out.push_back(std::make_shared<const Sprite>("Cell" + std::to_string(i), tex, Rect(0, 0, 16, 16),
                                                     Vector2(0.5f, 0.5f), 16.0f));
    return out;
}

// Wraps the body in a controller element without a default state, so the first state listed is the
// one that starts. Without an errors argument the messages go into a local list and are dropped;
// the caller then sees a refusal only as a null result.
std::shared_ptr<const AnimatorController> Controller(const std::string& body,
                                                     std::vector<std::string>* errors = nullptr) {
    std::vector<std::string> local;
    auto c = AnimatorController::Parse("<controller sheet=\"Sheet\">" + body + "</controller>", "Test",
                                       errors ? *errors : local, TestSheet);
    return c;
}

// Records the operations that animation events call, with the frame showing at the time.
class Listener : public Behaviour {
public:
    std::vector<std::string> calls;
    // Runs after the call has been recorded, while the animator is still sending the event. A test
    // can therefore change state from inside an event and still find that event in the list.
    std::function<void(std::string_view)> also;
    bool OnMessage(std::string_view name) override {
        auto* a = GetComponent<Animator>();
        // The frame is read at the moment of the call, so an entry such as "Lap@2" also proves
        // that the end event comes before the loop returns to frame 0. An object without an
        // animator would record -1.
        calls.push_back(std::string(name) + "@" + std::to_string(a ? a->currentFrame() : -1));
        if (also) also(name);
        return true;
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Adds the renderer and the listener before the animator and sets the controller last, so both
    // are in place when the first frame is shown. The check is EXPECT because ASSERT can only be
    // used in functions that return void.
    Animator* Make(const std::string& body) {
        auto* go = GameObject::Create("Animated");
        renderer = go->AddComponent<SpriteRenderer>();
        listener = go->AddComponent<Listener>();
        auto* a = go->AddComponent<Animator>();
        a->controller(Controller(body));
        EXPECT_TRUE(a->controller());
        return a;
    }
    std::string Shown() const { return renderer->sprite() ? renderer->sprite()->name() : "none"; }
    // Both pointers refer to the components of the object Make built last; they are null until
    // then, so Shown needs a Make before it.
    SpriteRenderer* renderer = nullptr;
    Listener* listener = nullptr;
};

} // namespace

TEST_F(AnimatorTest, RefusesControllersItCannotPlay) {
    struct Case {
        const char* what;
        std::string body;
        const char* error;
    };
    const std::string idle = R"(<state name="Idle" frames="Cell0"/>)";
    // Each body has one mistake, and the last column is a piece of the message expected for it.
    // The rest of the text has to stay valid, since only the first error is compared. The entry
    // about the default state must remain last, because the loop recognises it by position.
    const std::vector<Case> cases = {
        {"no states", R"(<parameter name="A" type="float"/>)", "no states"},
        {"unknown target", R"(<state name="Idle"><transition to="Nowhere"/></state>)", "unknown state"},
        {"unknown parameter",
         R"(<state name="Idle"><transition to="Idle"><if param="X"/></transition></state>)",
         "unknown parameter"},
        {"greater on a bool",
         R"(<parameter name="B" type="bool"/>)" + idle +
             R"(<any><transition to="Idle"><if param="B" op="greater" value="1"/></transition></any>)",
         "does not fit"},
        {"trigger op on a float",
         R"(<parameter name="F" type="float"/>)" + idle +
             R"(<any><transition to="Idle"><if param="F" op="trigger"/></transition></any>)",
         "does not fit"},
        {"comparison without a value",
         R"(<parameter name="F" type="float"/>)" + idle +
             R"(<any><transition to="Idle"><if param="F" op="less"/></transition></any>)",
         "needs a number"},
        {"unknown parameter type", R"(<parameter name="F" type="double"/>)" + idle, "unknown type"},
        {"negative rate", R"(<state name="Idle" frames="Cell0" rate="-2"/>)", "bad rate"},
        {"event past the last frame",
         R"(<state name="Idle" frames="Cell0,Cell1"><event frame="2" call="X"/></state>)", "needs frame"},
        {"unknown default state", idle, "unknown default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> errors;
        // Only the last case gets a default attribute, naming a state "Run" that its body lacks.
        // The comparison is between pointers, which works because c refers to the very element
        // that back() returns.
        std::string text = "<controller sheet=\"Sheet\"" +
                           std::string(c.what == cases.back().what ? " default=\"Run\"" : "") + ">" + c.body +
                           "</controller>";
        EXPECT_FALSE(AnimatorController::Parse(text, "T", errors, TestSheet));
        // Has to be an ASSERT: the next line reads errors[0], which an empty list does not have.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // Text that breaks off inside a tag must give a null controller as well.
    EXPECT_FALSE(AnimatorController::Parse("<controller><state", "T", errors, TestSheet));
    // A frame the sheet lacks is reported but the controller still plays (that frame shows nothing).
    errors.clear();
    auto c = Controller(R"(<state name="Idle" frames="Cell0,Cell77" rate="4"/>)", &errors);
    ASSERT_TRUE(c);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no sprite Cell77"), std::string::npos);
    // The missing sprite keeps its place as a null entry, so the frame count, and with it the
    // timing and the event frame numbers, stays as written.
    EXPECT_FALSE(c->states()[0].frames[1]);
}

// Covers the looping and the non-looping path. At rate 8 a frame lasts 0.125 s, a value that
// floats hold exactly, so each Advance in the first loop lands on a frame boundary without
// rounding drift.
TEST_F(AnimatorTest, FramesFollowTheRateAndEventsReachTheBehavioursAtTheirFramesAndAtTheEnd) {
    Animator* a = Make(R"(
        <state name="Walk" frames="Cell1,Cell2,Cell3" rate="8" loop="true">
          <event frame="1" call="Step"/>
          <event at="end" call="Lap"/>
        </state>
        <state name="Vanish" frames="Cell4,Cell5" rate="8" loop="false">
          <event frame="0" call="Begin"/>
          <event at="end" call="FinishedAnimation"/>
          <event at="end" call="NeverAfterPlay"/>
        </state>
        <state name="Idle" frames="Cell0" flipX="true"/>)");
    EXPECT_EQ(a->currentStateName(), "Walk") << "the first state is the default";
    EXPECT_EQ(Shown(), "Cell1") << "the first frame shows at once";
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) { // 1/8 s per frame
        a->Advance(0.125f);
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Cell2", "Cell3", "Cell1", "Cell2", "Cell3", "Cell1", "Cell2",
                                               "Cell3"}));
    // The eight steps reach frames 1, 2, 0, 1, 2, 0, 1, 2. Step is sent on the first, fourth and
    // seventh; Lap on the third and sixth, where the loop wraps, with frame 2 still current.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Step@1", "Lap@2", "Step@1", "Lap@2", "Step@1"}));

    // A non-looping state plays through once; an event may switch state, which ends the old one's events.
    listener->calls.clear();
    listener->also = [&](std::string_view name) {
        if (name == "FinishedAnimation") a->Play("Idle");
    };
    a->Play("Vanish");
    a->Advance(0.1f);
    // Vanish lasts 2 / 8 = 0.25 s, so this one call passes both its second frame and its end.
    // FinishedAnimation switches to Idle, and the second end event is then no longer sent.
    a->Advance(5.0f); // a long frame still sends each event once, in order
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"Begin@0", "FinishedAnimation@1"}));
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_EQ(Shown(), "Cell0");
    EXPECT_TRUE(renderer->flipX()) << "the state mirrors the sprite";
    // Idle has no events, and nothing left over from Vanish may arrive late, so the count stays at
    // two.
    a->Advance(5.0f);
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(AnimatorTest, TransitionsFollowTheirConditions) {
    Animator* a = Make(R"(
        <parameter name="Speed" type="float" value="0"/>
        <parameter name="Direction" type="int" value="3"/>
        <parameter name="Fire" type="bool"/>
        <parameter name="Exit" type="trigger"/>
        <state name="Idle" frames="Cell0">
          <transition to="Walk"><if param="Speed" op="greater" value="0.1"/></transition>
          <transition to="North"><if param="Direction" op="equals" value="1"/></transition>
          <transition to="Hit"><if param="Fire"/></transition>
        </state>
        <state name="Walk" frames="Cell1">
          <transition to="Idle"><if param="Speed" op="less" value="0.1"/></transition>
        </state>
        <state name="North" frames="Cell2">
          <transition to="Idle"><if param="Direction" op="notequals" value="1"/></transition>
        </state>
        <state name="Hit" frames="Cell3,Cell4" rate="8" loop="false">
          <transition to="Idle" atEnd="true"><if param="Fire" op="false"/></transition>
        </state>
        <state name="Leave" frames="Cell5"/>
        <any><transition to="Leave"><if param="Exit"/></transition></any>)");
    // One row of the script: a change to make, then the state expected once time has moved on. The
    // rows run in order on a single animator.
    struct Step {
        const char* what;
        std::function<void()> set;
        const char* state; // after one advance of 0.05 s
    };
    // Hit has two frames at rate 8, so it lasts 0.25 s. Fire is already false in the row after Hit
    // is entered, but atEnd holds the transition back until the clip has run out, which takes more
    // than two steps of 0.1 s.
    const std::vector<Step> steps = {
        {"nothing holds", [] {}, "Idle"},
        {"float greater", [&] { a->SetFloat("Speed", 0.5f); }, "Walk"},
        {"float less", [&] { a->SetFloat("Speed", 0.0f); }, "Idle"},
        {"int equals", [&] { a->SetInteger("Direction", 1); }, "North"},
        {"int still equal", [] {}, "North"},
        {"int not equal", [&] { a->SetInteger("Direction", 5); }, "Idle"},
        {"bool true", [&] { a->SetBool("Fire", true); }, "Hit"},
        {"end not reached yet", [&] { a->SetBool("Fire", false); }, "Hit"},
        {"played through", [] {}, "Hit"},
        {"at its end", [] {}, "Idle"},
        {"a reset trigger does nothing",
         [&] {
             a->SetTrigger("Exit");
             a->ResetTrigger("Exit");
         },
         "Idle"},
        {"a trigger from any state", [&] { a->SetTrigger("Exit"); }, "Leave"},
        {"the trigger was used up", [&] { a->Play("Idle"); }, "Idle"},
        {"the trigger again", [&] { a->SetTrigger("Exit"); }, "Leave"},
        {"any state does not re-enter itself and keeps the trigger", [&] { a->SetTrigger("Exit"); }, "Leave"},
        {"the kept trigger fires from the next state", [&] { a->Play("Walk"); }, "Leave"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.set();
        // Setting a parameter does not change the state by itself here; the transition is taken
        // during this advance.
        a->Advance(0.1f);
        EXPECT_EQ(a->currentStateName(), s.state);
    }
    EXPECT_EQ(a->GetInteger("Direction"), 5);
    // Unknown names and wrong kinds are logged once each and change nothing.
    LogCapture log;
    a->SetFloat("Nope", 1);
    a->SetFloat("Nope", 2);
    a->SetFloat("Direction", 2);
    a->Play("Nowhere");
    // Four bad calls give three lines: the second SetFloat on "Nope" repeats the first, while the
    // wrong kind and the unknown state get one line each.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(a->GetInteger("Direction"), 5);
    EXPECT_EQ(a->currentStateName(), "Leave");
}

TEST_F(AnimatorTest, AdvancesInTheFrameByScaledTimeAndStandsStillWhenOffOrPaused) {
    Animator* a = Make(R"(<state name="Spin" frames="Cell0,Cell1,Cell2,Cell3" rate="10" loop="true"/>)");
    a->Play("Spin"); // already playing: keeps its place
    // At rate 10 a frame lasts 0.1 s, so this ends halfway through frame 1, well away from a
    // boundary where rounding could decide the result.
    Engine::Current().Frame(0.15f);
    EXPECT_EQ(Shown(), "Cell1");
    a->Play("Spin");
    EXPECT_EQ(Shown(), "Cell1") << "playing the current state again does not restart it";
    a->enabled(false);
    // Five frames add up to 0.5 s, while the loop takes 0.4 s. Time that leaked through would turn
    // 0.15 s into 0.65 s and show Cell2; four frames would come round to Cell1 again and hide the
    // mistake.
    Engine::Current().RunFrames(5, 0.1f);
    EXPECT_EQ(Shown(), "Cell1") << "an animator that is off stands still";
    a->enabled(true);
    a->gameObject().SetActive(false);
    Engine::Current().RunFrames(5, 0.1f);
    a->gameObject().SetActive(true);
    EXPECT_EQ(Shown(), "Cell1") << "so does one on an inactive object";
    Time::timeScale(0);
    Engine::Current().RunFrames(5, 0.1f);
    EXPECT_EQ(Shown(), "Cell1") << "and one while game time stands still";
    Time::timeScale(1);
    Engine::Current().Frame(0.1f);
    // 0.15 s from before the pauses plus 0.1 s is 0.25 s, which is frame 2. The time already spent
    // in the frame has survived all three pauses.
    EXPECT_EQ(Shown(), "Cell2");
    a->Play("Spin", 0);
    EXPECT_EQ(Shown(), "Cell0") << "a normalised time restarts the state";
    // Half of four frames is frame 2, and it shows at once, without an advance.
    a->Play("Spin", 0.5f);
    EXPECT_EQ(Shown(), "Cell2");
}
