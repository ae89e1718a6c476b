/*
 * Turns the --preview arguments into a request and draws the level it names into a PNG in a single
 * frame. TakeArguments checks and removes the arguments; Run then loads the level through a
 * controller whose actor hooks place tile markers, sizes an offscreen target with Picture, and
 * points a camera at the middle of the map. Run works in an engine of its own and swaps the
 * current renderer for the drawing, so the previous renderer has to be put back before the target
 * is destroyed.
 */
#include "app/LevelPreview.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <ostream>

#include "app/GameScene/ManagersComponent.h"
#include "data/ResourceNames.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"

namespace murkhold {
namespace {

using Scenes::GameScene::SceneManagerComponent;

// The controller of the preview: the start cells of the actors show their own tile instead of an
// actor.
class PreviewSceneManager : public SceneManagerComponent {
public:
    // The cell id is passed on, so each monster start shows the tile of its own cell and not
    // merely the first enemy tile.
    void AddMonster(MonsterTypes, engine::Vector3 position, DirectionTypes, GeneratorComponent*, std::int32_t,
                    std::int32_t cellId) override {
        Marker(CellTypes::IsEnemy, cellId, position, "Start - Monster");
    }
    // Id 0 matches any player tile, so the marker is the same whichever hero is asked for.
    void Hero_Define(HeroTypes, engine::Vector3 location) override {
        Marker(CellTypes::IsPlayer, 0, location, "Start - Hero");
    }

private:
    // The first tile of that role (and id, when given) in the level set's tilesets.
    void Marker(CellTypes role, std::int32_t id, engine::Vector3 position, std::string name) {
        // Tiles are found through the loaded definitions; without them no marker is made.
        const murkhold::Project* project = Game().Definitions.get();
        if (!project) return;
        for (const TileSetItem& tileset : project->tilesets)
            for (const TileSetCellItem& cell : tileset.Cells) {
                // The role must always match, while the id counts only when it is above 0.
                if (cell.celltype != role || (id > 0 && cell.cellid != id)) continue;
                // Moving `name` inside the loop is sound because the function returns after the
                // first match. The marker becomes a child of the controller's object, which is
                // where Run counts the objects it reports.
                auto* marker = engine::GameObject::Create(std::move(name), &gameObject());
                marker->transform().position(position);
                auto* renderer = marker->AddComponent<engine::SpriteRenderer>();
                renderer->sortingLayerName("Characters");
                // Sprites are looked up by "Cell" and the cell id: cell 12 uses the sprite
                // "Cell12".
                renderer->sprite(
                    murkhold::LevelBuilder::FindSprite(engine::SpriteSheet::LoadAll(tileset.SheetResource()),
                                                       "Cell" + std::to_string(cell.cellid)));
                return;
            }
    }
};

} // namespace

std::optional<LevelPreview::Request> LevelPreview::TakeArguments(std::vector<std::string>& args,
                                                                 std::string& error) {
    auto at = std::find(args.begin(), args.end(), "--preview");
    if (at == args.end()) return std::nullopt;
    // The distance includes the flag itself, so 3 stands for the flag, the level set and the
    // number.
    if (args.end() - at < 3) {
        error = "--preview needs a level set and a level number: --preview Arcade 2";
        return std::nullopt;
    }
    Request request;
    // Both names refer to strings inside `args`, so the erase has to wait until they are no longer
    // needed.
    const std::string& set = at[1];
    const std::string& number = at[2];
    auto map = ParseName<MapTypes>(set);
    if (!map || *map == MapTypes::None) {
        error = "--preview: no level set named " + set + " (Arcade, ZXSpectrum or Custom)";
        return std::nullopt;
    }
    std::int32_t level = 0;
    // The end pointer must reach the end of the text, which refuses "2x"; from_chars itself
    // refuses an empty text, a leading plus sign or space, and a number too large for 32 bits.
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
    if (ec != std::errc() || end != number.data() + number.size() || level < 1) {
        error = "--preview: the level number must be a whole number, 1 or more, not " + number;
        return std::nullopt;
    }
    request.mapType = *map;
    request.level = level;
    args.erase(at, at + 3);
    return request;
}

int LevelPreview::PixelsPerCell(std::int32_t columns, std::int32_t rows) {
    // 64-bit arithmetic keeps the product below from overflowing for huge maps, and the 1 covers
    // empty or negative sizes.
    const std::int64_t side = std::max<std::int64_t>({columns, rows, 1});
    int ppc = 16;
    // A side of 256 cells keeps 16 pixels, as 256 * 16 is exactly 4096. A side of 300 would need
    // 4800, so it drops to 8 and takes 2400.
    while (ppc > 1 && side * ppc > MaxPixels)
        ppc /= 2;
    return ppc;
}

LevelPreview::Size LevelPreview::Picture(std::int32_t columns, std::int32_t rows) {
    const std::int64_t w = std::max<std::int64_t>(columns, 1), h = std::max<std::int64_t>(rows, 1);
    const std::int64_t side = std::max(w, h);
    const int ppc = PixelsPerCell(columns, rows);
    if (side * ppc <= MaxPixels) return {static_cast<int>(w * ppc), static_cast<int>(h * ppc)};
    // Past one pixel per cell: the longer side gets MaxPixels and the other its share of it.
    auto scaled = [&](std::int64_t cells) {
        // Adding half of `side` rounds to the nearest pixel. A map of 8192 x 100 cells becomes
        // 4096 x 50. One of 20000 x 1 would round to a height of 0, which the clamp raises to 1.
        const std::int64_t pixels = (cells * MaxPixels + side / 2) / side;
        return static_cast<int>(std::clamp<std::int64_t>(pixels, 1, MaxPixels));
    };
    return {scaled(w), scaled(h)};
}

bool LevelPreview::Run(const Request& request, const std::filesystem::path& png, std::ostream& out,
                       std::ostream& err) {
    engine::RegisterEngineComponents();
    GameComponents::Register();
    const std::string levelName = ResourceNames::LevelName(request.level);
    const std::string levelFile = ResourceNames::LevelFile(request.mapType, levelName);
    // Both files are looked for before the preview's world is made, so a mistyped request ends
    // early with a message that names what was not found.
    if (!engine::Resources::Find(ResourceNames::Project(request.mapType), {".xml"})) {
        err << "murkhold: --preview: no level set " << ResourceNames::Project(request.mapType) << " in "
            << engine::Resources::Root().string() << "\n";
        return false;
    }
    if (!engine::Resources::Find(levelFile, {".xml"})) {
        err << "murkhold: --preview: no level " << levelFile << "\n";
        return false;
    }

    // The preview owns a world of its own: whatever happens, its scene and services go with it, and
    // the engine that was current before is current again.
    engine::Engine world;

    // The game scene's wiring and controller, as the scene lays them out, under the game's root.
    engine::GameObject::Create(Scenes::ProjectComponent::ObjectName)
        ->AddComponent<Scenes::ProjectComponent>();
    auto* wiring = engine::GameObject::Create("Managers");
    auto* managers = wiring->AddComponent<Scenes::GameScene::ManagersComponent>();
    auto* controllerObject = engine::GameObject::Create(std::string(SceneManagerComponent::ObjectName));
    auto* controller = controllerObject->AddComponent<PreviewSceneManager>();
    managers->SceneManager = engine::Ref<SceneManagerComponent>(controller);
    // Neither load call takes a map type, so it has to be in the game's state before they run.
    controller->Game().MapType = request.mapType;
    try {
        // The order matters: the level is loaded only after the project has loaded, and Level() is
        // tested last because it is dereferenced below.
        if (!controller->LoadProject() || !controller->LoadLevel(levelName) || !controller->Game().Level()) {
            err << "murkhold: --preview: " << levelFile << " could not be read\n";
            return false;
        }
    } catch (const std::exception& e) {
        err << "murkhold: --preview: " << e.what() << "\n";
        return false;
    }

    const LevelItem& level = *controller->Game().Level();
    const int ppc = PixelsPerCell(level.mapwidth, level.mapheight);
    const auto [width, height] = Picture(level.mapwidth, level.mapheight);
    auto target = engine::Renderer::CreateOffscreen(width, height);
    if (!target) {
        err << "murkhold: --preview: cannot make a picture of " << width << " x " << height << " pixels\n";
        return false;
    }
    engine::Screen::SetSize(width, height);
    // Remembered so that it can be current again after the drawing; `target` is a local and must
    // not stay current once Run returns.
    engine::Renderer* previous = engine::Renderer::Current();
    engine::Renderer::SetCurrent(target.get());

    // Cell (r, c) lies at (c, -r): the map spans x from -0.5 to W - 0.5 and y from 0.5 down to
    // 0.5 - H.
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    // The middle of the cell centres: a map of 20 x 10 cells puts the camera at (9.5, -4.5). With
    // a half height of 5 the view then runs from y = 0.5 down to -9.5, the map's exact edges.
    cameraObject->transform().position(
        {(static_cast<float>(level.mapwidth) - 1) / 2, -(static_cast<float>(level.mapheight) - 1) / 2, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize(static_cast<float>(level.mapheight) / 2);
    // Only a full-size picture sets 16 here; a map that had to shrink, such as one 300 cells wide
    // at 8 pixels per cell, passes 0.
    camera->pixelsPerUnit(ppc >= 16 ? 16.0f : 0.0f);
    engine::RenderSystem::Install();
    // One frame has to run before the screenshot, since the drawing happens in it.
    world.RunFrames(1, 1.0f / 60.0f);
    const bool saved = target->SaveScreenshot(png);
    const std::size_t objects = controllerObject->children().size();
    // Put back before `saved` is tested, so the failing path restores the renderer too.
    engine::Renderer::SetCurrent(previous);
    if (!saved) {
        err << "murkhold: --preview: cannot write " << png.string() << "\n";
        return false;
    }
    out << levelFile << ": " << level.mapwidth << " x " << level.mapheight << " cells, " << objects
        << " objects, " << png.string() << " (" << width << " x " << height << " pixels)\n";
    return true;
}

} // namespace murkhold
