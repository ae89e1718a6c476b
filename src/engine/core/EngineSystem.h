#pragma once
// A service that takes part in the frame (physics, animation, audio, input, rendering).
namespace engine {

class GameObject;

class EngineSystem {
public:
    // Systems run in ascending order, then in the order they were added. Overlays that must draw
    // over everything (and see input first) use OverlayOrder.
    static constexpr int DefaultOrder = 0;
    static constexpr int OverlayOrder = 1000;
    virtual int Order() const { return DefaultOrder; }

    virtual ~EngineSystem() = default;
    // Start of the frame: gather input events.
    virtual void PreFrame() {}
    // After the FixedUpdate hooks of one fixed step: step the simulation and deliver its reports.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // After Update hooks and routines, before LateUpdate (animation advances here).
    virtual void PostUpdate(float /*deltaTime*/) {}
    // After LateUpdate: draw. Systems draw in increasing renderOrder (equal values in the order they
    // were added): the world at RenderOrderWorld, the interface over it at RenderOrderInterface.
    virtual void Render() {}
    static constexpr int RenderOrderWorld = 0;
    static constexpr int RenderOrderInterface = 1000;
    virtual int renderOrder() const { return RenderOrderWorld; }
    // An object is about to be removed (end of frame); drop anything that points at it.
    virtual void ObjectRemoved(GameObject& /*obj*/) {}
    // After a scene change has been carried out.
    virtual void SceneChanged() {}
};

} // namespace engine
