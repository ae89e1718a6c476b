/*
 * Instantiates object templates from a temporary asset root and checks the tags, layers,
 * colliders, sprites and components they produce. FieldAssets fills that root with the build's
 * templates, lays the field fixtures over them and makes it the resource root. The base fixture
 * then renews the world and registers the engine and game component types, which templates refer
 * to by name. One test inspects the existing templates, the other writes small ones of its own
 * into the root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/TileLayer.h"
#include "world/BuiltField.h"

using namespace fieldtest;
using engine::GameObject;

namespace {

class FieldTemplatesTest : public FieldTest {
protected:
    // Being a member, it sets the resource root before SetUp runs and clears it only after
    // TearDown has dropped the world.
    FieldAssets assets;
};

} // namespace

TEST_F(FieldTemplatesTest, EveryRoleHasItsTagLayerColliderAndSortingLayer) {
    struct Case {
        const char* path;
        const char* tag;
        const char* layer;
        const char* collider; // "solid", "trigger" or "none"
        const char* sortingLayer;
    };
    const Case cases[] = {
        {"Prefabs/Objects/Wall", "Wall", "Walls", "solid", "Background"},
        {"Prefabs/Objects/BreakableWall", "BreakableWall", "Walls", "solid", "Breakable"},
        {"Prefabs/Objects/Doors/Door", "Door", "Walls", "none",
         "Items"}, // colliders from the door definition
        {"Prefabs/Objects/Treasure", "Treasure", "Items", "solid", "Items"},
        {"Prefabs/Objects/Food", "Food", "Items", "solid", "Items"},
        {"Prefabs/Objects/Cider", "Cider", "Items", "solid", "Items"},
        {"Prefabs/Objects/Key", "Key", "Items", "solid", "Items"},
        {"Prefabs/Objects/Potion", "Potion", "Items", "solid", "Items"},
        {"Prefabs/Objects/Poison", "Poison", "Items", "solid", "Items"},
        {"Prefabs/Objects/Teleporter", "Teleporter", "Items", "solid", "Items"},
        {"Prefabs/Objects/Trap", "Trap", "Items", "solid", "Items"},
        {"Prefabs/Objects/Exits/Exit", "Exit", "Items", "trigger", "Items"},
        {"Prefabs/Objects/Generator", "Generator", "Enemies", "solid", "Items"},
    };
    // Opened before the first template is loaded, so a line logged by any of them fails the check
    // at the end of the test.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* obj = engine::Instantiate(c.path, {0, 0, 0});
        // Asserted, not expected, because the lines below dereference the object.
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->tag(), c.tag);
        EXPECT_EQ(engine::Layers::LayerToName(obj->layer()), c.layer);
        auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sortingLayerName(), c.sortingLayer);
        auto boxes = obj->GetComponents<engine::BoxCollider2D>();
        // Looks at the first box only; the limit of one box checked below makes that enough to
        // describe the whole object.
        const std::string kind = boxes.empty() ? "none" : boxes[0]->isTrigger() ? "trigger" : "solid";
        EXPECT_EQ(kind, c.collider);
        EXPECT_LE(boxes.size(), 1u);
        EXPECT_TRUE(obj->children().empty());
    }
    // The floors of a level layer: one tile layer, under everything, that nothing collides with.
    {
        GameObject* floors = engine::Instantiate("Prefabs/Objects/Floors", {0, 0, 0});
        ASSERT_NE(floors, nullptr);
        EXPECT_EQ(floors->tag(), "Floor");
        EXPECT_EQ(engine::Layers::LayerToName(floors->layer()), "Default");
        auto* tiles = floors->GetComponent<engine::TileLayer>();
        ASSERT_NE(tiles, nullptr);
        EXPECT_EQ(tiles->sortingLayerName(), "Floor");
        EXPECT_EQ(floors->GetComponent<engine::SpriteRenderer>(), nullptr);
        EXPECT_TRUE(floors->GetComponents<engine::BoxCollider2D>().empty());
    }
    for (int n : {2, 3, 4, 5, 7, 8, 33, 34}) {
        const std::string path = "Prefabs/Objects/Shadows/Large/Shadow" + std::to_string(n);
        SCOPED_TRACE(path);
        GameObject* obj = engine::Instantiate(path, {0, 0, 0});
        ASSERT_NE(obj, nullptr);
        auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sortingLayerName(), "Shadows");
        ASSERT_TRUE(renderer->sprite());
        // These are shared pointers, so this compares identity and not contents: the template and
        // this call must get the very same sprite object, Cell2 for Shadow2 and so on.
        EXPECT_EQ(renderer->sprite(),
                  engine::SpriteSheet::Load("Sprite Sheets/shadows", "Cell" + std::to_string(n)));
        EXPECT_TRUE(obj->GetComponents<engine::BoxCollider2D>().empty());
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(FieldTemplatesTest, TemplatesCanNameTheGameBehaviours) {
    for (const char* type : {"EntityComponent", "LocationComponent", "DetailComponent", "GeneratorComponent",
                             "DoorComponent", "ExitComponent", "TrapComponent", "TeleporterComponent",
                             "TreasureComponent", "ScoreComponent", "BreakableWallComponent"}) {
        SCOPED_TRACE(type);
        // Checked first so that a type missing from the registry is reported as such, apart from
        // any trouble in loading the template.
        EXPECT_TRUE(engine::ComponentRegistry::Has(type));
        // Every pass overwrites the same file with a template holding a single component of the
        // current type.
        assets.Write("Prefabs/Test/Thing.prefab",
                     std::string("<object name=\"Thing\"><component type=\"") + type + "\"/></object>");
        // The path stays the same from pass to pass, so a cached template would bring back the
        // previous type.
        engine::Prefab::ClearCache();
        GameObject* obj = engine::Instantiate("Prefabs/Test/Thing", {0, 0, 0});
        ASSERT_NE(obj, nullptr);
        // Exactly one component is expected, which makes index 0 below the one named in the
        // template.
        ASSERT_EQ(obj->components().size(), 1u);
        // The name a component reports must match the name it is registered under, compared as
        // text.
        EXPECT_STREQ(obj->components()[0]->TypeName(), type);
    }
}
