/*
 * Checks the 20-byte image shared by the four kinds of progress record, and the rules applied to
 * its fields. Values enter through Fill or as raw bytes put in a file, pass through ToBytes, Save
 * or Load, and come back through Read as one comparable Progress. Tables run the same checks over
 * several kinds, and the legacy hero record serves as the contrast that loads most out-of-range
 * values unchanged. The fixture supplies a fresh data folder and a captured log for each test.
 */
#include <functional>
#include <memory>

#include "RecordFileTest.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/HeroState.h"
#include "persistence/ZXSpectrumState.h"

using namespace murkhold;

namespace {

// Every field of a progress record, for comparing whole records.
struct Progress {
    // Plain ints hold each stored width and print as numbers, where a byte-sized field would print
    // as a character.
    int version, character, level, score;
    // Same order as the item bytes at offsets 8 to 15 of the image. The positional initialisers
    // below depend on it.
    int blue, shotSpeed, fight, speed, keys, magic, shotPower, orange;
    int health;
    bool operator==(const Progress&) const = default;
};

// Writes the members directly instead of using the range-checked properties, so a test decides
// exactly what the record holds. The casts keep the low bits of a value too wide for its field.
void Fill(ProgressState& r, const Progress& p) {
    r.SetVersion(static_cast<std::uint8_t>(p.version));
    r.mCharacter = static_cast<std::uint8_t>(p.character);
    r.mLevel = static_cast<std::int16_t>(p.level);
    r.mScore = p.score;
    r.mBluePotions = static_cast<std::uint8_t>(p.blue);
    r.mExtraShotSpeed = static_cast<std::uint8_t>(p.shotSpeed);
    r.mFightPower = static_cast<std::uint8_t>(p.fight);
    r.mExtraSpeed = static_cast<std::uint8_t>(p.speed);
    r.mKeys = static_cast<std::uint8_t>(p.keys);
    r.mMagicPower = static_cast<std::uint8_t>(p.magic);
    r.mExtraShotPower = static_cast<std::uint8_t>(p.shotPower);
    r.mOrangePotions = static_cast<std::uint8_t>(p.orange);
    r.mHealth = p.health;
}

// The getters must follow the order of Progress: its members are all ints, so a swapped pair would
// still compile.
Progress Read(const ProgressState& r) {
    return {r.Version(),        r.Character(),     r.Level(),      r.Score(), r.BluePotions(),
            r.ExtraShotSpeed(), r.FightPower(),    r.ExtraSpeed(), r.Keys(),  r.MagicPower(),
            r.ExtraShotPower(), r.OrangePotions(), r.Health()};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Progress.
void PrintTo(const Progress& p, std::ostream* os) {
    *os << "{v" << p.version << " hero " << p.character << " level " << p.level << " score " << p.score
        << " items " << p.blue << "," << p.shotSpeed << "," << p.fight << "," << p.speed << "," << p.keys
        << "," << p.magic << "," << p.shotPower << "," << p.orange << " health " << p.health << "}";
}

// The Elf example: version 1, level 3, score 12345, two keys, health 1500.
const Progress kElf{1, 4, 3, 12345, 0, 0, 0, 0, 2, 0, 0, 0, 1500};
// Numbers are little-endian: 0x39 0x30 is 0x3039, or 12345, and 0xDC 0x05 is 0x05DC, or 1500. The
// layout is version, character, two bytes of level, four of score, eight items and four of health.
const Bytes kElfImage{0x01, 0x04, 0x03, 0x00, 0x39, 0x30, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xDC, 0x05, 0x00, 0x00};

struct Kind {
    const char* file;
    // A factory rather than a record, because the tests need a new, untouched one for each load.
    std::function<std::unique_ptr<ProgressState>()> make;
    MapTypes mapType; // None for the legacy hero record
};
const Kind kKinds[] = {
    {"Arcade.dat", [] { return std::make_unique<ArcadeState>("Arcade.dat"); }, MapTypes::Arcade},
    {"Custom.dat", [] { return std::make_unique<CustomState>("Custom.dat"); }, MapTypes::Custom},
    {"ZXSpectrum.dat", [] { return std::make_unique<ZXSpectrumState>("ZXSpectrum.dat"); },
     MapTypes::ZXSpectrum},
    {"Hero.dat", [] { return std::make_unique<HeroState>("Hero.dat"); }, MapTypes::None},
};

// The cast gives null for a record that is not a DeviceState, and such a record counts as having
// no map type.
MapTypes MapTypeOf(const ProgressState& r) {
    auto* device = dynamic_cast<const DeviceState*>(&r);
    return device ? device->MapType() : MapTypes::None;
}

} // namespace

class ProgressStateTest : public RecordFileTest {};

TEST_F(ProgressStateTest, ImagesWriteAndReadBack) {
    // In the second image the items all differ, so two fields swapped in the layout would show.
    // Level 0x0102 is stored as 02 01, and health -2 as FE FF FF FF.
    const struct {
        const char* name;
        Progress progress;
        Bytes image;
    } images[] = {
        {"Elf example", kElf, kElfImage},
        {"every field distinct",
         {2, 3, 0x0102, 0x01020304, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, -2},
         {0x02, 0x03, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01, 0x11, 0x12,
          0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0xFE, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& kind : kKinds) {
        for (const auto& c : images) {
            SCOPED_TRACE(std::string(kind.file) + ": " + c.name);
            auto written = kind.make();
            Fill(*written, c.progress);
            EXPECT_EQ(written->ToBytes(), c.image);
            EXPECT_EQ(written->CalculateLength(), 20u);
            ASSERT_TRUE(written->Save());
            EXPECT_EQ(Get(kind.file), c.image);

            // A new record, so what Read returns cannot be left over from Fill. The map type has
            // no byte in the image, so it must come from the record's class.
            auto read = kind.make();
            ASSERT_TRUE(read->Load());
            EXPECT_EQ(Read(*read), c.progress);
            EXPECT_EQ(MapTypeOf(*read), kind.mapType);
        }
    }
    // Bytes after the record are ignored.
    Bytes longer = kElfImage;
    longer.push_back(0xAA);
    Put("Arcade.dat", longer);
    ArcadeState arcade("Arcade.dat");
    ASSERT_TRUE(arcade.Load());
    EXPECT_EQ(arcade.ToBytes(), kElfImage);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(ProgressStateTest, ConstructorsSetTheMapType) {
    EXPECT_EQ(ArcadeState().MapType(), MapTypes::Arcade);
    EXPECT_EQ(CustomState(std::uint8_t{0}).MapType(), MapTypes::Custom);
    ZXSpectrumState zx(7, "ZXSpectrum.dat");
    EXPECT_EQ(zx.MapType(), MapTypes::ZXSpectrum);
    EXPECT_EQ(zx.Version(), 7);
    EXPECT_EQ(zx.FileName(), "ZXSpectrum.dat");
    // Given a file name alone, a record starts at version 1.
    EXPECT_EQ(ArcadeState("Arcade.dat").Version(), 1);
}

TEST_F(ProgressStateTest, ReadingAppliesTheRulesOnProgressRecordsOnly) {
    // The patch overwrites the image from offset at. The last two numbers are the results expected
    // from an ArcadeState and a HeroState.
    const struct {
        const char* name;
        std::size_t at;
        Bytes patch;
        std::function<int(ProgressState&)> field;
        int device, hero;
    } cases[] = {
        {"character 0", 1, {0x00}, [](ProgressState& r) { return r.Character(); }, 2, 0},
        {"character 5", 1, {0x05}, [](ProgressState& r) { return r.Character(); }, 2, 5},
        {"level 0", 2, {0x00, 0x00}, [](ProgressState& r) { return r.Level(); }, 1, 0},
        {"negative level", 2, {0xFD, 0xFF}, [](ProgressState& r) { return r.Level(); }, 1, -3},
        {"negative score", 4, {0xFB, 0xFF, 0xFF, 0xFF}, [](ProgressState& r) { return r.Score(); }, 0, -5},
        {"negative health",
         16,
         {0xF9, 0xFF, 0xFF, 0xFF},
         [](ProgressState& r) { return r.Health(); },
         -7,
         -7},
        {"version 0 is read and written back as 1",
         0,
         {0x00},
         [](ProgressState& r) { return r.ToBytes()[0]; },
         1,
         1},
    };
    for (const auto& c : cases) {
        Bytes image = kElfImage;
        std::copy(c.patch.begin(), c.patch.end(), image.begin() + static_cast<std::ptrdiff_t>(c.at));
        ArcadeState device("Arcade.dat");
        HeroState hero("Hero.dat");
        for (ProgressState* r : {static_cast<ProgressState*>(&device), static_cast<ProgressState*>(&hero)}) {
            // These differ from the image's 4, 3 and 12345, which shows how a bad value is
            // handled. A rejected character leaves the old 2 in place, while a bad level becomes
            // 1, not the old 9, and a negative score becomes 0, not 99.
            r->mCharacter = 2;
            r->mLevel = 9;
            r->mScore = 99;
            Put(r->FileName(), image);
            ASSERT_TRUE(r->Load()) << c.name;
        }
        EXPECT_EQ(c.field(device), c.device) << c.name;
        EXPECT_EQ(c.field(hero), c.hero) << c.name;
    }
}

// Loading needs all 20 bytes before it changes anything. Size 8 ends right after the score, so a
// reader that assigned fields as it went would be caught there, and 19 is one byte short.
TEST_F(ProgressStateTest, ShortFileKeepsEveryField) {
    const Progress before{1, 2, 9, 99, 1, 2, 3, 4, 5, 6, 7, 8, 1234};
    for (std::size_t size : {0, 1, 8, 19}) {
        for (const auto& kind : kKinds) {
            SCOPED_TRACE(std::string(kind.file) + " of " + std::to_string(size) + " bytes");
            Put(kind.file, Bytes(kElfImage.begin(), kElfImage.begin() + static_cast<std::ptrdiff_t>(size)));
            // Emptied for each load, since exactly one line is expected below.
            mLog.Clear();
            auto record = kind.make();
            Fill(*record, before);
            EXPECT_FALSE(record->Load());
            EXPECT_EQ(Read(*record), before);
            ASSERT_EQ(mLog.Lines().size(), 1u);
            EXPECT_TRUE(mLog.Contains(PathOf(kind.file).string())) << mLog.Lines()[0];
        }
    }
}

// Characters outside 1 to 4 are ignored and the previous one stays, so the rows depend on their
// order. 257 would become 1 if cut to a byte first, but the record stays at 4, so the whole int is
// checked. Level and score are instead raised to their minimum, 1 and 0, and health may be
// negative.
TEST_F(ProgressStateTest, PropertiesKeepTheirRanges) {
    CustomState record("Custom.dat");
    const struct {
        int value, after;
    } characters[] = {{1, 1}, {0, 1}, {5, 1}, {4, 4}, {-1, 4}, {257, 4}, {2, 2}};
    for (const auto& c : characters) {
        record.Character(c.value);
        EXPECT_EQ(record.Character(), c.after) << c.value;
    }
    const struct { int value, after; } levels[] = {{7, 7}, {0, 1}, {-3, 1}, {32767, 32767}};
    for (const auto& l : levels) {
        record.Level(static_cast<std::int16_t>(l.value));
        EXPECT_EQ(record.Level(), l.after) << l.value;
    }
    record.Score(10);
    record.Score(-1);
    EXPECT_EQ(record.Score(), 0);
    record.Health(-10);
    EXPECT_EQ(record.Health(), -10);
    record.Keys(255);
    EXPECT_EQ(record.Keys(), 255);
}

TEST_F(ProgressStateTest, ResetStartsANewGame) {
    ZXSpectrumState record(7, "ZXSpectrum.dat");
    // No field is left at its new-game value, so anything Reset missed would show. Version, map
    // type and file name are meant to survive it.
    Fill(record, {7, 4, 9, 99, 1, 2, 3, 4, 5, 6, 7, 8, 1234});
    record.Reset(static_cast<int>(HeroTypes::Valkyrie));
    EXPECT_EQ(Read(record), (Progress{7, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000}));
    EXPECT_EQ(record.MapType(), MapTypes::ZXSpectrum);
    EXPECT_EQ(record.FileName(), "ZXSpectrum.dat");
    record.Reset(0x105); // stored as given, low 8 bits, no range rule
    // 0x105 is 261, whose low byte is 5, a value the Character property would have ignored.
    EXPECT_EQ(record.Character(), 5);
}
