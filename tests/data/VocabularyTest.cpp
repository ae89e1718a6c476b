/*
 * Pins down the enumerations' names and numbers, and the resource names built from them. A
 * template walks each enumeration's member list to check both directions of the name conversion,
 * while the other tests fix single values. The numbers matter in themselves, because a value may
 * be carried as a plain integer from one enumeration to another.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "data/GeneratorNodeItem.h"
#include "data/ResourceNames.h"
#include "data/Vocabulary.h"

using namespace murkhold;

namespace {
// Checks one enumeration: a wrong underlying type stops the build, and each listed member must
// convert to its name and back. Two names listed for one number would fail, since NameOf can
// return only one of them. Members left out of the list are not visited.
template <class E>
void ExpectNamesRoundTrip() {
    static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
    for (const auto& [member, name] : EnumMembers<E>::list) {
        EXPECT_EQ(NameOf(member), name);
        EXPECT_EQ(ParseName<E>(name), member) << name;
    }
}
} // namespace

TEST(Vocabulary, EveryMemberNameRoundTripsAndEveryTypeIs32BitSigned) {
    ExpectNamesRoundTrip<ButtonTypes>();
    ExpectNamesRoundTrip<CellTypes>();
    ExpectNamesRoundTrip<ControlTypes>();
    ExpectNamesRoundTrip<DeviceTypes>();
    ExpectNamesRoundTrip<DirectionTypes>();
    ExpectNamesRoundTrip<DoorTypes>();
    ExpectNamesRoundTrip<EntityTypes>();
    ExpectNamesRoundTrip<GameTypes>();
    ExpectNamesRoundTrip<GeneratorTypes>();
    ExpectNamesRoundTrip<HeroTypes>();
    ExpectNamesRoundTrip<LayerTypes>();
    ExpectNamesRoundTrip<MapTypes>();
    ExpectNamesRoundTrip<ModeType>();
    ExpectNamesRoundTrip<MonsterTypes>();
    ExpectNamesRoundTrip<ParentTypes>();
    ExpectNamesRoundTrip<PointTypes>();
    ExpectNamesRoundTrip<PotionTypes>();
    ExpectNamesRoundTrip<TaskTypes>();
    ExpectNamesRoundTrip<TileTypes>();
    ExpectNamesRoundTrip<TreasureTypes>();
    ExpectNamesRoundTrip<Scenes::GameScene::AxisOptions>();
}

// Converting by number between such enumerations changes the meaning: Elf is 3 as a button but 4
// as a hero. Lobber is the opposite case, where the parent and monster numbers must stay equal.
TEST(Vocabulary, NumbersThatDifferBetweenLookalikeEnumerations) {
    // The same member names carry different numbers in different enumerations.
    EXPECT_EQ(ToInt(ButtonTypes::Elf), 3);
    EXPECT_EQ(ToInt(HeroTypes::Elf), 4);
    EXPECT_EQ(ToInt(CellTypes::IsTreasure), 5);
    EXPECT_EQ(ToInt(TileTypes::IsTreasure), 6);
    EXPECT_EQ(ToInt(CellTypes::IsPoison), 17);
    EXPECT_EQ(ToInt(MapTypes::ZXSpectrum), 3);
    EXPECT_EQ(ToInt(TreasureTypes::CIDER), 11);
    EXPECT_EQ(ToInt(ParentTypes::Lobber), ToInt(MonsterTypes::Lobber));
}

TEST(Vocabulary, UnlistedNumbersAreCarriedUnchangedAndMatchNoMember) {
    // FromInt neither clamps nor rejects: 18 is no CellTypes member, yet it comes back as 18.
    // Callers that need a real member have to ask IsMember.
    CellTypes odd = FromInt<CellTypes>(18);
    EXPECT_EQ(ToInt(odd), 18);
    EXPECT_FALSE(IsMember(odd));
    EXPECT_EQ(NameOf(odd), "");
    EXPECT_FALSE(ParseName<CellTypes>("iswall")); // names are matched exactly
    // Zero is not a member here, so a zero-initialised ControlTypes value names no control.
    EXPECT_FALSE(IsMember(FromInt<ControlTypes>(0)));
}

TEST(Vocabulary, GeneratorTypeIsReusedAsMonsterType) {
    GeneratorNodeItem g;
    g.GeneratorType = FromInt<GeneratorTypes>(3);
    // The conversion goes through the integer, so generator number 3 becomes Demon only while both
    // enumerations keep matching numbers.
    EXPECT_EQ(FromInt<MonsterTypes>(ToInt(g.GeneratorType)), MonsterTypes::Demon);
}

TEST(ResourceNamesTest, NamesFormedFromMemberNames) {
    EXPECT_EQ(ResourceNames::Project(MapTypes::ZXSpectrum), "murkholdZXSpectrum");
    // A numeric level gets the "level" prefix, so 12 becomes "level12"; the string form below is
    // used as given.
    EXPECT_EQ(ResourceNames::LevelFile(MapTypes::ZXSpectrum, 12), "Levels/ZXSpectrum/level12");
    EXPECT_EQ(ResourceNames::LevelFile(MapTypes::Arcade, "level3"), "Levels/Arcade/level3");
    EXPECT_EQ(ResourceNames::TrapFile(MapTypes::Arcade, "level12"), "Traps/Arcade/level12");
    EXPECT_EQ(ResourceNames::ProgressFile(MapTypes::Custom), "Custom.dat");
    // Hero names put the member name in lower case after "Hero", while monster names keep the
    // member's own case.
    EXPECT_EQ(ResourceNames::HeroObjectName(HeroTypes::Elf), "Heroelf");
    EXPECT_EQ(ResourceNames::HeroTemplate(HeroTypes::Warrior), "Prefabs/Objects/Heros/Herowarrior");
    EXPECT_EQ(ResourceNames::MonsterTemplate(MonsterTypes::Death), "Prefabs/Objects/Monsters/Death");
    EXPECT_EQ(ResourceNames::MonsterObjectName(MonsterTypes::Grunt, 2), "Grunt(L2)");
}
