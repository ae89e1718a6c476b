/*
 * Proves whether a level can be finished by a breadth-first search over situations: how the maze
 * has changed, how many keys are held and which part of the maze the hero is in. Run reads the
 * level, settles the start and expands queued situations one by one. Expand looks at what borders
 * the hero's part and makes a child for each door run, trap or teleporter that can be used; the
 * child is settled and queued unless known. Check may run a second search with shooting allowed
 * and merges two of its findings into the first report.
 */
#include "levelc/LevelChecker.h"

#include "data/DoorRun.h"
#include "data/Pocket.h"
#include "data/TeleportRule.h"
#include "data/TrapFiring.h"

#include <algorithm>
#include <deque>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace levelc {

namespace {

// A full pocket matters to the search: it turns further keys into obstacles, see Walkable.
constexpr int MaxKeys = murkhold::Pocket::Capacity;

// Plain data without initialisers, so that copying a layer is one block copy.
struct Cell {
    int tileset;
    int cell;
    CellRole role; // what the game builds here
    bool SameTile(const Cell& o) const { return tileset == o.tileset && cell == o.cell; }
};

// What a cell is to the hero, over all layers; a larger value wins.
enum class Kind { Void, Open, Pickup, Key, Exit, Teleporter, Trap, Door, Generator, Breakable, Wall };

// Monsters and the hero's start count as open floor, so the search does not reckon with fights. A
// role not named here that is no pickup becomes Void, which can be walked on.
Kind KindOfRole(CellRole role) {
    switch (role) {
    case CellRole::IsWall:
        return Kind::Wall;
    case CellRole::IsBreakableWall:
        return Kind::Breakable;
    case CellRole::IsGenerator:
        return Kind::Generator;
    case CellRole::IsDoor:
        return Kind::Door;
    case CellRole::IsTrap:
        return Kind::Trap;
    case CellRole::IsTeleporter:
        return Kind::Teleporter;
    case CellRole::IsExit:
        return Kind::Exit;
    case CellRole::IsKey:
        return Kind::Key;
    case CellRole::IsFloor:
    case CellRole::IsEnemy:
    case CellRole::IsPlayer:
        return Kind::Open;
    default:
        return IsPickup(role) ? Kind::Pickup : Kind::Void;
    }
}

// Changes to the maze since the start, sorted by layer * cells + index; a flat list copies quickly.
using Changes = std::vector<std::pair<int, Cell>>;

// One situation: the maze's changes, the keys in the pocket and a cell the hero stands on.
struct Situation {
    // Relative to the level as loaded, not to the parent, so Rebuild needs no other situation.
    Changes changes;
    int keys = 0;
    // One cell stands for the whole part of the maze that can be walked to from it.
    int hero = 0;
    // Index into the search's list of situations; -1 marks the start and ends the walk back in
    // PlanTo.
    int parent = -1;
    std::string step;           // how it was reached from its parent
    CheckReport::Step move;     // the same, by cell
    std::vector<int> keysTaken; // keys picked up on arriving
    int keysUsed = 0;           // by the step
    int doorsOpened = 0;        // by the step
};

// One object serves one Run, since the report and the sets of findings are filled as it goes.
// Level, project and options are held by reference and must outlive it.
class Search {
public:
    Search(const LevelModel& level, const ProjectInfo& project, const CheckOptions& options)
        : L(level), P(project), O(options), N(level.CellCount()) {}

    // Complete once Run has returned.
    const std::set<int>& Leaks() const { return mLeaks; }

    // Reads the level into mBase, converts its traps, settles the start, then works through the
    // queue and finally turns the collected findings into report entries. Exits, keys and doors
    // are counted before the start is looked for, so those numbers are filled even when there is
    // none.
    CheckReport Run() {
        mReport.title = (L.mapType.empty() ? std::string("level ") : L.mapType + " level ") +
                        std::to_string(L.id) + (L.name.empty() ? "" : " \"" + L.name + "\"");
        mReport.width = L.width;
        mReport.height = L.height;

        mBase.resize(L.layers.size());
        int start = -1;
        for (std::size_t k = 0; k < L.layers.size(); ++k) {
            mBase[k].resize(N);
            for (int i = 0; i < N; ++i) {
                const Tile& t = L.layers[k].cells[i];
                Cell& cell = mBase[k][i];
                cell.tileset = t.tileset;
                cell.cell = t.cell;
                cell.role = P.BuiltRole(t.tileset, t.cell);
                if (cell.role == CellRole::IsPlayer) start = i; // the last one in build order, as in the game
                if (cell.role == CellRole::IsKey) ++mReport.keysOnMap;
                if (cell.role == CellRole::IsDoor) ++mReport.doorsOnMap;
                if (cell.role == CellRole::IsExit)
                    mReport.exits.push_back({Pos(i), t.cell, LevelChecker::ExitTarget(L.id, t.cell), false});
                // Keys are pickups too, so a key out of reach is reported like food or treasure.
                if (IsPickup(cell.role)) mPickups.push_back({static_cast<int>(k), i});
                if (cell.role == CellRole::IsTeleporter) mTeleporters.insert(i); // traps never make new ones
            }
        }
        // The traps are copied into the game's own structures because TrapFiring takes those.
        for (const Trap& trap : L.traps) {
            murkhold::TrapNodeItem node;
            node.CellNumbers.assign(trap.cellNumbers.begin(), trap.cellNumbers.end());
            for (const TrapTask& task : trap.tasks) {
                murkhold::TaskNodeItem t;
                t.TaskType = static_cast<murkhold::TaskTypes>(task.type);
                t.CellNumbers.assign(task.cellNumbers.begin(), task.cellNumbers.end());
                t.LayerIndex = task.layerIndex;
                t.TilesetID = task.tilesetId;
                t.CellType = static_cast<CellRole>(task.cellType);
                t.TileNumber = task.tileNumber;
                node.Tasks.push_back(std::move(t));
            }
            mTraps.push_back(std::move(node));
        }
        mBaseKinds.resize(N);
        for (int i = 0; i < N; ++i)
            mBaseKinds[i] = Combined(mBase, i);
        // A start given in the options replaces the one on the map if it lies inside; otherwise it
        // is ignored.
        if (O.start >= 0 && O.start < N) start = O.start;
        if (start < 0) {
            mReport.problems.push_back("there is no hero start");
            return mReport;
        }
        mReport.hasStart = true;
        mReport.start = Pos(start);

        Situation first;
        first.hero = start;
        // More keys than the pocket holds could not occur in play and would upset the tests
        // against MaxKeys.
        first.keys = std::min(O.keys, MaxKeys);
        first.step = "start at " + Pos(start).Text();
        first.move.cell = start;
        Work work = Rebuild(first);
        // Settling comes before Add, because Add compares the changes and keys that settling
        // produces.
        const int region = Settle(work, first);
        Add(std::move(first), region);

        while (!mQueue.empty()) {
            // Tested between expansions, so one expansion may carry the count past the limit.
            // Giving up without a way out counts as a fault, giving up after one was found is just
            // a note.
            if (static_cast<int>(mSituations.size()) >= O.maxStates) {
                mReport.notes.push_back("the search stopped after " + std::to_string(mSituations.size()) +
                                        " situations; some ways may be left unexplored");
                if (!mReport.finishable)
                    mReport.problems.push_back("no way out found before the search stopped");
                break;
            }
            const int index = mQueue.front();
            mQueue.pop_front();
            Expand(index);
            // The search is breadth first: the first way out found takes the fewest steps.
            if (O.stopAtWayOut && mReport.finishable) break;
        }
        mReport.states = static_cast<int>(mSituations.size());

        // mTaken gathers pickups over all situations, so an item is listed if no explored way led
        // to it. It need not be possible to take all the others in a single game.
        for (const auto& [layer, i] : mPickups)
            if (!mTaken.count({layer, i})) mReport.unreachable.push_back({Pos(i), mBase[layer][i].role});
        std::sort(mReport.unreachable.begin(), mReport.unreachable.end(), [](const auto& a, const auto& b) {
            return std::pair(a.cell.row, a.cell.col) < std::pair(b.cell.row, b.cell.col);
        });
        // Check builds the same sentence to recognise leaks already reported; change both
        // together.
        for (int i : mLeaks)
            mReport.problems.push_back("the hero can walk off the edge of the map at " + At(i));
        for (const std::string& p : mProblemSet)
            mReport.problems.push_back(p);
        // The set has merged equal notes, which arise whenever several situations meet the same
        // trap or teleporter.
        for (const std::string& n : mNoteSet)
            mReport.notes.push_back(n);
        return mReport;
    }

private:
    using Layers = std::vector<std::vector<Cell>>;

    // Three views of one maze that must agree: layers is mBase with changes applied, and kinds[i]
    // is Combined(layers, i). Edit it through Set, which updates all three.
    struct Work {
        Layers layers;
        Changes changes;
        std::vector<Kind> kinds; // what each cell is to the hero, kept up to date by Set
    };

    // Cells are numbered row by row from 0: with a width of 20, cell 45 is row 2, column 5.
    CheckCell Pos(int i) const { return CheckCell{i / L.width, i % L.width}; }
    std::string At(int i) const { return Pos(i).Text(); }

    // Unpacks a situation into a full maze. With N = 100, key 123 is cell 23 of layer 1. Kinds are
    // worked out after the layers are in place, as a kind depends on the cell in all of them.
    Work Rebuild(const Situation& s) const {
        Work w{mBase, s.changes, mBaseKinds};
        for (const auto& [key, cell] : s.changes)
            w.layers[key / N][key % N] = cell;
        for (const auto& [key, cell] : s.changes)
            w.kinds[key % N] = Combined(w.layers, key % N);
        return w;
    }

    // Keeps the changes sorted with one entry per layer and cell. Key writes them out in this
    // order, so the same changes made in a different order still count as the same situation.
    void Set(Work& w, int layer, int i, const Cell& cell) const {
        w.layers[layer][i] = cell;
        const int key = layer * N + i;
        auto at = std::lower_bound(w.changes.begin(), w.changes.end(), key,
                                   [](const std::pair<int, Cell>& c, int k) { return c.first < k; });
        if (at != w.changes.end() && at->first == key)
            at->second = cell;
        else
            w.changes.insert(at, {key, cell});
        w.kinds[i] = Combined(w.layers, i);
    }

    // The largest kind over the layers wins: a door on a floor is a Door, a wall above a key is a
    // Wall. This is why the order of the Kind values must not be changed lightly.
    static Kind Combined(const Layers& layers, int i) {
        Kind kind = Kind::Void;
        for (const auto& layer : layers)
            kind = std::max(kind, KindOfRole(layer[i].role));
        return kind;
    }

    Kind KindAt(const Work& w, int i) const { return w.kinds[i]; }

    // Calls f for the cells to the north, east, south and west that lie on the map. The column
    // tests prevent wrapping: with a width of 10, cell 19 has no eastern neighbour, although 20 is
    // a valid index.
    template <class F>
    void Neighbours(int i, F&& f) const {
        const int r = i / L.width, c = i % L.width;
        if (r > 0) f(i - L.width);
        if (c < L.width - 1) f(i + 1);
        if (r < L.height - 1) f(i + L.width);
        if (c > 0) f(i - 1);
    }

    bool OnEdge(int i) const {
        const int r = i / L.width, c = i % L.width;
        return r == 0 || c == 0 || r == L.height - 1 || c == L.width - 1;
    }

    // Void counts as walkable, which is how a gap in the outer wall comes to light as a leak.
    // Exits, doors, traps and teleporters are not walkable: the hero touches them from a
    // neighbouring cell, and Expand deals with them there.
    bool Walkable(Kind kind, int keys) const {
        return kind == Kind::Open || kind == Kind::Pickup || kind == Kind::Void ||
               (kind == Kind::Key && keys < MaxKeys);
    }

    // The cells the hero can walk to from `from`, without taking anything.
    std::vector<int> Region(const Work& w, int from, int keys) const {
        std::vector<int> cells{from};
        std::vector<char> seen(N, 0);
        seen[from] = 1;
        // The list is its own queue and grows while it is read, hence the index instead of
        // iterators, which push_back may invalidate.
        for (std::size_t k = 0; k < cells.size(); ++k)
            Neighbours(cells[k], [&](int j) {
                if (!seen[j] && Walkable(KindAt(w, j), keys)) {
                    seen[j] = 1;
                    cells.push_back(j);
                }
            });
        return cells;
    }

    // Cell{} zeroes all three fields. The emptied cell still gets an entry in the changes, since
    // it now differs from mBase.
    void Clear(Work& w, int layer, int i) const { Set(w, layer, i, Cell{}); }

    // Walks everywhere the hero can, taking every pickup (and, when allowed, shooting the
    // breakable walls and generators it comes to), until nothing changes. Gives the smallest cell
    // index of the part of the maze the hero ends up in, which names that part.
    int Settle(Work& w, Situation& s) {
        int regionId = s.hero;
        // A shot can open cells beside ones this pass has already left behind, so the walk starts
        // over from the hero after a pass with shots. It ends because a shot removes a breakable
        // wall or a generator and nothing here puts one back.
        for (bool changed = true; changed;) {
            changed = false;
            regionId = s.hero;
            std::vector<int> cells{s.hero};
            std::vector<char> seen(N, 0);
            seen[s.hero] = 1;
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const int i = cells[k];
                // The number does not depend on where the hero stands, so situations that differ
                // just by the cell within one part fall together.
                regionId = std::min(regionId, i);
                if (OnEdge(i)) mLeaks.insert(i);
                const Kind here = KindAt(w, i);
                // The layers are searched one by one because a cell may hold several pickups, such
                // as a key on one layer and food on another.
                for (std::size_t layer = 0;
                     (here == Kind::Pickup || here == Kind::Key) && layer < w.layers.size(); ++layer) {
                    const CellRole role = w.layers[layer][i].role;
                    if (!IsPickup(role)) continue;
                    if (role == CellRole::IsKey) {
                        // With a full pocket the key stays where it is and can be taken in a later
                        // situation, after a door has used one up.
                        if (s.keys >= MaxKeys) continue;
                        ++s.keys;
                        s.keysTaken.push_back(i);
                    }
                    // Compared with the original tile, so that a different item which a trap has
                    // built on this cell does not pass for the level's own.
                    if (w.layers[layer][i].SameTile(mBase[layer][i]))
                        mTaken.insert({static_cast<int>(layer), i});
                    Clear(w, static_cast<int>(layer), i);
                }
                Neighbours(i, [&](int j) {
                    if (seen[j]) return;
                    const Kind kind = KindAt(w, j);
                    if (Walkable(kind, s.keys)) {
                        seen[j] = 1;
                        cells.push_back(j);
                    } else if ((kind == Kind::Breakable && O.breakWalls) ||
                               (kind == Kind::Generator && O.shootGenerators)) {
                        Shoot(w, j);
                        changed = true;
                    }
                });
            }
        }
        // Hands the result back to the situation, which Add and later Rebuild read; the Work
        // itself is thrown away.
        s.changes = w.changes;
        return regionId;
    }

    // Clears generators and breakable walls on all layers of the cell. Plain walls removed along
    // with a breakable one do not take their own neighbours, so the effect reaches one cell far.
    void Shoot(Work& w, int i) const {
        for (std::size_t layer = 0; layer < w.layers.size(); ++layer) {
            const CellRole role = w.layers[layer][i].role;
            if (role == CellRole::IsGenerator) Clear(w, static_cast<int>(layer), i);
            if (role != CellRole::IsBreakableWall) continue;
            Clear(w, static_cast<int>(layer), i);
            // A broken wall takes the plain walls beside it on the second layer.
            if (w.layers.size() < 2) continue;
            Neighbours(i, [&](int j) {
                if (w.layers[1][j].role == CellRole::IsWall) Clear(w, 1, j);
            });
        }
    }

    // Packs keys, part of the maze and changes into a byte string for the set of known situations.
    // The fields have a fixed size, so different contents cannot run together into the same
    // string. With four-byte ints, five changes take 5 * 12 + 8 = 68 bytes. The hero's cell and
    // the way it came are left out on purpose, as they do not affect what can follow.
    std::string Key(const Situation& s, int regionId) const {
        std::string key;
        key.reserve(s.changes.size() * 12 + 8);
        auto put = [&](int v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
        put(s.keys);
        put(regionId);
        for (const auto& [k, cell] : s.changes) {
            put(k);
            put(cell.tileset);
            put(cell.cell);
        }
        return key;
    }

    // Records a settled situation unless an equal one is known.
    void Add(Situation&& s, int regionId) {
        // The situation met first is kept and later equals are dropped. This also ends loops, such
        // as teleporting back and forth.
        if (!mSeen.insert(Key(s, regionId)).second) return;
        mSituations.push_back(std::move(s));
        // Queue and parents refer to situations by index, so entries must not be removed or
        // reordered.
        mQueue.push_back(static_cast<int>(mSituations.size()) - 1);
    }

    // Follows the parents back to the start and turns the chain round. It also rewrites
    // mReport.steps, one entry per situation, while the returned text has an extra line after a
    // situation in which keys were picked up. The exit itself is added by ReachExit.
    std::vector<std::string> PlanTo(int index) {
        std::vector<int> chain;
        for (int i = index; i >= 0; i = mSituations[i].parent)
            chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        std::vector<std::string> plan;
        mReport.steps.clear();
        for (int i : chain) {
            const Situation& s = mSituations[i];
            plan.push_back(s.step);
            mReport.steps.push_back(s.move);
            mReport.steps.back().keysTaken = s.keysTaken;
            if (!s.keysTaken.empty()) {
                std::string keys = "pick up " + std::to_string(s.keysTaken.size()) +
                                   (s.keysTaken.size() == 1 ? " key:" : " keys:");
                for (int k : s.keysTaken) {
                    keys += ' ';
                    keys += At(k);
                }
                plan.push_back(keys);
            }
        }
        return plan;
    }

    // Marks every exit on the cell as reachable. The first one reached in the whole search also
    // fixes the plan, the steps and the counts of keys and doors; later ones leave these alone.
    void ReachExit(int index, int exitCell, const std::string& how) {
        for (CheckReport::Exit& e : mReport.exits) {
            if (e.cell.row != exitCell / L.width || e.cell.col != exitCell % L.width) continue;
            if (!e.reachable && !mReport.finishable) {
                mReport.finishable = true;
                // PlanTo clears the steps, so it has to run before the exit step is appended.
                mReport.plan = PlanTo(index);
                CheckReport::Step exitStep;
                exitStep.kind = CheckReport::Step::Kind::Exit;
                exitStep.cell = exitCell;
                mReport.steps.push_back(exitStep);
                mReport.plan.push_back(how + " exit " + std::to_string(e.tile) + " at " + e.cell.Text() +
                                       ", to level " + std::to_string(e.target));
                for (int i = index; i >= 0; i = mSituations[i].parent) {
                    mReport.planKeys += mSituations[i].keysUsed;
                    mReport.planDoors += mSituations[i].doorsOpened;
                }
            }
            e.reachable = true;
        }
    }

    void Expand(int index) {
        // A copy, not a reference: the children are appended to mSituations, which may move its
        // elements while this one is still needed.
        const Situation here = mSituations[index];
        Work w = Rebuild(here);
        const std::vector<int> region = Region(w, here.hero, here.keys);
        std::vector<char> inRegion(N, 0);
        for (int i : region)
            inRegion[i] = 1;
        // The cells that stop the hero, gathered once each although several region cells may
        // border them. The set's order by index makes the search run the same way each time.
        std::set<int> frontier;
        for (int i : region)
            Neighbours(i, [&](int j) {
                if (!Walkable(KindAt(w, j), here.keys)) frontier.insert(j);
            });

        std::set<std::vector<int>> runs; // touching any door of a run opens the same doors
        for (int j : frontier) {
            switch (KindAt(w, j)) {
            case Kind::Exit:
                ReachExit(index, j, "walk into");
                break;
            case Kind::Door:
                // Without a key the doors stay shut. A run of three doors appears up to three
                // times in the frontier, but its sorted cell list enters the set once.
                if (here.keys > 0 && runs.insert(DoorRun(w, j)).second) OpenDoors(index, here, w, j);
                break;
            case Kind::Trap:
                // The hero fires it from a side it can stand on, and stays on that side.
                Neighbours(j, [&](int approach) {
                    if (inRegion[approach]) FireTrap(index, here, w, j, approach);
                });
                break;
            case Kind::Teleporter:
                Teleport(index, here, w, j, inRegion);
                break;
            // Walls, generators, breakable walls and keys that find the pocket full end up here
            // and simply block the way. What may be shot has already been removed by Settle.
            default:
                break;
            }
        }
    }

    // Starts a child from the maze after the step, with the parent's keys and nothing picked up
    // yet, so that keysTaken will list just what this step gives access to. The caller settles it
    // before Add.
    Situation Child(int index, const Situation& parent, const Work& w, int hero, std::string step) const {
        Situation s;
        s.changes = w.changes;
        s.keys = parent.keys;
        s.hero = hero;
        s.parent = index;
        s.step = std::move(step);
        return s;
    }

    // Gives the lowest layer with a door. Callers pass cells of Kind::Door, which have a door on
    // some layer, so the -1 does not reach their indexing.
    int DoorLayer(const Work& w, int door) const {
        for (std::size_t k = 0; k < w.layers.size(); ++k)
            if (w.layers[k][door].role == CellRole::IsDoor) return static_cast<int>(k);
        return -1;
    }

    // The doors a key opens when the hero touches `door`, by the game's own rule (sorted).
    std::vector<int> DoorRun(const Work& w, int door) const {
        const int layer = DoorLayer(w, door);
        const DoorType type = P.DoorTypeOf(w.layers[layer][door].cell);
        // Shows the game's rule one layer of the maze as it is now; a door already opened has lost
        // its role and gives no type.
        auto typeAt = [&](int r, int c) -> std::optional<DoorType> {
            const Cell& cell = w.layers[layer][L.Index(r, c)];
            if (cell.role != CellRole::IsDoor) return std::nullopt;
            return P.DoorTypeOf(cell.cell);
        };
        std::vector<int> run;
        for (const auto& [r, c] :
             murkhold::DoorRun::Cells(L.width, L.height, type, door / L.width, door % L.width, typeAt))
            run.push_back(L.Index(r, c));
        // Sorted so that the same run found from different doors compares equal in Expand.
        std::sort(run.begin(), run.end());
        return run;
    }

    void OpenDoors(int index, const Situation& here, const Work& before, int door) {
        Work w = before;
        const int layer = DoorLayer(w, door);
        // Worked out before the clearing below, which removes the doors it is read from.
        const std::vector<int> run = DoorRun(w, door);
        for (int i : run)
            Clear(w, layer, i);
        const int opened = static_cast<int>(run.size());
        Situation s = Child(index, here, w, here.hero,
                            "open the door at " + At(door) + " with a key (" + std::to_string(opened) +
                                (opened == 1 ? " door" : " doors") + " open)");
        // The key is spent before settling, so the freed place in the pocket can take a key lying
        // behind the door.
        s.keys -= 1;
        s.keysUsed = 1;
        s.move.kind = CheckReport::Step::Kind::OpenDoor;
        s.move.cell = door;
        s.doorsOpened = opened;
        const int region = Settle(w, s);
        Add(std::move(s), region);
    }

    // Exits, monsters and the hero's start have no object here, which matters to traps and to
    // teleporter landings.
    bool HasObject(const Cell& cell) const { return BuildsObject(cell.role); }

    // The maze of a situation as a trap sees it; a trap's firing is the game's own rule.
    class WorkGrid final : public murkhold::TrapGrid {
    public:
        // Both are references: what the trap does goes straight into the caller's Work.
        WorkGrid(const Search& search, Work& w) : S(search), W(w) {}
        std::int32_t Width() const override { return S.L.width; }
        std::int32_t Height() const override { return S.L.height; }
        std::int32_t LayerCount() const override { return static_cast<std::int32_t>(W.layers.size()); }
        std::int32_t TrapLayer() const override { return S.L.LayerIndexOf(4); }
        bool HasObject(std::int32_t layer, std::int32_t row, std::int32_t column) const override {
            return S.HasObject(W.layers[layer][S.L.Index(row, column)]);
        }
        void Clear(std::int32_t layer, std::int32_t row, std::int32_t column) override {
            // An empty cell is left alone, as clearing it would add an entry to the changes and
            // make an unchanged maze look like a new situation.
            if (HasObject(layer, row, column)) S.Clear(W, layer, S.L.Index(row, column));
        }
        bool Build(const murkhold::TaskNodeItem& task, std::int32_t layer, std::int32_t row,
                   std::int32_t column, CellRole role, std::int32_t tile) override {
            // What the level builder makes: a breakable wall needs its definition.
            if (role == CellRole::IsBreakableWall && !S.P.HasBreakableWall(tile)) return false;
            // Going through Set keeps changes and kinds in step with the layers.
            S.Set(W, layer, S.L.Index(row, column), Cell{task.TilesetID, tile, role});
            return true;
        }

    private:
        const Search& S;
        Work& W;
    };

    void FireTrap(int index, const Situation& here, const Work& before, int cell, int approach) {
        // Traps number cells from 1: with a width of 20, row 2, column 5 is index 45 and number
        // 46.
        const int number = cell + 1;
        const murkhold::TrapNodeItem* trap = nullptr;
        int trapNumber = 0;
        // The first trap that lists the cell is used, even if a later one lists it too.
        for (std::size_t t = 0; t < mTraps.size() && !trap; ++t)
            if (mTraps[t].Contains(number)) {
                trap = &mTraps[t];
                trapNumber = static_cast<int>(t) + 1;
            }
        if (!trap) {
            mNoteSet.insert("the trap cell at " + At(cell) + " belongs to no trap: touching it does nothing");
            return;
        }
        Work w = before;
        WorkGrid grid(*this, w);
        const murkhold::TrapFiringResult fired = murkhold::TrapFiring::Fire(*trap, grid);
        std::string step =
            "fire trap " + std::to_string(trapNumber) + " at " + At(cell) + " from " + At(approach);
        // Cells that were built again are taken off: 6 cleared and 2 built read as "4 cells
        // cleared, 2 rebuilt".
        const int deleted = fired.cellsCleared - fired.cellsBuilt;
        if (fired.cellsCleared || fired.cellsBuilt)
            step += " (" + std::to_string(deleted) + " cells cleared, " + std::to_string(fired.cellsBuilt) +
                    " rebuilt)";
        // The hero stays on the side it came from, since the trap may close or open the maze
        // around it. Firing that leads to nothing new ends in a known situation, which Add drops.
        Situation s = Child(index, here, w, approach, step);
        s.move.kind = CheckReport::Step::Kind::FireTrap;
        s.move.cell = cell;
        s.move.approach = approach;
        const int region = Settle(w, s);
        Add(std::move(s), region);
    }

    // Floor is the one object a landing cell may hold. An exit builds no object and so counts as
    // free, which lets a teleporter put the hero right onto an exit; TeleportFrom handles that
    // case.
    bool Free(const Work& w, int i) const {
        for (const auto& layer : w.layers)
            if (HasObject(layer[i]) && layer[i].role != CellRole::IsFloor) return false;
        return true;
    }

    // Where stepping on the teleporter at `from` can put the hero, by the game's own rule, when it
    // walks into it from the cell `approach` (which gives the hero's direction).
    std::vector<int> Landings(const Work& w, int from, int approach) const {
        // Just those that are still teleporters in this maze, as a trap may have removed or
        // covered some.
        std::vector<murkhold::TeleporterSpot> others;
        for (int i : mTeleporters)
            if (i != from && KindAt(w, i) == Kind::Teleporter) others.push_back(Spot(i));
        auto canLand = [&](std::size_t target, murkhold::DirectionTypes side) {
            // The landing is the cell beside the target teleporter on the given side, not the
            // teleporter itself; it has to be on the map and free.
            const int r = others[target].row + murkhold::TeleportRule::RowStep(side);
            const int c = others[target].column + murkhold::TeleportRule::ColumnStep(side);
            return L.Inside(r, c) && Free(w, L.Index(r, c));
        };
        std::vector<int> cells;
        for (const murkhold::TeleportLanding& landing :
             murkhold::TeleportRule::PossibleLandings(others, Spot(from), Heading(approach, from), canLand)) {
            const int j = L.Index(landing.row, landing.column);
            // Two teleporters can share a neighbouring cell, so repeats are dropped while the
            // order is kept.
            if (std::find(cells.begin(), cells.end(), j) == cells.end()) cells.push_back(j);
        }
        return cells;
    }

    // The row is negated for the second coordinate, which therefore grows northwards: row 3,
    // column 7 gives 7 and -3.
    murkhold::TeleporterSpot Spot(int i) const {
        const int r = i / L.width, c = i % L.width;
        return {static_cast<float>(c), static_cast<float>(-r), r, c};
    }

    // The direction of a step from cell `a` to the neighbouring cell `b`.
    murkhold::DirectionTypes Heading(int a, int b) const {
        using D = murkhold::DirectionTypes;
        // Expects neighbouring cells; whatever is not north, south or east is taken for west.
        if (b == a - L.width) return D::North;
        if (b == a + L.width) return D::South;
        return b == a + 1 ? D::East : D::West;
    }

    // Tries the teleporter from each side the hero can stand on. Two dead ends give a note instead
    // of a child: no other teleporter is left, or no side leads to a free landing cell.
    void Teleport(int index, const Situation& here, const Work& w, int from,
                  const std::vector<char>& inRegion) {
        bool others = false;
        for (int i : mTeleporters)
            others = others || (i != from && KindAt(w, i) == Kind::Teleporter);
        if (!others) {
            mNoteSet.insert("the teleporter at " + At(from) + " has no other teleporter to send the hero to");
            return;
        }
        // The hero may walk into the teleporter from any side it can stand on; the side gives its
        // direction, which the game tries first.
        std::set<std::vector<int>> tried;
        bool anyLanding = false;
        Neighbours(from, [&](int approach) {
            if (!inRegion[approach]) return;
            const std::vector<int> landings = Landings(w, from, approach);
            if (landings.empty()) return;
            anyLanding = true;
            // Sides with the same list of landings lead to the same outcome, so one child is
            // enough for them.
            if (tried.insert(landings).second) TeleportFrom(index, here, w, from, approach, landings);
        });
        if (!anyLanding)
            mNoteSet.insert(
                "the teleporter at " + At(from) +
                " leads to teleporters with no free cell beside them: the hero stays where it is");
    }

    void TeleportFrom(int index, const Situation& here, const Work& w, int from, int approach,
                      const std::vector<int>& landings) {
        // Where each landing leads: an exit, or the part of the maze the hero can walk in. The
        // landing is certain when every landing cell is the same exit or in the same part.
        bool certain = true;
        // If the first landing is an exit, all must be that very cell. Otherwise all must lie in
        // the part around the first; an exit among them fails this, because Region does not enter
        // exits.
        const int first = landings.front();
        if (KindAt(w, first) == Kind::Exit) {
            for (int j : landings)
                certain = certain && j == first;
        } else {
            std::vector<char> part(N, 0);
            for (int i : Region(w, first, here.keys))
                part[i] = 1;
            for (int j : landings)
                certain = certain && part[j];
        }
        // A way that depends on luck is no proof, so no child is made and the level has to be
        // finishable without it.
        if (!certain) {
            mNoteSet.insert(
                "the teleporter at " + At(from) +
                " lands the hero in one of several places by chance; the proof does not rely on it");
            return;
        }
        // The landings are equivalent at this point, so the first can stand for them all.
        const int landing = landings.front();
        std::string step = "walk into the teleporter at " + At(from) + " from " + At(approach) +
                           " and land at " + At(landing);
        CheckReport::Step move;
        move.kind = CheckReport::Step::Kind::Teleport;
        move.cell = from;
        move.approach = approach;
        move.landing = landing;
        if (KindAt(w, landing) == Kind::Exit) {
            Situation s = Child(index, here, w, here.hero, step);
            s.move = move;
            // It goes past Add, so it is neither compared with known situations nor queued. It
            // gives ReachExit an index whose chain of parents includes the teleport.
            mSituations.push_back(std::move(s)); // kept for the plan only
            ReachExit(static_cast<int>(mSituations.size()) - 1, landing, "and so reach");
            return;
        }
        // Settling changes the maze, while w is still needed for the other cells of the frontier.
        Work moved = w;
        Situation s = Child(index, here, moved, landing, step);
        s.move = move;
        const int region = Settle(moved, s);
        Add(std::move(s), region);
    }

    const LevelModel& L;
    const ProjectInfo& P;
    const CheckOptions& O;
    // Cells in one layer; together with a layer number it forms the keys of Changes.
    const int N;
    // The level as loaded. Run fills it once, and the situations store their differences from it.
    Layers mBase;
    std::vector<Kind> mBaseKinds;
    std::vector<std::pair<int, int>> mPickups; // (layer, index)
    // Cells that held a teleporter at the start; whether one is still there is asked of KindAt.
    std::set<int> mTeleporters;
    std::vector<murkhold::TrapNodeItem> mTraps; // the level's traps as the game reads them
    std::set<std::pair<int, int>> mTaken;
    std::vector<Situation> mSituations;
    std::deque<int> mQueue;
    std::unordered_set<std::string> mSeen;
    std::set<int> mLeaks; // cells on the map's edge the hero can walk to
    std::set<std::string> mProblemSet;
    std::set<std::string> mNoteSet;
    CheckReport mReport;
};

} // namespace

// The first search, with the caller's options, decides the verdict, the plan and the exits. From
// the second, with all shooting allowed, just two things are taken: which missed items come within
// reach, and which further cells let the hero off the map.
CheckReport LevelChecker::Check(const LevelModel& level, const ProjectInfo& project,
                                const CheckOptions& options) {
    CheckReport report = Search(level, project, options).Run();
    // A second search would add nothing if the first could already shoot both, and callers can
    // switch it off.
    if ((options.breakWalls && options.shootGenerators) || !options.shootingSearch) return report;
    // Shooting opens the maze further: a breakable wall takes the walls beside it along. Whatever
    // the hero shoots, it must not find a way off the map.
    CheckOptions shooting = options;
    // The rest of the options, such as the start, the keys and the limit on situations, stay as
    // the caller set them.
    shooting.breakWalls = shooting.shootGenerators = true;
    Search wide(level, project, shooting);
    const CheckReport shot = wide.Run();
    for (CheckReport::Item& item : report.unreachable) {
        // Assumed at first, and withdrawn if the wide search also lists an item on that cell as
        // out of reach. Items are matched by cell, not by role.
        item.byShooting = true;
        for (const CheckReport::Item& other : shot.unreachable)
            if (other.cell.row == item.cell.row && other.cell.col == item.cell.col) item.byShooting = false;
    }
    for (int i : wide.Leaks()) {
        const std::string cell = CheckCell{i / level.width, i % level.width}.Text();
        // Must match the sentence Run writes word for word; a leak that is there without shooting
        // would otherwise be reported twice.
        const std::string plain = "the hero can walk off the edge of the map at " + cell;
        if (std::find(report.problems.begin(), report.problems.end(), plain) == report.problems.end())
            report.problems.push_back(plain +
                                      " once it shoots its way through breakable walls and generators");
    }
    return report;
}

// Tiles 2, 3 and 4 lead to fixed levels wherever they stand; other tiles go to the next one, so
// tile 1 on level 3 leads to level 4.
int LevelChecker::ExitTarget(int levelId, int exitTile) {
    switch (exitTile) {
    case 2:
        return 6;
    case 3:
        return 4;
    case 4:
        return 8;
    default:
        return levelId + 1;
    }
}

} // namespace levelc
