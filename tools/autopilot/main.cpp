// The autopilot: plays one level of the shipped game with a hero, headless, through the game's own
// scene and rules, steering with the virtual stick and fire button as a player would, and reports
// how the hero fared. It is a judge of levels, not part of the game.
//
//   autopilot [--map Arcade] [--level N] [--hero Warrior|Valkyrie|Wizard|Elf|all] [--seed S]
//             [--seconds T] [--assets DIR] [--screenshot FILE]
//   AUTOPILOT_TRACE=N prints where the hero is every N frames.
//
// Its play: the shortest walk (four ways, by the level grid as the game holds it) to an exit; with a
// key in hand doors count as open, without one it fetches the nearest key first; food when health
// runs low. It shoots the nearest monster or generator in one of its eight lines of fire within 7
// cells when no wall stands between, and wriggles free when it has not moved for a while.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "actors/TreasureComponent.h"
#include "app/GameScene/GameSceneLayout.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/VirtualStick.h"
#include "engine/physics/Layers.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "geometry/Bearings.h"
#include "rules/GameComponents.h"
#include "rules/HeroStats.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"
#include "world/DetailComponent.h"

namespace fs = std::filesystem;
using namespace murkhold;
using engine::Vector2;
using engine::Vector3;

namespace {

// A grid position by row and column. The equality is what std::find uses to look a cell up among
// the goals.
struct Cell {
    int r = 0, c = 0;
    bool operator==(const Cell&) const = default;
};

// The outcome starts as "time up" and keeps that value when the loop in Play runs out. The other
// two values are "died" and "exit", and main counts a run as won only on "exit".
struct Result {
    std::string outcome = "time up";
    float seconds = 0;
    int healthStart = 0, healthEnd = 0, healthLowest = 0, score = 0, kills = 0;
};

// Plays one run on a level that is already loaded. It keeps only a reference to the controller,
// which must outlive it, and works afresh from the live scene each frame, so no planned route can
// go stale when a door opens or a wall falls.
class Pilot {
public:
    Pilot(Scenes::GameScene::SceneManagerComponent& controller) : mController(controller) {}

    // Runs the game in fixed steps of 1/60 s until the hero dies, leaves or the limit passes. The
    // limit is game time, not clock time: 300 seconds are about 18000 frames, played as fast as
    // the machine allows. Each round sets the stick and button first and then runs the frame that
    // reads them.
    Result Play(float limit) {
        Result result;
        murkhold::HeroStats& hud = mController.Stats();
        result.healthStart = result.healthLowest = hud.Health();
        // Kept so that a later change of the level number can be recognised as having left this
        // level.
        const int level = mController.Game().LevelNumber;
        const std::size_t monstersAtStart = MonsterComponent::InstanceCount();
        (void)monstersAtStart;
        // Far outside the grid, so the first frame cannot count as standing still.
        Vector3 lastPlace{1e9f, 1e9f, 0};
        float stillFor = 0, wriggle = 0;
        Vector2 wriggleWay{1, 0};
        std::size_t monsters = MonsterComponent::InstanceCount();
        for (float t = 0; t < limit; t += 1.0f / 60) {
            HeroComponent* hero = mController.Game().Hero();
            // Comes before the exit test because that one uses the hero, who may be null here. It
            // also means that a game over in the same frame as a level change counts as a death.
            if (mController.Flow().GameOver() || !hero) {
                result.outcome = "died";
                result.seconds = t;
                break;
            }
            // Either sign is taken as having reached an exit: the hero no longer obeys input, or
            // the next level is already in place.
            if (hero->DisableInput() || mController.Game().LevelNumber != level) {
                result.outcome = "exit";
                result.seconds = t;
                break;
            }
            const Vector3 at = hero->transform().position();
            if (std::getenv("AUTOPILOT_TRACE") &&
                static_cast<int>(t * 60) % std::atoi(std::getenv("AUTOPILOT_TRACE")) == 0)
                std::fprintf(stderr, "  %5.1f s at row %ld column %ld health %d\n", t, std::lround(-at.y),
                             std::lround(at.x), hud.Health());
            // Less than 0.01 of a cell in one frame, which is a speed below 0.6 cells a second,
            // counts as standing still. Any larger move sets the time back to zero.
            stillFor = Vector3::Distance(at, lastPlace) < 0.01f ? stillFor + 1.0f / 60 : 0;
            lastPlace = at;
            bool firing = false;
            // The order is the priority: a wriggle under way is finished first, then shooting
            // comes before walking, and with nothing to do the stick is let go. Firing stays false
            // while wriggling.
            if (wriggle > 0) {
                wriggle -= 1.0f / 60;
                engine::VirtualStick::Hold(wriggleWay);
            } else if (Vector2 aim; Target(at, aim)) {
                engine::VirtualStick::Hold(aim);
                firing = true;
            } else if (Vector2 way; Steer(at, hud, way)) {
                engine::VirtualStick::Hold(way);
            } else {
                engine::VirtualStick::Release();
            }
            // Stuck: not moving while walking, or shooting at something it cannot reach.
            if ((stillFor > 1.2f && !firing) || stillFor > 3) {
                static const Vector2 ways[] = {{1, 0}, {0, 1},   {-1, 0}, {0, -1},
                                               {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
                // Drawn from the generator that main seeds, so the same seed gives the same
                // choices. Normalizing gives diagonals the same length as straight ways: (1, 1)
                // becomes about (0.71, 0.71).
                wriggleWay = ways[engine::Random::Range(0, 8)].normalized();
                wriggle = 0.4f;
                stillFor = 0;
            }
            // Set on every frame, false included, or the button would stay down after the target
            // is gone.
            engine::VirtualStick::Fire(firing);
            engine::Engine::Current().Frame(1.0f / 60);
            const std::size_t now = MonsterComponent::InstanceCount();
            // Kills are read from the net drop in the number of monsters over one frame: 12
            // falling to 10 adds two, while a rise adds nothing and only moves the mark for the
            // next frame.
            if (now < monsters) result.kills += static_cast<int>(monsters - now);
            monsters = now;
            result.healthLowest = std::min(result.healthLowest, hud.Health());
            result.seconds = t;
        }
        // The stick is static state shared by all runs, so it is let go here and not carried into
        // the next hero's game.
        engine::VirtualStick::Fire(false);
        engine::VirtualStick::Release();
        result.healthEnd = mController.Stats().Health();
        result.score = mController.Stats().Score();
        return result;
    }

private:
    // Rounds to the nearest cell and turns y back into a row: x 4.6, y -2.3 is row 2, column 5.
    static Cell CellOf(Vector3 p) {
        return {static_cast<int>(std::lround(-p.y)), static_cast<int>(std::lround(p.x))};
    }

    // Zero without a level, which makes FirstStep give up at once. The size of layer 0 stands for
    // the whole level, so a level needs at least one layer.
    int Rows() const {
        return mController.Game().Level() ? mController.Game().Level()->Layers[0].cells.Rows() : 0;
    }
    int Columns() const {
        return mController.Game().Level() ? mController.Game().Level()->Layers[0].cells.Columns() : 0;
    }

    // What the level grid holds at a cell now: walls and generators block, doors block without a key.
    enum class Kind { Open, Wall, Door };
    Kind At(int r, int c) const {
        const LevelItem* level = mController.Game().Level();
        // Outside the grid, or without a level, everything is wall, so no walk can leave the map.
        if (!level || r < 0 || c < 0 || r >= Rows() || c >= Columns()) return Kind::Wall;
        Kind kind = Kind::Open;
        for (std::size_t i = 0; i < level->Layers.size(); ++i) {
            const CellItem* cell = level->Layers[i].cells.At(r, c);
            const engine::GameObject* obj = cell ? cell->SceneObject.get() : nullptr;
            // An object already marked as destroyed no longer blocks, even while its cell still
            // points to it.
            if (!obj || obj->destroyed()) continue;
            const auto* detail = obj->GetComponent<DetailComponent>();
            if (!detail) continue;
            switch (detail->CellType()) {
            case CellTypes::IsWall:
            case CellTypes::IsBreakableWall:
            case CellTypes::IsGenerator:
                // A wall on one layer settles the cell, but a door is only noted, because a later
                // layer may still hold a wall there.
                return Kind::Wall;
            case CellTypes::IsDoor:
                kind = Kind::Door;
                break;
            default:
                break;
            }
        }
        return kind;
    }

    // The first step of the shortest four-way walk from `from` to any goal cell; false without one.
    bool FirstStep(Cell from, const std::vector<Cell>& goals, bool doorsOpen, Cell& step) const {
        const int rows = Rows(), columns = Columns();
        if (rows == 0 || goals.empty()) return false;
        // Holds for each cell the index of the cell it was reached from, with -1 for the start and
        // -2 for not seen yet. Indexes run row by row: with 10 columns, row 2, column 3 is 23.
        std::vector<int> previous(static_cast<size_t>(rows * columns), -2);
        auto index = [&](Cell x) { return x.r * columns + x.c; };
        std::deque<Cell> open;
        // Must come before the start is used as an index, since a position rounded to a cell may
        // lie off the grid.
        if (from.r < 0 || from.c < 0 || from.r >= rows || from.c >= columns) return false;
        previous[size_t(index(from))] = -1;
        open.push_back(from);
        static const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
        // A breadth-first search: the queue hands out cells in order of distance, so the first
        // goal taken from it is a nearest one.
        while (!open.empty()) {
            const Cell x = open.front();
            open.pop_front();
            if (std::find(goals.begin(), goals.end(), x) != goals.end()) {
                Cell walk = x;
                // Walks back from the goal to the cell entered straight from the start. With start
                // 11 and the path 12, 13, the cell before 13 is 12 and the one before 12 is 11, so
                // it stops at 12. When the start is itself a goal, its -1 ends the loop at once
                // and the step is the start cell.
                while (previous[size_t(index(walk))] != index(from) && previous[size_t(index(walk))] >= 0)
                    walk = {previous[size_t(index(walk))] / columns, previous[size_t(index(walk))] % columns};
                step = walk;
                return true;
            }
            for (int k = 0; k < 4; ++k) {
                const Cell n{x.r + dr[k], x.c + dc[k]};
                if (n.r < 0 || n.c < 0 || n.r >= rows || n.c >= columns || previous[size_t(index(n))] != -2)
                    continue;
                const Kind kind = At(n.r, n.c);
                const bool goal = std::find(goals.begin(), goals.end(), n) != goals.end();
                // A closed door may be entered when it stands on a goal cell, but a wall or
                // generator blocks even there.
                if (kind == Kind::Wall || (kind == Kind::Door && !doorsOpen && !goal)) continue;
                // Marked when queued, not when taken out, so no cell enters the queue twice.
                previous[size_t(index(n))] = index(x);
                open.push_back(n);
            }
        }
        return false;
    }

    // Gathers goals from the live objects in the scene, not from the grid, so things already
    // picked up or destroyed drop out. Several may share a cell, which does no harm to the search.
    template <class T, class Pick>
    std::vector<Cell> CellsOf(Pick pick) const {
        std::vector<Cell> out;
        for (T* t : engine::GameObject::FindObjectsOfType<T>())
            if (!t->gameObject().destroyed() && pick(*t)) out.push_back(CellOf(t->transform().position()));
        return out;
    }

    // Tries one kind of goal after another until a walk is found, and turns its first step into a
    // stick direction. It returns false, leaving the way unset, when nothing can be reached or the
    // hero already stands on the spot.
    bool Steer(Vector3 at, const murkhold::HeroStats& hud, Vector2& way) const {
        const Cell here = CellOf(at);
        const auto exits = CellsOf<ExitComponent>([](const ExitComponent&) { return true; });
        const auto keys = CellsOf<TreasureComponent>(
            [](const TreasureComponent& t) { return t.TreasureType() == TreasureTypes::KEY; });
        const auto food = CellsOf<TreasureComponent>([](const TreasureComponent& t) {
            const TreasureTypes k = t.TreasureType();
            return k == TreasureTypes::FOOD1 || k == TreasureTypes::FOOD2 || k == TreasureTypes::FOOD3;
        });
        Cell step;
        bool found = false;
        // Low health puts food first, but if none can be reached the search goes on to the exits
        // as usual.
        if (hud.Health() < 250) found = FirstStep(here, food, hud.Keys() > 0, step);
        // Tried with doors shut even when a key is in hand, so a longer open way is preferred to
        // one that spends a key.
        if (!found) found = FirstStep(here, exits, false, step);
        if (!found && hud.Keys() > 0) found = FirstStep(here, exits, true, step);
        if (!found) found = FirstStep(here, keys, false, step);
        // Differs from the line above only with a key in hand: it then looks for further keys
        // behind doors.
        if (!found) found = FirstStep(here, keys, hud.Keys() > 0, step);
        if (!found) return false;
        // Aims at the middle of the next cell, which also pulls a hero who is off centre back into
        // line. From (3.2, -4) to row 4, column 4 the difference is (0.8, 0) and the way is (1,
        // 0).
        const Vector2 target{static_cast<float>(step.c), static_cast<float>(-step.r)};
        Vector2 d = target - Vector2{at.x, at.y};
        // So close to the middle, the difference is too small to give a useful direction.
        if (d.magnitude() < 1e-3f) return false;
        way = d.normalized();
        return true;
    }

    // A monster or generator in a line of fire within 7 cells, with no wall between.
    bool Target(Vector3 at, Vector2& aim) const {
        // Half a cell beyond the reach of 7. It shrinks to the distance of the nearest target
        // accepted so far, and if it is still 7.5 at the end nothing was found.
        float best = 7.5f;
        auto consider = [&](Vector3 p) {
            const float dx = p.x - at.x, dy = p.y - at.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= best || d < 0.3f) return;
            // Accepts a target within 0.45 of the hero's row, column or diagonal. An offset of (3,
            // 2.7) passes as a diagonal because the two differ by 0.3; (3, 1) lies on no line.
            const bool line = std::fabs(dx) < 0.45f || std::fabs(dy) < 0.45f ||
                              std::fabs(std::fabs(dx) - std::fabs(dy)) < 0.45f;
            if (!line) return;
            // A small offset is flattened to zero, so the aim is one of the eight ways: (0.2, -4)
            // becomes (0, -1).
            const Vector2 way{std::fabs(dx) < 0.45f ? 0.0f : (dx > 0 ? 1.0f : -1.0f),
                              std::fabs(dy) < 0.45f ? 0.0f : (dy > 0 ? 1.0f : -1.0f)};
            // The game's own probe: walls and doors between stop the shot (monsters do not).
            if (!Bearings::IsValidDirection({at.x, at.y}, {p.x, p.y}, ModeType::Run, mHits, mWallMask))
                return;
            // Narrowed only after the probe has passed, so a near monster behind a wall does not
            // hide a farther one in plain view.
            best = d;
            aim = way.normalized();
        };
        for (MonsterComponent* m : MonsterComponent::Instances())
            if (!m->gameObject().destroyed() && m->Visible()) consider(m->transform().position());
        for (GeneratorComponent* g : engine::GameObject::FindObjectsOfType<GeneratorComponent>())
            if (!g->gameObject().destroyed()) consider(g->transform().position());
        return best < 7.5f;
    }

    Scenes::GameScene::SceneManagerComponent& mController;
    // The probe's buffer for hits; mutable because Target is const.
    mutable std::array<engine::RaycastHit2D, 1> mHits{};
    // One bit for each layer number. Doors are included, so they stop a shot even when a key lets
    // the walk go through them.
    unsigned mWallMask =
        (1u << engine::Layers::NameToLayer("Walls")) | (1u << engine::Layers::NameToLayer("Doors"));
};

} // namespace

// Plays each chosen hero in turn on a freshly reset engine. It returns 2 for bad arguments, 1 when
// a game cannot be set up or a hero does not reach an exit, and 0 when all of them do.
int main(int argc, char** argv) {
    engine::Engine world; // the game runs in an engine of its own
    std::string map = "Arcade", heroName = "all";
    int level = 1;
    unsigned seed = 1;
    float seconds = 300;
    fs::path assets = MURKHOLD_AUTOPILOT_ASSETS;
    std::string screenshot; // the last frame of each run, as <file>-<hero>.png
    // Options come in pairs, and the bound keeps the value's index inside argv.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--map")
            map = value;
        else if (key == "--level")
            level = std::atoi(value.c_str());
        else if (key == "--hero")
            heroName = value;
        else if (key == "--seed")
            seed = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (key == "--seconds")
            seconds = static_cast<float>(std::atof(value.c_str()));
        else if (key == "--assets")
            assets = value;
        else if (key == "--screenshot")
            screenshot = value;
        else {
            std::fprintf(stderr, "autopilot: unknown option %s\n", key.c_str());
            return 2;
        }
    }
    const std::optional<MapTypes> mapType = ParseName<MapTypes>(map);
    if (!mapType) {
        std::fprintf(stderr, "autopilot: unknown map %s\n", map.c_str());
        return 2;
    }
    std::vector<HeroTypes> heroes;
    if (heroName == "all")
        heroes = {HeroTypes::Warrior, HeroTypes::Valkyrie, HeroTypes::Wizard, HeroTypes::Elf};
    else if (const auto h = ParseName<HeroTypes>(heroName))
        heroes = {*h};
    else {
        std::fprintf(stderr, "autopilot: unknown hero %s\n", heroName.c_str());
        return 2;
    }
    // The process id keeps runs going on side by side out of each other's saved data.
    const fs::path data = fs::temp_directory_path() / ("murkhold-autopilot-" + std::to_string(::getpid()));
    engine::LogCapture quiet; // the game's debug lines stay out of the report
    int failures = 0;
    for (HeroTypes hero : heroes) {
        // Emptied for each hero, so nothing stored during one run can affect the next.
        fs::remove_all(data);
        fs::create_directories(data);
        engine::Resources::SetRoot(assets);
        engine::FileSystem::SetPersistentDataPath(data);
        engine::Engine::Current().Reset();
        engine::Screen::SetSize(1280, 720);
        engine::Engine::Current().audio().OpenSilent();
        // Made only when a picture is wanted. It belongs to this round of the loop and is
        // destroyed at its end.
        std::unique_ptr<engine::Renderer> target;
        if (!screenshot.empty()) {
            target = engine::Renderer::CreateOffscreen(1280, 720);
            engine::Renderer::SetCurrent(target.get());
            engine::RenderSystem::Install();
            engine::AnimationSystem::Install();
        }
        engine::RegisterEngineComponents();
        GameComponents::Register();
        // The loop comes through here once for each hero, so scenes are registered only if they
        // are missing.
        if (!engine::SceneManager::IsRegistered(Scenes::GameScene::GameSceneLayout::Name))
            engine::SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name,
                                           &Scenes::GameScene::GameSceneLayout::Build);
        // Empty scenes under these names, so that loading one of them by name builds nothing.
        for (const char* other : {"GameOverScene", "MainMenuScene"})
            if (!engine::SceneManager::IsRegistered(other)) engine::SceneManager::Register(other, [] {});
        Scenes::ProjectComponent::ResetState();
        // Seeded again for each hero, so a hero's run does not depend on who played before.
        engine::Random::Seed(seed);
        if (!Scenes::GameScene::GameSceneLayout::NewGame(*mapType, hero, static_cast<std::int16_t>(level)))
            return 1;
        engine::SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        auto* controller = engine::GameObject::FindObjectOfType<Scenes::GameScene::SceneManagerComponent>();
        // The start takes two steps with a frame after each: the project must be there after the
        // first, and the hero after the second.
        engine::Engine::Current().Frame(1.0f / 60);
        if (!controller || !controller->Game().Definitions) return 1;
        controller->ContinueToLevel();
        engine::Engine::Current().Frame(1.0f / 60);
        if (!controller->Game().Hero()) return 1;
        const Result r = Pilot(*controller).Play(seconds);
        // Taken before the reset, while the level still stands. The current renderer is a plain
        // pointer to the target, so it is cleared before the target goes.
        if (target) {
            target->SaveScreenshot(screenshot + "-" + std::string(NameOf(hero)) + ".png");
            engine::Renderer::SetCurrent(nullptr);
        }
        failures += r.outcome != "exit";
        std::printf("%s level %d %-8s %-8s %6.1f s  health %d -> %d (lowest %d)  score %d  kills %d\n",
                    map.c_str(), level, std::string(NameOf(hero)).c_str(), r.outcome.c_str(), r.seconds,
                    r.healthStart, r.healthEnd, r.healthLowest, r.score, r.kills);
        engine::Engine::Current().Reset();
        Scenes::ProjectComponent::ResetState();
    }
    // The error code form does not throw, so trouble in tidying up leaves the result of the runs
    // as it is.
    std::error_code ec;
    fs::remove_all(data, ec);
    return failures ? 1 : 0;
}
