// The choice of level set: the level counts from the project files and the models over the panels.
#include <cmath>

#include "FlowTestSupport.h"
#include "app/DeviceScene/DeviceSceneCanvas.h"
#include "app/DeviceScene/DeviceSceneController.h"
#include "app/DeviceScene/ModelComponent.h"
#include "app/DeviceScene/PnlArcadeComponent.h"
#include "app/DeviceScene/PnlCustomComponent.h"
#include "app/DeviceScene/PnlZxSpectrumComponent.h"
#include "data/ProjectReader.h"
#include "data/Utilities.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using Scenes::DeviceScene::DeviceSceneCanvas;

// Needs the device scene to be open. The order Arcade, Custom, ZXSpectrum is part of the result:
// the tests compare the whole list position by position.
std::vector<std::string> LevelLabels() {
    auto* canvas = engine::GameObject::FindObjectOfType<DeviceSceneCanvas>();
    return {canvas->PnlArcade->LblLevels->text(), canvas->PnlCustom->LblLevels->text(),
            canvas->PnlZxSpectrum->LblLevels->text()};
}

TEST_F(FlowTest, EachPanelShowsTheLevelCountOfItsProjectFile) {
    // The shipped sets, as the game scene's project reader counts their levels.
    std::vector<std::string> shipped;
    // These names stand in the order that LevelLabels returns its panels, so each count is
    // compared with its own panel.
    for (const char* name : {"murkholdArcade", "murkholdCustom", "murkholdZXSpectrum"}) {
        auto doc = murkhold::Utilities::LoadXml(name);
        ASSERT_TRUE(doc.has_value()) << name;
        shipped.push_back(std::to_string(murkhold::ProjectReader::FindNumberOfLevelsNode(*doc, name)) +
                          " Levels");
    }
    Open("DeviceScene");
    EXPECT_EQ(LevelLabels(), shipped);

    // 25 levels, a project without a count, and no ZXSpectrum project at all.
    Fresh();
    // Changed only after the shipped counts have been read and compared, because every later load
    // uses this root. TearDown clears it again.
    engine::Resources::SetRoot(FixturePath("app/projects"));
    Open("DeviceScene");
    // A missing count and a missing file both show as "0 Levels", so the labels alone can't tell
    // the two apart. The log check below does that for the absent project.
    EXPECT_EQ(LevelLabels(), (std::vector<std::string>{"25 Levels", "0 Levels", "0 Levels"}));
    EXPECT_TRUE(mLog.Contains("cannot find file murkholdzxspectrum"));
}

TEST_F(FlowTest, TheModelsStandOverTheirPanelsTurnedAndTilted) {
    Open("DeviceScene");
    Frames();
    auto* scene = Find<Scenes::DeviceScene::DeviceSceneController>();
    auto* canvas = Find<DeviceSceneCanvas>();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(scene && canvas && camera);
    struct Expect {
        Scenes::DeviceScene::PanelComponent* panel;
        const char* model;
        engine::Vector3 rotation;
    } expected[] = {{canvas->PnlArcade.get(), "ArcadeMachineModel", {0, 56, -22.5f}},
                    {canvas->PnlCustom.get(), "CustomModel", {0, 0, 0}},
                    {canvas->PnlZxSpectrum.get(), "ZXSpectrumModel", {-45, 0, 0}}};
    // Guards the indexing below, which pairs child i with entry i of the table: the models have to
    // be children in the order Arcade, Custom, ZXSpectrum.
    ASSERT_EQ(scene->gameObject().children().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::GameObject* model = scene->gameObject().children()[i];
        EXPECT_EQ(model->name(), expected[i].model);
        EXPECT_EQ(model->transform().localEulerAngles(), expected[i].rotation);
        EXPECT_EQ(model->transform().localScale(), engine::Vector3(1, 1, 1));
        // The model lives in the world and the panel on the screen, so the model's position is
        // projected through the camera before the two are compared, to within half a pixel.
        engine::Vector3 at = camera->WorldToScreenPoint(model->transform().position());
        engine::Vector3 centre = expected[i].panel->CentrePoint->transform().position();
        EXPECT_NEAR(at.x, centre.x, 0.5f) << expected[i].model;
        EXPECT_NEAR(at.y, centre.y, 0.5f) << expected[i].model;
        EXPECT_EQ(model->transform().position().z, 0.0f);
        auto* m = model->GetComponent<Scenes::DeviceScene::ModelComponent>();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->Picture()->sprite(), nullptr) << "an emblem, from the portraits or the menus' own sheet";
        // x and y tilt the flat picture away: its height and width shrink by their cosines.
        engine::Vector2 s = m->PictureScale();
        const float cosX = std::cos(expected[i].rotation.x * engine::Mathf::Deg2Rad);
        const float cosY = std::cos(expected[i].rotation.y * engine::Mathf::Deg2Rad);
        // The ratio cancels any size common to both axes, so pictures of different sizes pass the
        // same check. For the arcade machine cosY is cos 56° = 0.559 and cosX is 1, giving 0.559;
        // for the ZXSpectrum cosX is cos 45° = 0.707 and cosY is 1, giving 1.414. The turn about z
        // plays no part.
        EXPECT_NEAR(s.x / s.y, cosY / cosX, 1e-4f) << expected[i].model;
        // The shrinking sits on the picture's own object, while the model above it keeps the scale
        // 1, 1, 1 checked earlier.
        EXPECT_EQ(m->Picture()->gameObject().transform().localScale(), engine::Vector3(s.x, s.y, 1));
    }
}

} // namespace
