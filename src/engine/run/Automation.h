#pragma once
// Plays an automation script against the running game, as a player would: between frames it queues
// pointer events, key presses and virtual-stick changes, waits, takes screenshots and checks the
// scene. A failed check (or a click on something that is not there, or a screenshot that cannot be
// written) ends the run as failed, with the script's line in the log.
#include <functional>
#include <string>

#include "engine/run/AutomationScript.h"
#include "engine/run/FrameDriver.h"

namespace engine {

class Automation final : public FrameDriver {
public:
    explicit Automation(AutomationScript script);

    bool Begin() override;
    bool AfterFrame(float deltaTime) override;

    bool failed() const { return mFailed; }
    const std::string& failure() const { return mFailure; }
    bool finished() const { return mFinished; }
    // The line of the command the run stopped at when it ended before the script did; 0 otherwise.
    int unfinishedLine() const;

private:
    // Runs commands until one needs frames; false when the script has ended.
    bool Advance();
    bool Fail(const ScriptCommand& c, const std::string& problem);
    void Press(Vector2 point);
    void PlugPad();

    AutomationScript mScript;
    std::size_t mNext = 0;
    int mLine = 0; // of the command running now
    int mFramesLeft = 0;
    double mWaitLeft = 0;
    std::function<void()> mRelease;             // after the frame that saw a press
    const ScriptCommand* mScreenshot = nullptr; // taken after the next frame
    bool mFailed = false;
    bool mFinished = false;
    std::string mFailure;
};

} // namespace engine
