/*
 * Loads XML resources by name and checks the document, the parsed text and the log lines that come
 * back. Each test first sets up fixture files, then calls Utilities::LoadXml directly or
 * LevelDetail on top of it. The result separates two kinds of failure: a missing, refused or
 * malformed resource gives a document without children, while one that is not text gives null. Log
 * checks need a LogCapture that is created before the call they examine.
 */
#include <gtest/gtest.h>

#include "DataFiles.h"
#include "data/ElementReader.h"
#include "data/Utilities.h"
#include "engine/core/Debug.h"

using namespace murkhold;

TEST(LoadXml, ReadsATextResourceWhateverTheLetterCase) {
    DataFixtureRoot root;
    engine::LogCapture log;
    auto doc = Utilities::LoadXml("MURKHOLDARCADE");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(ElementReader::First(doc->doc(), "project/tilesets/tileset"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LoadXml, MissingOrBrokenResourcesGiveAnEmptyDocumentAndOneLogLine) {
    DataFiles files;
    files.Write("Nodes/Broken", "<monsters><monster></monsters>");
    files.Write("outside", "<project/>");
    files.Write("assets/inner", "<project/>");
    // The root moves down into "assets", so the file written as "outside" now lies one level above
    // it. "../outside" thus points at something that exists, and its empty document comes from the
    // refusal, not from absence.
    engine::Resources::SetRoot(files.Root() / "assets");
    for (const char* name :
         {"Nodes/Missing", "../outside", "Levels/Arcade/../../../outside", "/etc/passwd"}) {
        engine::LogCapture log;
        auto doc = Utilities::LoadXml(name);
        ASSERT_TRUE(doc) << name;
        EXPECT_FALSE(doc->doc().first_child()) << name;
        // A refused name is said to be refused (once), then missing like any other.
        const bool unsafe = std::string(name) != "Nodes/Missing";
        ASSERT_EQ(log.Lines().size(), unsafe ? 2u : 1u) << name;
        if (unsafe) {
            EXPECT_TRUE(log.Contains("refused")) << name;
        }
        EXPECT_EQ(log.Lines().back(), std::string("cannot find file ") + name);
        // Dropping the first load's lines lets the second load be compared alone: it logs just the
        // missing line, so a name is reported as refused once, not on every load.
        log.Clear();
        Utilities::LoadXml(name);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("cannot find file ") + name});
    }
    // With the root back at the top, "Nodes/Broken" can be reached. Its mismatched closing tag
    // fails the parse, which logs the same line as a missing file.
    engine::Resources::SetRoot(files.Root());
    engine::LogCapture log;
    auto broken = Utilities::LoadXml("Nodes/Broken");
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->doc().first_child());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cannot find file Nodes/Broken"});
}

TEST(LoadXml, AResourceThatIsNotTextGivesNoDocument) {
    DataFixtureRoot root;
    engine::LogCapture log;
    EXPECT_FALSE(Utilities::LoadXml("Levels/Arcade/level2"));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cannot find file Levels/Arcade/level2"});
}

TEST(LoadXml, KeepsTextThatIsOnlyWhiteSpace) {
    DataFiles files;
    // By default pugixml drops text that is only white space, so the single space in b survives
    // only if the loader asks for it. The line breaks around d must still not show up in the text
    // of c.
    files.Write("t", "<a><b> </b><c>\n  <d>x</d>\n</c></a>");
    auto doc = Utilities::LoadXml("t");
    ASSERT_TRUE(doc);
    std::string scratch;
    EXPECT_EQ(ElementReader::TextView(ElementReader::First(doc->doc(), "a/b"), scratch), " ");
    // White space between elements is not text.
    EXPECT_EQ(ElementReader::TextView(ElementReader::First(doc->doc(), "a/c"), scratch), "x");
}

TEST(LevelDetail, FillsOnlyThePresentFieldsUnparsed) {
    DataFixtureRoot root;
    auto details = Utilities::LevelDetail("Levels/Arcade/level1");
    ASSERT_TRUE(details);
    EXPECT_EQ(details->Title, "The first hall");
    EXPECT_EQ(details->MapWidth, "4");
    EXPECT_EQ(details->MapHeight, "3");
    EXPECT_EQ(details->Developer, "Ada");
    EXPECT_EQ(details->Description, std::nullopt);

    engine::LogCapture log;
    auto missing = Utilities::LevelDetail("Levels/Arcade/level99");
    ASSERT_TRUE(missing); // an empty document still gives details, all absent
    EXPECT_FALSE(missing->Title || missing->Developer || missing->MapWidth || missing->MapHeight ||
                 missing->Description);
    EXPECT_TRUE(log.Contains("cannot find file Levels/Arcade/level99"));
    // A null document is passed on as null details, unlike the missing level above, whose details
    // exist but hold no values.
    EXPECT_FALSE(Utilities::LevelDetail("Levels/Arcade/level2"));
}

TEST(LoadXml, DeeplyNestedTextIsReadWithoutExhaustingTheStack) {
    constexpr int depth = 200000;
    std::string deep;
    for (int i = 0; i < depth; ++i)
        deep += "<b>";
    deep += "x";
    for (int i = 0; i < depth; ++i)
        deep += "</b>";
    DataFiles files;
    // The x sits under 200000 nested elements and the y follows them directly inside name. Text
    // must therefore gather from both depths in document order, giving "xy", and one call frame
    // per level could overflow the stack.
    files.Write("t", "<a><name>" + deep + "y</name></a>");
    auto doc = Utilities::LoadXml("t");
    ASSERT_TRUE(doc);
    ElementReader a(ElementReader::First(doc->doc(), "a"), "t", "a");
    EXPECT_EQ(a.Text("name"), "xy");
}
