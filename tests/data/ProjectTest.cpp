/*
 * Loads projects through ProjectReader::LoadProject and checks the model it fills, the lookups on
 * that model, the log lines and the errors. Each test first sets up its data with a
 * DataFixtureRoot or DataFiles object, then loads, then looks at the result. Together the tests
 * separate three outcomes: a missing file is logged and leaves its part of the model empty, a
 * resource of the wrong kind makes the load return false, and malformed content throws a
 * DataFormatError that names the element.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFiles.h"
#include "data/DataFormatError.h"
#include "data/ProjectReader.h"
#include "engine/core/Debug.h"

using namespace murkhold;

TEST(LoadProject, ReadsTheProjectFileAndTheSixDefinitionFiles) {
    DataFixtureRoot root;
    std::unique_ptr<Project> project;
    // Made before the load, since the comparison below is with the complete list of captured
    // lines: one extra message fails the test too.
    engine::LogCapture log;
    ASSERT_TRUE(ProjectReader::LoadProject(MapTypes::Arcade, project));
    ASSERT_TRUE(project);
    // The one fault of the fixture is named when the project loads: a cell whose name holds no
    // number, which the level builder leaves out.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               "murkholdArcade: tileset 1 cell 21: cell name \"plain\" holds no number"});
    const Project& p = *project;

    ASSERT_EQ(p.layers.size(), 2u);
    EXPECT_EQ(p.layers[1].id, 4);
    EXPECT_EQ(p.layers[1].sortorder, 40);
    ASSERT_EQ(p.celltypes.size(), 2u);
    EXPECT_EQ(p.FindCellType(2)->name, "Wall"); // the first of duplicate ids
    EXPECT_EQ(p.NumberOfLevels, 3);

    ASSERT_EQ(p.tilesets.size(), 2u);
    const TileSetItem* walls = p.FindTileSet(1);
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->source, "arcade/walls");
    EXPECT_EQ(walls->SheetResource(), "Sprite Sheets/arcade/walls");
    ASSERT_EQ(walls->Cells.size(), 5u);
    EXPECT_EQ(walls->FindCell(6)->name, "Wall6");
    EXPECT_EQ(walls->FindCell(17)->number(), 17);                       // "a17b3": the first run of digits
    // A cell without the element gets a named role of its own, so it can be told from cell 21,
    // whose number 18 is kept as read.
    EXPECT_EQ(walls->FindCell(20)->celltype, CellTypes::NotApplicable); // no celltypeid
    EXPECT_EQ(ToInt(walls->FindCell(21)->celltype), 18);                // carried unchanged
    // The missing number is an error only when number() is called. The load itself just logs it,
    // which is why the project above could be read in full.
    EXPECT_THROW(walls->FindCell(21)->number(), DataFormatError);       // "plain" has no digits
    EXPECT_FALSE(walls->FindCell(99));
    // An existing tileset without cells and an unknown tileset id are different cases: the first
    // still yields a tileset whose lookups return null, the second yields no tileset.
    EXPECT_FALSE(p.FindTileSet(2)->FindCell(6)); // a tileset without cells
    EXPECT_FALSE(p.FindTileSet(3));

    EXPECT_EQ(p.FindGeneratorNode(22)->AlternativeTileNumber, 35);
    EXPECT_EQ(p.FindGeneratorNode(28)->GeneratorType, GeneratorTypes::DEMON);
    EXPECT_EQ(p.FindDoorNode(16)->DoorType, DoorTypes::Both);
    EXPECT_EQ(p.FindHeroNode(HeroTypes::Elf)->Name, "Elf");
    EXPECT_EQ(p.FindSoundNode(CellTypes::IsDoor)->ClipName, "door");
    EXPECT_FALSE(p.FindSoundNode(CellTypes::IsTreasure));
    EXPECT_FLOAT_EQ(p.FindBreakableWallNode(53)->Health, 2.5f);
    EXPECT_FALSE(p.FindBreakableWallNode(54));
}

TEST(LoadProject, ANameOfAnotherCaseFindsTheSameFileAndMissingFilesLeaveTheModelEmpty) {
    DataFiles files;
    files.Write("MURKHOLDCUSTOM", "<project><tilesets><tileset><id>1</id><name>a</name><source>s</source>"
                                  "</tileset></tilesets></project>");
    std::unique_ptr<Project> project;
    engine::LogCapture log;
    ASSERT_TRUE(ProjectReader::LoadProject(MapTypes::Custom, project));
    EXPECT_EQ(project->tilesets.size(), 1u);
    EXPECT_EQ(project->NumberOfLevels, 0); // no project/levels/Count
    EXPECT_TRUE(project->layers.empty());
    // Each of the six definition files is looked for on its own, so one missing file does not stop
    // the search for the next.
    for (const char* node : {"Monsters", "Generators", "Doors", "Heros", "Sounds", "BreakableWalls"})
        EXPECT_TRUE(log.Contains(std::string("cannot find file Nodes/") + node)) << node;
    // The node list itself is absent here, not merely empty, and the lookups below must still
    // answer with null.
    EXPECT_FALSE(project->MonsterNodes);
    EXPECT_FALSE(project->FindMonsterNode(MonsterTypes::None, 0, 41));
    EXPECT_FALSE(project->FindSoundNode(CellTypes::IsDoor));

    // No project file: an empty project, one log line for it.
    log.Clear();
    // The pointer still holds the Custom project with its one tileset. The empty tileset list
    // afterwards shows that a load replaces the old model and does not add to it.
    ASSERT_TRUE(ProjectReader::LoadProject(MapTypes::Arcade, project));
    EXPECT_TRUE(project->tilesets.empty());
    EXPECT_EQ(project->NumberOfLevels, 0);
    // The front line is the project file's because that file is looked for before the definition
    // files; the log was cleared, so no line of the first load can stand here.
    EXPECT_EQ(log.Lines().front(), "cannot find file murkholdArcade");

    // A project file of another kind of resource: no project is made.
    files.Write("murkholdZXSpectrum", "png", ".png");
    // Starts out null so that the check after the failed load can tell whether a project was made.
    std::unique_ptr<Project> untouched;
    EXPECT_FALSE(ProjectReader::LoadProject(MapTypes::ZXSpectrum, untouched));
    EXPECT_FALSE(untouched);
}

TEST(FindMonsterNode, TypeAndLevelFirstThenCellId) {
    DataFixtureRoot root;
    std::unique_ptr<Project> project;
    ASSERT_TRUE(ProjectReader::LoadProject(MapTypes::Arcade, project));
    struct Case {
        MonsterTypes type;
        std::int32_t level, cellId;
        const char* expected; // the Name of the node found, nullptr for none
    };
    // Pass 1 compares type and level and needs a level above 0; pass 2 compares the cell id alone
    // and needs an id above 0. Ghost with cell id 42 shows both: at level 1 pass 1 finds "Ghost",
    // while at level 0 only the id counts and the first node with 42 is "Grunt two". The last row
    // finds type number 9 by plain comparison in pass 1.
    const Case cases[] = {
        {MonsterTypes::Grunt, 2, 0, "Grunt two"},  // pass 1
        {MonsterTypes::Grunt, 3, 0, nullptr},      // no match, and cell id 0 stops pass 2
        {MonsterTypes::None, 0, 41, "Grunt one"},  // pass 2: the first node with cell id 41
        {MonsterTypes::Ghost, 3, 41, "Grunt one"}, // no Ghost of level 3: falls back to cell id
        {MonsterTypes::Ghost, 1, 42, "Ghost"},     // pass 1 wins over the cell id
        {MonsterTypes::Ghost, 0, 42, "Grunt two"}, // level 0 skips pass 1
        {MonsterTypes::Grunt, -1, -5, nullptr},    {FromInt<MonsterTypes>(9), 2, 0, "Unknown kind"},
    };
    for (const auto& c : cases) {
        const MonsterNodeItem* n = project->FindMonsterNode(c.type, c.level, c.cellId);
        if (!c.expected) {
            EXPECT_FALSE(n) << ToInt(c.type) << "/" << c.level << "/" << c.cellId;
        } else {
            ASSERT_TRUE(n) << ToInt(c.type) << "/" << c.level << "/" << c.cellId;
            EXPECT_EQ(n->Name, c.expected);
        }
    }
}

TEST(LoadProject, MalformedProjectFilesNameTheElementAndKeepWhatWasRead) {
    struct Case {
        const char* body;     // inside <project>
        const char* location; // the element named in the error
    };
    // Positions in a location count from 1 among the elements of a list: in the second row layer 1
    // is sound and the bad id is in layer[2]. A missing element is named by the path it would have
    // had. Integers follow the strict syntax, so " 1 2" and "2.0" are both errors.
    const Case cases[] = {
        {"<layers><layer><id>1</id></layer></layers>", "project/layers/layer[1]/sortorder"},
        {"<layers><layer><id>1</id><sortorder>1</sortorder></layer><layer><id>x</id><sortorder>1</sortorder>"
         "</layer></layers>",
         "project/layers/layer[2]/id"},
        {"<lists><celltypes><celltype><id>1</id></celltype></celltypes></lists>",
         "project/lists/celltypes/celltype[1]/name"},
        {"<tilesets><tileset><id>1</id><name>n</name></tileset></tilesets>",
         "project/tilesets/tileset[1]/source"},
        {"<tilesets><tileset><id> 1 2</id><name>n</name><source>s</source></tileset></tilesets>",
         "project/tilesets/tileset[1]/id"},
        {"<tilesets><tileset><id>1</id><name>n</name><source>s</source><cells><cell><id>1</id><name>c</name>"
         "</cell></cells></tileset></tilesets>",
         "project/tilesets/tileset[1]/cells/cell[1]/tilesetid"},
        {"<tilesets><tileset><id>1</id><name>n</name><source>s</source><cells><cell><id>1</id><name>c</name>"
         "<tilesetid>1</tilesetid><celltypeid>2.0</celltypeid></cell></cells></tileset></tilesets>",
         "project/tilesets/tileset[1]/cells/cell[1]/celltypeid"},
        {"<levels><Count>many</Count></levels>", "project/levels/Count"},
    };
    for (const auto& c : cases) {
        // Files and project are made anew for each row, so the pointer check at the end of the
        // loop cannot pass on a project left by an earlier row.
        DataFiles files;
        files.Write("murkholdArcade", std::string("<project>") + c.body + "</project>");
        std::unique_ptr<Project> project;
        try {
            ProjectReader::LoadProject(MapTypes::Arcade, project);
            // Reached only when the load did not throw; without it a row that reads without an
            // error would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Resource(), "murkholdArcade");
            EXPECT_EQ(e.Location(), c.location);
            EXPECT_NE(std::string(e.what()).find(c.location), std::string::npos);
        }
        EXPECT_TRUE(project); // made before reading
    }

    // What was read before the fault stays: layers and cell types, not the tilesets.
    DataFiles files;
    // The first tileset is complete and only the second lacks its name, yet none is kept: a list
    // enters the model once all its entries are read. The layers come earlier and are already
    // stored.
    files.Write("murkholdArcade",
                "<project><layers><layer><id>1</id><sortorder>2</sortorder></layer></layers>"
                "<tilesets><tileset><id>1</id><name>n</name><source>s</source></tileset><tileset><id>2</id>"
                "</tileset></tilesets></project>");
    std::unique_ptr<Project> project;
    EXPECT_THROW(ProjectReader::LoadProject(MapTypes::Arcade, project), DataFormatError);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->layers.size(), 1u);
    EXPECT_TRUE(project->tilesets.empty());
    EXPECT_FALSE(project->MonsterNodes);
}

TEST(LoadProject, AnotherDocumentElementYieldsNothing) {
    DataFiles files;
    // Count lies one element deeper than project/levels/Count, because the document element is
    // projects. The path is matched from the top and not searched for, so the number of levels
    // stays 0 and the load still succeeds.
    files.Write("murkholdArcade",
                "<projects><project><levels><Count>4</Count></levels></project></projects>");
    std::unique_ptr<Project> project;
    ASSERT_TRUE(ProjectReader::LoadProject(MapTypes::Arcade, project));
    EXPECT_EQ(project->NumberOfLevels, 0);
}
