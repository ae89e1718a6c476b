#include "levelc/LevelXmlReader.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "levelc/LevelError.h"
#include "levelc/TextUtil.h"

namespace levelc {

namespace {

// Keeps empty pieces, since a piece's place in the result is its column: "a,,b" gives "a", "" and
// "b", and an empty text gives one empty piece. The loop runs one step past the last character so
// that the final piece is added as well.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The fallback stands in only for a missing element. One that is present but not an integer
// throws, fallback or not.
int Int(const std::string& name, const pugi::xml_node& parent, const char* element,
        std::optional<int> fallback = std::nullopt) {
    pugi::xml_node node = parent.child(element);
    if (!node) {
        if (fallback) return *fallback;
        throw LevelError(SourcePos{name, 0, 0},
                         std::string("<") + parent.name() + "> without <" + element + ">");
    }
    std::optional<int> v = TextUtil::ParseInt(node.child_value());
    if (!v)
        throw LevelError(SourcePos{name, 0, 0},
                         std::string("<") + element + "> is not an integer: \"" + node.child_value() + "\"");
    return *v;
}

// A missing element gives an empty string, because pugixml's null nodes can be queried, so name,
// designer and description are optional.
std::string Text(const pugi::xml_node& node) { return node.text().get(); }

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

LevelModel LevelXmlReader::FromText(const std::string& levelName, const std::string& levelXml,
                                    const std::string& trapName, const std::string& trapXml) {
    LevelModel level;
    // The whitespace flag keeps a blank text that is its element's only content, so a name made of
    // spaces is not lost.
    pugi::xml_document doc;
    if (!doc.load_buffer(levelXml.data(), levelXml.size(),
                         pugi::parse_default | pugi::parse_ws_pcdata_single))
        throw LevelError(SourcePos{levelName, 0, 0}, "not well-formed XML");
    pugi::xml_node root = doc.child("level");
    if (!root) throw LevelError(SourcePos{levelName, 0, 0}, "no <level> element");
    level.id = Int(levelName, root, "id");
    level.name = Text(root.child("name"));
    level.width = Int(levelName, root, "mapwidth");
    level.height = Int(levelName, root, "mapheight");
    level.cellWidth = Int(levelName, root, "cellwidth");
    level.cellHeight = Int(levelName, root, "cellheight");
    level.designer = Text(root.child("designer"));
    level.description = Text(root.child("description"));
    // Has to come before the layers: it limits a layer to 4096 x 4096 = 16777216 cells and
    // guarantees that every row may have at least one piece.
    if (level.width < 1 || level.height < 1 || level.width > 4096 || level.height > 4096)
        throw LevelError(SourcePos{levelName, 0, 0},
                         "a map size of " + std::to_string(level.width) + "x" + std::to_string(level.height));

    for (pugi::xml_node layerNode : root.child("layers").children("layer")) {
        LevelLayer layer;
        layer.id = Int(levelName, layerNode, "id");
        // Every cell starts empty, so short rows and missing rows at the bottom need no further
        // handling.
        layer.cells.assign(level.CellCount(), Tile{});
        pugi::xml_node rows = layerNode.child("rows");
        // A dropped layer moves the later ones down a place in level.layers. Its id has been read
        // by now, so even a layer without rows needs a valid one.
        if (!rows.child("row")) continue; // not kept, as in the game
        int r = 0;
        for (pugi::xml_node row : rows.children("row")) {
            if (r >= level.height)
                throw LevelError(SourcePos{levelName, 0, 0},
                                 "layer " + std::to_string(layer.id) + " has more rows than the map");
            std::vector<std::string> pieces = Split(row.child_value(), ',');
            // Trailing commas count as cells: on a map 3 wide "1|2,," fits, while "1|2,,," has
            // four pieces and is refused. The check also keeps the column index below within the
            // map.
            if (static_cast<int>(pieces.size()) > level.width)
                throw LevelError(SourcePos{levelName, 0, 0}, "row " + std::to_string(r) + " of layer " +
                                                                 std::to_string(layer.id) +
                                                                 " has more cells than the map");
            for (std::size_t c = 0; c < pieces.size(); ++c) {
                // An empty piece leaves its cell empty but still uses up a column.
                if (pieces[c].empty()) continue;
                std::vector<std::string> parts = Split(pieces[c], '|');
                // Two parts are needed, tileset then cell; parts after the second are ignored.
                std::optional<int> ts = parts.size() >= 2 ? TextUtil::ParseInt(parts[0]) : std::nullopt;
                std::optional<int> id = parts.size() >= 2 ? TextUtil::ParseInt(parts[1]) : std::nullopt;
                if (!ts || !id)
                    throw LevelError(SourcePos{levelName, 0, 0}, "bad cell \"" + pieces[c] + "\" in row " +
                                                                     std::to_string(r) + " of layer " +
                                                                     std::to_string(layer.id));
                layer.cells[level.Index(r, static_cast<int>(c))] = Tile{*ts, *id};
            }
            ++r;
        }
        level.layers.push_back(std::move(layer));
    }

    if (trapXml.empty()) return level;
    pugi::xml_document traps;
    if (!traps.load_buffer(trapXml.data(), trapXml.size()))
        throw LevelError(SourcePos{trapName, 0, 0}, "not well-formed XML");
    // Appends the listed numbers to `out` in file order, duplicates included. With `ranges` given,
    // "57-60,64" puts 57, 58, 59, 60 and 64 in `out` and the pairs (57,60) and (64,64) in
    // `ranges`. Without it, ranges are not expanded.
    auto numbers = [&](const pugi::xml_node& node, std::vector<int>& out,
                       std::vector<std::pair<int, int>>* ranges) {
        for (const std::string& piece : Split(node.child_value(), ',')) {
            // The search starts after the first non-blank character, so a leading minus is taken
            // as a sign: "-3-5" splits into -3 and 5. For a blank piece npos + 1 wraps to 0, which
            // is a valid start.
            std::size_t dash = piece.find('-', piece.find_first_not_of(" \t") + 1);
            if (ranges && dash != std::string::npos) {
                std::optional<int> a = TextUtil::ParseInt(std::string_view(piece).substr(0, dash));
                std::optional<int> b = TextUtil::ParseInt(std::string_view(piece).substr(dash + 1));
                if (!a || !b) throw LevelError(SourcePos{trapName, 0, 0}, "bad cell range \"" + piece + "\"");
                ranges->emplace_back(*a, *b);
                for (int n = *a; n <= *b; ++n)
                    out.push_back(n);
                continue;
            }
            std::optional<int> n = TextUtil::ParseInt(piece);
            if (!n) throw LevelError(SourcePos{trapName, 0, 0}, "bad cell number \"" + piece + "\"");
            if (ranges) ranges->emplace_back(*n, *n);
            out.push_back(*n);
        }
    };
    for (pugi::xml_node trapNode : traps.child("traps").children("trap")) {
        Trap trap;
        if (pugi::xml_node cells = trapNode.child("cellnumbers")) numbers(cells, trap.cellNumbers, nullptr);
        for (pugi::xml_node taskNode : trapNode.child("tasks").children("task")) {
            TrapTask task;
            task.type = static_cast<TaskType>(Int(trapName, taskNode, "tasktype"));
            if (pugi::xml_node cells = taskNode.child("cellnumbers"))
                numbers(cells, task.cellNumbers, &task.ranges);
            // Only the task type is required. The writer leaves the three tile fields out for
            // tasks other than updates, and they come back as 0 here.
            task.layerIndex = Int(trapName, taskNode, "layerindex", 0);
            task.tilesetId = Int(trapName, taskNode, "tilesetid", 0);
            task.cellType = Int(trapName, taskNode, "celltype", 0);
            task.tileNumber = Int(trapName, taskNode, "tilenumber", 0);
            trap.tasks.push_back(std::move(task));
        }
        level.traps.push_back(std::move(trap));
    }
    return level;
}

LevelModel LevelXmlReader::Load(const std::filesystem::path& levelFile,
                                const std::filesystem::path& trapFile) {
    // The two files are treated differently: an unreadable level file throws, while an unreadable
    // trap file becomes an empty text, which FromText takes as no traps.
    std::optional<std::string> level = ReadFile(levelFile);
    if (!level) throw LevelError(SourcePos{levelFile.string(), 0, 0}, "cannot read the level file");
    return FromText(levelFile.string(), *level, trapFile.string(),
                    ReadFile(trapFile).value_or(std::string()));
}

} // namespace levelc
