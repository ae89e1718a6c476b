#pragma once
// Tests that build levels: the field fixtures as asset root, the Arcade level set loaded, and
// helpers to write a level, build it and look at what was made.
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "world/DetailComponent.h"
#include "world/FieldScene.h"
#include "world/LevelFiles.h"

namespace fieldtest {

class BuiltFieldTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        controller->Game().MapType = murkhold::MapTypes::Arcade;
        ASSERT_TRUE(controller->LoadProject());
    }

    // Writes "Levels/Arcade/level9" (with a trap file without traps) and builds it.
    void Build(int width, int height, const std::vector<LayerText>& layers) {
        assets.Write("Levels/Arcade/level9.xml", LevelXml(width, height, layers));
        assets.Write("Traps/Arcade/level9.xml", "<traps/>");
        ASSERT_TRUE(controller->LoadLevel("level9"));
    }
    murkhold::LevelItem& Level() { return *controller->Game().Level(); }
    murkhold::CellItem* Cell(int layerIndex, int r, int c) {
        return Level().Layers[layerIndex].cells.At(r, c);
    }
    engine::GameObject* Object(int layerIndex, int r, int c) {
        murkhold::CellItem* cell = Cell(layerIndex, r, c);
        return cell ? cell->SceneObject.get() : nullptr;
    }

    static std::shared_ptr<const engine::Sprite> SpriteOf(const engine::GameObject* obj) {
        auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
        return renderer ? renderer->sprite() : nullptr;
    }
    static std::shared_ptr<const engine::Sprite> SheetSprite(const char* sheet, const std::string& name) {
        return engine::SpriteSheet::Load(std::string("Sprite Sheets/") + sheet, name);
    }
    // The shadow pieces among the children of an object, as "<sprite>@x,y" in the order added.
    static std::vector<std::string> ShadowsOf(const engine::GameObject* obj) {
        std::vector<std::string> out;
        if (!obj) return out;
        for (const engine::GameObject* child : obj->children()) {
            if (child->name() != "Shadow") continue;
            auto sprite = SpriteOf(child);
            engine::Vector3 p = child->transform().localPosition();
            std::ostringstream s;
            s << (sprite ? sprite->name().substr(4) : std::string("?")) << "@" << p.x << "," << p.y;
            if (p.z != 0) s << "," << p.z;
            out.push_back(s.str());
        }
        return out;
    }

    FieldAssets assets;
};

} // namespace fieldtest
