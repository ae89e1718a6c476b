// murkhold: command line and start-up.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/GameScene/GameSceneLayout.h"
#include "app/GameScenes.h"
#include "app/LevelPreview.h"
#include "autopilot/Autopilot.h"
#include "data/LevelSetReport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WebPage.h"
#include "engine/run/Application.h"
#include "engine/run/Automation.h"
#include "engine/run/AutomationScript.h"
#include "engine/run/CommandLine.h"
#include "engine/run/GuardedJob.h"
#include "engine/run/LaunchOptions.h"
#include "engine/run/WindowState.h"
#include "rules/GameComponents.h"

using namespace engine;

namespace {
// Exit codes: 0 a good run, 1 a failed run (an expectation of the script, a screenshot, start-up),
// 2 a bad command line or script (nothing has run).
constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
} // namespace

namespace {
// Works in a fixed order: read and check the command line, set up the engine and its folders, then
// either do a short job (level list, preview) or open the application and play by autopilot,
// script or hand. The returns of kBadUsage all come before the application opens, so a bad command
// line ends the program before a frame is run.
int Main(int argc, char** argv) {
    LaunchOptions options;
    CommandLine commandLine;
    options.AddTo(commandLine);
    // The game's own options, as more rows of the table.
    bool listLevels = false;
    // A handler returns an empty string to accept its value, or the error text to refuse it. Those
    // that store something capture the locals of Main by reference, so these must stay alive until
    // Parse is done.
    commandLine.Add({"--list-levels", "", "check the three level sets and list their tilesets and levels",
                     [&](const std::string&) {
                         listLevels = true;
                         return std::string();
                     }});

    // A new game straight into the game scene, without the menus.
    std::optional<murkhold::MapTypes> newGameMap;
    // An empty optional means the option was left out, which the pairing checks after parsing
    // depend on.
    std::optional<murkhold::HeroTypes> newGameHero;
    std::int16_t newGameLevel = 1;
    // Kept apart from newGameLevel, whose default of 1 could not be told from a given --level 1
    // and would limit the autopilot to that level.
    bool levelGiven = false;
    commandLine.Add(
        {"--map", "SET",
         "with --hero: start a new game of the level set SET (Arcade, ZXSpectrum or Custom) in the game "
         "scene, replacing its saved progress",
         [&](const std::string& value) {
             auto map = murkhold::ParseName<murkhold::MapTypes>(value);
             if (!map || *map == murkhold::MapTypes::None)
                 return "no level set named " + value + " (Arcade, ZXSpectrum or Custom)";
             newGameMap = *map;
             return std::string();
         }});
    bool allHeroes = false;
    commandLine.Add({"--hero", "HERO",
                     "with --map: the hero of the new game (Warrior, Valkyrie, Wizard or Elf); with "
                     "--autoplay: the hero to play with (Elf unless given), or all four in turn",
                     [&](const std::string& value) {
                         // The word all leaves newGameHero as it was, so later checks must look at
                         // allHeroes as well.
                         if (value == "all") {
                             allHeroes = true;
                             return std::string();
                         }
                         auto hero = murkhold::ParseName<murkhold::HeroTypes>(value);
                         if (!hero || *hero == murkhold::HeroTypes::None)
                             return "no hero named " + value + " (Warrior, Valkyrie, Wizard or Elf)";
                         newGameHero = *hero;
                         return std::string();
                     }});
    commandLine.Add({"--level", "N",
                     "with --map and --hero: start the new game on level N (default 1); with --autoplay: "
                     "play level N only",
                     [&](const std::string& value) {
                         int level = 0;
                         auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
                         // from_chars stops at the first character that is not a digit, so the end
                         // test is what refuses "12x"; an empty value fails through ec. The limit
                         // of 32767 keeps the cast to int16_t exact.
                         if (ec != std::errc() || end != value.data() + value.size() || level < 1 ||
                             level > 32767)
                             return "the level must be a whole number from 1 to 32767, not " + value;
                         newGameLevel = static_cast<std::int16_t>(level);
                         levelGiven = true;
                         return std::string();
                     }});

    // The autopilot: plays shipped levels through the game's own controls and reports each.
    std::string autoplay;
    std::filesystem::path autoplayPictures;
    commandLine.Add(
        {"--autoplay", "SET",
         "play every level of SET (Arcade, ZXSpectrum, Custom or all), each from its level dialog to an "
         "exit, as a player would, and report finished, time, health and score per level (with --hero "
         "all a table of the four heroes side by side); exit code 1 when a level is not finished",
         [&](const std::string& value) {
             if (value != "all" && !murkhold::ParseName<murkhold::MapTypes>(value))
                 return "no level set named " + value + " (Arcade, ZXSpectrum, Custom or all)";
             autoplay = value;
             return std::string();
         }});
    commandLine.Add({"--autoplay-pictures", "DIR",
                     "with --autoplay: write a PNG to DIR after every teleport, trap and exit, and where a "
                     "level was given up",
                     [&](const std::string& value) {
                         autoplayPictures = value;
                         return std::string();
                     }});

    // --preview takes two words, so it is taken out before the table reads the rest; its row is
    // there for the help text.
    commandLine.Add({"--preview", "SET LEVEL",
                     "build level LEVEL of a level set headless and write it to the --screenshot PNG",
                     [](const std::string&) { return std::string("is written --preview SET LEVEL"); }});
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<murkhold::LevelPreview::Request> preview =
        murkhold::LevelPreview::TakeArguments(args, error);
    // Failure is read from the error text and not from preview, which is also empty when the
    // option was simply left out.
    if (!error.empty()) {
        std::fprintf(stderr, "murkhold: %s\n", error.c_str());
        return kBadUsage;
    }
    if (!commandLine.Parse(args, &error)) {
        std::fprintf(stderr, "murkhold: %s\n", error.c_str());
        return kBadUsage;
    }
    // Help and version are answered before the options are checked against each other, so
    // --version still prints with a lone --map.
    if (options.help) {
        std::printf("%s", commandLine.Help("murkhold").c_str());
        return 0;
    }
    if (options.version) {
        std::printf("murkhold %s\n", MURKHOLD_VERSION);
        return 0;
    }

    // From here on --autoplay and --map exclude each other, which the choice of scene and the call
    // of NewGame below build on.
    if (!autoplay.empty() && newGameMap) {
        std::fprintf(stderr, "murkhold: --autoplay starts its own games; leave out --map\n");
        return kBadUsage;
    }
    if (allHeroes && autoplay.empty()) {
        std::fprintf(stderr, "murkhold: --hero all goes with --autoplay\n");
        return kBadUsage;
    }
    // True when just one of the two was given. Under --autoplay a lone --hero is fine, as it then
    // picks who plays.
    if (newGameMap.has_value() != newGameHero.has_value() && autoplay.empty()) {
        std::fprintf(stderr, "murkhold: --map and --hero go together\n");
        return kBadUsage;
    }

    // Loaded before the engine exists, so a script that cannot be read counts as bad usage and
    // nothing has run yet.
    std::optional<AutomationScript> script;
    if (!options.script.empty()) {
        script = AutomationScript::Load(options.script, &error);
        if (!script) {
            std::fprintf(stderr, "murkhold: %s\n", error.c_str());
            return kBadUsage;
        }
    }

    // The game's engine: its scene and services live until the program ends.
    Engine engine;
    if (options.seed) Random::Seed(*options.seed);
    // Must come before the first use of PersistentDataPath below, or the clean-up and the window
    // state would go to the default folder instead of the given one.
    if (!options.dataDir.empty()) FileSystem::SetPersistentDataPath(options.dataDir);
    Resources::SetRoot(options.assets.empty() ? Resources::DefaultRoot(argv[0]) : options.assets);

    // The level list and the preview return before components and scenes are registered and before
    // an Application exists, so neither opens a window.
    if (listLevels) return murkhold::LevelSetReport::Run(std::cout);
    if (preview) {
        // The picture is the point of a preview, so a missing file name is refused before the
        // level is built.
        if (options.screenshot.empty()) {
            std::fprintf(stderr, "murkhold: --preview needs --screenshot FILE\n");
            return kBadUsage;
        }
        return murkhold::LevelPreview::Run(*preview, options.screenshot, std::cout, std::cerr) ? 0 : kFailed;
    }

    // A save cut short by a crash or a kill leaves its temporary file; the records themselves are
    // whole either way.
    FileSystem::RemoveStaleTemporaries(FileSystem::PersistentDataPath());

    // Registration has to come before the IsRegistered test and LoadScene, which look scenes up by
    // name.
    RegisterEngineComponents();
    murkhold::GameComponents::Register();
    murkhold::GameScenes::Register();
    std::string scene = !options.scene.empty() ? options.scene
                        : newGameMap           ? std::string(Scenes::GameScene::GameSceneLayout::Name)
                                               : murkhold::GameScenes::First();
    // An explicit --scene wins over the game scene implied by --map, and that wins over the first
    // scene. A mistyped name is caught here, while it can still be reported as bad usage.
    if (!SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "murkhold: --scene: no scene named %s\n", scene.c_str());
        return kBadUsage;
    }

    std::optional<murkhold::Autopilot> autopilot;
    if (!autoplay.empty()) {
        murkhold::Autopilot::Options pilot;
        pilot.levels = murkhold::Autopilot::LevelsOf(autoplay);
        // Filters by number alone, so --autoplay all --level 3 can keep a level 3 from more than
        // one set.
        if (levelGiven)
            std::erase_if(pilot.levels,
                          [&](const murkhold::Autopilot::Level& l) { return l.number != newGameLevel; });
        // Also reached when the set has no level of the given number, since the filter has then
        // removed everything.
        if (pilot.levels.empty()) {
            std::fprintf(stderr, "murkhold: --autoplay %s: no such level\n", autoplay.c_str());
            return kBadUsage;
        }
        // The four heroes win over a single named one. With neither, pilot.heroes keeps its own
        // default.
        if (allHeroes)
            pilot.heroes = {murkhold::HeroTypes::Warrior, murkhold::HeroTypes::Valkyrie,
                            murkhold::HeroTypes::Wizard, murkhold::HeroTypes::Elf};
        else if (newGameHero)
            pilot.heroes = {*newGameHero};
        pilot.pictures = autoplayPictures;
        pilot.seed = options.seed;
        // The options are moved into the autopilot, so pilot must not be read after this. The
        // start scene is then replaced by the first one, whatever --scene said, because the
        // autopilot begins each level from its dialog.
        autopilot.emplace(std::move(pilot));
        scene = murkhold::GameScenes::First();
    }

    ApplicationSettings settings;
    settings.headless = options.headless;
    settings.width = options.width;
    settings.height = options.height;
    settings.maxFrames = options.frames;
    settings.finalScreenshot = options.screenshot;
    // A headless run names no window state file; otherwise the file lies in the data folder chosen
    // above.
    if (!options.headless)
        settings.windowStateFile = FileSystem::PersistentDataPath() / WindowState::FileName;
    settings.sizeGiven = options.sizeGiven;
    Application app(settings);
    if (!app.Open()) return kFailed;
    // The new game is made before the scene is loaded, so the scene starts with its progress in
    // place. Reading newGameHero is valid here, because --map without --hero and --map with
    // --autoplay were both turned away earlier.
    if (newGameMap && !Scenes::GameScene::GameSceneLayout::NewGame(*newGameMap, *newGameHero, newGameLevel))
        return kFailed;
    SceneManager::LoadScene(scene);

    if (autopilot) {
        // Nobody watches a headless autopilot: frames are drawn only for its pictures.
        if (options.headless) Engine::Current().Drawing(false);
        // The autopilot takes the place of a script here: this branch returns before the
        // automation is built, so a script given along with --autoplay is loaded but not played.
        app.Run(&*autopilot);
        int finished = 0;
        for (const murkhold::AutopilotResult& r : autopilot->Results())
            finished += r.finished() ? 1 : 0;
        if (allHeroes) {
            // The table goes through std::cout and the other lines through printf, so each stream
            // is flushed before the other writes, to keep the output in order.
            std::fflush(stdout);
            murkhold::Autopilot::PrintTable(autopilot->Results(), std::cout);
            std::cout.flush();
            // A level counts once for each hero who plays it, hence runs: 10 levels with four
            // heroes make 40.
            std::printf("autopilot: %d of %zu level runs finished\n", finished, autopilot->Results().size());
        } else {
            std::printf("autopilot: %d of %zu levels finished\n", finished, autopilot->Results().size());
        }
        // A single unfinished level is enough for exit code 1, however many others were finished.
        return autopilot->AllFinished() ? 0 : kFailed;
    }

    // Stays empty without a script; Run then gets a null pointer and the exit code depends on its
    // result alone.
    std::optional<Automation> automation;
    if (script) automation.emplace(std::move(*script));
    auto verdict = [&](bool ok) {
        if (automation && automation->failed()) return kFailed;
        if (automation && !automation->finished()) {
            Debug::LogError(options.script.string() + ":" + std::to_string(automation->unfinishedLine()) +
                            ": the game ended before the script did");
            return kFailed;
        }
        return ok ? 0 : kFailed;
    };
    // In the web browser the page learns how the run ended (the smoke test reads it; a player's
    // page offers to play again).
    app.SetEndOfRun([&](bool ok) { WebPage::RunEnded(verdict(ok)); });
    // The automation is handed over by address and stays owned by this function, where verdict
    // reads it again once the run has ended.
    return verdict(app.Run(automation ? &*automation : nullptr));
}
} // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // In the web browser the frames run after main has returned, on the stack Main leaves behind
    // (emscripten_set_main_loop unwinds to here); a guard catching around Main would free it.
    return Main(argc, argv);
#else
    // An exception leaving Main ends up in the guard, which gets the program name and std::cerr
    // for its report.
    return GuardedJob::Run(
        "murkhold", [&] { return Main(argc, argv); }, std::cerr);
#endif
}
