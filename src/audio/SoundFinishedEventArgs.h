#pragma once
// The (empty) report that a pooled sound player's clip has ended.
namespace Scenes::GameScene {

class SoundFinishedEventArgs {};

} // namespace Scenes::GameScene
