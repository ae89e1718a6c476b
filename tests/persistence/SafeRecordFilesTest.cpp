// Record files against what can go wrong around them: a link planted where a save would write, the
// leftovers of a save that was cut short, a file far too long, and progress records that cannot be
// continued.
#include <fcntl.h>
#include <unistd.h>

#include "RecordFileTest.h"
#include "persistence/ArcadeState.h"
#include "persistence/RecordCheck.h"
#include "persistence/SettingsState.h"

using namespace murkhold;
namespace fs = std::filesystem;

class SafeRecordFilesTest : public RecordFileTest {
protected:
    Bytes Sound() const {
        ArcadeState record("Arcade.dat");
        record.Reset(static_cast<int>(HeroTypes::Elf));
        record.Level(3);
        return record.ToBytes();
    }
};

TEST_F(SafeRecordFilesTest, SavingNeverWritesThroughAPlantedLink) {
    const fs::path victim = mDir.path() / "victim";
    Put("victim", {7, 7, 7});
    // Where older versions wrote their temporary file, and where a guess at the new name would go.
    fs::create_symlink(victim, PathOf("Arcade.dat.tmp"));
    fs::create_symlink(victim, PathOf("Arcade.dat.tmp.XXXXXX"));
    ArcadeState record("Arcade.dat");
    record.Reset(2);
    ASSERT_TRUE(record.Save());
    EXPECT_EQ(Get("victim"), (Bytes{7, 7, 7}));
    EXPECT_EQ(Get("Arcade.dat"), record.ToBytes());
    EXPECT_FALSE(fs::is_symlink(PathOf("Arcade.dat")));
    // Nothing of the save is left beside the record.
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Arcade.dat", "Arcade.dat.tmp", "Arcade.dat.tmp.XXXXXX", "victim"}));
}

TEST_F(SafeRecordFilesTest, StaleTemporaryFilesAreRemovedLinksUnfollowed) {
    Put("victim", {1});
    Put("Arcade.dat", Sound());
    Put("Arcade.dat.tmp", {1, 2});
    Put("Settings.dat.tmp.Ab12Cd", {3});
    fs::create_symlink(mDir.path() / "victim", PathOf("Custom.dat.tmp"));
    Put("notes.tmp", {4});                 // not a name of ours
    Put("Settings.dat.tmp.toolong1", {5}); // nor this
    EXPECT_EQ(engine::FileSystem::RemoveStaleTemporaries(mDir.path()), 3);
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Arcade.dat", "Settings.dat.tmp.toolong1", "notes.tmp", "victim"}));
    EXPECT_EQ(Get("victim"), Bytes{1});
    EXPECT_EQ(Get("Arcade.dat"), Sound());
}

TEST_F(SafeRecordFilesTest, ReadsAreBoundedAndTooLongFilesAreKept) {
    // A progress record reads with one byte to spare (21); a settings record likewise (10).
    struct Case {
        const char* name;
        std::size_t length;
        bool reads;
    } cases[] = {{"Arcade.dat", 20, true},  {"Arcade.dat", 21, true},   {"Arcade.dat", 22, false},
                 {"Settings.dat", 9, true}, {"Settings.dat", 10, true}, {"Settings.dat", 11, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.length) + " bytes");
        Bytes bytes(c.length, 1);
        Put(c.name, bytes);
        mLog.Clear();
        if (std::string(c.name) == "Arcade.dat") {
            ArcadeState record(c.name);
            EXPECT_EQ(record.Load(), c.reads);
            EXPECT_EQ(record.Character(), c.reads ? 1 : 0);
        } else {
            SettingsState record(c.name);
            EXPECT_EQ(record.Load(), c.reads);
        }
        EXPECT_EQ(mLog.Contains("is damaged"), !c.reads);
        EXPECT_EQ(Get(c.name), bytes);
    }
}

TEST_F(SafeRecordFilesTest, AHugeRecordIsRefusedAtOnceReportedOnceAndKept) {
    // 3 GB without using the disk: a sparse file.
    constexpr off_t kSize = off_t{3} << 30;
    {
        int fd = ::open(PathOf("Arcade.dat").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, kSize), 0);
        ::close(fd);
    }
    ArcadeState record("Arcade.dat");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(record.Load());
        EXPECT_EQ(RecordCheck::Load(record), RecordHealth::Damaged);
    }
    int damagedLines = 0;
    for (const std::string& line : mLog.Lines())
        damagedLines += line.find("is damaged") != std::string::npos;
    EXPECT_EQ(damagedLines, 1);
    EXPECT_EQ(fs::file_size(PathOf("Arcade.dat")), static_cast<std::uintmax_t>(kSize));
}

TEST_F(SafeRecordFilesTest, OnlyARecordThatReadsWholeAndNamesAHeroCanBeContinued) {
    const Bytes sound = Sound();
    auto hero = [&](std::uint8_t value) {
        Bytes b = sound;
        b[1] = value;
        return b;
    };
    struct Case {
        const char* name;
        std::optional<Bytes> file;
        RecordHealth health;
    } cases[] = {
        {"no file", std::nullopt, RecordHealth::Missing},
        {"sound", sound, RecordHealth::Sound},
        {"with a trailing byte",
         [&] {
             Bytes b = sound;
             b.push_back(0);
             return b;
         }(),
         RecordHealth::Sound},
        {"empty", Bytes{}, RecordHealth::Damaged},
        {"short", Bytes(sound.begin(), sound.begin() + 19), RecordHealth::Damaged},
        {"hero 0", hero(0), RecordHealth::Damaged},
        {"hero 9", hero(9), RecordHealth::Damaged},
        {"hero 5", hero(5), RecordHealth::Damaged},
        {"too long",
         [&] {
             Bytes b = sound;
             b.resize(64);
             return b;
         }(),
         RecordHealth::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(PathOf("Arcade.dat"));
        if (c.file) Put("Arcade.dat", *c.file);
        EXPECT_EQ(RecordCheck::Inspect(MapTypes::Arcade), c.health);
        // A record already holding a hero keeps it rather than taking a damaged file's values.
        ArcadeState record("Arcade.dat");
        record.Reset(static_cast<int>(HeroTypes::Wizard));
        EXPECT_EQ(RecordCheck::Load(record), c.health);
        EXPECT_EQ(record.Level(), c.health == RecordHealth::Sound ? 3 : 1);
        EXPECT_EQ(record.Character(),
                  static_cast<int>(c.health == RecordHealth::Sound ? HeroTypes::Elf : HeroTypes::Wizard));
        EXPECT_EQ(Get("Arcade.dat"), c.file); // looked at, never changed
    }
    EXPECT_FALSE(RecordCheck::AnySound());
    Put("Custom.dat", sound);
    EXPECT_TRUE(RecordCheck::AnySound());
}
