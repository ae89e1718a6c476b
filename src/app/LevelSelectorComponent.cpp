/*
 * Runs a form that starts the game at a chosen level with chosen supplies. Awake finds the input
 * fields by object name, Start fills them, and the two change handlers keep the chosen level set
 * and character. Save_Click reads each field through ReadField, which relies on ReadNumber for
 * parsing and on ShowError for the message, then replaces the saved record, hands it to the
 * project and loads the game scene. A bad field stops the save with the old record untouched.
 */
#include "app/LevelSelectorComponent.h"

#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/ZXSpectrumState.h"
#include "session/ProjectComponent.h"

namespace Scenes {
namespace {

// Null covers both a missing object and an object without an InputField, so callers need a single
// test.
engine::InputField* FieldNamed(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<engine::InputField>() : nullptr;
}

// The file is named after the level set with ".dat" added. A value other than the three sets gives
// null, which Save_Click takes to mean that there is nothing to save.
std::shared_ptr<murkhold::DeviceState> RecordFor(murkhold::MapTypes mapType) {
    const std::string file = std::string(murkhold::NameOf(mapType)) + ".dat";
    switch (mapType) {
    case murkhold::MapTypes::Arcade:
        return std::make_shared<murkhold::ArcadeState>(file);
    case murkhold::MapTypes::Custom:
        return std::make_shared<murkhold::CustomState>(file);
    case murkhold::MapTypes::ZXSpectrum:
        return std::make_shared<murkhold::ZXSpectrumState>(file);
    default:
        return nullptr;
    }
}

} // namespace

void LevelSelectorComponent::Awake() {
    SceneComponent::Awake();
    mCharacter = 1;
    mMapType = murkhold::MapTypes::Arcade;
    mLevelField = FieldNamed(LevelFieldName);
    mBluePotionField = FieldNamed(BluePotionFieldName);
    mOrangePotionField = FieldNamed(OrangePotionFieldName);
    mKeyField = FieldNamed(KeyFieldName);
}

void LevelSelectorComponent::Start() {
    // "1" lies within the range of all four fields, so the form can be saved unchanged. Fields
    // that Awake did not find are skipped.
    for (auto* field : {mLevelField.get(), mBluePotionField.get(), mOrangePotionField.get(), mKeyField.get()})
        if (field) field->text("1");
    ClearError();
}

void LevelSelectorComponent::OnDeviceValueChanged(int index) {
    // The list counts from 0 and the enum values used here are one higher. The cast is not
    // checked; RecordFor's default case catches a value that is none of the three sets.
    mMapType = static_cast<murkhold::MapTypes>(index + 1);
}

void LevelSelectorComponent::OnCharacterValueChanged(int index) { mCharacter = index + 1; }

void LevelSelectorComponent::Cancel_Click() { engine::SceneManager::LoadScene("MainMenuScene"); }

void LevelSelectorComponent::Save_Click() {
    std::shared_ptr<murkhold::DeviceState> record = RecordFor(mMapType);
    // With no record the fields are not even read: the game scene is loaded and the project's
    // device stays as it was.
    if (!record) {
        engine::SceneManager::LoadScene("GameScene");
        return;
    }
    // Every field is read before anything is touched, so a mistake costs nothing.
    auto level = ReadField(mLevelField, "Level", -32768, 32767);
    if (!level) return;
    auto keys = ReadField(mKeyField, "Keys", 0, 255);
    if (!keys) return;
    auto blue = ReadField(mBluePotionField, "Blue potions", 0, 255);
    if (!blue) return;
    auto orange = ReadField(mOrangePotionField, "Orange potions", 0, 255);
    if (!orange) return;
    ClearError();

    if (record->Exists()) record->Delete();
    // Asked again after the delete: the new values are written and handed over only when no old
    // record is left in the way. The scene is loaded in either case.
    if (!record->Exists()) {
        record->Level(static_cast<std::int16_t>(*level));
        record->Character(mCharacter);
        record->Score(0);
        record->BluePotions(static_cast<std::uint8_t>(*blue));
        record->ExtraShotSpeed(0);
        record->FightPower(0);
        record->ExtraSpeed(0);
        record->Keys(static_cast<std::uint8_t>(*keys));
        record->MagicPower(0);
        record->ExtraShotPower(0);
        record->OrangePotions(static_cast<std::uint8_t>(*orange));
        record->Health(StartHealth);
        record->Save();
        Project().Device(record);
    }
    engine::SceneManager::LoadScene("GameScene");
}

void LevelSelectorComponent::ClearError() {
    mError.clear();
    if (auto* label = LblError.get()) label->text("");
}

void LevelSelectorComponent::ShowError(std::string message) {
    // Logged before the message is moved into mError, which leaves the parameter without its text.
    engine::Debug::Log("level selector: " + message);
    mError = std::move(message);
    if (auto* label = LblError.get()) label->text(mError);
}

std::optional<long> LevelSelectorComponent::ReadField(const engine::Ref<engine::InputField>& field,
                                                      const char* label, long min, long max) {
    // A missing field reads as empty text, so it is reported as empty and also stops the save.
    const std::string text = field ? field->text() : std::string();
    Problem problem = Problem::None;
    auto value = ReadNumber(text, min, max, &problem);
    if (value) return value;
    const std::string range = "from " + std::to_string(min) + " to " + std::to_string(max);
    switch (problem) {
    case Problem::Empty:
        ShowError(std::string(label) + " is empty: enter a whole number " + range + ".");
        break;
    case Problem::NotANumber:
        ShowError(std::string(label) + " \"" + text + "\" is not a whole number: enter one " + range + ".");
        break;
    // Out of range is what remains here: 300 keys gives "Keys 300 is out of range: enter a whole
    // number from 0 to 255."
    default:
        ShowError(std::string(label) + " " + text + " is out of range: enter a whole number " + range + ".");
        break;
    }
    return std::nullopt;
}

std::optional<long> LevelSelectorComponent::ReadNumber(std::string_view text, long min, long max,
                                                       Problem* problem) {
    // `problem` may be null, for callers that only want to know whether the text is a number.
    auto fail = [&](Problem p) -> std::optional<long> {
        if (problem) *problem = p;
        return std::nullopt;
    };
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    if (text.empty()) return fail(Problem::Empty);
    bool negative = false;
    // One sign at most is taken off. A sign alone leaves empty text, and "+-5" meets the second
    // sign in the digit loop; both count as not a number.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return fail(Problem::NotANumber);
    long value = 0;
    bool tooBig = false;
    for (char c : text) {
        if (c < '0' || c > '9') return fail(Problem::NotANumber);
        // Once the value passes 1000000 it stops growing, at 10000009 at most, which fits a 32-bit
        // long. The loop still runs on, so "99999999x" is reported as not a number instead of out
        // of range. Limits beyond 1000000 either way would have no effect.
        if (!tooBig) {
            value = value * 10 + (c - '0');
            if (value > 1000000) tooBig = true; // far beyond any field; keeps the arithmetic small
        }
    }
    // The sign is applied before the range test, so "-32768" is accepted as a level while "32768"
    // is not.
    if (negative) value = -value;
    if (tooBig || value < min || value > max) return fail(Problem::OutOfRange);
    if (problem) *problem = Problem::None;
    return value;
}

} // namespace Scenes
