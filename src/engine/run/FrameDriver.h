#pragma once
// Something that steers a run frame by frame from outside the game: the automation script.
namespace engine {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Before the first frame; false ends the run at once.
    virtual bool Begin() { return true; }
    // After each frame has been drawn and before it is shown, with that frame's delta time. Input
    // queued here reaches the next frame. False ends the run.
    virtual bool AfterFrame(float deltaTime) = 0;
};

} // namespace engine
