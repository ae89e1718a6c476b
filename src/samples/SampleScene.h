#pragma once
// "SampleScene": a small walled room drawn from the sample sheet ("Sprite Sheets/sample") that shows
// the sprite, template and animation services at work: floors, walls with drop shadows, a wall block
// in the middle, items, two animated torches, a hero walking back and forth, a see-through ghost
// circling over the wall block and a shot crossing the room.
namespace engine {

class SampleScene {
public:
    // Registers the scene and the sample behaviour's template factory.
    static void Register();
    static void Build();
};

} // namespace engine
