#pragma once
// The test level selector: starts a game of any level set on any level, with a chosen hero and
// chosen numbers of keys and potions. Save writes the progress record of the chosen set (replacing a
// saved game of that set), makes it the application root's and opens the game scene.
//
// The four input fields are found by their object names. A field that does not hold a number the
// record can store - empty, not a whole number, a level outside -32768 to 32767, a count outside
// 0 to 255 - is named in a message on the screen, and nothing is saved or deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/Vocabulary.h"
#include "engine/core/Ref.h"
#include "session/SceneComponent.h"

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace Scenes {

class LevelSelectorComponent : public SceneComponent {
public:
    const char* TypeName() const override { return "LevelSelectorComponent"; }

    static constexpr const char* LevelFieldName = "InputField (Level)";
    static constexpr const char* BluePotionFieldName = "InputField (Blue Potions)";
    static constexpr const char* OrangePotionFieldName = "InputField (Orange Potions)";
    static constexpr const char* KeyFieldName = "InputField (Keys)";
    static constexpr std::int32_t StartHealth = 1000;

    // Where the messages about the fields appear (set with the scene; optional).
    engine::Ref<engine::Text> LblError;

    void Awake() override;
    void Start() override;

    // List indexes: 0 Arcade, 1 Custom, 2 ZXSpectrum.
    void OnDeviceValueChanged(int index);
    // List indexes: 0 Warrior, 1 Valkyrie, 2 Wizard, 3 Elf.
    void OnCharacterValueChanged(int index);
    void Cancel_Click();
    void Save_Click();

    std::int32_t Character() const { return mCharacter; }
    murkhold::MapTypes MapType() const { return mMapType; }
    // The message on the screen ("" while there is none).
    const std::string& Error() const { return mError; }
    void ClearError();

    // A whole decimal number from min to max, as the record's fields take them: spaces around it and
    // a sign in front are allowed. Nullopt with the reason in `problem` otherwise.
    enum class Problem { None, Empty, NotANumber, OutOfRange };
    static std::optional<long> ReadNumber(std::string_view text, long min, long max,
                                          Problem* problem = nullptr);

private:
    // Reads one field; on a problem shows the message and returns nullopt.
    std::optional<long> ReadField(const engine::Ref<engine::InputField>& field, const char* label, long min,
                                  long max);
    void ShowError(std::string message);

    engine::Ref<engine::InputField> mLevelField;
    engine::Ref<engine::InputField> mBluePotionField;
    engine::Ref<engine::InputField> mOrangePotionField;
    engine::Ref<engine::InputField> mKeyField;
    std::int32_t mCharacter = 1;
    murkhold::MapTypes mMapType = murkhold::MapTypes::Arcade;
    std::string mError;
};

} // namespace Scenes
