/*
 * Checks Event on its own, with plain lambdas as handlers: first the handler list changing while a
 * call runs, then arguments passed by pointer and reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(UIEvent, CallsInOrderAndSurvivesChangesDuringTheCall) {
    Event<int> e;
    std::vector<std::string> calls;
    // Captured by reference, so the first handler reads the id assigned after it was subscribed.
    Event<int>::Id second = 0, third = 0;
    Event<int>::Id first = e.Subscribe([&](int v) {
        calls.push_back("first " + std::to_string(v));
        e.Unsubscribe(first);  // itself
        e.Unsubscribe(second); // one not yet called
        e.Subscribe([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    second = e.Subscribe([&](int v) { calls.push_back("second " + std::to_string(v)); });
    third = e.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        // The guard stops the nested call from raising the event without end.
        if (v == 1) e.Invoke(2); // raised again from inside
    });
    e.Invoke(1);
    // "late" joined during Invoke(1), so it misses 1 but gets the nested 2.
    std::vector<std::string> expected = {"first 1", "third 1", "third 2", "late 2"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(e.Unsubscribe(first));
    EXPECT_TRUE(e.Unsubscribe(third));
    // Only "late" is left.
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_EQ(e.Subscribe({}), 0u); // an empty handler is not kept
}

TEST(UIEvent, CarriesSenderAndArguments) {
    struct PressedArgs {
        bool Pressed;
    };
    struct FireButton {
        Event<FireButton*, const PressedArgs&> PressedChanged;
    } button;
    FireButton* from = nullptr;
    bool pressed = false;
    button.PressedChanged.Subscribe([&](FireButton* sender, const PressedArgs& a) {
        from = sender;
        pressed = a.Pressed;
    });
    // The temporary arguments die after this statement, so the handler copies the flag out.
    button.PressedChanged.Invoke(&button, PressedArgs{true});
    EXPECT_EQ(from, &button);
    EXPECT_TRUE(pressed);
}
