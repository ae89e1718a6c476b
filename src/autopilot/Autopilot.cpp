#include "autopilot/Autopilot.h"

#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <sstream>
#include <utility>

#include "actors/DoorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "app/GameScene/GameSceneLayout.h"
#include "data/LevelItem.h"
#include "data/ResourceNames.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/PointerInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/physics/Layers.h"
#include "engine/render/Renderer.h"
#include "geometry/Bearings.h"
#include "levelc/LevelChecker.h"
#include "levelc/ProjectInfo.h"
#include "rules/GameScreen.h"
#include "rules/HeroStats.h"
#include "rules/LevelFlow.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace murkhold {

using levelc::CellRole;
using levelc::CheckReport;
using Controller = Scenes::GameScene::SceneManagerComponent;

namespace {

constexpr float kHealthLow = 250;    // below this the hero fetches food it can reach
constexpr float kPushSeconds = 2.5f; // pushing into a door, trap or teleporter before planning again
constexpr float kStuckSeconds = 1.5f;

std::string SetName(MapTypes set) {
    switch (set) {
    case MapTypes::Arcade:
        return "Arcade";
    case MapTypes::ZXSpectrum:
        return "ZXSpectrum";
    case MapTypes::Custom:
        return "Custom";
    default:
        return "None";
    }
}

std::optional<levelc::ProjectInfo> LoadProjectInfo(MapTypes set) {
    const auto project = engine::Resources::Find(ResourceNames::Project(set), {".xml"});
    const auto doors = engine::Resources::Find("Nodes/Doors", {".xml"});
    if (!project || !doors) return std::nullopt;
    try {
        return levelc::ProjectInfo::Load(*project, doors->parent_path());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("autopilot: ") + e.what());
        return std::nullopt;
    }
}

// The field as it stands, in the checker's terms: every layer's tiles as built now (a cell whose
// object has gone is empty), exits and start cells as the level file has them, the traps.
struct Snapshot {
    levelc::LevelModel model;
    std::vector<CellRole> top; // per cell, the role that matters most to walking (see Rank)
    int width = 0, height = 0;

    static int Rank(CellRole role) {
        switch (role) {
        case CellRole::IsWall:
            return 9;
        case CellRole::IsDoor:
        case CellRole::IsTrap:
        case CellRole::IsTeleporter:
            return 8;
        case CellRole::IsBreakableWall:
        case CellRole::IsGenerator:
            return 7;
        case CellRole::IsPoison:
            return 6;
        case CellRole::IsKey:
        case CellRole::IsPotion:
            return 5;
        case CellRole::IsExit:
            return 4;
        case CellRole::IsTreasure:
        case CellRole::IsFood:
        case CellRole::IsCider:
            return 3;
        default:
            return 0;
        }
    }

    int Index(int r, int c) const { return r * width + c; }
    bool Inside(int r, int c) const { return r >= 0 && r < height && c >= 0 && c < width; }
};

// The roles of tileset cells, looked up once each.
class RoleCache {
public:
    explicit RoleCache(const levelc::ProjectInfo& project) : mProject(project) {}
    CellRole Of(int tileset, int cell) {
        if (tileset < 0 || tileset >= 64 || cell < 0 || cell >= 1024)
            return mProject.BuiltRole(tileset, cell);
        const std::size_t i = static_cast<std::size_t>(tileset) * 1024 + static_cast<std::size_t>(cell);
        if (mRoles.size() <= i) mRoles.resize(i + 1, -1);
        if (mRoles[i] < 0) mRoles[i] = static_cast<int>(mProject.BuiltRole(tileset, cell));
        return static_cast<CellRole>(mRoles[i]);
    }

private:
    const levelc::ProjectInfo& mProject;
    std::vector<int> mRoles;
};

Snapshot TakeSnapshot(const LevelItem& level, const LevelBuilder& builder, RoleCache& roles, MapTypes set) {
    Snapshot s;
    s.width = level.mapwidth;
    s.height = level.mapheight;
    levelc::LevelModel& m = s.model;
    m.id = level.id;
    m.name = level.name;
    m.mapType = SetName(set);
    m.width = level.mapwidth;
    m.height = level.mapheight;
    s.top.assign(static_cast<std::size_t>(m.CellCount()), CellRole::NotApplicable);
    for (std::size_t k = 0; k < level.Layers.size(); ++k) {
        const LevelItem::LayerItem& layer = level.Layers[k];
        levelc::LevelLayer out;
        out.id = layer.id;
        out.cells.resize(static_cast<std::size_t>(m.CellCount()));
        for (int r = 0; r < m.height; ++r)
            for (int c = 0; c < m.width; ++c) {
                const CellItem* cell = layer.cells.At(r, c);
                if (!cell) continue;
                levelc::Tile tile;
                const engine::GameObject* obj = cell->SceneObject.get();
                if (const auto built = builder.TileAt(static_cast<std::int32_t>(k), r, c)) {
                    tile = {built->tilesetId, built->tileNumber}; // an object or a floor
                } else if (!obj || obj->destroyed()) {
                    const CellRole role = roles.Of(cell->tilesetid, cell->cellid);
                    if (role == CellRole::IsExit || role == CellRole::IsEnemy)
                        tile = {cell->tilesetid, cell->cellid};
                }
                out.cells[static_cast<std::size_t>(m.Index(r, c))] = tile;
                const CellRole role =
                    tile.Empty() ? CellRole::NotApplicable : roles.Of(tile.tileset, tile.cell);
                CellRole& top = s.top[static_cast<std::size_t>(m.Index(r, c))];
                if (Snapshot::Rank(role) > Snapshot::Rank(top)) top = role;
            }
        m.layers.push_back(std::move(out));
    }
    for (const TrapNodeItem& trap : level.Traps) {
        levelc::Trap t;
        t.cellNumbers.assign(trap.CellNumbers.begin(), trap.CellNumbers.end());
        for (const TaskNodeItem& task : trap.Tasks) {
            levelc::TrapTask out;
            out.type = static_cast<levelc::TaskType>(task.TaskType);
            out.cellNumbers.assign(task.CellNumbers.begin(), task.CellNumbers.end());
            out.layerIndex = task.LayerIndex;
            out.tilesetId = task.TilesetID;
            out.cellType = static_cast<int>(task.CellType);
            out.tileNumber = task.TileNumber;
            t.tasks.push_back(std::move(out));
        }
        m.traps.push_back(std::move(t));
    }
    return s;
}

engine::Vector2 Compass(int dr, int dc) {
    engine::Vector2 v{static_cast<float>(dc), static_cast<float>(-dr)};
    return v.normalized();
}

} // namespace

struct Autopilot::Run {
    enum class Phase { Start, Loading, Dialog, Playing, Exiting, Done };
    enum class TaskKind { Walk, Push };
    struct Task {
        TaskKind kind = TaskKind::Walk;
        int cell = -1;     // where to walk to; what to push into
        int approach = -1; // Push: the cell to push from (-1: any side)
        std::string what;
    };

    struct Round {
        Level level;
        HeroTypes hero = HeroTypes::None;
    };

    Options options;
    std::vector<Round> rounds; // every level with each hero in turn
    std::vector<AutopilotResult> results;
    std::size_t current = 0;
    Phase phase = Phase::Start;
    float phaseSeconds = 0; // unscaled, in this phase
    float playSeconds = 0;  // game time since Play
    std::function<void()> release;
    std::map<MapTypes, levelc::ProjectInfo> projects;

    // Steering.
    std::vector<Task> tasks;
    std::vector<int> path;
    std::size_t waypoint = 0;
    bool replan = true;
    float taskSeconds = 0;
    float stuckSeconds = 0;
    float bestDistance = 1e9f;
    engine::Vector3 lastPosition;
    int plansWithoutProgress = 0;
    int picture = 0;
    bool pictureNext = false;
    int pictureFrames = 0;
    std::string pictureName;

    Controller* Game() const { return engine::GameObject::FindObjectOfType<Controller>(); }

    const levelc::ProjectInfo* ProjectFor(MapTypes set) {
        auto it = projects.find(set);
        if (it == projects.end()) {
            std::optional<levelc::ProjectInfo> info = LoadProjectInfo(set);
            if (!info) return nullptr;
            it = projects.emplace(set, std::move(*info)).first;
        }
        return &it->second;
    }

    // ---- Levels --------------------------------------------------------------------------------

    bool StartLevel() {
        if (current >= rounds.size()) {
            phase = Phase::Done;
            return false;
        }
        const Level& level = rounds[current].level;
        AutopilotResult result;
        result.set = level.set;
        result.level = level.number;
        result.hero = rounds[current].hero;
        results.push_back(result);
        playSeconds = 0;
        pictureName.clear();
        if (options.seed) engine::Random::Seed(*options.seed);
        // The outcome of the game before (the game over scene's) is not this one's.
        Scenes::ProjectComponent::GetInstance()->items().clear();
        engine::VirtualStick::Reset();
        if (!Scenes::GameScene::GameSceneLayout::NewGame(level.set, result.hero, level.number)) {
            Finish(AutopilotOutcome::Failed, "cannot start a new game");
            return NextLevel();
        }
        // The level left behind may have paused the game (its level dialog); a player leaving through
        // the menus would have had the time scale put back on the way.
        engine::Time::timeScale(1);
        engine::SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        Enter(Phase::Loading);
        return true;
    }

    bool NextLevel() {
        engine::VirtualStick::Reset();
        ++current;
        return StartLevel();
    }

    void Enter(Phase p) {
        phase = p;
        phaseSeconds = 0;
    }

    void Finish(AutopilotOutcome outcome, const std::string& note) {
        AutopilotResult& r = results.back();
        r.outcome = outcome;
        r.seconds = playSeconds;
        r.note = note;
        if (Controller* game = Game(); game && outcome != AutopilotOutcome::Died) {
            r.health = game->Stats().Health();
            r.score = game->Stats().Score();
        }
        if (outcome == AutopilotOutcome::Died) r.health = 0;
        r.healthLowest = std::min(r.healthLowest, r.health);
        engine::VirtualStick::Release();
        engine::VirtualStick::Fire(false);
        std::printf("autopilot %s\n", Describe(r).c_str());
        std::fflush(stdout);
    }

    bool Click(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        if (!obj) return false;
        auto point = engine::PointerInput::Locate(*obj);
        if (!point) return false;
        engine::PointerInput::Push({engine::PointerEvent::Type::Down, -1, *point});
        const engine::Vector2 at = *point;
        release = [at] { engine::PointerInput::Push({engine::PointerEvent::Type::Up, -1, at}); };
        return true;
    }

    bool DialogShown(Controller& game) const {
        const Scenes::GameScene::GameScreen* screen = game.Game().Screen();
        return screen && screen->AnyDialogShown();
    }

    bool Frame(float dt) {
        if (release) {
            auto up = std::move(release);
            release = nullptr;
            up();
            return true;
        }
        phaseSeconds += dt;
        // A picture once the effect is under way (a fifth of a second after it began).
        if (pictureNext && --pictureFrames <= 0) {
            pictureNext = false;
            TakePicture(pictureName);
        }
        switch (phase) {
        case Phase::Start:
            return StartLevel();
        case Phase::Loading: {
            Controller* game = Game();
            if (game && engine::SceneManager::ActiveSceneName() == Scenes::GameScene::GameSceneLayout::Name &&
                DialogShown(*game) && phaseSeconds > 0.2f) {
                if (!Click("BtnPlay")) {
                    Finish(AutopilotOutcome::Failed, "the level dialog has no Play button");
                    return NextLevel();
                }
                Enter(Phase::Dialog);
            } else if (phaseSeconds > 10) {
                Finish(AutopilotOutcome::Failed, "the level dialog never showed");
                return NextLevel();
            }
            return true;
        }
        case Phase::Dialog: {
            Controller* game = Game();
            if (game && game->Game().Hero() && !DialogShown(*game) && engine::Time::timeScale() > 0) {
                playSeconds = 0;
                snapshot.reset();
                tasks.clear();
                path.clear();
                replan = true;
                plansWithoutProgress = 0;
                lastPosition = game->Game().Hero()->transform().position();
                AutopilotResult& r = results.back();
                r.healthStart = r.healthLowest = game->Stats().Health();
                lastHealth = -1;
                lost = 0;
                Enter(Phase::Playing);
            } else if (phaseSeconds > 5) {
                Finish(AutopilotOutcome::Failed, "Play did not start the level");
                return NextLevel();
            }
            return true;
        }
        case Phase::Playing:
            return Play();
        case Phase::Exiting: {
            Controller* game = Game();
            const bool over =
                engine::SceneManager::ActiveSceneName() != Scenes::GameScene::GameSceneLayout::Name;
            if (over || (game && DialogShown(*game)) || phaseSeconds > 10) return NextLevel();
            return true;
        }
        case Phase::Done:
            return false;
        }
        return false;
    }

    // ---- Playing -------------------------------------------------------------------------------

    bool Play() {
        Controller* game = Game();
        if (!game || engine::SceneManager::ActiveSceneName() != Scenes::GameScene::GameSceneLayout::Name) {
            // The game over scene tells how the game ended.
            if (HeroDied())
                Finish(AutopilotOutcome::Died, {});
            else
                Finish(AutopilotOutcome::Failed, "the game ended");
            return NextLevel();
        }
        HeroComponent* hero = game->Game().Hero();
        if (!hero || game->Flow().GameOver()) {
            Finish(AutopilotOutcome::Died, {});
            return NextLevel();
        }
        playSeconds += engine::Time::deltaTime();
        Watch(game->Stats().Health());
        if (hero->DisableInput()) {
            Finish(AutopilotOutcome::Finished, {});
            Picture("exit");
            Enter(Phase::Exiting);
            return true;
        }
        // A picture of where it gave up, when pictures are asked for: it gives up once that is taken.
        if (playSeconds > options.secondsPerLevel && !options.pictures.empty() && !pictureNext &&
            pictureName != "gave-up")
            Picture("gave-up");
        if (playSeconds > options.secondsPerLevel && !pictureNext) {
            Finish(AutopilotOutcome::GaveUp,
                   "gave up after " + std::to_string(static_cast<int>(options.secondsPerLevel)) + " s");
            return NextLevel();
        }
        const LevelItem* level = game->Game().Level();
        const levelc::ProjectInfo* project = ProjectFor(results.back().set);
        if (!level || !project) {
            Finish(AutopilotOutcome::Failed, "no level to play");
            return NextLevel();
        }

        const engine::Vector3 position = hero->transform().position();
        const engine::Vector3 moved = position - lastPosition;
        if (std::abs(moved.x) + std::abs(moved.y) > 1.5f) {
            // A teleport (or a new level): plan again from where the hero is now.
            replan = true;
            Picture("teleport");
        }
        lastPosition = position;
        // The field changes only where the hero acts: looked at again five times a second, and at
        // once when a plan is due.
        snapshotSeconds += engine::Time::deltaTime();
        if (!snapshot || replan || tasks.empty() || snapshotSeconds > 0.2f) {
            if (!roles || rolesSet != results.back().set) {
                roles = std::make_unique<RoleCache>(*project);
                rolesSet = results.back().set;
            }
            snapshot =
                std::make_unique<Snapshot>(TakeSnapshot(*level, game->Builder(), *roles, results.back().set));
            snapshotSeconds = 0;
        }
        const Snapshot& snap = *snapshot;
        const int here = HeroCell(snap, position);
        if (here < 0) {
            Finish(AutopilotOutcome::Failed, "the hero left the map");
            return NextLevel();
        }

        HeroStats* hud = &game->Stats();
        if (replan || tasks.empty()) {
            if (!Plan(snap, *project, here, hud)) {
                Steer({}, false);
                if (++plansWithoutProgress > 600) {
                    Finish(AutopilotOutcome::Failed,
                           "no way to an exit from " +
                               levelc::CheckCell{here / snap.width, here % snap.width}.Text());
                    return NextLevel();
                }
                return true;
            }
            replan = false;
        }
        enemies.clear();
        MonsterComponent::ForEachInstance([&](MonsterComponent& monster) {
            const engine::GameObject& body = monster.gameObject();
            if (!body.destroyed() && body.activeInHierarchy()) enemies.push_back(body.transform().position());
        });
        Follow(snap, here, position, hud, *hero);
        return true;
    }

    // The hero's health this frame: its lowest, and what it lost beyond the drain.
    void Watch(std::int32_t health) {
        AutopilotResult& r = results.back();
        if (lastHealth >= 0 && health < lastHealth) lost += lastHealth - health;
        lastHealth = health;
        r.healthLowest = std::min(r.healthLowest, health);
        const auto drained =
            static_cast<std::int32_t>(playSeconds / Scenes::GameScene::LevelFlow::HealthDrainSeconds);
        r.hurt = std::max(0, lost - drained);
    }

    static bool HeroDied() {
        Scenes::ProjectComponent* root = Scenes::ProjectComponent::GetInstance();
        if (!root || root->items().empty()) return false;
        const int* outcome = std::any_cast<int>(&root->items().front());
        return outcome && *outcome == Scenes::GameScene::LevelFlow::OutcomeDied;
    }

    static int HeroCell(const Snapshot& s, engine::Vector3 p) {
        const int c = static_cast<int>(std::lround(p.x)), r = static_cast<int>(std::lround(-p.y));
        return s.Inside(r, c) ? s.Index(r, c) : -1;
    }

    bool Plan(const Snapshot& snap, const levelc::ProjectInfo& project, int here, HeroStats* hud) {
        levelc::CheckOptions options;
        options.start = here;
        options.keys = hud ? hud->Keys() : 0;
        options.maxStates = 20000;
        options.shootingSearch = false; // only the way out is wanted
        options.stopAtWayOut = true;
        options.breakWalls = options.shootGenerators = true; // both: the second search is not needed
        // A way that needs no shooting first; one through breakable walls and generators if not.
        levelc::CheckOptions walking = options;
        walking.breakWalls = walking.shootGenerators = false;
        CheckReport report = levelc::LevelChecker::Check(snap.model, project, walking);
        if (!report.finishable) report = levelc::LevelChecker::Check(snap.model, project, options);
        if (std::getenv("MURKHOLD_AUTOPILOT_TRACE")) {
            std::ostringstream out;
            report.Print(out);
            engine::Debug::Log("autopilot plan:\n" + out.str());
        }
        if (!report.finishable || report.steps.size() < 2) return false;
        tasks.clear();
        const int health = hud ? hud->Health() : 1000;
        if (health < kHealthLow)
            if (int food = NearestFood(snap, here); food >= 0)
                tasks.push_back({TaskKind::Walk, food, -1, "food"});
        const CheckReport::Step& step = report.steps[1];
        for (int key : KeysToFetch(snap, report, here, options.keys, hud ? hud->PocketTotal() : 0))
            tasks.push_back({TaskKind::Walk, key, -1, "key"});
        switch (step.kind) {
        case CheckReport::Step::Kind::OpenDoor:
            tasks.push_back({TaskKind::Push, step.cell, -1, "door"});
            break;
        case CheckReport::Step::Kind::FireTrap:
            tasks.push_back({TaskKind::Push, step.cell, step.approach, "trap"});
            break;
        case CheckReport::Step::Kind::Teleport:
            tasks.push_back({TaskKind::Push, step.cell, step.approach, "teleporter"});
            break;
        case CheckReport::Step::Kind::Exit:
            tasks.push_back({TaskKind::Walk, step.cell, -1, "exit"});
            break;
        default:
            return false;
        }
        path.clear();
        taskSeconds = 0;
        if (std::getenv("MURKHOLD_AUTOPILOT_TRACE")) {
            std::string line =
                "autopilot at " + levelc::CheckCell{here / snap.width, here % snap.width}.Text() + ":";
            for (const Task& t : tasks)
                line +=
                    " " + t.what + " " + levelc::CheckCell{t.cell / snap.width, t.cell % snap.width}.Text();
            engine::Debug::Log(line);
        }
        return true;
    }

    // The keys to pick up before the plan's next step, in the order to walk to them. The proof takes
    // every key it can reach, but the way out uses only so many: enough that no door on it finds the
    // pocket empty, counting those in hand and those picked up further on. Of the keys within reach
    // now, the fetch that is shortest in all, ending at the next step, is chosen.
    std::vector<int> KeysToFetch(const Snapshot& s, const CheckReport& report, int here, int inHand,
                                 int carried) const {
        std::vector<int> keys = report.steps.front().keysTaken;
        // Along the way out, the keys short at any door.
        int inPocket = inHand, missing = 0;
        for (std::size_t k = 1; k < report.steps.size(); ++k) {
            if (report.steps[k].kind == CheckReport::Step::Kind::OpenDoor)
                missing = std::max(missing, 1 - inPocket--);
            inPocket += static_cast<int>(report.steps[k].keysTaken.size());
        }
        const int needed = std::min(missing, static_cast<int>(keys.size()));
        if (needed == 0) return {};
        const int next = report.steps[1].cell;
        // Walking costs between the hero, the keys and the next step's cell.
        const std::size_t n = keys.size();
        std::vector<std::vector<int>> from(n + 1); // from[0]: the hero; from[k + 1]: key k
        from[0] = Distances(s, here, carried);
        for (std::size_t k = 0; k < n; ++k)
            from[k + 1] = Distances(s, keys[k], carried);
        constexpr int kFar = 1 << 28;
        auto cost = [&](std::size_t a, int cell) {
            const int d = from[a][static_cast<std::size_t>(cell)];
            return d < 0 ? kFar : d;
        };
        auto toNext = [&](std::size_t a) {
            int best = kFar; // the next step's cell is entered from one of its sides
            const int r = next / s.width, c = next % s.width;
            for (const auto& [nr, nc] :
                 {std::pair{r - 1, c}, std::pair{r, c + 1}, std::pair{r + 1, c}, std::pair{r, c - 1}})
                if (s.Inside(nr, nc)) best = std::min(best, cost(a, s.Index(nr, nc)));
            return best;
        };
        std::vector<std::size_t> chosen, best;
        std::vector<char> used(n, 0);
        long long bestCost = -1;
        // Every order of `needed` keys while there are few of them; the nearest key next otherwise.
        if (n <= 7) {
            std::function<void(std::size_t, long long)> search = [&](std::size_t at, long long sofar) {
                if (static_cast<int>(chosen.size()) == needed) {
                    const long long total = sofar + toNext(at);
                    if (bestCost < 0 || total < bestCost) {
                        bestCost = total;
                        best = chosen;
                    }
                    return;
                }
                for (std::size_t k = 0; k < n; ++k) {
                    if (used[k]) continue;
                    used[k] = 1;
                    chosen.push_back(k);
                    search(k + 1, sofar + cost(at, keys[k]));
                    chosen.pop_back();
                    used[k] = 0;
                }
            };
            search(0, 0);
        } else {
            std::size_t at = 0;
            while (static_cast<int>(best.size()) < needed) {
                std::size_t pick = n;
                for (std::size_t k = 0; k < n; ++k)
                    if (!used[k] && (pick == n || cost(at, keys[k]) < cost(at, keys[pick]))) pick = k;
                used[pick] = 1;
                best.push_back(pick);
                at = pick + 1;
            }
        }
        std::vector<int> out;
        for (std::size_t k : best)
            out.push_back(keys[k]);
        return out;
    }

    // What it costs to walk from `from` to every cell (-1: it cannot get there).
    std::vector<int> Distances(const Snapshot& s, int from, int carried) const {
        std::vector<int> dist;
        Search(
            s, from, carried, [](int) { return false; }, dist, nullptr);
        return dist;
    }

    // The cheapest walk from `from` over the field (Dijkstra): `dist` gets the cost to each cell (-1:
    // out of reach) and `prev` (when given) the cell each was reached from. A goal cell is entered at
    // the cost of one step whatever stands on it, and the search stops at the first goal it settles:
    // that cell is returned, or -1.
    template <typename IsGoal>
    int Search(const Snapshot& s, int from, int carried, IsGoal isGoal, std::vector<int>& dist,
               std::vector<int>* prev) const {
        const int n = s.width * s.height;
        dist.assign(static_cast<std::size_t>(n), -1);
        if (prev) prev->assign(static_cast<std::size_t>(n), -1);
        using Item = std::pair<int, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
        dist[static_cast<std::size_t>(from)] = 0;
        open.push({0, from});
        while (!open.empty()) {
            const auto [d, i] = open.top();
            open.pop();
            if (d != dist[static_cast<std::size_t>(i)]) continue;
            if (isGoal(i)) return i;
            const int r = i / s.width, c = i % s.width;
            const int next[4][2] = {{r - 1, c}, {r, c + 1}, {r + 1, c}, {r, c - 1}};
            for (const auto& nc : next) {
                if (!s.Inside(nc[0], nc[1])) continue;
                const int j = s.Index(nc[0], nc[1]);
                const int cost = isGoal(j) ? 1 : Cost(s, j, carried);
                if (cost < 0) continue;
                const int nd = d + cost;
                if (dist[static_cast<std::size_t>(j)] < 0 || nd < dist[static_cast<std::size_t>(j)]) {
                    dist[static_cast<std::size_t>(j)] = nd;
                    if (prev) (*prev)[static_cast<std::size_t>(j)] = i;
                    open.push({nd, j});
                }
            }
        }
        return -1;
    }

    // What it costs to walk through a cell; negative: it cannot.
    int Cost(const Snapshot& s, int i, int carried) const {
        const int base = BaseCost(s, i, carried);
        if (base < 0) return base;
        // Beside a generator the hero must shoot it first: worth a detour.
        const int r = i / s.width, c = i % s.width;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                if (s.Inside(r + dr, c + dc) &&
                    s.top[static_cast<std::size_t>(s.Index(r + dr, c + dc))] == CellRole::IsGenerator)
                    return base + 8;
        return base;
    }

    // A cell the hero can stand on as it is (a breakable wall or generator must be shot first).
    bool Standable(const Snapshot& s, int i, int carried) const {
        const CellRole role = s.top[static_cast<std::size_t>(i)];
        return role != CellRole::IsBreakableWall && role != CellRole::IsGenerator &&
               BaseCost(s, i, carried) >= 0;
    }

    int BaseCost(const Snapshot& s, int i, int carried) const {
        switch (s.top[static_cast<std::size_t>(i)]) {
        case CellRole::IsWall:
        case CellRole::IsDoor:
        case CellRole::IsTrap:
        case CellRole::IsTeleporter:
            return -1;
        case CellRole::IsBreakableWall:
        case CellRole::IsGenerator:
            return 12; // shot away on the way
        case CellRole::IsPoison:
            return 40;
        case CellRole::IsKey:
        case CellRole::IsPotion:
            return carried < 12 ? 1 : -1; // a full pocket leaves it standing in the way
        default:
            return 1;
        }
    }

    // The cheapest way from `from` to `to` (both included), or empty.
    std::vector<int> Path(const Snapshot& s, int from, int to, int carried) const {
        return Path(s, from, std::vector<int>{to}, carried);
    }

    // The cheapest way from `from` to the nearest of `goals`, or empty.
    std::vector<int> Path(const Snapshot& s, int from, const std::vector<int>& goals, int carried) const {
        if (goals.empty()) return {};
        std::vector<char> goal(static_cast<std::size_t>(s.width * s.height), 0);
        for (int i : goals)
            goal[static_cast<std::size_t>(i)] = 1;
        std::vector<int> dist, prev;
        const int to = Search(
            s, from, carried, [&](int i) { return goal[static_cast<std::size_t>(i)] != 0; }, dist, &prev);
        if (to < 0) return {};
        std::vector<int> way;
        for (int i = to; i >= 0; i = prev[static_cast<std::size_t>(i)])
            way.push_back(i);
        std::reverse(way.begin(), way.end());
        return way;
    }

    // Food or cider within 40 steps.
    int NearestFood(const Snapshot& s, int here) const {
        std::vector<int> food;
        for (int i = 0; i < s.width * s.height; ++i) {
            const CellRole role = s.top[static_cast<std::size_t>(i)];
            if (role == CellRole::IsFood || role == CellRole::IsCider) food.push_back(i);
        }
        const std::vector<int> way = Path(s, here, food, 0);
        return way.empty() || way.size() > 40 ? -1 : way.back();
    }

    engine::Vector3 Centre(const Snapshot& s, int i) const {
        return {static_cast<float>(i % s.width), static_cast<float>(-(i / s.width)), 0};
    }

    void Steer(engine::Vector2 direction, bool fire) {
        // In the classic controls firing plants the hero where it stands until the stick moves again:
        // after a volley the stick is let go for a frame, as a thumb would.
        const bool afterVolley = firing && !fire;
        if (direction == engine::Vector2::zero() || afterVolley)
            engine::VirtualStick::Release();
        else
            engine::VirtualStick::Hold(direction);
        engine::VirtualStick::Fire(fire);
        firing = fire;
    }

    // Monsters (objects tagged "Enemy") close ahead, in the line of fire with nothing solid between:
    // fire at them. (Holding fire keeps the hero standing in some control schemes, so never at one
    // it cannot hit.)
    bool EnemyAhead(const Snapshot& s, engine::Vector3 position, engine::Vector2 heading) const {
        if (heading == engine::Vector2::zero()) return false;
        for (const engine::Vector3& enemy : enemies) {
            const float dx = enemy.x - position.x, dy = enemy.y - position.y;
            const float along = dx * heading.x + dy * heading.y;
            const float across = std::abs(dx * heading.y - dy * heading.x);
            if (along < 0.3f || along > 6 || across > 0.45f) continue;
            if (ClearLine(s, position, enemy)) return true;
        }
        return false;
    }

    // No wall, door, breakable wall or generator on the cells between two points.
    static bool ClearLine(const Snapshot& s, engine::Vector3 from, engine::Vector3 to) {
        const float length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        const int steps = static_cast<int>(length * 4) + 1;
        for (int k = 1; k < steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const int c = static_cast<int>(std::lround(from.x + (to.x - from.x) * t));
            const int r = static_cast<int>(std::lround(-(from.y + (to.y - from.y) * t)));
            if (!s.Inside(r, c)) return false;
            // Shots stop at walls, doors and at every pickup on the floor.
            const CellRole role = s.top[static_cast<std::size_t>(s.Index(r, c))];
            if (Snapshot::Rank(role) > 0 && role != CellRole::IsExit) return false;
        }
        return true;
    }

    // A monster touching the hero from another side than the way it goes, that a shot can reach.
    std::optional<engine::Vector2> EnemyBeside(engine::Vector3 position) const {
        for (const engine::Vector3& enemy : enemies) {
            const engine::Vector3 d = enemy - position;
            if (std::abs(d.x) < 1.4f && std::abs(d.y) < 1.4f && InReach(position, enemy)) {
                const int dc = std::abs(d.x) > 0.4f ? (d.x > 0 ? 1 : -1) : 0;
                const int dr = std::abs(d.y) > 0.4f ? (d.y > 0 ? -1 : 1) : 0;
                if (dc != 0 || dr != 0) return Compass(dr, dc);
            }
        }
        return std::nullopt;
    }

    // Nothing solid between the hero and a monster, by the game's own probe, along the middle and both
    // edges of a shot (one round a wall's corner would hit the corner).
    bool InReach(engine::Vector3 from, engine::Vector3 to) const {
        const engine::Vector2 a{from.x, from.y}, b{to.x, to.y};
        const engine::Vector2 along = b - a;
        if (along == engine::Vector2::zero()) return true;
        const engine::Vector2 across = engine::Vector2{-along.y, along.x}.normalized() * 0.2f;
        const unsigned wallMask = engine::Layers::Mask({"Walls"});
        for (const engine::Vector2& offset : {engine::Vector2::zero(), across, across * -1.0f})
            if (!Bearings::IsValidDirection(a + offset, b + offset, ModeType::Run, hits, wallMask))
                return false;
        return true;
    }

    // Towards the centre of a cell: along one axis at a time, so the body keeps clear of corners.
    static engine::Vector2 Towards(engine::Vector3 position, engine::Vector3 target) {
        const float dx = target.x - position.x, dy = target.y - position.y;
        const float tol = 0.06f;
        float sx = std::abs(dx) > tol ? (dx > 0 ? 1.0f : -1.0f) : 0.0f;
        float sy = std::abs(dy) > tol ? (dy > 0 ? 1.0f : -1.0f) : 0.0f;
        // Far along one axis and nearly lined up on the other: go straight.
        if (std::abs(dx) > 0.3f && std::abs(dy) < 0.2f) sy = 0;
        if (std::abs(dy) > 0.3f && std::abs(dx) < 0.2f) sx = 0;
        engine::Vector2 v{sx, sy};
        return v == engine::Vector2::zero() ? v : v.normalized();
    }

    void Follow(const Snapshot& s, int here, engine::Vector3 position, HeroStats* hud, HeroComponent& hero) {
        const float dt = engine::Time::deltaTime();
        taskSeconds += dt;
        const int carried = hud ? hud->PocketTotal() : 0;
        Trace(s, here, position, hero, hud);
        if (auto enemy = EnemyBeside(position)) {
            Steer(*enemy, true);
            return;
        }
        Task& task = tasks.front();
        const CellRole atTask = s.top[static_cast<std::size_t>(task.cell)];

        // Done?
        if (task.kind == TaskKind::Walk) {
            const bool gone =
                (task.what == "key" && atTask != CellRole::IsKey) ||
                (task.what == "food" && atTask != CellRole::IsFood && atTask != CellRole::IsCider);
            if (gone || (here == task.cell && task.what != "exit")) {
                NextTask();
                return;
            }
        } else if (atTask != CellRole::IsDoor && atTask != CellRole::IsTrap &&
                   atTask != CellRole::IsTeleporter) {
            if (task.what == "trap") Picture("trap");
            NextTask(); // the door opened, the trap went
            return;
        }

        // Where to walk: the task's cell, or for a push the side to push from (the nearest free side,
        // chosen again whenever the way there is).
        const bool newWay =
            path.empty() || std::find(path.begin(), path.end(), here) == path.end() || repath > 0.5f;
        int goal = task.cell;
        if (task.kind == TaskKind::Push) {
            if (task.approach >= 0)
                goal = task.approach;
            else {
                if (newWay || pushSide < 0) pushSide = BestSide(s, here, task.cell, carried);
                goal = pushSide;
            }
            if (goal < 0) {
                replan = true;
                Steer({}, false);
                return;
            }
        }
        if (task.kind == TaskKind::Push && here == goal && std::abs(position.x - Centre(s, goal).x) < 0.2f &&
            std::abs(position.y - Centre(s, goal).y) < 0.2f) {
            const int dr = task.cell / s.width - goal / s.width, dc = task.cell % s.width - goal % s.width;
            Steer(Compass(dr, dc), false);
            if (taskSeconds > kPushSeconds + 30) replan = true;
            pushSeconds += dt;
            if (pushSeconds > kPushSeconds) {
                pushSeconds = 0;
                replan = true;
            }
            return;
        }
        pushSeconds = 0;

        if (newWay) {
            path = Path(s, here, goal, carried);
            waypoint = 1;
            repath = 0;
            bestDistance = 1e9f;
            stuckSeconds = 0;
            if (path.empty()) {
                replan = true;
                Steer({}, false);
                return;
            }
        }
        repath += dt;
        // Skip the waypoints already reached.
        for (std::size_t k = path.size(); k-- > 0;)
            if (path[k] == here) {
                if (k + 1 > waypoint) waypoint = k + 1;
                break;
            }
        if (waypoint >= path.size()) {
            // On the goal cell: go to its centre.
            Steer(Towards(position, Centre(s, goal)), false);
            return;
        }
        const int next = path[waypoint];
        const CellRole nextRole = s.top[static_cast<std::size_t>(next)];
        const engine::Vector3 centreHere = Centre(s, here);
        const bool centred =
            std::abs(position.x - centreHere.x) < 0.2f && std::abs(position.y - centreHere.y) < 0.2f;
        if ((nextRole == CellRole::IsBreakableWall || nextRole == CellRole::IsGenerator) && next != goal) {
            // In the way: stand, face it and shoot it down.
            if (!centred) {
                Steer(Towards(position, centreHere), false);
                return;
            }
            const int dr = next / s.width - here / s.width, dc = next % s.width - here % s.width;
            Steer(Compass(dr, dc), true);
            return;
        }
        // The hero does not step towards a body of the enemies' layer (generators, monsters) in the
        // way it goes or beside it: a generator standing by the next cell is shot down first.
        {
            const int dr = next / s.width - here / s.width, dc = next % s.width - here % s.width;
            const int nr = next / s.width, nc = next % s.width;
            for (int k = -1; k <= 1; ++k) {
                const int gr = nr + (dr == 0 ? k : 0), gc = nc + (dc == 0 ? k : 0);
                if (!s.Inside(gr, gc) ||
                    s.top[static_cast<std::size_t>(s.Index(gr, gc))] != CellRole::IsGenerator)
                    continue;
                if (!centred) {
                    Steer(Towards(position, centreHere), false);
                    return;
                }
                Steer(Compass(gr - here / s.width, gc - here % s.width), true);
                return;
            }
        }
        // Turning a corner: reach the middle of this cell first.
        const engine::Vector3 target = Centre(s, next);
        engine::Vector2 heading;
        const bool straight = here / s.width == next / s.width ? std::abs(position.y - centreHere.y) < 0.15f
                                                               : std::abs(position.x - centreHere.x) < 0.15f;
        heading = straight ? Towards(position, target) : Towards(position, centreHere);
        if (heading == engine::Vector2::zero()) heading = Towards(position, target);
        const float distance = std::abs(target.x - position.x) + std::abs(target.y - position.y);
        if (distance < bestDistance - 0.02f) {
            bestDistance = distance;
            stuckSeconds = 0;
        } else {
            stuckSeconds += dt;
        }
        if (stuckSeconds > kStuckSeconds) {
            // Held up (a monster, a body in the corridor): plan the way again, shooting ahead.
            stuckSeconds = 0;
            bestDistance = 1e9f;
            path.clear();
            Steer({}, false);
            return;
        }
        // Shots that do not clear the way (Death takes none) are given up for a while.
        bool shoot = holdFire <= 0 && EnemyAhead(s, position, heading);
        if (holdFire > 0) holdFire -= dt;
        fireSeconds = shoot ? fireSeconds + dt : 0;
        if (fireSeconds > 2.5f) {
            fireSeconds = 0;
            holdFire = 2;
            shoot = false;
        }
        Steer(heading, shoot);
    }

    // With MURKHOLD_AUTOPILOT_TRACE set: once a second, where the hero is, what it is after and the
    // monsters near it.
    void Trace(const Snapshot& s, int here, engine::Vector3 position, HeroComponent& hero, HeroStats* hud) {
        if (!std::getenv("MURKHOLD_AUTOPILOT_TRACE")) return;
        traceSeconds += engine::Time::deltaTime();
        if (traceSeconds < 1) return;
        traceSeconds = 0;
        const Task& task = tasks.front();
        char line[240];
        std::snprintf(
            line, sizeof line,
            "autopilot %.1f s: hero (%.2f, %.2f) cell %s facing %d%s health %d, %s %s%s, way of %zu at %zu",
            static_cast<double>(playSeconds), static_cast<double>(position.x),
            static_cast<double>(position.y), levelc::CheckCell{here / s.width, here % s.width}.Text().c_str(),
            static_cast<int>(hero.CurrentDirection().DirectionType), hero.Valid() ? "" : " (blocked)",
            hud ? static_cast<int>(hud->Health()) : 0, task.what.c_str(),
            levelc::CheckCell{task.cell / s.width, task.cell % s.width}.Text().c_str(),
            firing ? ", firing" : "", path.size(), waypoint);
        engine::Debug::Log(line);
        for (const engine::Vector3& e : enemies)
            if (std::abs(e.x - position.x) + std::abs(e.y - position.y) < 4) {
                std::snprintf(line, sizeof line, "autopilot   monster at (%.2f, %.2f)",
                              static_cast<double>(e.x), static_cast<double>(e.y));
                engine::Debug::Log(line);
            }
    }

    // The free side of `target` that is cheapest to walk to.
    int BestSide(const Snapshot& s, int here, int target, int carried) const {
        std::vector<int> sides;
        const int r = target / s.width, c = target % s.width;
        for (const auto& side :
             {std::pair{r - 1, c}, std::pair{r, c + 1}, std::pair{r + 1, c}, std::pair{r, c - 1}})
            if (s.Inside(side.first, side.second) && Standable(s, s.Index(side.first, side.second), carried))
                sides.push_back(s.Index(side.first, side.second));
        const std::vector<int> way = Path(s, here, sides, carried);
        return way.empty() ? -1 : way.back();
    }

    void NextTask() {
        tasks.erase(tasks.begin());
        path.clear();
        pushSide = -1;
        taskSeconds = 0;
        pushSeconds = 0;
        plansWithoutProgress = 0;
        if (tasks.empty()) replan = true;
    }

    // A picture a few frames from now (the effect under way), when pictures are asked for.
    void Picture(const std::string& what) {
        if (options.pictures.empty()) return;
        if (pictureNext) return; // one at a time
        pictureNext = true;
        pictureFrames = 12;
        pictureName = what;
        drawing = engine::Engine::Current().Drawing();
        engine::Engine::Current().Drawing(true);
    }

    void TakePicture(const std::string& what) {
        engine::Renderer* renderer = engine::Renderer::Current();
        if (!renderer) return;
        const AutopilotResult& r = results.back();
        std::error_code ec;
        std::filesystem::create_directories(options.pictures, ec);
        const std::filesystem::path file =
            options.pictures / (SetName(r.set) + "-level" + std::to_string(r.level) + "-" +
                                std::to_string(++picture) + "-" + what + ".png");
        if (renderer->SaveScreenshot(file)) engine::Debug::Log("autopilot picture " + file.string());
        engine::Engine::Current().Drawing(drawing);
    }

    mutable std::array<engine::RaycastHit2D, 1> hits{}; // for the game's probe
    std::int32_t lastHealth = -1;                       // last frame's
    std::int32_t lost = 0;                              // every loss of health since Play
    float pushSeconds = 0;
    int pushSide = -1; // the side of the task's cell a push is made from
    float repath = 0;
    bool drawing = true; // as it was before a picture
    std::unique_ptr<RoleCache> roles;
    MapTypes rolesSet = MapTypes::None;
    std::unique_ptr<Snapshot> snapshot;
    float snapshotSeconds = 0;
    std::vector<engine::Vector3> enemies; // positions of the monsters this frame
    float traceSeconds = 0;
    bool firing = false;
    float fireSeconds = 0; // firing ahead without a pause
    float holdFire = 0;    // seconds of walking without firing ahead
};

Autopilot::Autopilot(Options options) : mRun(std::make_unique<Run>()) {
    mRun->options = std::move(options);
    for (const Level& level : mRun->options.levels)
        for (HeroTypes hero : mRun->options.heroes)
            mRun->rounds.push_back({level, hero});
}

Autopilot::~Autopilot() = default;

bool Autopilot::Begin() {
    // Nobody watches a headless run between its pictures: frames are not drawn (pictures turn drawing
    // on for the frame they take).
    return true;
}

bool Autopilot::AfterFrame(float deltaTime) { return mRun->Frame(deltaTime); }

const std::vector<AutopilotResult>& Autopilot::Results() const { return mRun->results; }

bool Autopilot::AllFinished() const {
    if (mRun->results.size() != mRun->rounds.size()) return false;
    return std::all_of(mRun->results.begin(), mRun->results.end(),
                       [](const AutopilotResult& r) { return r.finished(); });
}

std::string Autopilot::Describe(const AutopilotResult& r) {
    char line[320];
    const std::string where =
        SetName(r.set) + " level " + std::to_string(r.level) + " (" + std::string(NameOf(r.hero)) + ")";
    switch (r.outcome) {
    case AutopilotOutcome::Finished:
    case AutopilotOutcome::GaveUp:
        std::snprintf(line, sizeof line, "%s: %s in %.1f s, health %d (lowest %d, hurt %d), score %d",
                      where.c_str(), r.finished() ? "finished" : "not finished",
                      static_cast<double>(r.seconds), static_cast<int>(r.health),
                      static_cast<int>(r.healthLowest), static_cast<int>(r.hurt), static_cast<int>(r.score));
        break;
    case AutopilotOutcome::Died:
        // Whatever the counters read after a death says nothing about the level.
        std::snprintf(line, sizeof line, "%s: died after %.1f s", where.c_str(),
                      static_cast<double>(r.seconds));
        break;
    case AutopilotOutcome::Failed:
        std::snprintf(line, sizeof line, "%s: not finished after %.1f s", where.c_str(),
                      static_cast<double>(r.seconds));
        break;
    }
    std::string text = line;
    if (!r.note.empty()) text += " (" + r.note + ")";
    return text;
}

void Autopilot::PrintTable(const std::vector<AutopilotResult>& results, std::ostream& out) {
    std::vector<HeroTypes> heroes;
    std::vector<std::pair<MapTypes, std::int16_t>> levels;
    for (const AutopilotResult& r : results) {
        if (std::find(heroes.begin(), heroes.end(), r.hero) == heroes.end()) heroes.push_back(r.hero);
        if (std::find(levels.begin(), levels.end(), std::pair{r.set, r.level}) == levels.end())
            levels.push_back({r.set, r.level});
    }
    constexpr int kColumn = 27;
    auto cell = [&](const std::string& text) {
        out << text << std::string(text.size() < kColumn ? kColumn - text.size() : 1, ' ');
    };
    char text[96];
    out << "time in seconds of game time, health left/lowest, hurt (lost to monsters, shots and poison), "
           "score\n";
    cell("level");
    for (HeroTypes hero : heroes)
        cell(std::string(NameOf(hero)));
    out << '\n';
    for (const auto& row : levels) {
        // Named copies: the web build's clang cannot capture a structured binding in a lambda.
        const MapTypes set = row.first;
        const std::int16_t level = row.second;
        cell(SetName(set) + " " + std::to_string(level));
        for (HeroTypes hero : heroes) {
            auto r = std::find_if(results.begin(), results.end(), [&](const AutopilotResult& x) {
                return x.set == set && x.level == level && x.hero == hero;
            });
            if (r == results.end())
                std::snprintf(text, sizeof text, "-");
            else if (r->outcome == AutopilotOutcome::Finished)
                std::snprintf(text, sizeof text, "%6.1f %4d/%-4d %4d %6d", static_cast<double>(r->seconds),
                              static_cast<int>(r->health), static_cast<int>(r->healthLowest),
                              static_cast<int>(r->hurt), static_cast<int>(r->score));
            else if (r->outcome == AutopilotOutcome::Died)
                std::snprintf(text, sizeof text, "died after %.1f s", static_cast<double>(r->seconds));
            else if (r->outcome == AutopilotOutcome::GaveUp)
                std::snprintf(text, sizeof text, "gave up after %.0f s", static_cast<double>(r->seconds));
            else
                std::snprintf(text, sizeof text, "not finished");
            cell(text);
        }
        out << '\n';
    }
    cell("finished, total time");
    for (HeroTypes hero : heroes) {
        int finished = 0, played = 0;
        double seconds = 0;
        for (const AutopilotResult& r : results)
            if (r.hero == hero) {
                ++played;
                finished += r.finished() ? 1 : 0;
                seconds += static_cast<double>(r.seconds);
            }
        std::snprintf(text, sizeof text, "%d of %d, %.0f s", finished, played, seconds);
        cell(text);
    }
    out << '\n';
}

std::vector<Autopilot::Level> Autopilot::LevelsOf(const std::string& set) {
    std::vector<MapTypes> sets;
    if (set == "all" || set == "All")
        sets = {MapTypes::Arcade, MapTypes::ZXSpectrum, MapTypes::Custom};
    else if (auto one = ParseName<MapTypes>(set); one && *one != MapTypes::None)
        sets = {*one};
    std::vector<Level> levels;
    for (MapTypes m : sets) {
        std::optional<levelc::ProjectInfo> info = LoadProjectInfo(m);
        if (!info) continue;
        for (int n = 1; n <= info->NumberOfLevels(); ++n)
            levels.push_back({m, static_cast<std::int16_t>(n)});
    }
    return levels;
}

} // namespace murkhold
