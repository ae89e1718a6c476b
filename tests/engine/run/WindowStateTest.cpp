/*
 * Checks how a window's size, position and fullscreen flag are written as text, read back and
 * fitted to the displays present. FromText and Load give an empty result when no usable size is
 * found, while other bad lines cost only their own value. FitTo returns an adjusted copy and
 * clears `placed` when the old position is no longer usable, leaving the position to be chosen
 * anew.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"
#include "engine/run/WindowState.h"

using namespace engine;

namespace {

TEST(WindowState, TextRoundTrip) {
    WindowState s;
    s.width = 1000;
    s.height = 560;
    s.placed = true;
    // Negative positions are valid, since a monitor can lie to the left of the main one.
    s.x = -40;
    s.y = 30;
    s.fullscreen = true;
    EXPECT_EQ(s.ToText(), "size 1000 560\nposition -40 30\nfullscreen 1\n");
    auto back = WindowState::FromText(s.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 1000);
    EXPECT_EQ(back->height, 560);
    EXPECT_TRUE(back->placed);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 30);
    EXPECT_TRUE(back->fullscreen);

    WindowState unplaced; // never moved: no position line, and the system places it again
    EXPECT_EQ(unplaced.ToText(), "size 1280 720\nfullscreen 0\n");
}

TEST(WindowState, DamagedTextKeepsWhatItCan) {
    struct Case {
        const char* text;
        bool valid;
        int width, height;
        bool placed, fullscreen;
    };
    // The size decides whether the text counts at all; position and fullscreen fall back to
    // unplaced and windowed. Widths and heights in the invalid rows are placeholders that are
    // never compared.
    const Case cases[] = {
        {"size 800 600\r\nposition 5 6\r\nfullscreen 1\r\n", true, 800, 600, true, true}, // edited on Windows
        {"fullscreen 1\nposition 1 2\nsize 800 600", true, 800, 600, true, true},   // any order, no newline
        {"size 800 600\nposition 5\nfullscreen 2\n", true, 800, 600, false, false}, // bad lines dropped alone
        {"size 800 600\nposition 5 99999999\n", true, 800, 600, false, false},
        {"size 800 600\nmaximised 1\n", true, 800, 600, false, false}, // a later version's line
        {"", false, 0, 0, false, false},
        {"position 1 2\nfullscreen 1\n", false, 0, 0, false, false}, // no size
        {"size 0 600\n", false, 0, 0, false, false},
        {"size 800 -600\n", false, 0, 0, false, false},
        {"size 800 600 1\n", false, 0, 0, false, false},
        {"size 99999 600\n", false, 0, 0, false, false},
        {"size 8x0 600\n", false, 0, 0, false, false},
        {"\x01\x02\x03\xff", false, 0, 0, false, false}, // someone else's bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = WindowState::FromText(c.text);
        // Stops on a mismatch, because the checks below read through the optional.
        ASSERT_EQ(s.has_value(), c.valid);
        if (!s) continue;
        EXPECT_EQ(s->width, c.width);
        EXPECT_EQ(s->height, c.height);
        EXPECT_EQ(s->placed, c.placed);
        EXPECT_EQ(s->fullscreen, c.fullscreen);
    }
}

TEST(WindowState, SavesAndLoadsItsOwnFile) {
    TempDir dir;
    const auto file = dir.path() / std::string(WindowState::FileName);
    EXPECT_FALSE(WindowState::Load(file)); // first run: nothing remembered

    WindowState s;
    s.width = 900;
    s.height = 500;
    ASSERT_TRUE(s.Save(file));
    auto back = WindowState::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 900);
    EXPECT_EQ(back->height, 500);

    // Overwrites the good file with 5000 bytes that hold no size line, so Load must give nothing
    // rather than the earlier state.
    std::ofstream(file, std::ios::trunc) << std::string(5000, 'x'); // not a window state
    EXPECT_FALSE(WindowState::Load(file));

    std::string error; // a folder that cannot be: its parent is a file
    EXPECT_FALSE(s.Save(file / "Window.txt", &error));
    EXPECT_FALSE(error.empty());
}

TEST(WindowState, FitsTheDisplaysThereAreNow) {
    using Area = WindowState::Area;
    // An area is left, top, width and height. In the second list the smaller monitor starts at x
    // 1920, directly right of the first.
    const std::vector<Area> one = {{0, 0, 1920, 1080}};
    const std::vector<Area> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<Area> displays;
        int x, y, width, height;
        bool placed;
        int fx, fy, fwidth, fheight;
        bool fplaced;
    };
    // Half over the edge: 1500 + 800 is 2300, past 1920, so x becomes 1920 - 800 = 1120. The
    // sliver at x 1900 leaves only 20 pixels visible, and is given up instead of pulled in. A
    // window at y -200 still reaches down to 400, but its title bar is out of reach, so it is
    // given up too. The 1900 by 1060 window shrinks to 1280 by 1024 and then fits only at that
    // monitor's corner, 1920,0.
    const Case cases[] = {
        {"on screen: unchanged", one, 100, 80, 1280, 720, true, 100, 80, 1280, 720, true},
        {"never placed: centred", one, 0, 0, 1280, 720, false, 0, 0, 1280, 720, false},
        {"on the second monitor", two, 2000, 100, 1000, 700, true, 2000, 100, 1000, 700, true},
        {"second monitor unplugged: centred on the first", one, 2000, 100, 1000, 700, true, 2000, 100, 1000,
         700, false},
        {"title bar above the screen: centred", one, 100, -200, 800, 600, true, 100, -200, 800, 600, false},
        {"only a sliver on screen: centred", one, 1900, 100, 800, 600, true, 1900, 100, 800, 600, false},
        {"half over the edge: pulled in", one, 1500, 100, 800, 600, true, 1120, 100, 800, 600, true},
        {"larger than the smaller monitor it is on: shrunk to it", two, 1950, 10, 1900, 1060, true, 1920, 0,
         1280, 1024, true},
        {"too small: grown to the minimum", one, 10, 10, 40, 30, true, 10, 10, WindowState::MinWidth,
         WindowState::MinHeight, true},
        {"no display known: as it was", {}, 5000, 5000, 800, 600, true, 5000, 5000, 800, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowState s;
        s.x = c.x;
        s.y = c.y;
        s.width = c.width;
        s.height = c.height;
        s.placed = c.placed;
        // Set in every case to show that fitting never drops the fullscreen flag, even when the
        // position is given up.
        s.fullscreen = true;
        WindowState f = s.FitTo(c.displays);
        EXPECT_EQ(f.placed, c.fplaced);
        // Without `placed` the position has no meaning, so the expected x and y of those rows are
        // not compared; the size still is.
        if (f.placed) {
            EXPECT_EQ(f.x, c.fx);
            EXPECT_EQ(f.y, c.fy);
        }
        EXPECT_EQ(f.width, c.fwidth);
        EXPECT_EQ(f.height, c.fheight);
        EXPECT_TRUE(f.fullscreen);
    }
}

} // namespace
