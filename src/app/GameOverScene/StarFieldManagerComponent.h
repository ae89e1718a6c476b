#pragma once
// The stars flying towards the viewer behind the game-over panels. Each star has a position on a
// plane, a depth starting at 1 and a speed; every frame its depth shrinks by its speed and it is
// drawn at its plane position divided by its depth, so the stars stream outwards from the world
// origin and grow as they come nearer. A star that leaves the view starts again at depth 1.
//
// The stars are copies of the template "Prefabs/Scene/Star", children of this object named
// "Star - 0", "Star - 1", ... Their data lives in arrays made once; a frame allocates nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Scenes::GameOverScene {

class StarFieldManagerComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "StarFieldManagerComponent"; }

    static constexpr float StartDepth = 1.0f;
    static constexpr float MinSpeed = 0.001f, MaxSpeed = 0.01f;
    static constexpr float GrowthPerSpeed = 5.0f;
    static constexpr const char* StarTemplate = "Prefabs/Scene/Star";

    int NumberOfStars = 10;

    // Builds the field.
    void Start() override;
    // Moves the stars.
    void Update() override;

    float GetRandom(float min, float max) const;

    // The field as it stands (the arrays have one entry per star).
    const engine::Rect& WorldViewPort() const { return mWorldViewPort; }
    const std::vector<float>& X() const { return mX; }
    const std::vector<float>& Y() const { return mY; }
    const std::vector<float>& Z() const { return mZ; }
    const std::vector<float>& VZ() const { return mVZ; }
    const std::vector<float>& ScreenX() const { return mScreenX; }
    const std::vector<float>& ScreenY() const { return mScreenY; }
    engine::GameObject* Star(int i) const;
    // Puts star i at a plane position, depth and speed, and draws it there at scale 1.
    void SetStar(int i, float x, float y, float z, float speed);

private:
    void Restart(int i);

    std::vector<float> mScreenX, mScreenY;
    std::vector<engine::Ref<engine::GameObject>> mStars;
    engine::Rect mWorldViewPort;
    std::vector<float> mX, mY, mZ, mVZ;
};

} // namespace Scenes::GameOverScene
