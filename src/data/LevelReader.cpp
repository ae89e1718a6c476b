/*
 * Turns level and trap XML into the level model. LoadLevel checks the header, then takes each
 * layer in two passes: the first collects row texts and counts cells, the second has ReadRow fill
 * the reserved grid. Each kept layer goes to the hooks before the next one is read, and the traps
 * follow once the layers are done. Trap and task cell lists share one reader, which expands ranges
 * under a limit for the whole file.
 */
#include "data/LevelReader.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "data/DataFormatError.h"
#include "data/ElementReader.h"
#include "data/NumberSyntax.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"

namespace murkhold {
namespace {

// Counts one more than the commas, so an empty text is one piece, and "1|2,,3|4" is three. ReadRow
// appends exactly this many cells.
std::size_t Pieces(std::string_view text) {
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ','));
}

std::string RowLocation(std::size_t layerPosition, std::size_t rowPosition) {
    return "level/layers/layer[" + std::to_string(layerPosition) + "]/rows/row[" +
           std::to_string(rowPosition) + "]";
}

// The row elements of one layer with their texts, reused from layer to layer so that reading a level
// allocates per layer at most, never per row or cell.
struct RowTexts {
    std::vector<pugi::xml_node> nodes;
    // Views into the document or into scratch, so they hold only while both stay as they are.
    std::vector<std::string_view> texts;
    std::vector<std::string> scratch; // only for rows whose text is spread over several nodes
};

} // namespace

// A row may have fewer pieces than the grid has columns, but not more. The count is checked before
// BeginRow, so a row that is too long leaves the grid untouched. For example, "1|5,,2|7|9" appends
// (1, 5), (0, 0) and (2, 7).
bool LevelReader::ReadRow(std::string_view text, CellGrid& grid, std::string& problem) {
    const std::size_t count = Pieces(text);
    if (count > static_cast<std::size_t>(std::max(grid.Columns(), 0))) {
        problem = std::to_string(count) + " cell texts for " + std::to_string(grid.Columns()) + " columns";
        return false;
    }
    grid.BeginRow();
    std::size_t k = 0;
    while (true) {
        ++k;
        std::size_t comma = text.find(',');
        std::string_view piece = text.substr(0, comma);
        // Only a piece with no characters is an empty cell; one made of blanks goes on to the bar
        // check and fails there.
        if (piece.empty()) {
            grid.Append(0, 0);
        } else {
            std::size_t bar = piece.find('|');
            if (bar == std::string_view::npos) {
                problem = "cell text " + std::to_string(k) + " \"" + std::string(piece) +
                          "\" is not empty and has no '|'";
                return false;
            }
            std::string_view first = piece.substr(0, bar);
            std::string_view second = piece.substr(bar + 1);
            // Without a second bar find gives npos, and substr then keeps the whole text.
            second = second.substr(0, second.find('|'));
            auto tileset = NumberSyntax::ParseInteger(first);
            auto cell = NumberSyntax::ParseInteger(second);
            if (!tileset || !cell) {
                // When the tileset id parsed, the cell id must be the faulty half; when both are
                // bad, the tileset id is the one reported.
                problem =
                    "cell text " + std::to_string(k) + ": " +
                    ElementReader::NotA(tileset ? second : first, tileset ? "a cell id" : "a tileset id");
                return false;
            }
            grid.Append(*tileset, *cell);
        }
        if (comma == std::string_view::npos) break;
        // After a trailing comma the text is empty but the loop runs once more, so "1|2," gives
        // two cells, as Pieces counted.
        text.remove_prefix(comma + 1);
    }
    return true;
}

bool LevelReader::LoadLevel(Project& project, MapTypes mapType, std::string_view levelName,
                            LevelBuildHooks* hooks) {
    const std::string resource = ResourceNames::LevelFile(mapType, levelName);
    std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
    // Leaves before project.Level is replaced, so the previous level stays in place.
    if (!doc) return false;
    pugi::xml_node levelNode = ElementReader::First(doc->doc(), "level");
    if (!levelNode) throw DataFormatError(resource, "level", "no level element");

    // The previous level is destroyed here, ahead of reading any field, so pointers into it end
    // now even if a later fault stops the load.
    project.Level = std::make_unique<LevelItem>();
    LevelItem& level = *project.Level;
    ElementReader r(levelNode, resource, "level");
    level.id = r.Integer("id");
    level.name = r.Text("name");
    level.mapwidth = r.Integer("mapwidth");
    level.mapheight = r.Integer("mapheight");
    level.tilewidth = r.Integer("cellwidth");
    level.tileheight = r.Integer("cellheight");
    // Both sizes must be positive before the casts to std::size_t below, where a negative value
    // would turn into a huge limit.
    if (level.mapwidth < 1) r.Fail("mapwidth", "must be at least 1");
    if (level.mapheight < 1) r.Fail("mapheight", "must be at least 1");
    // Cells are numbered 1 to W * H in 32-bit fields.
    if (std::int64_t{level.mapwidth} * level.mapheight > std::numeric_limits<std::int32_t>::max())
        r.Fail("", "a map of " + std::to_string(level.mapwidth) + " x " + std::to_string(level.mapheight) +
                       " cells is too large");

    const std::size_t width = static_cast<std::size_t>(level.mapwidth);
    const std::size_t height = static_cast<std::size_t>(level.mapheight);
    RowTexts rows;
    std::string problem;
    ElementReader::ForEach(
        levelNode, "layers/layer", [&](pugi::xml_node layerNode, std::size_t layerPosition) {
            ElementReader lr = r.Entry(layerNode, "layers/layer", layerPosition);
            // The parent is set at once, but index() gives -1 until Add puts the layer in the
            // list.
            auto layer = std::make_unique<LevelItem::LayerItem>(&level.Layers);
            layer->id = lr.Integer("id");
            layer->cells = CellGrid(level.mapheight, level.mapwidth);

            rows.nodes.clear();
            ElementReader::ForEach(
                layerNode, "rows/row", [&](pugi::xml_node rowNode, std::size_t rowPosition) {
                    if (rowPosition > height)
                        throw DataFormatError(resource, RowLocation(layerPosition, rowPosition),
                                              "more than the map's " + std::to_string(height) + " rows");
                    rows.nodes.push_back(rowNode);
                });
            // Leaves the lambda only, so reading goes on with the next layer. Skipped layers take
            // no index: index() counts kept layers, while layerPosition in messages counts layer
            // elements.
            if (rows.nodes.empty()) return; // a layer without rows is not kept

            // First pass: the texts and the exact number of cells, so the grid is filled without growing.
            rows.texts.clear();
            // Must come before any view is taken, since a resize can move the strings that views
            // point into. It only grows, which keeps earlier buffers for reuse.
            if (rows.scratch.size() < rows.nodes.size()) rows.scratch.resize(rows.nodes.size());
            std::size_t cells = 0;
            for (std::size_t i = 0; i < rows.nodes.size(); ++i) {
                std::string_view text = ElementReader::TextView(rows.nodes[i], rows.scratch[i]);
                std::size_t count = Pieces(text);
                // Checked ahead of ReadRow's own test, so that Reserve is never asked for more
                // than mapwidth * mapheight cells.
                if (count > width)
                    throw DataFormatError(resource, RowLocation(layerPosition, i + 1),
                                          std::to_string(count) + " cell texts for " + std::to_string(width) +
                                              " columns");
                cells += count;
                rows.texts.push_back(text);
            }
            layer->cells.Reserve(rows.texts.size(), cells);
            for (std::size_t i = 0; i < rows.texts.size(); ++i)
                if (!ReadRow(rows.texts[i], layer->cells, problem))
                    throw DataFormatError(resource, RowLocation(layerPosition, i + 1), problem);

            LevelItem::LayerItem& kept = level.Layers.Add(std::move(layer));
            if (hooks) hooks->DefineEntities(level, kept);
        });
    if (hooks) hooks->LayersRead(level);

    // With nullopt the new level just keeps its empty Traps. A malformed trap file throws from
    // here, after the layers have been built and LayersRead has run.
    if (auto traps = LoadTrapNodes(mapType, levelName)) level.Traps = std::move(*traps);
    if (hooks) hooks->AddShadows(level);
    return true;
}

std::optional<std::vector<TrapNodeItem>> LevelReader::LoadTrapNodes(MapTypes mapType,
                                                                    std::string_view levelName) {
    return LoadTrapNodesFrom(ResourceNames::TrapFile(mapType, levelName));
}

namespace {

// Splits a cell number list at its commas; each piece, trimmed, goes to piece(text, position).
template <class F>
void ForEachEntry(std::string_view text, F piece) {
    // Positions passed on start at 1. An empty text still yields one call, with an empty piece.
    std::size_t position = 0;
    while (true) {
        std::size_t comma = text.find(',');
        piece(NumberSyntax::Trim(text.substr(0, comma)), ++position);
        if (comma == std::string_view::npos) return;
        text.remove_prefix(comma + 1);
    }
}

} // namespace

std::optional<std::vector<TrapNodeItem>> LevelReader::LoadTrapNodesFrom(std::string_view resource) {
    std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
    if (!doc) return std::nullopt;
    std::vector<TrapNodeItem> result;
    // One budget for the whole file: the lists of traps and of tasks all draw on it.
    std::int64_t budget = MaxTrapCellNumbers;
    std::string scratch;
    ElementReader top(doc->doc(), resource, "");

    auto readList = [&](const ElementReader& owner, bool ranges, std::vector<std::int32_t>& out) {
        // An owner without the element keeps an empty list; this is not a fault.
        pugi::xml_node list = ElementReader::First(owner.Element(), "cellnumbers");
        if (!list) return;
        std::string_view text = ElementReader::TextView(list, scratch);
        ForEachEntry(text, [&](std::string_view piece, std::size_t position) {
            // Relies on Fail not returning, because the lines after each check dereference the
            // optionals.
            auto fail = [&](std::string_view what) {
                owner.Fail("cellnumbers",
                           "entry " + std::to_string(position) + ": " + ElementReader::NotA(piece, what));
            };
            // In a task's list a dash anywhere makes the entry a range, even a leading minus sign.
            // A trap's own list has no ranges, so there the whole entry must parse as one number.
            std::size_t dash = ranges ? piece.find('-') : std::string_view::npos;
            if (dash == std::string_view::npos) {
                auto n = NumberSyntax::ParseInteger(piece);
                if (!n) fail("a cell number");
                if (--budget < 0) owner.Fail("cellnumbers", "too many cell numbers");
                out.push_back(*n);
                return;
            }
            std::string_view rest = piece.substr(dash + 1);
            auto a = NumberSyntax::ParseInteger(piece.substr(0, dash));
            // Text from a second dash on is dropped: "3-7-9" is read as 3 to 7.
            auto b = NumberSyntax::ParseInteger(rest.substr(0, rest.find('-')));
            if (!a || !b) fail("a range of cell numbers");
            // Tested before the span is worked out, so "7-3" adds no numbers and leaves the budget
            // alone; a negative span would have raised it.
            if (*a > *b) return; // an empty range
            // Both ends count, so "5-8" spans 4. The sum needs 64 bits, as two 32-bit ends can lie
            // further apart than a 32-bit value holds. The budget is charged before the loop, so
            // an oversized range fails without filling memory.
            std::int64_t span = std::int64_t{*b} - *a + 1;
            budget -= span;
            if (budget < 0)
                owner.Fail("cellnumbers", "entry " + std::to_string(position) + ": the range " +
                                              std::string(piece) + " lists too many cell numbers");
            // The 64-bit counter lets the loop end even when the upper end is the largest 32-bit
            // value.
            for (std::int64_t v = *a; v <= *b; ++v)
                out.push_back(static_cast<std::int32_t>(v));
        });
    };

    std::size_t n =
        ElementReader::ForEach(doc->doc(), "traps/trap", [&](pugi::xml_node trapNode, std::size_t position) {
            ElementReader tr = top.Entry(trapNode, "traps/trap", position);
            TrapNodeItem trap;
            readList(tr, false, trap.CellNumbers);
            ElementReader::ForEach(
                trapNode, "tasks/task", [&](pugi::xml_node taskNode, std::size_t taskPosition) {
                    ElementReader t = tr.Entry(taskNode, "tasks/task", taskPosition);
                    TaskNodeItem task;
                    task.TaskType = FromInt<TaskTypes>(t.Integer("tasktype"));
                    readList(t, true, task.CellNumbers);
                    // From here on a task's elements may be absent and take the fallback given,
                    // which is 0 except for the alternative tile number, where it is -1.
                    task.LayerIndex = t.OptionalInteger("layerindex", 0);
                    task.TilesetID = t.OptionalInteger("tilesetid", 0);
                    task.CellType = FromInt<CellTypes>(t.OptionalInteger("celltype", 0));
                    task.TileNumber = t.OptionalInteger("tilenumber", 0);
                    task.AlternativeTilenumber = t.OptionalInteger("alternativetilenumber", -1);
                    trap.Tasks.push_back(std::move(task));
                });
            result.push_back(std::move(trap));
        });
    // A document without traps gives the same result as one that did not load, so callers cannot
    // tell the two apart.
    if (n == 0) return std::nullopt;
    return result;
}

} // namespace murkhold
