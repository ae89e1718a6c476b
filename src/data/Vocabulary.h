#pragma once
// The game's enumerations and their numeric values. The numbers are fixed: they are written in the
// XML data (celltypeid, monsterid, doortypeid, ...), in the record files and used as list indexes.
// Every enumeration is a 32-bit signed integer underneath, so a number in a file that matches no
// member is carried unchanged (it simply equals no member).
//
// Each enumeration also has its member names as text (NameOf / ParseName below); the names of
// MapTypes, HeroTypes and MonsterTypes are turned into resource paths and object names
// (see ResourceNames).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace murkhold {

enum class ButtonTypes : std::int32_t {
    None = 0,
    Warrior = 1,
    Valkyrie = 2,
    Elf = 3,
    Wizard = 4,
    Fire = 5,
    Magic = 6
};

enum class CellTypes : std::int32_t {
    NotApplicable = 0,
    IsFloor = 1,
    IsWall = 2,
    IsBreakableWall = 3,
    IsDoor = 4,
    IsTreasure = 5,
    IsFood = 6,
    IsCider = 7,
    IsKey = 8,
    IsPotion = 9,
    IsAmulet = 10,
    IsTeleporter = 11,
    IsExit = 12,
    IsGenerator = 13,
    IsEnemy = 14,
    IsPlayer = 15,
    IsTrap = 16,
    IsPoison = 17,
};

enum class ControlTypes : std::int32_t { Classic = 1, Modern = 2 };

enum class DeviceTypes : std::int32_t { Joystick = 1, Touchpad = 2 };

enum class DirectionTypes : std::int32_t {
    None = 0,
    North = 1,
    NorthEast = 2,
    East = 3,
    SouthEast = 4,
    South = 5,
    SouthWest = 6,
    West = 7,
    NorthWest = 8,
};

enum class DoorTypes : std::int32_t { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

enum class EntityTypes : std::int32_t { NONE = 0, MONSTER = 1, TREASURE = 2, GENERATOR = 3, SCORE = 4 };

enum class GameTypes : std::int32_t { None = 0, New = 1, Continue = 2 };

// A generator's type is handed on as the MonsterTypes value of the monsters it releases.
enum class GeneratorTypes : std::int32_t {
    NONE = 0,
    GHOST = 1,
    GRUNT = 2,
    DEMON = 3,
    SORCERER = 4,
    LOBBER = 5
};

enum class HeroTypes : std::int32_t { None = 0, Warrior = 1, Valkyrie = 2, Wizard = 3, Elf = 4 };

enum class LayerTypes : std::int32_t { Static = 1, Interactive = 2 };

enum class MapTypes : std::int32_t { None = 0, Arcade = 1, Custom = 2, ZXSpectrum = 3 };

enum class ModeType : std::int32_t { None = 0, Debug = 1, Run = 2 };

enum class MonsterTypes : std::int32_t {
    None = 0,
    Ghost = 1,
    Grunt = 2,
    Demon = 3,
    Sorcerer = 4,
    Lobber = 5,
    Death = 6
};

// Who fired a projectile: the hero, or the MonsterTypes value of the monster that fired it.
enum class ParentTypes : std::int32_t { Hero = 1, Demon = 3, Sorcerer = 4, Lobber = 5 };

enum class PointTypes : std::int32_t { Magic = 1, Shoot = 2, Melee = 3 };

enum class PotionTypes : std::int32_t {
    NONE = 0,
    BLUE = 1,
    ORANGE = 2,
    EXTRA_ARMOUR = 3,
    EXTRA_MAGIC = 4,
    EXTRA_SHOT_POWER = 5,
    EXTRA_SHOT_SPEED = 6,
    EXTRA_SPEED = 7,
    EXTRA_FIGHT_POWER = 8,
};

enum class TaskTypes : std::int32_t { Delete = 1, Update = 2 };

enum class TileTypes : std::int32_t {
    NotApplicable = 0,
    IsFloor = 1,
    IsWall = 2,
    IsDoor = 3,
    IsGenerator = 4,
    IsFood = 5,
    IsTreasure = 6,
    IsExit = 7,
    IsKey = 8,
    IsPotion = 9,
    IsAmulet = 10,
    IsMonster = 11,
};

enum class TreasureTypes : std::int32_t {
    HEALTH = 1,
    POISON = 2,
    FOOD1 = 3,
    FOOD2 = 4,
    FOOD3 = 5,
    KEY = 6,
    BLUEPOTION = 7,
    ORANGEPOTION = 8,
    CHEST = 9,
    GOLD = 10,
    CIDER = 11,
};

} // namespace murkhold

namespace Scenes::GameScene {
// The axes along which the on-screen joystick's knob may move.
enum class AxisOptions : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
} // namespace Scenes::GameScene

namespace murkhold {

// Member tables: EnumMembers<E>::list holds every member with its declared name.
template <class E>
struct EnumMembers;

template <class E>
concept VocabularyEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::list;
};

#define MURKHOLD_ENUM_MEMBERS(E, ...)                                                                        \
    template <>                                                                                              \
    struct EnumMembers<E> {                                                                                  \
        using M = E;                                                                                         \
        static constexpr std::pair<E, std::string_view> list[] = {__VA_ARGS__};                              \
    }
#define MURKHOLD_M(name)                                                                                     \
    std::pair<M, std::string_view> { M::name, #name }

MURKHOLD_ENUM_MEMBERS(ButtonTypes, MURKHOLD_M(None), MURKHOLD_M(Warrior), MURKHOLD_M(Valkyrie),
                      MURKHOLD_M(Elf), MURKHOLD_M(Wizard), MURKHOLD_M(Fire), MURKHOLD_M(Magic));
MURKHOLD_ENUM_MEMBERS(CellTypes, MURKHOLD_M(NotApplicable), MURKHOLD_M(IsFloor), MURKHOLD_M(IsWall),
                      MURKHOLD_M(IsBreakableWall), MURKHOLD_M(IsDoor), MURKHOLD_M(IsTreasure),
                      MURKHOLD_M(IsFood), MURKHOLD_M(IsCider), MURKHOLD_M(IsKey), MURKHOLD_M(IsPotion),
                      MURKHOLD_M(IsAmulet), MURKHOLD_M(IsTeleporter), MURKHOLD_M(IsExit),
                      MURKHOLD_M(IsGenerator), MURKHOLD_M(IsEnemy), MURKHOLD_M(IsPlayer), MURKHOLD_M(IsTrap),
                      MURKHOLD_M(IsPoison));
MURKHOLD_ENUM_MEMBERS(ControlTypes, MURKHOLD_M(Classic), MURKHOLD_M(Modern));
MURKHOLD_ENUM_MEMBERS(DeviceTypes, MURKHOLD_M(Joystick), MURKHOLD_M(Touchpad));
MURKHOLD_ENUM_MEMBERS(DirectionTypes, MURKHOLD_M(None), MURKHOLD_M(North), MURKHOLD_M(NorthEast),
                      MURKHOLD_M(East), MURKHOLD_M(SouthEast), MURKHOLD_M(South), MURKHOLD_M(SouthWest),
                      MURKHOLD_M(West), MURKHOLD_M(NorthWest));
MURKHOLD_ENUM_MEMBERS(DoorTypes, MURKHOLD_M(None), MURKHOLD_M(Horizontal), MURKHOLD_M(Vertical),
                      MURKHOLD_M(Both));
MURKHOLD_ENUM_MEMBERS(EntityTypes, MURKHOLD_M(NONE), MURKHOLD_M(MONSTER), MURKHOLD_M(TREASURE),
                      MURKHOLD_M(GENERATOR), MURKHOLD_M(SCORE));
MURKHOLD_ENUM_MEMBERS(GameTypes, MURKHOLD_M(None), MURKHOLD_M(New), MURKHOLD_M(Continue));
MURKHOLD_ENUM_MEMBERS(GeneratorTypes, MURKHOLD_M(NONE), MURKHOLD_M(GHOST), MURKHOLD_M(GRUNT),
                      MURKHOLD_M(DEMON), MURKHOLD_M(SORCERER), MURKHOLD_M(LOBBER));
MURKHOLD_ENUM_MEMBERS(HeroTypes, MURKHOLD_M(None), MURKHOLD_M(Warrior), MURKHOLD_M(Valkyrie),
                      MURKHOLD_M(Wizard), MURKHOLD_M(Elf));
MURKHOLD_ENUM_MEMBERS(LayerTypes, MURKHOLD_M(Static), MURKHOLD_M(Interactive));
MURKHOLD_ENUM_MEMBERS(MapTypes, MURKHOLD_M(None), MURKHOLD_M(Arcade), MURKHOLD_M(Custom),
                      MURKHOLD_M(ZXSpectrum));
MURKHOLD_ENUM_MEMBERS(ModeType, MURKHOLD_M(None), MURKHOLD_M(Debug), MURKHOLD_M(Run));
MURKHOLD_ENUM_MEMBERS(MonsterTypes, MURKHOLD_M(None), MURKHOLD_M(Ghost), MURKHOLD_M(Grunt), MURKHOLD_M(Demon),
                      MURKHOLD_M(Sorcerer), MURKHOLD_M(Lobber), MURKHOLD_M(Death));
MURKHOLD_ENUM_MEMBERS(ParentTypes, MURKHOLD_M(Hero), MURKHOLD_M(Demon), MURKHOLD_M(Sorcerer),
                      MURKHOLD_M(Lobber));
MURKHOLD_ENUM_MEMBERS(PointTypes, MURKHOLD_M(Magic), MURKHOLD_M(Shoot), MURKHOLD_M(Melee));
MURKHOLD_ENUM_MEMBERS(PotionTypes, MURKHOLD_M(NONE), MURKHOLD_M(BLUE), MURKHOLD_M(ORANGE),
                      MURKHOLD_M(EXTRA_ARMOUR), MURKHOLD_M(EXTRA_MAGIC), MURKHOLD_M(EXTRA_SHOT_POWER),
                      MURKHOLD_M(EXTRA_SHOT_SPEED), MURKHOLD_M(EXTRA_SPEED), MURKHOLD_M(EXTRA_FIGHT_POWER));
MURKHOLD_ENUM_MEMBERS(TaskTypes, MURKHOLD_M(Delete), MURKHOLD_M(Update));
MURKHOLD_ENUM_MEMBERS(TileTypes, MURKHOLD_M(NotApplicable), MURKHOLD_M(IsFloor), MURKHOLD_M(IsWall),
                      MURKHOLD_M(IsDoor), MURKHOLD_M(IsGenerator), MURKHOLD_M(IsFood), MURKHOLD_M(IsTreasure),
                      MURKHOLD_M(IsExit), MURKHOLD_M(IsKey), MURKHOLD_M(IsPotion), MURKHOLD_M(IsAmulet),
                      MURKHOLD_M(IsMonster));
MURKHOLD_ENUM_MEMBERS(TreasureTypes, MURKHOLD_M(HEALTH), MURKHOLD_M(POISON), MURKHOLD_M(FOOD1),
                      MURKHOLD_M(FOOD2), MURKHOLD_M(FOOD3), MURKHOLD_M(KEY), MURKHOLD_M(BLUEPOTION),
                      MURKHOLD_M(ORANGEPOTION), MURKHOLD_M(CHEST), MURKHOLD_M(GOLD), MURKHOLD_M(CIDER));
MURKHOLD_ENUM_MEMBERS(Scenes::GameScene::AxisOptions, MURKHOLD_M(Both), MURKHOLD_M(Horizontal),
                      MURKHOLD_M(Vertical));

#undef MURKHOLD_M
#undef MURKHOLD_ENUM_MEMBERS

// The number of a value, member or not.
template <class E>
requires std::is_enum_v<E>
constexpr std::int32_t ToInt(E value) { return static_cast<std::int32_t>(value); }

// A number read from data, kept unchanged whether or not it names a member.
template <class E>
requires std::is_enum_v<E>
constexpr E FromInt(std::int32_t number) { return static_cast<E>(number); }

// The declared name of a member ("ZXSpectrum", "IsTreasure"); empty for a value that is no member.
template <VocabularyEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& [member, name] : EnumMembers<E>::list)
        if (member == value) return name;
    return {};
}

template <VocabularyEnum E>
constexpr bool IsMember(E value) {
    return !NameOf(value).empty();
}

// The member with exactly this name (letter case counts), or nullopt.
template <VocabularyEnum E>
constexpr std::optional<E> ParseName(std::string_view name) {
    for (const auto& [member, text] : EnumMembers<E>::list)
        if (text == name) return member;
    return std::nullopt;
}

} // namespace murkhold
