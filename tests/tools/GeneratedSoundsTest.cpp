// Checks the clips the build synthesised into the asset folder: one for every effect recipe, each
// short, normalised below full scale and silent at both ends; the menu tune about 30 seconds long
// and without a step at its loop seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/SourceText.h"
#include "soundsynth/EffectBook.h"
#include "soundsynth/SoundMeasure.h"
#include "soundsynth/WavFile.h"

using namespace murkhold::tools;
namespace fs = std::filesystem;

namespace {
const fs::path kAssets = MURKHOLD_TEST_ASSETS;

WavData LoadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error = "missing or empty";
    auto wav = bytes.empty() ? std::nullopt : WavFile::Decode(bytes, &error);
    if (!wav) ADD_FAILURE() << file << ": " << error;
    return wav.value_or(WavData{});
}

std::vector<EffectRecipe> AllRecipes() {
    EffectBook all;
    for (const auto& entry : fs::directory_iterator(MURKHOLD_SOUND_SOURCES))
        if (entry.path().extension() == ".sfx") all.Merge(EffectBook::Parse(SourceText::Load(entry.path())));
    return all.effects;
}
} // namespace

TEST(GeneratedSounds, EveryRecipeHasAShortCleanClip) {
    const std::vector<EffectRecipe> recipes = AllRecipes();
    EXPECT_GE(recipes.size(), 21u);
    for (const EffectRecipe& r : recipes) {
        SCOPED_TRACE(r.name);
        WavData wav = LoadWav(kAssets / "SoundFX" / (r.name + ".wav"));
        ASSERT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100);
        SoundFigures f = SoundMeasure::Measure(wav.samples, wav.sampleRate);
        EXPECT_GT(f.seconds, 0.02);
        EXPECT_LT(f.seconds, 2.0);
        EXPECT_LE(f.peakDb, -0.99);
        EXPECT_NEAR(f.peakDb, r.peakDb, 0.05);
        EXPECT_LE(f.firstLevel, 1.0 / 32768);
        EXPECT_LE(f.lastLevel, 1.0 / 32768);
    }
}

TEST(GeneratedSounds, ClipsTheGameRulesNameDirectlyExist) {
    for (const char* name : {"newgame", "levelchange", "dooropen", "exit"})
        EXPECT_TRUE(fs::is_regular_file(kAssets / "SoundFX" / (std::string(name) + ".wav"))) << name;
}

TEST(GeneratedSounds, TheMenuTuneLoopsWithoutASeam) {
    WavData wav = LoadWav(kAssets / "Music" / "menu.wav");
    ASSERT_EQ(wav.channels, 1);
    SoundFigures f = SoundMeasure::Measure(wav.samples, wav.sampleRate);
    EXPECT_NEAR(f.seconds, 30.0, 3.0);
    EXPECT_LE(f.peakDb, -0.99);
    EXPECT_GT(f.peakDb, -6.0);
    // Played round, the step from the last sample to the first is an ordinary step of the music.
    EXPECT_LE(f.seamStep, std::max(3 * f.localStep, 0.002)) << SoundMeasure::Describe(f, true);
}
