// A save killed at any moment (a crash, a kill, a power cut short of the disk) leaves every record
// file whole: the old record or the new one, never a torn mix, never an empty file.
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "RecordFileTest.h"
#include "persistence/ArcadeState.h"
#include "persistence/SettingsState.h"

using namespace murkhold;

class KillDuringSaveTest : public RecordFileTest {};

TEST_F(KillDuringSaveTest, EveryRecordIsTheOldOrTheNewOne) {
    // Two progress records and two settings records the saving child switches between.
    ArcadeState a("Arcade.dat"), b("Arcade.dat");
    a.Reset(1);
    a.Score(111);
    b.Reset(4);
    b.Level(9);
    b.Score(987654);
    SettingsState s1("Settings.dat"), s2("Settings.dat");
    s1.SetVersion(3);
    s2.SetVersion(3);
    s2.mSoundOnOff = 0;
    s2.Transparency(0.9f);
    const Bytes progress[] = {a.ToBytes(), b.ToBytes()};
    const Bytes settings[] = {s1.ToBytes(), s2.ToBytes()};
    ASSERT_TRUE(a.Save());
    ASSERT_TRUE(s1.Save());

    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay(0, 3000); // microseconds after the child starts
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(25);
    int kills = 0;
    for (; kills < 300 && std::chrono::steady_clock::now() < until; ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves as fast as it can until it is killed.
            for (unsigned i = 0;; ++i) {
                ArcadeState& record = (i & 1) ? b : a;
                SettingsState& prefs = (i & 2) ? s2 : s1;
                record.Save();
                prefs.Save();
            }
        }
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself";

        const auto onDisk = Get("Arcade.dat");
        ASSERT_TRUE(onDisk) << "no progress record after kill " << kills;
        ASSERT_TRUE(*onDisk == progress[0] || *onDisk == progress[1])
            << "torn progress record after kill " << kills;
        const auto prefsOnDisk = Get("Settings.dat");
        ASSERT_TRUE(prefsOnDisk) << "no settings record after kill " << kills;
        ASSERT_TRUE(*prefsOnDisk == settings[0] || *prefsOnDisk == settings[1])
            << "torn settings record after kill " << kills;
    }
    EXPECT_GE(kills, 100) << "too few kills in the time allowed";
    // What the kills left behind is only temporary files of ours, removed at the next start.
    engine::FileSystem::RemoveStaleTemporaries(mDir.path());
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"Arcade.dat", "Settings.dat"}));
    RecordProperty("kills", kills);
    std::printf("%d saving children killed\n", kills);
}
