/*
 * Turns a parsed level source and the project's cell tables into a LevelModel, or throws a
 * LevelError at the place of the first problem found. The work is a fixed chain of passes over
 * shared state: header and legend are checked, each map cell gets a kind (open, wall, breakable,
 * door or void), and those kinds then drive the check that the maze is closed and the shapes of
 * walls and doors. Trap tasks are compiled before the map is built, because they decide which
 * walls need a floor beneath them, and are tested against the map afterwards, when its layers are
 * filled. Two static helpers translate layer names and pick the varied floor cells.
 */
#include "levelc/LevelCompiler.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "levelc/TextUtil.h"
#include "levelc/WallShapes.h"

namespace levelc {

namespace {

// These are layer ids, not positions in mModel.layers. The position depends on the order of the
// project's layer list, so code that indexes the layers goes through LayerIndexOf first.
constexpr int FloorsLayer = 5;
constexpr int WallsLayer = 1;
constexpr int BreakableLayer = 2;
constexpr int DoorsLayer = 3;
constexpr int TrapsLayer = 4;
constexpr int ItemsLayer = 6;

// What a map cell is, as far as shaping and the maze's closure care.
enum class Kind { Open, Wall, Breakable, Door, Void };

std::string Quote(char c) { return std::string("'") + c + "'"; }

std::string At(int row, int col) { return "(" + std::to_string(row) + "," + std::to_string(col) + ")"; }

// Holds the state of one compilation. The passes hand their results on through the members, so
// each relies on the ones that Run calls before it.
class Compiler {
public:
    // Source and project are kept by reference and have to outlive the object; Compile meets this
    // by using a temporary within a single expression.
    Compiler(const LevelSource& source, const ProjectInfo& project) : mSource(source), mProject(project) {}

    // The order matters: Header sets the id that FloorCell mixes in, Classify fills the kinds that
    // Closure, FloorsUnderWalls and Build read, Tasks needs the layers to exist, and Traps needs
    // the tiles that Build has put down.
    LevelModel Run() {
        Header();
        Legend();
        // The first row sets the width. The source must have at least one row, and every row must
        // be as long as the first, since later passes index each row up to this width.
        mModel.height = static_cast<int>(mSource.rows.size());
        mModel.width = static_cast<int>(mSource.rows.front().size());
        // The layers follow the project's order and start with default tiles in every cell. Their
        // size comes from CellCount, so height and width have to be set before this loop.
        for (int id : mProject.LayerIds())
            mModel.layers.push_back(LevelLayer{id, std::vector<Tile>(mModel.CellCount())});
        // Put uses the result of LayerIndexOf as an index without testing it, so a project lacking
        // one of these six layers is refused here. No source line is to blame, hence the position
        // 0, 0.
        for (int id : {FloorsLayer, WallsLayer, BreakableLayer, DoorsLayer, TrapsLayer, ItemsLayer})
            if (mModel.LayerIndexOf(id) < 0)
                throw LevelError(SourcePos{mSource.file, 0, 0},
                                 "the project has no layer with id " + std::to_string(id));
        Classify();
        Closure();
        Tasks();
        FloorsUnderWalls();
        Build();
        Traps();
        // A member is not moved implicitly on return, so without std::move the whole model would
        // be copied. It leaves mModel moved from, which is why Run suits one call per object.
        return std::move(mModel);
    }

private:
    // The pointer refers into the source's header map; nullptr means that the key is absent. A key
    // with an empty value is still found.
    const HeaderValue* Find(const std::string& key) const {
        auto it = mSource.header.find(key);
        return it == mSource.header.end() ? nullptr : &it->second;
    }

    // An absent key and an empty value are treated alike. The error points at the header as a
    // whole, because an absent key has no position of its own.
    const HeaderValue& Require(const std::string& key) const {
        const HeaderValue* v = Find(key);
        if (!v || v->value.empty())
            throw LevelError(mSource.headerPos, "the header needs \"" + key + " = ...\"");
        return *v;
    }

    void Header() {
        const HeaderValue& id = Require("id");
        std::optional<int> n = TextUtil::ParseInt(id.value);
        if (!n || *n < 1) throw LevelError(id.pos, "the level id must be a whole number from 1");
        mModel.id = *n;
        mModel.name = Require("name").value;
        // The type is matched without regard to case but stored in the spelling of the list, so
        // "arcade" becomes "Arcade". Text that matches none stays as written and is refused by the
        // exact comparison after the loop.
        const HeaderValue& mapType = Require("maptype");
        mModel.mapType = mapType.value;
        for (const char* known : {"Arcade", "ZXSpectrum", "Custom"})
            if (TextUtil::Lower(mapType.value) == TextUtil::Lower(known)) mModel.mapType = known;
        if (mModel.mapType != "Arcade" && mModel.mapType != "ZXSpectrum" && mModel.mapType != "Custom")
            throw LevelError(mapType.pos,
                             "the map type is Arcade, ZXSpectrum or Custom, not \"" + mapType.value + "\"");
        // A project that states no map type accepts a level of any of the three; otherwise the two
        // must agree, again ignoring case.
        if (!mProject.MapType().empty() &&
            TextUtil::Lower(mProject.MapType()) != TextUtil::Lower(mModel.mapType))
            throw LevelError(mapType.pos, "this level is for " + mModel.mapType +
                                              " but the project is murkhold" + mProject.MapType());
        // These keys are optional: when one is absent, the model keeps the default of its field.
        if (const HeaderValue* d = Find("designer")) mModel.designer = d->value;
        if (const HeaderValue* d = Find("description")) mModel.description = d->value;
        if (const HeaderValue* size = Find("cellsize")) {
            std::optional<int> s = TextUtil::ParseInt(size->value);
            if (!s || *s < 1)
                throw LevelError(size->pos, "the cell size must be a whole number of pixels from 1");
            mModel.cellWidth = mModel.cellHeight = *s;
        }
    }

    // Checks every legend entry, including those whose character does not occur on the map, and
    // notes its layer id in mLayerOf for Build.
    void Legend() {
        for (const auto& [symbol, entry] : mSource.legend) {
            const int layerId = LevelCompiler::LayerIdByName(entry.layer);
            // LayerIdByName accepts any number from 0 as an id, so the id must also be looked up
            // in the project before it can be used.
            if (layerId < 0 || std::find(mProject.LayerIds().begin(), mProject.LayerIds().end(), layerId) ==
                                   mProject.LayerIds().end())
                throw LevelError(
                    entry.pos,
                    "unknown layer \"" + entry.layer +
                        "\" (floors, walls, breakable, doors, traps, items or a layer id of the project)");
            // The cell has to exist before its role is asked for, and the role then decides which
            // definition it needs.
            if (!mProject.HasCell(entry.tile.tileset, entry.tile.cell))
                throw LevelError(entry.pos, "the project has no cell " + std::to_string(entry.tile.cell) +
                                                " in tileset " + std::to_string(entry.tile.tileset));
            const CellRole role = mProject.RoleOf(entry.tile.tileset, entry.tile.cell);
            // Build puts the trap cell down itself wherever a trap label stands, which ties the
            // cell to that trap's tasks. A legend entry would give a trap cell with no tasks.
            if (role == CellRole::IsTrap)
                throw LevelError(entry.pos,
                                 "trap cells are marked with the label of a trap of the [traps] section");
            if (role == CellRole::IsDoor && layerId != DoorsLayer)
                throw LevelError(entry.pos,
                                 "doors belong on the doors layer, where keys and the idle timer open them");
            if (role == CellRole::IsDoor && !mProject.HasDoor(entry.tile.cell))
                throw LevelError(entry.pos, "door " + std::to_string(entry.tile.cell) +
                                                " has no definition in Nodes/Doors");
            if (role == CellRole::IsBreakableWall && !mProject.HasBreakableWall(entry.tile.cell))
                throw LevelError(entry.pos, "breakable wall " + std::to_string(entry.tile.cell) +
                                                " has no definition in Nodes/BreakableWalls");
            if (role == CellRole::IsGenerator && !mProject.HasGenerator(entry.tile.cell))
                throw LevelError(entry.pos, "generator " + std::to_string(entry.tile.cell) +
                                                " has no definition in Nodes/Generators");
            mLayerOf[symbol] = layerId;
        }
    }

    // Everything outside the map counts as void, so callers can ask for the neighbours of an edge
    // cell without testing bounds, and a wall at the edge gets no arm pointing outwards.
    Kind KindAt(int row, int col) const {
        if (!mModel.Inside(row, col)) return Kind::Void;
        return mKinds[mModel.Index(row, col)];
    }

    // The arms are filled in the order up, right, down, left, each true when that neighbour has
    // the given kind. A wall with walls to its right and below gets false, true, true, false.
    Arms ArmsOf(int row, int col, Kind kind) const {
        return Arms{KindAt(row - 1, col) == kind, KindAt(row, col + 1) == kind, KindAt(row + 1, col) == kind,
                    KindAt(row, col - 1) == kind};
    }

    void Classify() {
        mKinds.assign(mModel.CellCount(), Kind::Open);
        std::set<char> labels;
        for (const TrapSource& t : mSource.traps) {
            // Below, a trap label is tested before the legend, while Build looks in the legend
            // first. A character in both would be read in two ways, so the clash is refused.
            if (mSource.legend.count(t.label))
                throw LevelError(t.pos, "trap label " + Quote(t.label) +
                                            " is also a legend character (defined at " +
                                            LevelError::Place(mSource.legend.at(t.label).pos) + ")");
            labels.insert(t.label);
        }
        int heroes = 0;
        for (int r = 0; r < mModel.height; ++r) {
            for (int c = 0; c < mModel.width; ++c) {
                const char ch = mSource.rows[r][c];
                Kind kind = Kind::Open;
                CellRole role = CellRole::NotApplicable;
                if (ch == LevelSource::Wall)
                    kind = Kind::Wall;
                else if (ch == LevelSource::Breakable)
                    kind = Kind::Breakable;
                else if (ch == LevelSource::Door)
                    kind = Kind::Door;
                else if (ch == LevelSource::Void)
                    kind = Kind::Void;
                else if (ch == LevelSource::Hero)
                    role = CellRole::IsPlayer;
                else if (ch == LevelSource::Floor || labels.count(ch)) {
                } else if (auto it = mSource.legend.find(ch); it != mSource.legend.end()) {
                    // The kind follows the role of the tile, not its layer, so walls, breakable
                    // walls and doors from the legend join their neighbours and close the maze
                    // like the built-in characters. Other roles stay Open.
                    role = mProject.RoleOf(it->second.tile.tileset, it->second.tile.cell);
                    if (role == CellRole::IsWall) kind = Kind::Wall;
                    if (role == CellRole::IsBreakableWall) kind = Kind::Breakable;
                    if (role == CellRole::IsDoor) kind = Kind::Door;
                } else {
                    throw LevelError(mSource.CellPos(r, c), "unknown map character " + Quote(ch) +
                                                                " (not in the legend, not a trap label)");
                }
                // The hero may come from the built-in character or from a legend tile with the
                // player role; both count towards the same limit of one.
                if (role == CellRole::IsPlayer) {
                    // The count is raised after the comparison, so the first hero passes with 0
                    // and the second fails with 1. By then mHero holds the first position for the
                    // message.
                    if (heroes++ > 0)
                        throw LevelError(mSource.CellPos(r, c), "a second hero start (the first is at " +
                                                                    At(mHero.first, mHero.second) + ")");
                    mHero = {r, c};
                }
                mKinds[mModel.Index(r, c)] = kind;
            }
        }
        if (heroes == 0) throw LevelError(mSource.mapPos, "the map has no hero start '@'");
    }

    // The hero must not be able to walk off the map or into the void outside the maze.
    void Closure() const {
        // No search from the hero is needed: a walk out of the maze would have to step from some
        // non-wall cell over the edge or into a void neighbour, and each such cell is tested.
        // Cells the hero cannot reach are therefore held to the same rule.
        for (int r = 0; r < mModel.height; ++r) {
            for (int c = 0; c < mModel.width; ++c) {
                const Kind kind = KindAt(r, c);
                // Breakable walls and doors are not skipped, because they can disappear during
                // play and would then leave a gap.
                if (kind == Kind::Wall || kind == Kind::Void) continue;
                // This has to come before the neighbour test. With edge cells refused, all four
                // neighbours lie on the map, so a Void found below is a real '~' cell and not
                // KindAt's answer for a place outside.
                if (r == 0 || c == 0 || r == mModel.height - 1 || c == mModel.width - 1)
                    throw LevelError(
                        mSource.CellPos(r, c),
                        "the maze is open at the edge of the map here: the hero could walk off it");
                for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                    if (KindAt(r + dr, c + dc) == Kind::Void)
                        throw LevelError(mSource.CellPos(r, c), "this cell touches the void '~' at " +
                                                                    At(r + dr, c + dc) +
                                                                    ": the hero could walk out of the maze");
            }
        }
    }

    // Writes one tile, replacing what the cell held on that layer. The layer id must be one known
    // to exist, which Run ensures for the fixed layers and Legend for the rest; pos serves the
    // error message.
    void Put(int layerId, int row, int col, Tile tile, const SourcePos& pos) {
        if (!mProject.HasCell(tile.tileset, tile.cell))
            throw LevelError(pos, "the project has no cell " + std::to_string(tile.cell) + " in tileset " +
                                      std::to_string(tile.tileset));
        mModel.layers[mModel.LayerIndexOf(layerId)].cells[mModel.Index(row, col)] = tile;
    }

    // Each cell is filled in three steps: the tile its character stands for, then a generated
    // floor if the flag is still set, then a floor on the walls layer if nothing is there yet.
    void Build() {
        for (int r = 0; r < mModel.height; ++r) {
            for (int c = 0; c < mModel.width; ++c) {
                const char ch = mSource.rows[r][c];
                const SourcePos pos = mSource.CellPos(r, c);
                bool floor = true;
                switch (ch) {
                // The shape depends on neighbours of kind Wall, legend walls included, while doors
                // and breakable walls add no arm. Such a cell gets a floor only if
                // FloorsUnderWalls listed it.
                case LevelSource::Wall:
                    Put(WallsLayer, r, c,
                        Tile{LevelCompiler::WallTileset, WallShapes::PlainWall(ArmsOf(r, c, Kind::Wall))},
                        pos);
                    floor = mFloorUnderWall.count(mModel.Index(r, c)) != 0;
                    break;
                case LevelSource::Void:
                    floor = false;
                    break;
                case LevelSource::Floor:
                    break;
                // Breakable walls join only with each other. The floor flag stays set, so there is
                // floor to see once the wall has been shot away.
                case LevelSource::Breakable: {
                    const int piece = WallShapes::BreakableWall(ArmsOf(r, c, Kind::Breakable));
                    if (!mProject.HasBreakableWall(piece))
                        throw LevelError(pos, "breakable wall " + std::to_string(piece) +
                                                  " has no definition in Nodes/BreakableWalls");
                    Put(BreakableLayer, r, c, Tile{LevelCompiler::BreakableTileset, piece}, pos);
                    break;
                }
                // A door's piece depends on both its neighbouring doors and its neighbouring
                // walls, so changing a wall next to it can change the door. The computed piece
                // needs its own definition, as Legend has checked only doors named there.
                case LevelSource::Door: {
                    const int piece = WallShapes::Door(ArmsOf(r, c, Kind::Door), ArmsOf(r, c, Kind::Wall));
                    if (!mProject.HasDoor(piece))
                        throw LevelError(pos, "door " + std::to_string(piece) +
                                                  " has no definition in Nodes/Doors");
                    Put(DoorsLayer, r, c, Tile{LevelCompiler::ItemTileset, piece}, pos);
                    break;
                }
                case LevelSource::Hero:
                    Put(ItemsLayer, r, c, Tile{LevelCompiler::ItemTileset, LevelCompiler::HeroCell}, pos);
                    break;
                // Classify has already refused unknown characters, so one that is not in the
                // legend here must be a trap label.
                default:
                    if (auto it = mSource.legend.find(ch); it != mSource.legend.end()) {
                        const int layerId = mLayerOf.at(ch);
                        Put(layerId, r, c, it->second.tile, pos);
                        // A legend tile on the floors layer is the floor of this cell; leaving the
                        // flag set would let the generated one overwrite it.
                        if (layerId == FloorsLayer) floor = false;
                        // A wall from the legend keeps the tile it names instead of being shaped,
                        // but follows the same floor rule as the built-in wall.
                        if (mKinds[mModel.Index(r, c)] == Kind::Wall)
                            floor = mFloorUnderWall.count(mModel.Index(r, c)) != 0;
                    } else {
                        Put(TrapsLayer, r, c, Tile{LevelCompiler::ItemTileset, LevelCompiler::TrapCell}, pos);
                    }
                }
                if (floor)
                    Put(FloorsLayer, r, c,
                        Tile{LevelCompiler::WallTileset, LevelCompiler::FloorCell(mModel.id, r, c)}, pos);
                // Open cells of the maze also hold a floor on the walls layer: a wall casts its shadow
                // only onto a cell of that layer that is not empty, and empty there means outside.
                if (ch != LevelSource::Void && mKinds[mModel.Index(r, c)] != Kind::Wall &&
                    mModel.layers[mModel.LayerIndexOf(WallsLayer)].cells[mModel.Index(r, c)].tileset == 0)
                    Put(WallsLayer, r, c,
                        Tile{LevelCompiler::WallTileset, LevelCompiler::FloorCell(mModel.id, r, c)}, pos);
            }
        }
    }

    // Cell numbers of the trap file: r * W + c + 1.
    int Number(int row, int col) const { return mModel.Index(row, col) + 1; }

    // Rows and columns count from 0, unlike the cell numbers that CheckNumber tests, which count
    // from 1.
    void CheckInside(const CellRef& ref, int row, int col) const {
        if (!mModel.Inside(row, col))
            throw LevelError(ref.pos, "cell " + At(row, col) + " is outside the map (rows 0 to " +
                                          std::to_string(mModel.height - 1) + ", columns 0 to " +
                                          std::to_string(mModel.width - 1) + ")");
    }

    void CheckNumber(const CellRef& ref, int n) const {
        if (n < 1 || n > mModel.CellCount())
            throw LevelError(ref.pos, "cell number " + std::to_string(n) + " is outside the map (1 to " +
                                          std::to_string(mModel.CellCount()) + ")");
    }

    // Compiles one task: the layer name becomes an index into the model's layers, the cell
    // references become number ranges and a flat list of numbers, and an update's target becomes a
    // checked tile.
    TrapTask Task(const TaskSource& source) {
        TrapTask task;
        task.type = source.type;
        const int layerId = LevelCompiler::LayerIdByName(source.layer);
        // A name that means nothing and an id that the project lacks both end as a negative index,
        // so one test covers them.
        task.layerIndex = layerId < 0 ? -1 : mModel.LayerIndexOf(layerId);
        if (task.layerIndex < 0)
            throw LevelError(
                source.layerPos,
                "unknown layer \"" + source.layer +
                    "\" (floors, walls, breakable, doors, traps, items or a layer id of the project)");

        for (const CellRef& ref : source.cells) {
            switch (ref.kind) {
            case CellRef::Kind::Position:
                CheckInside(ref, ref.row1, ref.col1);
                task.ranges.emplace_back(Number(ref.row1, ref.col1), Number(ref.row1, ref.col1));
                break;
            case CellRef::Kind::Rectangle:
                CheckInside(ref, ref.row1, ref.col1);
                CheckInside(ref, ref.row2, ref.col2);
                // Swapped corners would give ranges that run backwards, or none at all, so the
                // order is enforced before they are built.
                if (ref.row1 > ref.row2 || ref.col1 > ref.col2)
                    throw LevelError(ref.pos,
                                     "a rectangle goes from its top left cell to its bottom right cell");
                // Numbers run along the rows, so a rectangle needs one range per row. On a map 10
                // wide, rows 1 to 2 and columns 2 to 4 give 13 to 15 and 23 to 25.
                for (int r = ref.row1; r <= ref.row2; ++r)
                    task.ranges.emplace_back(Number(r, ref.col1), Number(r, ref.col2));
                break;
            case CellRef::Kind::Number:
                CheckNumber(ref, ref.first);
                task.ranges.emplace_back(ref.first, ref.first);
                break;
            // A range of numbers is not a rectangle: it runs on past the end of a row. On a map 10
            // wide, 9 to 12 covers (0,8), (0,9), (1,0) and (1,1).
            case CellRef::Kind::NumberRange:
                CheckNumber(ref, ref.first);
                CheckNumber(ref, ref.last);
                if (ref.first > ref.last)
                    throw LevelError(ref.pos, "a range of cell numbers goes from the smaller to the larger");
                task.ranges.emplace_back(ref.first, ref.last);
                break;
            }
        }
        // The flat list keeps the order of the source, and a cell covered by two references
        // appears in it twice.
        for (auto [a, b] : task.ranges)
            for (int n = a; n <= b; ++n)
                task.cellNumbers.push_back(n);

        // Only updates have a target; for other task types the tile fields keep their defaults.
        if (task.type == TaskType::Update) {
            const UpdateTarget& t = source.target;
            Tile tile;
            switch (t.kind) {
            case UpdateTarget::Kind::Breakable:
                tile = Tile{LevelCompiler::BreakableTileset, t.cell};
                break;
            case UpdateTarget::Kind::Wall:
            case UpdateTarget::Kind::Floor:
                tile = Tile{LevelCompiler::WallTileset, t.cell};
                break;
            case UpdateTarget::Kind::Tile:
                tile = Tile{t.tileset, t.cell};
                break;
            }
            if (!mProject.HasCell(tile.tileset, tile.cell))
                throw LevelError(t.pos, "the project has no cell " + std::to_string(tile.cell) +
                                            " in tileset " + std::to_string(tile.tileset));
            const CellRole role = mProject.RoleOf(tile.tileset, tile.cell);
            // The keyword in the source promises a role, and the cell must have it. A target given
            // as a plain tile promises nothing, so its own role is used and the comparison passes;
            // the test after it still limits what can be built.
            const CellRole wanted = t.kind == UpdateTarget::Kind::Breakable ? CellRole::IsBreakableWall
                                    : t.kind == UpdateTarget::Kind::Wall    ? CellRole::IsWall
                                    : t.kind == UpdateTarget::Kind::Floor   ? CellRole::IsFloor
                                                                            : role;
            if (role != wanted)
                throw LevelError(t.pos, "cell " + std::to_string(tile.cell) + " of tileset " +
                                            std::to_string(tile.tileset) + " is a " +
                                            std::string(RoleName(role)) + ", not a " +
                                            std::string(RoleName(wanted)));
            if (role != CellRole::IsFloor && role != CellRole::IsWall && role != CellRole::IsBreakableWall)
                throw LevelError(t.pos, "an update task can only build floors, walls and breakable walls");
            // Every piece the wall may turn into needs a definition, not just the one named. For
            // 53, a missing 63, 11 or 12 is reported here too.
            if (role == CellRole::IsBreakableWall) {
                // The game shapes 53 and 54 itself; the other pieces are built as they are.
                for (int piece : tile.cell == 53   ? std::vector<int>{53, 63, 11, 12}
                                 : tile.cell == 54 ? std::vector<int>{54, 63, 55, 56}
                                                   : std::vector<int>{tile.cell})
                    if (!mProject.HasBreakableWall(piece))
                        throw LevelError(t.pos, "breakable wall " + std::to_string(piece) +
                                                    " has no definition in Nodes/BreakableWalls");
            }
            task.tilesetId = tile.tileset;
            task.tileNumber = tile.cell;
            // The role is stored as its number; FloorsUnderWalls compares against this to
            // recognise tasks that build breakable walls.
            task.cellType = static_cast<int>(role);
        }
        return task;
    }

    // Compiles the tasks of all traps into mTasks, which stays parallel to mSource.traps because a
    // trap without tasks still gets an empty entry. Traps relies on the shared index.
    void Tasks() {
        for (const TrapSource& source : mSource.traps) {
            mTasks.emplace_back();
            for (const TaskSource& t : source.tasks) {
                mTasks.back().push_back(Task(t));
                const TrapTask& task = mTasks.back().back();
                // The cells of updates are gathered over all traps before Traps runs, so a task
                // may work on something that a trap further down the source builds.
                if (task.type == TaskType::Update)
                    for (int n : task.cellNumbers)
                        mFilledByTasks.insert({task.layerIndex, n});
            }
        }
    }

    // Walls that can go away during play get a floor under them, so that the opening shows floor
    // and not the dark outside: walls a trap task works on, and walls beside a breakable wall
    // (shooting one takes the plain walls beside it too).
    void FloorsUnderWalls() {
        // Marks the wall neighbours of cell index i. Neighbours outside the map read as Void and
        // so are not inserted.
        auto besideBreakable = [&](int i) {
            const int r = i / mModel.width, c = i % mModel.width;
            for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (KindAt(r + dr, c + dc) == Kind::Wall)
                    mFloorUnderWall.insert(mModel.Index(r + dr, c + dc));
        };
        for (int i = 0; i < mModel.CellCount(); ++i)
            if (mKinds[i] == Kind::Breakable) besideBreakable(i);
        // Tasks hold layer positions, not ids, so the walls layer has to be translated before the
        // comparison.
        const int wallsIndex = mModel.LayerIndexOf(WallsLayer);
        for (const auto& trap : mTasks) {
            for (const TrapTask& task : trap) {
                const bool makesBreakable = task.type == TaskType::Update &&
                                            task.cellType == static_cast<int>(CellRole::IsBreakableWall);
                // Task cells are numbers from 1, while mKinds and mFloorUnderWall use indexes from
                // 0, hence the n - 1.
                for (int n : task.cellNumbers) {
                    if (task.layerIndex == wallsIndex && mKinds[n - 1] == Kind::Wall)
                        mFloorUnderWall.insert(n - 1);
                    // A breakable wall that a task will build is not among the map's kinds yet, so
                    // the loop over mKinds above misses it and its neighbours are marked here.
                    if (makesBreakable) besideBreakable(n - 1);
                }
            }
        }
    }

    // Gives each trap its cells and tasks and adds it to the model. It must follow Build: before
    // that the layers are empty, and tasks on existing objects would be reported as doing nothing.
    void Traps() {
        for (std::size_t i = 0; i < mSource.traps.size(); ++i) {
            const TrapSource& source = mSource.traps[i];
            Trap trap;
            trap.label = source.label;
            // The scan goes row by row, so a trap's cell numbers come out in ascending order. All
            // cells with the label belong to the one trap.
            for (int r = 0; r < mModel.height; ++r)
                for (int c = 0; c < mModel.width; ++c)
                    if (mSource.rows[r][c] == source.label) trap.cellNumbers.push_back(Number(r, c));
            if (trap.cellNumbers.empty())
                throw LevelError(source.pos, "trap " + Quote(source.label) + " marks no cell on the map");
            for (std::size_t k = 0; k < mTasks[i].size(); ++k) {
                const TrapTask& task = mTasks[i][k];
                const LevelLayer& layer = mModel.layers[task.layerIndex];
                for (int n : task.cellNumbers) {
                    // A cell passes if the built map has something there on the task's layer, or
                    // if an update task of any trap names the same cell on that layer.
                    if (!layer.cells[n - 1].Empty() || mFilledByTasks.count({task.layerIndex, n})) continue;
                    // Undoes Number for the message: on a map 10 wide, 23 gives row 2, column 2.
                    const int row = (n - 1) / mModel.width, col = (n - 1) % mModel.width;
                    throw LevelError(source.tasks[k].pos, "cell " + At(row, col) + " (number " +
                                                              std::to_string(n) + ") holds nothing on the " +
                                                              source.tasks[k].layer +
                                                              " layer, so the task would do nothing there");
                }
                trap.tasks.push_back(task);
            }
            mModel.traps.push_back(std::move(trap));
        }
    }

    const LevelSource& mSource;
    const ProjectInfo& mProject;
    LevelModel mModel;
    // One kind per cell in Index order, set by Classify and not changed afterwards; it describes
    // the map at the start of play, before any trap has fired.
    std::vector<Kind> mKinds;
    std::map<char, int> mLayerOf;
    std::pair<int, int> mHero{0, 0};
    std::vector<std::vector<TrapTask>> mTasks;    // per trap, compiled before the map is built
    std::set<std::pair<int, int>> mFilledByTasks; // (layer index, cell number) an update fills
    // Indexes from 0 of wall cells that get a floor, unlike the numbers from 1 in mFilledByTasks.
    std::set<int> mFloorUnderWall;
};

} // namespace

// Either a complete model comes back or a LevelError is thrown; a partly built one does not reach
// the caller.
LevelModel LevelCompiler::Compile(const LevelSource& source, const ProjectInfo& project) {
    return Compiler(source, project).Run();
}

// Names are matched without regard to case, and other text is read as a layer id. The result is -1
// for text that is neither and for negative numbers. Whether the project has the layer is left to
// the caller.
int LevelCompiler::LayerIdByName(const std::string& name) {
    const std::string n = TextUtil::Lower(name);
    if (n == "floors") return FloorsLayer;
    if (n == "walls") return WallsLayer;
    if (n == "breakable") return BreakableLayer;
    if (n == "doors") return DoorsLayer;
    if (n == "traps") return TrapsLayer;
    if (n == "items") return ItemsLayer;
    std::optional<int> id = TextUtil::ParseInt(name);
    return id && *id >= 0 ? *id : -1;
}

// Picks a floor cell from the level id and position alone, with no random state. Compiling a level
// again gives the same floor, and the two calls in Build for one cell agree between the floors and
// walls layers.
int LevelCompiler::FloorCell(int levelId, int row, int col) {
    // The arithmetic is unsigned so that overflow wraps in a defined way; signed overflow would be
    // undefined behaviour.
    std::uint32_t h = static_cast<std::uint32_t>(row) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(col) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(levelId) * 0xC2B2AE3Du;
    // The shifts and multiplications spread each input over all the bits, so that neighbouring
    // cells do not form a visible pattern after the remainder is taken.
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The value from 0 to 99 acts as a percentage: about 80 in 100 cells become 20, 12 become 21,
    // 6 become 22 and 2 become 23. A value of 95, for example, fails the first two tests and gives
    // 22.
    const std::uint32_t v = h % 100;
    if (v < 80) return 20;
    if (v < 92) return 21;
    if (v < 98) return 22;
    return 23;
}

} // namespace levelc
