/*
 * Builds a demonstration room in code: a camera, a field of floor and wall tiles with shadows, and
 * then items and moving objects placed on the same grid. Register makes the component factories
 * and the scene's builder known, so it has to run before the scene is loaded. Build walks the grid
 * once, asking IsWall about a cell and its neighbours to choose the tile, its collider and its
 * shadows. Columns run along x and rows run down, so row r lies at y = -r.
 */
#include "samples/SampleScene.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "samples/SampleBouncer.h"
#include "samples/SampleMover.h"

namespace engine {
namespace {
constexpr const char* kSheet = "Sprite Sheets/sample";
constexpr int kColumns = 17, kRows = 10;

// As the level builder does: a template copy at the cell (column c, row r) with a sprite of the sheet.
GameObject* Tile(const char* templatePath, const char* name, int c, int r, const char* sprite,
                 GameObject* parent) {
    // The copy may be null, and callers that go on to use the tile have to check for that. Names
    // read like "Wall - R5/C7".
    GameObject* obj =
        Instantiate(templatePath, Vector3(static_cast<float>(c), static_cast<float>(-r), 0), parent);
    if (!obj) return nullptr;
    obj->name(std::string(name) + " - R" + std::to_string(r) + "/C" + std::to_string(c));
    if (auto* sr = obj->GetComponent<SpriteRenderer>()) sr->sprite(SpriteSheet::Load(kSheet, sprite));
    return obj;
}

// Knows the outer ring and the block only. A cell outside the grid can come back as free, so
// callers test the bounds before asking about a neighbour.
bool IsWall(int c, int r) {
    if (c == 0 || r == 0 || c == kColumns - 1 || r == kRows - 1) return true;
    return r == 5 && c >= 5 && c <= 8; // the block in the middle
}

} // namespace

void SampleScene::Register() {
    RegisterEngineComponents();
    SampleMover::Register();
    SampleBouncer::Register();
    SceneManager::Register("SampleScene", &SampleScene::Build);
}

void SampleScene::Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    // Cells sit on whole coordinates, so the middle of 17 columns and 10 rows is (8, -4.5).
    cameraObject->transform().position({(kColumns - 1) / 2.0f, -(kRows - 1) / 2.0f, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize(4.6875f); // 9.375 tiles from top to bottom
    camera->backgroundColor(Color::FromBytes(12, 10, 18));

    GameObject* field = GameObject::Create("Field");
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            if (!IsWall(c, r)) {
                Tile("Prefabs/Objects/Floor", "Floor", c, r, "Cell0", field);
                continue;
            }
            GameObject* wall = Tile("Prefabs/Objects/Wall", "Wall", c, r, "Cell1", field);
            if (!wall) continue;
            wall->layer(Layers::NameToLayer("Walls"));
            // A collider the template already brings is kept, so a wall does not end up with two.
            if (!wall->GetComponent<BoxCollider2D>()) wall->AddComponent<BoxCollider2D>();
            // Light from the south-west: shadows on the free cells north and east of a wall.
            bool eastFree = c + 1 < kColumns && !IsWall(c + 1, r);
            bool northFree = r >= 1 && !IsWall(c, r - 1);
            // The corner piece only where no neighbouring wall already shades that cell.
            bool cornerFree =
                c + 1 < kColumns && r >= 1 && !IsWall(c + 1, r - 1) && !IsWall(c, r - 1) && !IsWall(c + 1, r);
            // Shadows are children of the wall, so x = 1 is the cell to the east and y = 1 the one
            // to the north. The block's right end (column 8, row 5) gets all three pieces; column
            // 6 of the block has a wall to its east and gets only the northern one.
            auto shadow = [&](const char* sprite, float x, float y) {
                if (GameObject* s = Instantiate("Prefabs/Sample/Shadow", wall)) {
                    s->transform().localPosition({x, y, 0});
                    s->GetComponent<SpriteRenderer>()->sprite(SpriteSheet::Load(kSheet, sprite));
                }
            };
            if (eastFree) shadow("Cell2", 1, 0);
            if (northFree) shadow("Cell2", 0, 1);
            if (cornerFree) shadow("Cell3", 1, 1);
        }

    Tile("Prefabs/Sample/Item", "Chest", 12, 7, "Cell7", field);
    Tile("Prefabs/Sample/Item", "Key", 3, 7, "Cell12", field);
    Tile("Prefabs/Sample/Item", "Potion", 14, 2, "Cell13", field);
    Instantiate("Prefabs/Sample/Torch", Vector3(4, -1, 0), field);
    if (GameObject* t = Instantiate("Prefabs/Sample/Torch", Vector3(12, -1, 0), field))
        if (auto* a = t->GetComponent<Animator>()) a->Play("Burn", 0.5f);
    Instantiate("Prefabs/Sample/Walker", Vector3(2, -3, 0), field);
    Instantiate("Prefabs/Sample/Ghost", Vector3(9, -5, 0), field);
    Instantiate("Prefabs/Sample/Shot", Vector3(2, -8, 0), field);
    // Bodies moved by the physics world, turned back by the walls and by each other.
    if (GameObject* b = Instantiate("Prefabs/Sample/Ball", Vector3(3, -6, 0), field))
        b->GetComponent<SampleBouncer>()->velocity = {2.5f, 1.5f};
    // The direction has to be in place when SampleBouncer::Start hands the velocity to the body,
    // since FixedUpdate later takes only its length, here about 2.97, and keeps the body's own
    // direction.
    if (GameObject* b = Instantiate("Prefabs/Sample/Ball", Vector3(13, -6, 0), field))
        b->GetComponent<SampleBouncer>()->velocity = {-2, 2.2f};
    if (GameObject* b = Instantiate("Prefabs/Sample/Ball", Vector3(10, -2, 0), field))
        b->GetComponent<SampleBouncer>()->velocity = {1.2f, -2.6f};
}

} // namespace engine
