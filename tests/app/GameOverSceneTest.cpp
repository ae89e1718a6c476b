// The game-over panels by outcome code, and the star field behind them.
#include <any>

#include "FlowTestSupport.h"
#include "app/GameOverScene/GameOverSceneCanvas.h"
#include "app/GameOverScene/StarFieldManagerComponent.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using Scenes::GameOverScene::StarFieldManagerComponent;

TEST_F(FlowTest, TheGameOverPanelFollowsTheOutcomeCode) {
    struct Outcome {
        const char* what;
        std::vector<std::any> items;
        float congratulations, died;
    };
    const Outcome outcomes[] = {
        {"nothing handed over", {}, 0, 0},
        {"every level completed", {1}, 1, 0},
        {"the hero died", {2}, 0, 1},
        {"any other code", {7}, 0, 1},
        {"only the first value counts", {1, 2}, 1, 0},
        {"not a code", {std::string("1")}, 0, 0},
    };
    for (const Outcome& o : outcomes) {
        Root().items() = o.items;
        Open("GameOverScene");
        auto* canvas = Find<Scenes::GameOverScene::GameOverSceneCanvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->PnlCongratulations->alpha(), o.congratulations) << o.what;
        EXPECT_EQ(canvas->PnlHeroDied->alpha(), o.died) << o.what;
        EXPECT_EQ(Root().items().size(), o.items.size()) << "the list is kept";
    }
}

class StarField : public FlowTest {
protected:
    StarFieldManagerComponent* Build(int stars) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag("MainCamera");
        cam->AddComponent<engine::Camera>()->orthographicSize(5);
        auto* obj = engine::GameObject::Create("StarField");
        auto* field = obj->AddComponent<StarFieldManagerComponent>();
        field->NumberOfStars = stars;
        Frames(); // Start builds, the first Update moves
        return field;
    }
};

TEST_F(StarField, MakesOneNamedChildPerStarAndRemovesItsWorkingCopy) {
    StarFieldManagerComponent* field = Build(10);
    Frames();
    const auto& children = field->gameObject().children();
    ASSERT_EQ(children.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(children[static_cast<size_t>(i)]->name(), "Star - " + std::to_string(i));
    int stars = 0;
    for (const auto& o : engine::Engine::Current().Objects())
        if (o->name() == "Star") ++stars;
    EXPECT_EQ(stars, 0) << "the working copy is gone";
    engine::Rect view = engine::Camera::main()->worldView();
    EXPECT_NEAR(field->WorldViewPort().x, view.x, 1e-4f);
    EXPECT_NEAR(field->WorldViewPort().width, view.width, 1e-4f);
    for (int i = 0; i < 10; ++i) {
        EXPECT_GE(field->VZ()[static_cast<size_t>(i)], StarFieldManagerComponent::MinSpeed);
        EXPECT_LE(field->VZ()[static_cast<size_t>(i)], StarFieldManagerComponent::MaxSpeed);
    }
}

TEST_F(StarField, StarsComeNearerGrowAndStartAgainAtTheEdge) {
    StarFieldManagerComponent* field = Build(3);
    const engine::Rect view = field->WorldViewPort();
    // Star 0 comes nearer; star 1 reaches the right edge; star 2, at the origin, reaches depth 0.
    field->SetStar(0, 2, 1, 1, 0.01f);
    field->SetStar(1, view.xMax() / 2, 0, 1, 0.5f); // depth 0.5: drawn exactly at xMax
    field->SetStar(2, 0, 0, 0.005f, 0.005f);
    Frames();
    engine::GameObject* near = field->Star(0);
    EXPECT_NEAR(near->transform().position().x, 2.0f / 0.99f, 1e-4f);
    EXPECT_NEAR(near->transform().position().y, 1.0f / 0.99f, 1e-4f);
    EXPECT_EQ(near->transform().position().z, 1.0f);
    EXPECT_NEAR(near->transform().localScale().x, 1.05f, 1e-5f);
    EXPECT_NEAR(near->transform().localScale().y, 1.05f, 1e-5f);

    // At xMax it is outside (the right edge is not part of the view), so it starts again at depth 1 -
    // drawn one last time at the outside point, grown from scale 1 by the old speed.
    EXPECT_EQ(field->ScreenX()[1], view.xMax());
    EXPECT_EQ(field->Z()[1], StarFieldManagerComponent::StartDepth);
    EXPECT_EQ(field->Star(1)->transform().position().x, view.xMax());
    EXPECT_NEAR(field->Star(1)->transform().localScale().x, 1 + 5 * 0.5f, 1e-5f);
    EXPECT_TRUE(view.Contains({field->X()[1], field->Y()[1]}));

    // Depth 0: it no longer moves, only its speed is drawn again.
    EXPECT_LE(field->Z()[2], 0.0f);
    engine::Vector3 stopped = field->Star(2)->transform().position();
    Frames(5);
    EXPECT_EQ(field->Star(2)->transform().position(), stopped);
    EXPECT_LT(field->Z()[2], 0.0f);
}

TEST_F(StarField, NoStarsNoWork) {
    StarFieldManagerComponent* field = Build(0);
    Frames(3);
    EXPECT_TRUE(field->gameObject().children().empty());
    EXPECT_TRUE(field->X().empty());
}

} // namespace
