/*
 * Builds throwaway asset trees on disk, points the shared Resources root at them and checks which
 * names resolve. The root outlives a test, so both tests clear it again at their end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "engine/core/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(Resources, FindsByNameWithoutExtensionIgnoringCase) {
    TempDir dir;
    fs::create_directories(dir.path() / "Sprite Sheets");
    std::ofstream(dir.path() / "Sprite Sheets" / "Items.png") << "x";
    std::ofstream(dir.path() / "Sprite Sheets" / "Items.atlas") << "atlas";
    std::ofstream(dir.path() / "murkholdArcade.xml") << "<project/>";
    Resources::SetRoot(dir.path());
    EXPECT_TRUE(Resources::Find("sprite sheets/ITEMS", {".png"}));
    // Items.png sits beside Items.atlas, so getting "atlas" back shows that LoadText passes over
    // the picture of the same name.
    EXPECT_EQ(Resources::LoadText("sprite sheets/items").value_or(""), "atlas");
    EXPECT_EQ(Resources::LoadText("MURKHOLDARCADE").value_or(""), "<project/>");
    EXPECT_FALSE(Resources::LoadText("missing"));
    Resources::SetRoot({});
}

TEST(Resources, NamesCannotLeaveTheAssetRoot) {
    TempDir dir;
    fs::create_directories(dir.path() / "root");
    std::ofstream(dir.path() / "secret.xml") << "<secret/>";
    std::ofstream(dir.path() / "root" / "a.xml") << "<a/>";
    // The link leads back to the root's own parent, so "link/secret" leaves the root without a
    // single dot in its name.
    fs::create_directory_symlink(dir.path(), dir.path() / "root" / "link");
    Resources::SetRoot(dir.path() / "root");
    for (const char* bad :
         {"../secret", "/etc/passwd", "a/../../secret", "link/secret", "..\\secret", "", "./a"})
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
    EXPECT_TRUE(Resources::LoadText("a"));
    Resources::SetRoot({});
}
