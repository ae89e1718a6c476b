#pragma once
// "TestLevelSelectorScene": the level set, the hero, the level and the numbers of keys and potions to
// start a game with, Save and Cancel.
//
// Objects for automation: CboDevice, CboCharacter, "InputField (Level)", "InputField (Keys)",
// "InputField (Blue Potions)", "InputField (Orange Potions)", BtnSave, BtnCancel; LblError shows
// what is wrong with a field.
namespace Scenes::LevelSelectorScene {

class LevelSelectorSceneLayout {
public:
    static constexpr const char* Name = "TestLevelSelectorScene";
    static void Build();
};

} // namespace Scenes::LevelSelectorScene
