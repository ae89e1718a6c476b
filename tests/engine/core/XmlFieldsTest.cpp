// Typed attributes of the game's data files: a value is read, an absent one gives the fallback
// quietly, and a broken one gives the fallback with a warning that names the attribute and node.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/Debug.h"
#include "engine/core/XmlFields.h"

using namespace engine;

TEST(XmlFields, ReadsValuesFallsBackQuietlyWhenAbsentAndWarnsWhenBroken) {
    pugi::xml_document doc;
    // The leading space of good-f is accepted, while the trailing letter of bad-f spoils the whole
    // value.
    ASSERT_TRUE(doc.load_string(R"(<Tile good-f=" 2.5" good-i="-7" good-b="true" good-v="1,2,3"
        good-c="#FF000080" good-r="1,2,3,4" bad-f="2.5x" bad-i="7.5" bad-b="maybe" bad-v="1,nope"
        bad-c="#GG0000" bad-r="1,2" />)"));
    const pugi::xml_node n = doc.child("Tile");

    LogCapture log;
    EXPECT_FLOAT_EQ(XmlFields::Float(n, "good-f", 9), 2.5f);
    EXPECT_EQ(XmlFields::Int(n, "good-i", 9), -7);
    EXPECT_TRUE(XmlFields::Bool(n, "good-b", false));
    EXPECT_EQ(XmlFields::Vec3(n, "good-v", {}), Vector3(1, 2, 3));
    // A Vec2 read from three numbers takes the first two.
    EXPECT_EQ(XmlFields::Vec2(n, "good-v", {}), Vector2(1, 2));
    // The fourth pair of digits is the alpha: hexadecimal 80 is 128, so 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(XmlFields::Colour(n, "good-c", Color()).a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(XmlFields::Rectangle(n, "good-r", Rect()).height, 4);
    EXPECT_FLOAT_EQ(XmlFields::Float(n, "absent", 9), 9);
    EXPECT_EQ(XmlFields::Vec2(n, "absent", {4, 5}), Vector2(4, 5));
    // Has to come before the broken values are read, because the capture goes on collecting.
    EXPECT_TRUE(log.Lines().empty());

    // The fallback 9 differs from the 2.5 that a partial read of "2.5x" would give.
    EXPECT_FLOAT_EQ(XmlFields::Float(n, "bad-f", 9), 9);
    EXPECT_EQ(XmlFields::Int(n, "bad-i", 9), 9);
    EXPECT_FALSE(XmlFields::Bool(n, "bad-b", false));
    EXPECT_EQ(XmlFields::Vec2(n, "bad-v", {4, 5}), Vector2(4, 5));
    EXPECT_EQ(XmlFields::Vec3(n, "bad-v", {4, 5, 6}), Vector3(4, 5, 6));
    // 0.25 is not a whole number of 255ths, so it can only have come from the fallback.
    EXPECT_FLOAT_EQ(XmlFields::Colour(n, "bad-c", Color(0, 0, 0, 0.25f)).a, 0.25f);
    EXPECT_FLOAT_EQ(XmlFields::Rectangle(n, "bad-r", Rect(0, 0, 8, 8)).width, 8);
    // One warning for each broken read: bad-v is read twice, as Vec2 and as Vec3, which makes
    // seven from six attributes.
    EXPECT_EQ(log.Lines().size(), 7u);
    EXPECT_TRUE(log.Contains("bad value \"2.5x\" for bad-f of <Tile>"));
    EXPECT_TRUE(log.Contains("bad value \"1,2\" for bad-r of <Tile>"));
}
