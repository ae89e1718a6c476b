#include "persistence/LegacyHeroConversion.h"
#include "RecordFileTest.h"

using namespace murkhold;

namespace {
// Version 1, Elf, level 3, score 12345, two keys, health 1500.
const Bytes kElfImage{0x01, 0x04, 0x03, 0x00, 0x39, 0x30, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xDC, 0x05, 0x00, 0x00};
} // namespace

class LegacyHeroConversionTest : public RecordFileTest {};

TEST_F(LegacyHeroConversionTest, MovesTheHeroRecordIntoZXSpectrum) {
    const struct {
        const char* name;
        Bytes hero, zx;
    } cases[] = {
        {"plain copy", kElfImage, kElfImage},
        {"the progress record's rules apply",
         // hero 9, level -2, score -5, every item set, health -1, version 3
         {0x03, 0x09, 0xFE, 0xFF, 0xFB, 0xFF, 0xFF, 0xFF, 0x01, 0x02,
          0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFF, 0xFF, 0xFF},
         // no hero, level 1, score 0, items and health copied, a new record of version 1
         {0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02,
          0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(PathOf("ZXSpectrum.dat"));
        Put("Hero.dat", c.hero);
        ConvertLegacyHeroRecord();
        EXPECT_EQ(Get("ZXSpectrum.dat"), c.zx);
        EXPECT_EQ(Entries(), std::vector<std::string>{"ZXSpectrum.dat"});
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(LegacyHeroConversionTest, AnExistingZXSpectrumRecordWins) {
    const Bytes saved(20, 0x07);
    Put("ZXSpectrum.dat", saved);
    Put("Hero.dat", kElfImage);
    ConvertLegacyHeroRecord();
    EXPECT_EQ(Get("ZXSpectrum.dat"), saved);
    EXPECT_EQ(Get("Hero.dat"), std::nullopt);
}

TEST_F(LegacyHeroConversionTest, NothingToConvert) {
    ConvertLegacyHeroRecord();
    EXPECT_TRUE(Entries().empty());
}

TEST_F(LegacyHeroConversionTest, HeroRecordStaysUntilItsProgressIsSafe) {
    // A damaged legacy file is left for the next start.
    Put("Hero.dat", Bytes(kElfImage.begin(), kElfImage.begin() + 19));
    ConvertLegacyHeroRecord();
    EXPECT_EQ(Entries(), std::vector<std::string>{"Hero.dat"});
    EXPECT_TRUE(mLog.Contains(PathOf("Hero.dat").string()));

    // So is one whose progress cannot be written.
    mLog.Clear();
    Put("Hero.dat", kElfImage);
    {
        DiskFull full;
        ConvertLegacyHeroRecord();
    }
    EXPECT_EQ(Get("Hero.dat"), kElfImage);
    EXPECT_EQ(Get("ZXSpectrum.dat"), std::nullopt);
    EXPECT_TRUE(mLog.Contains("Error is: "));

    // Once the write succeeds, the conversion completes.
    ConvertLegacyHeroRecord();
    EXPECT_EQ(Get("ZXSpectrum.dat"), kElfImage);
    EXPECT_EQ(Get("Hero.dat"), std::nullopt);
}
