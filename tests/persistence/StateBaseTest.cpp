/*
 * Exercises the file handling under a settings record: how version and file name are set, and how
 * loading, saving, checking and deleting behave with no name, no file, a failing write or a
 * directory in the way. A missing name throws std::logic_error, while trouble on disk returns
 * false and goes to the log. The Call methods move raw bytes; Load and Save go through the
 * record's fields.
 */
#include <functional>
#include <stdexcept>
#include <unistd.h>

#include "RecordFileTest.h"
#include "persistence/SettingsState.h"

using namespace murkhold;

class StateBaseTest : public RecordFileTest {};

// Version 0 becomes 1 in SetVersion and in the constructor that also takes a file name; the
// constructor given a version alone keeps it. The full name stays empty as long as there is no
// file name.
TEST_F(StateBaseTest, ConstructorShapesAndSetVersion) {
    const std::string full = mDir.path().string() + "/Settings.dat";
    struct Case {
        const char* name;
        SettingsState record;
        std::uint8_t version;
        std::string fileName, fullName;
    } cases[] = {
        {"none", SettingsState(), 1, "", ""},
        {"version kept as given", SettingsState(std::uint8_t{0}), 0, "", ""},
        {"file name", SettingsState("Settings.dat"), 1, "Settings.dat", full},
        {"version and file name", SettingsState(0, "Settings.dat"), 1, "Settings.dat", full},
        {"version 7 and file name", SettingsState(7, "Settings.dat"), 7, "Settings.dat", full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record.GetVersion(), c.version);
        EXPECT_EQ(c.record.GetFileName(), c.fileName);
        EXPECT_EQ(c.record.GetFullName(), c.fullName);
    }

    SettingsState record;
    record.SetVersion(0);
    EXPECT_EQ(record.GetVersion(), 1);
    record.SetVersion(7);
    EXPECT_EQ(record.GetVersion(), 7);
}

TEST_F(StateBaseTest, EveryFileOperationNeedsAFileName) {
    SettingsState record("Settings.dat");
    record.SetFileName("");
    EXPECT_EQ(record.GetFullName(), "");
    const std::function<void()> operations[] = {
        [&] { record.CallLoad(); },       [&] { record.CallSave({1}); }, [&] { record.CallFileExists(); },
        [&] { record.CallFileDelete(); }, [&] { record.Load(); },        [&] { record.Save(); },
        [&] { record.Exists(); },         [&] { record.Delete(); },      [&] { record.CallLoad(""); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        // The lambdas have no names, so the trace gives the index: 0 is the first CallLoad, 8 the
        // one handed an empty name. An exception of another type is not caught here and fails the
        // test.
        SCOPED_TRACE(i);
        try {
            operations[i]();
            ADD_FAILURE() << "no error raised";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "filename has not been initialized");
        }
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(StateBaseTest, LoadSaveExistsDelete) {
    SettingsState record("Settings.dat");
    // No value means no file; an empty file loads as an empty byte list, as checked below.
    EXPECT_EQ(record.CallLoad(), std::nullopt);
    EXPECT_FALSE(record.CallFileExists());
    EXPECT_FALSE(record.CallFileDelete()); // a missing file is no error

    EXPECT_TRUE(record.CallSave({}));
    EXPECT_EQ(record.CallLoad(), Bytes{});
    EXPECT_EQ(Get("Settings.dat"), Bytes{});

    EXPECT_TRUE(record.CallSave({1, 2, 3, 4, 5}));
    EXPECT_TRUE(record.CallSave({9, 8}));
    EXPECT_EQ(Get("Settings.dat"), (Bytes{9, 8})); // nothing left of the longer first save
    EXPECT_EQ(record.CallLoad(), (Bytes{9, 8}));
    EXPECT_TRUE(record.CallFileExists());

    // False after a real removal too, so the result does not tell it from a missing file; the
    // checks that follow do.
    EXPECT_FALSE(record.CallFileDelete());
    EXPECT_FALSE(record.CallFileExists());
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(StateBaseTest, FailedWriteKeepsTheOldFile) {
    // Differs from what a fresh record writes (seven bytes, version 1), so a partial or finished
    // overwrite would show.
    const Bytes old{3, 0, 1, 0, 0, 0, 0x3F, 1, 1};
    // Saves a fresh record while the fault made by `makeFault` lasts; the old file must survive whole.
    auto saveUnder = [&](const char* name, auto&& makeFault) {
        SCOPED_TRACE(name);
        Put("Settings.dat", old);
        mLog.Clear();
        bool saved;
        {
            // The fault ends with this block, so the checks after it read the folder under normal
            // conditions.
            auto fault = makeFault();
            saved = SettingsState("Settings.dat").Save();
        }
        EXPECT_FALSE(saved);
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_TRUE(mLog.Lines()[0].starts_with("Error is: ")) << mLog.Lines()[0];
        EXPECT_TRUE(mLog.Contains("Settings.dat"));
        EXPECT_EQ(Get("Settings.dat"), old);
        EXPECT_EQ(Entries(), std::vector<std::string>{"Settings.dat"}); // no temporary left behind
    };
    saveUnder("disk full", [] { return DiskFull(); });
    if (geteuid() != 0) // folder permissions do not bind root
        saveUnder("read-only folder", [&] { return ReadOnlyFolder(mDir.path()); });
}

TEST_F(StateBaseTest, DirectoryInTheWayIsLoggedNotFatal) {
    std::filesystem::create_directory(PathOf("Settings.dat"));
    SettingsState record("Settings.dat");
    // A directory of that name does not count as the file.
    EXPECT_FALSE(record.Exists());
    EXPECT_FALSE(record.Load());
    EXPECT_FALSE(record.Save());
    EXPECT_TRUE(mLog.Contains("Error is: "));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("Settings.dat")));
}
