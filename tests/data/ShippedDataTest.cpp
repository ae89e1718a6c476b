/*
 * Reads the shipped data files with the game's own readers and checks that their values are
 * complete and agree with each other. The first test builds a list of named read functions, one
 * per file, and runs them afterwards, so that a fault in one file is reported by name and the rest
 * are still read. The second loads the Arcade project and looks up the definitions of monsters,
 * shots, generators, doors, heroes, sounds and breakable walls. Both keep a ShippedAssets object
 * alive throughout, because the asset root is shared by everything that reads through
 * engine::Resources.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "data/DataFormatError.h"
#include "data/LevelReader.h"
#include "data/NodeReader.h"
#include "data/ProjectReader.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Resources.h"

using namespace murkhold;

namespace {

// Points engine::Resources at the build's asset folder while it lives.
class ShippedAssets {
public:
    ShippedAssets() { engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS); }
    // Clears the shared root, so that the shipped folder does not stay set for tests that run
    // later in the same process.
    ~ShippedAssets() { engine::Resources::SetRoot({}); }
    // A copy would clear the root in its destructor while the first object still relies on it.
    ShippedAssets(const ShippedAssets&) = delete;
    ShippedAssets& operator=(const ShippedAssets&) = delete;
};

// Uses EXPECT and not ASSERT, because a fatal assertion returns without a value and so fits only
// void functions. After a failed load the caller gets an empty project, whose lookups then fail in
// the test itself.
Project LoadedProject() {
    std::unique_ptr<Project> project;
    EXPECT_TRUE(ProjectReader::LoadProject(MapTypes::Arcade, project));
    return project ? std::move(*project) : Project{};
}

} // namespace

// Every definition file, level file and trap file the game ships reads without a fault.
TEST(ShippedDefinitions, EveryFileReadsWithTheGamesReaders) {
    ShippedAssets assets;
    struct File {
        std::string name;
        // The count lets the loop at the end treat an empty result as a failure without knowing
        // the type of the entries.
        std::function<std::size_t()> read; // the number of entries read
    };
    std::vector<File> files = {
        {"Nodes/Monsters",
         [] {
             // A list that could not be loaded counts as zero entries, which the check at the end
             // reports.
             return NodeReader::LoadMonsterNodes(ResourceNames::MonsterNodes)
                 .value_or(std::vector<MonsterNodeItem>{})
                 .size();
         }},
        {"Nodes/Generators",
         [] {
             return NodeReader::LoadGeneratorNodes(ResourceNames::GeneratorNodes)
                 .value_or(std::vector<GeneratorNodeItem>{})
                 .size();
         }},
        {"Nodes/Doors",
         [] {
             return NodeReader::LoadDoorNodes(ResourceNames::DoorNodes)
                 .value_or(std::vector<DoorNodeItem>{})
                 .size();
         }},
        {"Nodes/Heros",
         [] {
             return NodeReader::LoadHeroNodes(ResourceNames::HeroNodes)
                 .value_or(std::vector<HeroNodeItem>{})
                 .size();
         }},
        {"Nodes/Sounds",
         [] {
             return NodeReader::LoadSoundNodes(ResourceNames::SoundNodes)
                 .value_or(std::vector<SoundNodeItem>{})
                 .size();
         }},
        {"Nodes/BreakableWalls",
         [] {
             return NodeReader::LoadBreakableWallNodes(ResourceNames::BreakableWallNodes)
                 .value_or(std::vector<BreakableWallNodeItem>{})
                 .size();
         }},
    };
    // A project file counts its levels as entries, so one that announces no levels fails.
    for (MapTypes m : {MapTypes::Arcade, MapTypes::ZXSpectrum, MapTypes::Custom}) {
        files.push_back({ResourceNames::Project(m), [m] {
                             std::unique_ptr<Project> project;
                             EXPECT_TRUE(ProjectReader::LoadProject(m, project));
                             return project ? static_cast<std::size_t>(project->NumberOfLevels) : 0u;
                         }});
        std::unique_ptr<Project> project;
        // Loaded at once, apart from the read function above, because the number of levels decides
        // which level and trap files join the list.
        ASSERT_TRUE(ProjectReader::LoadProject(m, project));
        for (std::int32_t n = 1; n <= project->NumberOfLevels; ++n) {
            const std::string level = ResourceNames::LevelName(n);
            // The captures are copies, since the function runs after these loops have ended and
            // their variables are gone.
            files.push_back({ResourceNames::LevelFile(m, level), [m, level, n] {
                                 Project p;
                                 // The level is read into an otherwise empty project, so this
                                 // needs none of the definitions.
                                 EXPECT_TRUE(LevelReader::LoadLevel(p, m, level));
                                 const LevelItem& item = *p.Level;
                                 EXPECT_EQ(item.id, n);
                                 EXPECT_FALSE(item.name.empty());
                                 EXPECT_EQ(item.Layers.size(), 6u);
                                 std::optional<LevelDetails> details =
                                     Utilities::LevelDetail(ResourceNames::LevelFile(m, n));
                                 EXPECT_TRUE(details && details->Developer && details->Description);
                                 // The entries of a level are its cells, so a map with a width or
                                 // height of 0 fails.
                                 return static_cast<std::size_t>(item.mapwidth * item.mapheight);
                             }});
            // Zero traps are allowed, so the count cannot show that the file is there; the search
            // by name does that.
            files.push_back({ResourceNames::TrapFile(m, level), [m, level] {
                                 EXPECT_TRUE(
                                     engine::Resources::Find(ResourceNames::TrapFile(m, level), {".xml"}));
                                 auto traps = LevelReader::LoadTrapNodes(m, level);
                                 return traps ? traps->size() : 0u;
                             }});
        }
    }
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        try {
            const std::size_t entries = f.read();
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a test for the prefix.
            if (f.name.rfind("Traps/", 0) != 0) {
                EXPECT_GT(entries, 0u); // a level may have no traps
            }
        } catch (const DataFormatError& e) {
            // Records the failure and goes on with the next file.
            ADD_FAILURE() << e.what();
        }
    }
}

// The definitions are complete for everything a level can hold and every monster a generator
// can make, with the sprite numbers of the sheets.
TEST(ShippedDefinitions, DefinitionsCoverEveryKindAndLevel) {
    ShippedAssets assets;
    const Project project = LoadedProject();

    for (int kind = 1; kind <= 6; ++kind) {
        for (int level = 1; level <= 3; ++level) {
            // Cell id 0 rules out the fallback by cell id, so a node is found only if this very
            // kind and level is defined.
            const MonsterNodeItem* m = project.FindMonsterNode(FromInt<MonsterTypes>(kind), level, 0);
            ASSERT_TRUE(m) << "monster " << kind << " level " << level;
            EXPECT_EQ(m->Level, level);
            EXPECT_GT(m->Health, 0);
            EXPECT_GT(m->Speed, 0);
            EXPECT_GT(m->Points, 0);
            EXPECT_GT(m->ThinkingRate, 0);
            EXPECT_GT(m->TravelingRate, 0);
            EXPECT_GT(m->Alpha, 0);
            EXPECT_LE(m->Alpha, 1);
        }
        // The monster placed by an enemy cell (40 to 45) is its kind's level 1.
        const MonsterNodeItem* placed = project.FindMonsterNode(MonsterTypes::None, 0, 39 + kind);
        ASSERT_TRUE(placed);
        EXPECT_EQ(ToInt(placed->MonsterType), kind);
        EXPECT_EQ(placed->Level, 1);
    }
    struct Shooter {
        MonsterTypes kind;
        int firstCell;
        bool oneCell;
    };
    for (const Shooter& s :
         {Shooter{MonsterTypes::Demon, 224, false}, Shooter{MonsterTypes::Sorcerer, 232, false},
          Shooter{MonsterTypes::Lobber, 346, true}}) {
        for (int level = 1; level <= 3; ++level) {
            const ProjectileNodeItem& shot = project.FindMonsterNode(s.kind, level, 0)->Projectile;
            EXPECT_GT(shot.RegenerationRate, 0);
            EXPECT_GT(shot.Speed, 0);
            EXPECT_GT(shot.Damage, 0);
            for (int d = 1; d <= 8; ++d) {
                const ColliderNodeItem* c = shot.FindCollider(FromInt<DirectionTypes>(d));
                ASSERT_TRUE(c) << NameOf(s.kind) << " direction " << d;
                // Shots with a picture per direction use eight cells in a row: the Demon's
                // direction 3 is 224 + 3 - 1 = 226. The Lobber shows cell 346 in all eight
                // directions.
                EXPECT_EQ(c->CellNumber, s.oneCell ? s.firstCell : s.firstCell + d - 1);
                EXPECT_GT(c->Size.x, 0);
                EXPECT_GT(c->Size.y, 0);
            }
        }
    }

    for (int tile = 22; tile <= 36; ++tile) {
        const GeneratorNodeItem* g = project.FindGeneratorNode(tile);
        ASSERT_TRUE(g) << "generator " << tile;
        // Tiles 22 to 36 hold five kinds of three levels each. Tile 26 is 4 past the start: 4 / 3
        // + 1 gives kind 2, and 4 % 3 + 1 gives level 2.
        const int kind = (tile - 22) / 3 + 1, level = (tile - 22) % 3 + 1;
        EXPECT_EQ(ToInt(g->GeneratorType), kind);
        EXPECT_EQ(g->Level, level);
        // The picture number falls as the level rises. Kind 1 uses 35, 34 and 33 for levels 1 to
        // 3; the other kinds share 38, 37 and 36.
        EXPECT_EQ(g->AlternativeTileNumber, (kind == 1 ? 36 : 39) - level); // its level's picture
        EXPECT_GT(g->Health, 0);
        EXPECT_GT(g->Max, 0);
        EXPECT_GT(g->RegenerationRate, 0);
        // A generator is of use only if the monster it makes, of the same kind and level, is
        // defined as well.
        EXPECT_TRUE(project.FindMonsterNode(FromInt<MonsterTypes>(kind), level, 0));
    }

    // Only the first entry names std::pair; it fixes the element type, and the braces after it
    // convert to that.
    for (auto [tile, type] :
         {std::pair{14, DoorTypes::Horizontal}, {15, DoorTypes::Vertical}, {16, DoorTypes::Both}}) {
        const DoorNodeItem* d = project.FindDoorNode(tile);
        ASSERT_TRUE(d) << "door " << tile;
        EXPECT_EQ(d->DoorType, type);
        ASSERT_EQ(d->Colliders.size(), 1u);
        EXPECT_EQ(d->Colliders[0].Size.x, 1); // the whole cell, so the hero always touches it
        EXPECT_EQ(d->Colliders[0].Size.y, 1);
        EXPECT_EQ(d->Colliders[0].Offset.x, 0);
        EXPECT_EQ(d->Colliders[0].Offset.y, 0);
    }

    // Indexed by hero id minus 1. The ASSERT in the loop ends the test on a missing hero, so the
    // four references bound after it are never made from null.
    const HeroNodeItem* heroes[4];
    for (int id = 1; id <= 4; ++id) {
        heroes[id - 1] = project.FindHeroNode(id);
        const HeroNodeItem* h = heroes[id - 1];
        ASSERT_TRUE(h) << "hero " << id;
        EXPECT_FALSE(h->BulletClip.empty());
        EXPECT_GT(h->Speed, 0);
        // A shot must be faster than the hero who fires it, or the hero would catch up with it.
        EXPECT_GT(h->Projectile.Speed, h->Speed);
        EXPECT_GT(h->Projectile.Damage, 0);
        EXPECT_GE(h->Armour, 0);
        EXPECT_LT(h->Armour, 0.1f); // at 0.1 no blow would hurt at all
        for (int d = 1; d <= 8; ++d) {
            const ColliderNodeItem* c = h->Projectile.FindCollider(FromInt<DirectionTypes>(d));
            ASSERT_TRUE(c) << "hero " << id << " direction " << d;
            // Each hero owns eight cells in a row, starting at 192: hero 2 in direction 3 uses 192
            // + 8 + 3 - 1 = 202.
            EXPECT_EQ(c->CellNumber, 192 + (id - 1) * 8 + d - 1);
            EXPECT_GT(c->Size.x, 0);
            EXPECT_GT(c->Size.y, 0);
        }
    }
    const HeroNodeItem &warrior = *heroes[0], &valkyrie = *heroes[1], &wizard = *heroes[2], &elf = *heroes[3];
    // Warrior: strongest in melee and slowest; Valkyrie: best armour; Wizard: strongest magic;
    // Elf: fastest.
    for (const HeroNodeItem* h : heroes) {
        SCOPED_TRACE(h->Name);
        // In each line the named hero is excused from the comparison with himself, and the others
        // must be strictly behind, so a tie fails. The Warrior has to meet two conditions at once,
        // the highest melee value and the lowest speed.
        EXPECT_TRUE(h == &warrior || (warrior.Melee > h->Melee && warrior.Speed < h->Speed));
        EXPECT_TRUE(h == &valkyrie || valkyrie.Armour > h->Armour);
        EXPECT_TRUE(h == &wizard || wizard.Magic > h->Magic);
        EXPECT_TRUE(h == &elf || elf.Speed > h->Speed);
    }

    for (auto [cell, clip] : {std::pair{CellTypes::IsDoor, "dooropen"},
                              {CellTypes::IsTreasure, "treasure"},
                              {CellTypes::IsFood, "food"},
                              {CellTypes::IsKey, "key"},
                              {CellTypes::IsPotion, "potion"}}) {
        // The lookup goes by the role of the cell, not by a tile number, so one clip serves every
        // cell of that role.
        const SoundNodeItem* s = project.FindSoundNode(cell);
        ASSERT_TRUE(s) << NameOf(cell);
        EXPECT_EQ(s->ClipName, clip);
    }

    // The ShippedProjects test asks for the same seven numbers as breakable wall cells of one
    // tileset; here each must also have a health value above zero.
    for (int tile : {11, 12, 53, 54, 55, 56, 63}) {
        const BreakableWallNodeItem* w = project.FindBreakableWallNode(tile);
        ASSERT_TRUE(w) << "breakable wall " << tile;
        EXPECT_GT(w->Health, 0);
    }
}
