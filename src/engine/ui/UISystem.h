#pragma once
// The interface in the frame: at the start of each frame it lays out the canvases for the screen
// size and routes the queued pointer events to the controls (see PointerHandler.h); after the
// world has been drawn it draws every canvas.
//
// Drawing order: canvases by sortingOrder (ties: the order they were enabled); inside a canvas,
// depth first in hierarchy order - an object, then its children, later siblings over earlier ones -
// with the opacity of the canvas groups above applied. Objects that are inactive, destroyed, or
// under a group of alpha 0 are skipped. The interface draws at EngineSystem::RenderOrderInterface,
// after the world. It does not clear the target.
//
// Raycasts go the other way: the topmost raycast target graphic under the point wins, among those
// whose canvas groups all block raycasts. The first canvas brings this system into the engine and
// installs the PointerInput locator (the centre of an object's rectangle as a screen point).
//
// Typed text: while an input field is being edited the shell's text input is started (an on-screen
// keyboard on a phone) and what was typed reaches that field at the start of each frame; when no field
// is edited the text input is stopped.
#include <map>
#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Renderer;

class UISystem : public EngineSystem {
public:
    // One engine's interface is Engine::ui(), made (and joined to its frame) by its first canvas.

    int renderOrder() const override { return RenderOrderInterface; }
    void PreFrame() override;
    void Render() override;
    void SceneChanged() override;
    void ObjectRemoved(GameObject& obj) override;

    // Routes one pointer event at once (PreFrame routes everything queued in PointerInput).
    void Dispatch(const PointerEvent& e);
    // The topmost raycast target under a screen point; null when nothing is there.
    GameObject* Raycast(Vector2 screenPoint) const;
    // The object whose handler took the press of a pointer (null when it is not down on a control).
    GameObject* PressTarget(int pointerId) const;
    // Forgets every pointer without telling anyone (scene change).
    void CancelPointers();

    // Places every root canvas for the current screen size.
    void UpdateLayout();
    // Draws every canvas onto `renderer`.
    void Draw(Renderer& renderer);

    // The centre of an object's interface rectangle as a screen point.
    static std::optional<Vector2> Locate(GameObject& obj);

private:
    friend class Engine;
    UISystem();
    struct PointerState {
        PointerEventData data;
        Ref<GameObject> press, drag, hover;
    };
    void Down(const PointerEvent& e);
    void Drag(const PointerEvent& e);
    void Up(const PointerEvent& e);
    void Hover(PointerState& s, GameObject* hit);
    static void DeliverText();
    static void SyncTextInput();
    // The root canvases by sorting order (then as listed) into `out`, a list kept by the caller so
    // that a frame allocates nothing.
    static void SortedCanvases(std::vector<Canvas*>& out);

    std::map<int, PointerState> mPointers;
    mutable std::vector<Canvas*> mHitCanvases, mDrawCanvases;
};

} // namespace engine
