#pragma once
// "CharacterScene": the four heroes, each on a button with the hero's portrait.
//
// Objects for automation: BtnWarrior, BtnValkyrie, BtnWizard, BtnElf, BtnBack.
namespace Scenes::CharacterScene {

class CharacterSceneLayout {
public:
    static constexpr const char* Name = "CharacterScene";
    static void Build();
};

} // namespace Scenes::CharacterScene
