#include <gtest/gtest.h>

#include <vector>

#include "persistence/ArcadeState.h"
#include "rules/HeroStats.h"

using murkhold::HeroStats;
using Counter = HeroStats::Counter;

// The counters on their own, without a scene: what reaches the record and who hears of it.
TEST(HeroStats, EveryWriteReachesTheRecordOfTheMomentAndIsAnnounced) {
    murkhold::ArcadeState first("Arcade.dat"), second("Arcade.dat");
    murkhold::ArcadeState* current = &first;
    HeroStats stats;
    stats.RecordSource([&current] { return current; });
    std::vector<Counter> heard;
    stats.Changed.Subscribe([&](Counter c) { heard.push_back(c); });

    stats.Score(-5);
    stats.Health(-30);
    stats.Keys(3);
    EXPECT_EQ(stats.Score(), -5); // kept as given
    EXPECT_EQ(first.Score(), 0);  // the record keeps at least 0
    EXPECT_EQ(stats.Health(), 0); // at least 0, here and in the record
    EXPECT_EQ(first.Health(), 0);
    EXPECT_EQ(first.Keys(), 3);
    EXPECT_EQ(heard, (std::vector<Counter>{Counter::Score, Counter::Health, Counter::Keys}));

    // The application root may hand over another record: later writes go there, none to the old.
    current = &second;
    stats.BluePotions(2);
    EXPECT_EQ(second.BluePotions(), 2);
    EXPECT_EQ(first.BluePotions(), 0);

    current = nullptr; // no record: the counters still count
    stats.OrangePotions(1);
    EXPECT_EQ(stats.OrangePotions(), 1);
    EXPECT_EQ(stats.PocketTotal(), 3 + 2 + 1);
}

TEST(HeroStats, CountersFromARecordLeaveItAsItWas) {
    murkhold::ArcadeState record("Arcade.dat");
    record.Reset(1);
    record.mScore = 120;
    record.mKeys = 2;
    record.mMagicPower = 4;
    record.mHealth = 700;
    const std::vector<std::uint8_t> before = record.ToBytes();
    HeroStats stats;
    stats.RecordSource([&record] { return &record; });
    int health = 0;
    stats.Changed.Subscribe([&](Counter c) { health += c == Counter::Health; });
    stats.FromRecord(record);
    EXPECT_EQ(stats.Score(), 120);
    EXPECT_EQ(stats.Keys(), 2);
    EXPECT_EQ(stats.MagicPower(), 4);
    EXPECT_EQ(stats.Health(), 700);
    EXPECT_EQ(health, 1); // health comes last, once: the death check sees every other counter set
    EXPECT_EQ(record.ToBytes(), before);
}
