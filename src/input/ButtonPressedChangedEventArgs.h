#pragma once
// What an on-screen game button reports when a pointer goes down or up on it.
namespace Scenes::GameScene {

class ButtonPressedChangedEventArgs {
public:
    explicit ButtonPressedChangedEventArgs(bool pressed) : mPressed(pressed) {}
    bool Pressed() const { return mPressed; }

private:
    bool mPressed;
};

} // namespace Scenes::GameScene
