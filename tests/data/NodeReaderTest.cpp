/*
 * Checks the loaders that turn the definition files for monsters, generators, doors, heroes,
 * sounds and breakable walls into lists. Fixture files show how optional parts are filled in, and
 * short written files show what happens otherwise: a file without matching entries gives no list,
 * while a malformed entry throws an error with the resource name and the element path. The last
 * test goes through ProjectReader, which calls for these lists in turn, and shows what a project
 * keeps when one of them fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataFiles.h"
#include "data/DataFormatError.h"
#include "data/NodeReader.h"
#include "data/ProjectReader.h"
#include "engine/core/Debug.h"

using namespace murkhold;

TEST(NodeReader, MonstersWithAndWithoutOptionalParts) {
    DataFixtureRoot root;
    auto monsters = NodeReader::LoadMonsterNodes("Nodes/Monsters");
    ASSERT_TRUE(monsters);
    ASSERT_EQ(monsters->size(), 4u);

    // An entry without the optional parts still loads: numbers become 0, clips stay unset and the
    // collider list is empty. Code that uses a monster therefore has to test the clip before using
    // it.
    const MonsterNodeItem& plain = (*monsters)[0];
    EXPECT_EQ(plain.MonsterType, MonsterTypes::Grunt);
    EXPECT_FLOAT_EQ(plain.Speed, 1.5f);
    EXPECT_FLOAT_EQ(plain.MeleeDelay, 0);
    EXPECT_FALSE(plain.MeleeClip);
    EXPECT_FALSE(plain.Projectile.ProjectileClip);
    EXPECT_FLOAT_EQ(plain.Projectile.RegenerationRate, 0);
    EXPECT_EQ(plain.Projectile.Damage, 0);
    EXPECT_TRUE(plain.Projectile.Colliders.empty());

    const MonsterNodeItem& full = (*monsters)[1];
    EXPECT_FLOAT_EQ(full.Alpha, 0.75f);
    EXPECT_FLOAT_EQ(full.MeleeDelay, 1.25f);
    EXPECT_EQ(full.MeleeClip, "grunt");
    EXPECT_EQ(full.Projectile.ProjectileClip, "arrow");
    EXPECT_FLOAT_EQ(full.Projectile.RegenerationRate, 2.5f);
    EXPECT_FLOAT_EQ(full.Projectile.Speed, 6);
    EXPECT_EQ(full.Projectile.Damage, 4);
    EXPECT_FLOAT_EQ(full.ThinkingRate, 0.4f);
    ASSERT_EQ(full.Projectile.Colliders.size(), 2u);
    // Looks up a collider by direction and returns a pointer, which is null if the list has no
    // entry for that direction. Hence the check before it is used.
    const ColliderNodeItem* north = full.Projectile.FindCollider(DirectionTypes::North);
    ASSERT_TRUE(north);
    EXPECT_EQ(north->CellNumber, 300);
    EXPECT_EQ(north->Offset, engine::Vector2(0, 0.25f));
    EXPECT_EQ(north->Size, engine::Vector2(0.5f, 1));
    EXPECT_FLOAT_EQ(north->StartOffset.x, 1);
    EXPECT_FLOAT_EQ(north->StartOffset.z, 0);
    // A collider loads without a size and then has a default vector.
    EXPECT_EQ(full.Projectile.FindCollider(DirectionTypes::East)->Size, engine::Vector2());
    EXPECT_FALSE(full.Projectile.FindCollider(DirectionTypes::West)); // no shot that way
}

TEST(NodeReader, DoorsHerosSoundsAndWalls) {
    DataFixtureRoot root;
    auto doors = NodeReader::LoadDoorNodes("Nodes/Doors");
    ASSERT_TRUE(doors);
    ASSERT_EQ((*doors)[0].Colliders.size(), 2u);
    EXPECT_EQ((*doors)[0].Colliders[0].Offset, engine::Vector2(0, 0.5f));
    EXPECT_EQ((*doors)[0].Colliders[1].Offset, engine::Vector2());
    EXPECT_EQ((*doors)[0].Colliders[1].Size, engine::Vector2(2, 3));
    // A door collider may go without a direction and gets None, whereas a projectile collider
    // without one is an error, as the malformed cases further down show.
    EXPECT_EQ((*doors)[0].Colliders[1].Direction, DirectionTypes::None);
    EXPECT_TRUE((*doors)[1].Colliders.empty());

    auto heros = NodeReader::LoadHeroNodes("Nodes/Heros");
    ASSERT_TRUE(heros);
    EXPECT_EQ((*heros)[0].BulletClip, "axe");
    EXPECT_EQ((*heros)[0].Projectile.Damage, 10);
    EXPECT_EQ((*heros)[0].Projectile.FindCollider(DirectionTypes::South)->CellNumber, 40);
    // The element itself is required: a hero without projectileclip is refused below, so an empty
    // element is how a file says that there is no clip.
    EXPECT_EQ((*heros)[1].BulletClip, ""); // empty: no clip
    EXPECT_TRUE((*heros)[1].Projectile.Colliders.empty());

    auto sounds = NodeReader::LoadSoundNodes("Nodes/Sounds");
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds->size(), 3u);

    auto walls = NodeReader::LoadBreakableWallNodes("Nodes/BreakableWalls");
    ASSERT_TRUE(walls);
    EXPECT_FLOAT_EQ((*walls)[0].Health, 2.5f);
    // Negative health is read as it stands; the loader sets no lower limit.
    EXPECT_FLOAT_EQ((*walls)[1].Health, -10.0f);
}

TEST(NodeReader, FilesThatYieldNoEntryGiveNone) {
    DataFiles files;
    // The entries are well formed, but the root element is not the expected walls, so none of them
    // is found and the result is the same as for an empty file.
    files.Write("Nodes/BreakableWalls",
                "<breakablewalls><wall><tilenumber>1</tilenumber><health>1</health></wall>"
                "</breakablewalls>");
    files.Write("Nodes/Sounds", "<sounds/>");
    engine::LogCapture log;
    EXPECT_FALSE(NodeReader::LoadBreakableWallNodes("Nodes/BreakableWalls")); // only walls/wall is read
    EXPECT_FALSE(NodeReader::LoadSoundNodes("Nodes/Sounds"));
    // Checked before the next call, because a file that exists but yields nothing is silent, and
    // only a missing file adds a line to this log.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(NodeReader::LoadGeneratorNodes("Nodes/Generators"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cannot find file Nodes/Generators"});
}

TEST(NodeReader, MalformedEntriesNameTheResourceAndElement) {
    // Holds all the required elements of a monster and no optional ones. A case can append one
    // faulty part and be sure that the error comes from that part.
    const std::string monster =
        "<monsterid>1</monsterid><name>m</name><level>1</level><alpha>1</alpha><cellid>1</cellid>"
        "<cellnumber>1</cellnumber><health>1</health><speed>1</speed><melee>1</melee><points>1</points>"
        "<thinkingrate>1</thinkingrate><travelingrate>1</travelingrate>";
    // Leaves out regenerationrate on purpose, as this is the element the generator case expects to
    // see named.
    const std::string generator =
        "<generatortypeid>1</generatortypeid><tilenumber>1</tilenumber><alternativetilenumber>0"
        "</alternativetilenumber><level>1</level><health>1</health><max>1</max><thinkingrate>1</thinkingrate>"
        "<travelingrate>1</travelingrate>";
    using Reader = std::function<void()>;
    // The loaders return different list types, so each case wraps its call in a function without a
    // result, and one table can hold them all.
    struct Case {
        const char* resource;
        std::string text;
        Reader read;
        const char* location;
    };
    // Optional parts may be absent, but once present they must be complete and readable: a
    // meleedelay of \"soon\" fails, an offset with only x is reported at y, and a size with only y
    // at x. In the first case a good monster comes before the bad one, so the path has to say
    // monster[2]. The value 1,5 fails because a comma is not a decimal point.
    const Case cases[] = {
        {"Nodes/Monsters",
         "<monsters><monster>" + monster + "</monster><monster><name>x</name></monster></monsters>",
         [] { NodeReader::LoadMonsterNodes("Nodes/Monsters"); }, "monsters/monster[2]/monsterid"},
        {"Nodes/Monsters",
         "<monsters><monster>" + monster + "<meleedelay>soon</meleedelay></monster></monsters>",
         [] { NodeReader::LoadMonsterNodes("Nodes/Monsters"); }, "monsters/monster[1]/meleedelay"},
        {"Nodes/Monsters",
         "<monsters><monster>" + monster +
             "<projectiles><projectile><direction>1</direction><cellnumber>2</cellnumber><offset><x>1</x>"
             "</offset></projectile></projectiles></monster></monsters>",
         [] { NodeReader::LoadMonsterNodes("Nodes/Monsters"); },
         "monsters/monster[1]/projectiles/projectile[1]/offset/y"},
        {"Nodes/Monsters",
         "<monsters><monster>" + monster +
             "<projectiles><projectile><cellnumber>2</cellnumber></projectile></projectiles></monster></"
             "monsters>",
         [] { NodeReader::LoadMonsterNodes("Nodes/Monsters"); },
         "monsters/monster[1]/projectiles/projectile[1]/direction"},
        {"Nodes/Generators", "<generators><generator>" + generator + "</generator></generators>",
         [] { NodeReader::LoadGeneratorNodes("Nodes/Generators"); },
         "generators/generator[1]/regenerationrate"},
        {"Nodes/Doors", "<doors><door><tilenumber>1</tilenumber><doortypeid>one</doortypeid></door></doors>",
         [] { NodeReader::LoadDoorNodes("Nodes/Doors"); }, "doors/door[1]/doortypeid"},
        {"Nodes/Doors",
         "<doors><door><tilenumber>1</tilenumber><doortypeid>1</doortypeid><colliders><collider><size><y>1</"
         "y>"
         "</size></collider></colliders></door></doors>",
         [] { NodeReader::LoadDoorNodes("Nodes/Doors"); }, "doors/door[1]/colliders/collider[1]/size/x"},
        {"Nodes/Heros",
         "<heros><hero><id>1</id><name>h</name><health>1</health><speed>1</speed><melee>1</melee><magic>1</"
         "magic>"
         "<armour>1</armour></hero></heros>",
         [] { NodeReader::LoadHeroNodes("Nodes/Heros"); }, "heros/hero[1]/projectileclip"},
        {"Nodes/Sounds", "<sounds><sound><celltype>4</celltype></sound></sounds>",
         [] { NodeReader::LoadSoundNodes("Nodes/Sounds"); }, "sounds/sound[1]/clip"},
        {"Nodes/BreakableWalls", "<walls><wall><tilenumber>1</tilenumber><health>1,5</health></wall></walls>",
         [] { NodeReader::LoadBreakableWallNodes("Nodes/BreakableWalls"); }, "walls/wall[1]/health"},
    };
    for (const auto& c : cases) {
        // Created anew for each case, so a definition file from the case before cannot be found.
        DataFiles files;
        files.Write(c.resource, c.text);
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.location;
        } catch (const DataFormatError& e) {
            // Checking the resource as well as the path matters because the path alone does not
            // tell which file to open.
            EXPECT_EQ(e.Resource(), c.resource);
            EXPECT_EQ(e.Location(), c.location);
        }
    }
}

TEST(LoadProject, AMalformedDefinitionFileKeepsTheListsReadBeforeIt) {
    DataFiles files;
    // An empty project element is enough here; the load gets past it and on to the definition
    // files.
    files.Write("murkholdArcade", "<project/>");
    files.Write(
        "Nodes/Monsters",
        "<monsters><monster><monsterid>1</monsterid><name>m</name><level>1</level><alpha>1</alpha>"
        "<cellid>1</cellid><cellnumber>1</cellnumber><health>1</health><speed>1</speed><melee>1</melee>"
        "<points>1</points><thinkingrate>1</thinkingrate><travelingrate>1</travelingrate></monster>"
        "</monsters>");
    // Has a type id only, so reading stops at this generator with an exception.
    files.Write("Nodes/Generators",
                "<generators><generator><generatortypeid>1</generatortypeid></generator></generators>");
    // This file is valid. The missing door list at the end therefore shows that the load stopped
    // before it, not that the doors were bad.
    files.Write("Nodes/Doors",
                "<doors><door><tilenumber>1</tilenumber><doortypeid>1</doortypeid></door></doors>");
    std::unique_ptr<Project> project;
    // The project is passed by reference and filled step by step, so it survives the exception. A
    // caller that catches the error holds a partly loaded project and must check each list before
    // use.
    EXPECT_THROW(ProjectReader::LoadProject(MapTypes::Arcade, project), DataFormatError);
    ASSERT_TRUE(project);
    ASSERT_TRUE(project->MonsterNodes);
    EXPECT_EQ(project->MonsterNodes->size(), 1u);
    // The list that failed is left unset, not partly filled.
    EXPECT_FALSE(project->GeneratorNodes);
    EXPECT_FALSE(project->DoorNodes); // later lists are not read
}
