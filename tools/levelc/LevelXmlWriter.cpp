/*
 * Builds the level file and the trap file as strings from a LevelModel; saving them is left to the
 * caller. LevelXml writes the header and then the full grid of each layer, and TrapXml writes the
 * traps with their tasks. Both start with the note from Comment, and TrapXml formats its cell
 * lists through Ranges. The element names and the cell and range notation match what
 * LevelXmlReader parses, so a change to either has to be made on both sides.
 */
#include "levelc/LevelXmlWriter.h"

#include <sstream>

#include "levelc/TextUtil.h"

namespace levelc {

namespace {

// For example "cave--old-1.txt" becomes "cave-old-1.txt"; single dashes stay.
std::string Comment(const std::string& sourceName) {
    // "--" may not appear inside an XML comment: a run of dashes is written as one.
    std::string name;
    name.reserve(sourceName.size());
    for (char ch : sourceName)
        if (ch != '-' || name.empty() || name.back() != '-') name += ch;
    return "<!-- Made by levelc from " + name + "; edit the source, not this file. -->\n";
}

// Pairs are written in the order given, neither sorted nor merged: (57,60) and (64,64) give
// "57-60,64".
std::string Ranges(const std::vector<std::pair<int, int>>& ranges) {
    std::string out;
    for (auto [a, b] : ranges) {
        if (!out.empty()) out += ",";
        out += std::to_string(a);
        if (b != a) {
            out += '-';
            out += std::to_string(b);
        }
    }
    return out;
}

} // namespace

std::string LevelXmlWriter::LevelXml(const LevelModel& level, const std::string& sourceName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" << Comment(sourceName) << "<level>\n";
    out << "  <id>" << level.id << "</id>\n";
    out << "  <name>" << TextUtil::XmlEscape(level.name) << "</name>\n";
    out << "  <mapwidth>" << level.width << "</mapwidth>\n";
    out << "  <mapheight>" << level.height << "</mapheight>\n";
    out << "  <cellwidth>" << level.cellWidth << "</cellwidth>\n";
    out << "  <cellheight>" << level.cellHeight << "</cellheight>\n";
    // Left out when empty; the reader turns a missing element back into an empty string.
    if (!level.designer.empty())
        out << "  <designer>" << TextUtil::XmlEscape(level.designer) << "</designer>\n";
    if (!level.description.empty())
        out << "  <description>" << TextUtil::XmlEscape(level.description) << "</description>\n";
    out << "  <layers>\n";
    for (const LevelLayer& layer : level.layers) {
        out << "    <layer>\n      <id>" << layer.id << "</id>\n      <rows>\n";
        for (int r = 0; r < level.height; ++r) {
            out << "        <row>";
            for (int c = 0; c < level.width; ++c) {
                // The comma is written for empty cells too, as it alone marks the column. In a row
                // 4 wide with only 3|17 in column 1, the text is ",3|17,,".
                if (c > 0) out << ',';
                const Tile& t = layer.cells[level.Index(r, c)];
                if (!t.Empty()) out << t.tileset << '|' << t.cell;
            }
            out << "</row>\n";
        }
        out << "      </rows>\n    </layer>\n";
    }
    out << "  </layers>\n</level>\n";
    return out.str();
}

std::string LevelXmlWriter::TrapXml(const LevelModel& level, const std::string& sourceName) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" << Comment(sourceName) << "<traps>\n";
    for (const Trap& trap : level.traps) {
        out << "  <trap>\n";
        // Each number becomes a pair with equal ends, so neighbours such as 5 and 6 are written
        // "5,6" and never "5-6". The reader does not expand ranges in a trap's own list.
        std::vector<std::pair<int, int>> own;
        for (int n : trap.cellNumbers)
            own.emplace_back(n, n);
        out << "    <cellnumbers>" << Ranges(own) << "</cellnumbers>\n";
        if (!trap.tasks.empty()) {
            out << "    <tasks>\n";
            for (const TrapTask& task : trap.tasks) {
                out << "      <task>\n";
                out << "        <tasktype>" << static_cast<int>(task.type) << "</tasktype>\n";
                // Taken from task.ranges, not task.cellNumbers: whoever builds a task must fill
                // the ranges, or its cells do not reach the file.
                out << "        <cellnumbers>" << Ranges(task.ranges) << "</cellnumbers>\n";
                out << "        <layerindex>" << task.layerIndex << "</layerindex>\n";
                if (task.type == TaskType::Update) {
                    out << "        <tilesetid>" << task.tilesetId << "</tilesetid>\n";
                    out << "        <celltype>" << task.cellType << "</celltype>\n";
                    out << "        <tilenumber>" << task.tileNumber << "</tilenumber>\n";
                }
                out << "      </task>\n";
            }
            out << "    </tasks>\n";
        }
        out << "  </trap>\n";
    }
    out << "</traps>\n";
    return out.str();
}

} // namespace levelc
