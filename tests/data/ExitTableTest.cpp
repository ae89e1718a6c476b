/*
 * Checks how a level set's exit table maps exit tile numbers to target levels, with nullopt
 * standing for an ordinary exit, first on small written tables and then on the shipped ones.
 */
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "data/DataFormatError.h"
#include "data/ExitTable.h"
#include "engine/core/Debug.h"

using namespace murkhold;

TEST(ExitTable, NamedTilesJumpAndEveryOtherExitIsOrdinary) {
    DataFiles files;
    files.Write("murkholdArcadeExits", "<exits><exit><tile>3</tile><level>4</level></exit>"
                                       "<exit><tile>9</tile><level>12</level></exit></exits>");
    const ExitTable table = ExitTable::Load(MapTypes::Arcade);
    EXPECT_EQ(table.LevelFor(3), 4);
    EXPECT_EQ(table.LevelFor(9), 12);
    EXPECT_EQ(table.LevelFor(1), std::nullopt);
    EXPECT_EQ(table.LevelFor(2), std::nullopt);
}

TEST(ExitTable, ASetWithoutATableHasOnlyOrdinaryExitsAndLogsNothing) {
    DataFiles files;
    engine::LogCapture log;
    // The asset root is an empty folder here, so a missing table is a normal state: it gives an
    // empty table, with neither an exception nor a log line.
    EXPECT_TRUE(ExitTable::Load(MapTypes::Custom).Empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ExitTable, AnEntryWithoutItsLevelIsAFormatError) {
    DataFiles files;
    files.Write("murkholdArcadeExits", "<exits><exit><tile>3</tile></exit></exits>");
    EXPECT_THROW(ExitTable::Load(MapTypes::Arcade), DataFormatError);
}

TEST(ExitTable, TheShippedSetsKeepTheirJumps) {
    engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS);
    for (MapTypes set : {MapTypes::Arcade, MapTypes::Custom, MapTypes::ZXSpectrum}) {
        const ExitTable table = ExitTable::Load(set);
        EXPECT_EQ(table.LevelFor(2), 6);
        EXPECT_EQ(table.LevelFor(3), 4);
        EXPECT_EQ(table.LevelFor(4), 8);
        EXPECT_EQ(table.LevelFor(1), std::nullopt);
    }
    // The root is shared by all tests in the process and no guard object holds it here, so it is
    // reset by hand.
    engine::Resources::SetRoot({});
}
