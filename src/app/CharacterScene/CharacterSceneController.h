#pragma once
// The character scene's controller: the chosen hero starts a new game of the chosen level set (its
// record is written now, unless a saved file is there), and the game begins.
#include <cstdint>

#include "session/SceneComponent.h"

namespace Scenes::CharacterScene {

class CharacterSceneController : public SceneComponent {
public:
    const char* TypeName() const override { return "CharacterSceneController"; }

    // `hero` is a HeroTypes value (1 Warrior, 2 Valkyrie, 3 Wizard, 4 Elf).
    void Character_Click(std::int32_t hero);
};

} // namespace Scenes::CharacterScene
