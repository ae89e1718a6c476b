/*
 * Walks the object trees under the sorting canvases in two opposite orders: drawing paints an
 * object before its children, while raycasting tries the last child first and the object's own
 * graphics last, so a hit is what was painted on top. Both walks read each object's interface
 * components from a shared cache of nodes. Pointer events update a state kept by pointer id, which
 * remembers who took the press, who owns the drag and which handler is hovered between events.
 * Layout has to come before hit tests and drawing, since both rely on the placed rectangles.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/TextInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

// Components that are not behaviours count as usable; the IsBehaviour test also makes the
// static_cast valid.
bool Usable(const Component* c) {
    return !c->IsBehaviour() || static_cast<const Behaviour*>(c)->isActiveAndEnabled();
}

bool HasHandler(const GameObject* obj) {
    for (const auto& c : obj->components())
        if (ComponentCast<PointerHandler>(c.get()) && Usable(c.get())) return true;
    return false;
}

// Offers an event to every pointer handler on `obj`; true when one consumed it.
template <class F>
bool Offer(GameObject* obj, const char* hook, F&& call) {
    // The object may have been destroyed or switched off since the pointer state recorded it.
    if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return false;
    // The copy shares ownership too, so a handler that an earlier one removes stays alive until
    // the loop ends.
    auto components = obj->components(); // handlers may add components meanwhile
    bool consumed = false;
    for (const auto& c : components) {
        auto* h = ComponentCast<PointerHandler>(c.get());
        // Tested just before each call, so a handler switched off by an earlier one is passed
        // over.
        if (!h || !Usable(c.get())) continue;
        bool took = false;
        Engine::Guard(c.get(), hook, [&] { took = call(*h); });
        // No early exit: the remaining handlers on the object still get the event after one has
        // consumed it.
        consumed = consumed || took;
    }
    return consumed;
}

GameObject* HandlerAtOrAbove(GameObject* obj) {
    for (GameObject* o = obj; o; o = o->parent())
        if (HasHandler(o)) return o;
    return nullptr;
}

// An object counts as below itself, and a null `obj` gives false. Up uses this to accept a release
// over a child, such as the label of a pressed button.
bool IsAtOrBelow(const GameObject* obj, const GameObject* ancestor) {
    for (const GameObject* o = obj; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// Rounds the edges rather than the size, so rectangles that share an edge still share it
// afterwards. With x 10.4 and width 20.3 the edges go to 10 and 31, a width of 21; a neighbour
// starting at 30.7 also starts at 31.
Rect SnapRect(const Rect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Rectangles that do not meet give a size of zero, never a negative one: x ranges 0 to 10 and 20
// to 30 give x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The interface components of an object, found once and kept while its component list stays the
// same (each frame would otherwise ask every component of every element what it is).
struct Node {
    // The raw pointer is cheap to compare, but a new component may reuse a freed one's address;
    // the expired weak pointer reveals that case.
    std::vector<std::pair<std::weak_ptr<Component>, const Component*>> seen;
    std::vector<Graphic*> graphics;
    CanvasGroup* group = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* mask = nullptr; // the rectangle of a RectMask
};

// What the interface knows of each object of one engine. Entries go when their object is removed;
// references to them stay valid while others are added.
struct NodeTable {
    std::unordered_map<const GameObject*, Node> nodes;
};

// Returns the cached entry when count, order and identity of the components all match, otherwise
// rebuilds it in place. A new entry for an object without components matches at once and is
// rightly empty.
const Node& NodeOf(const GameObject* o) {
    Node& n = o->engine().Service<NodeTable>().nodes[o];
    const auto& comps = o->components();
    bool same = n.seen.size() == comps.size();
    for (size_t i = 0; same && i < comps.size(); ++i)
        same = n.seen[i].second == comps[i].get() && !n.seen[i].first.expired();
    if (same) return n;
    n = Node{};
    bool masked = false;
    for (const auto& c : comps) {
        n.seen.emplace_back(c, c.get());
        // The first group and the first canvas in component order win; graphics are all kept, in
        // component order, which is also their drawing order.
        if (auto* g = ComponentCast<Graphic>(c.get()))
            n.graphics.push_back(g);
        else if (auto* cg = ComponentCast<CanvasGroup>(c.get()))
            n.group = n.group ? n.group : cg;
        else if (auto* cv = ComponentCast<Canvas>(c.get()))
            n.canvas = n.canvas ? n.canvas : cv;
        else if (ComponentCast<RectMask>(c.get()))
            masked = true;
    }
    if (masked) n.mask = o->GetComponent<RectTransform>();
    return n;
}

// A canvas below the one being walked hides its subtree: it is drawn on its own
// (overrideSorting) or switched off.
bool SeparateCanvas(const Node& n) {
    return n.canvas && (n.canvas->overrideSorting() || !n.canvas->enabled());
}

// `blocked` carries down whether the groups above have turned raycasts off. The result is the
// object that owns the graphic hit, not the handler that will react to it.
GameObject* RaycastNode(GameObject* o, Vector2 p, bool blocked, bool isRoot) {
    if (!o->activeSelf() || o->destroyed()) return nullptr;
    const Node& n = NodeOf(o);
    // The root skips this test: a nested canvas with overrideSorting would otherwise refuse its
    // own walk.
    if (!isRoot && SeparateCanvas(n)) return nullptr;
    // A group that ignores its parents starts afresh, so it can also clear a block set higher up.
    if (CanvasGroup* g = n.group)
        blocked = g->ignoreParentGroups() ? !g->blocksRaycasts() : (blocked || !g->blocksRaycasts());
    // A point outside the mask rules out the whole subtree, children that stick out included.
    if (n.mask && !RectTransformUtility::RectangleContainsScreenPoint(*n.mask, p, nullptr)) return nullptr;
    const auto& kids = o->children();
    for (size_t i = kids.size(); i-- > 0;)
        if (GameObject* hit = RaycastNode(kids[i], p, blocked, false)) return hit;
    // Tested only after the children, because a group further down may ignore its parents and
    // accept raycasts again.
    if (blocked) return nullptr;
    for (size_t i = n.graphics.size(); i-- > 0;) {
        Graphic* g = n.graphics[i];
        if (g->raycastTarget() && g->isActiveAndEnabled() && g->Raycast(p)) return o;
    }
    return nullptr;
}

// `ctx` is passed by value, so changes to opacity and clip reach the children but not the
// siblings.
void DrawNode(GameObject* o, UIDrawContext ctx, bool isRoot) {
    if (!o->activeSelf() || o->destroyed()) return;
    const Node& n = NodeOf(o);
    if (!isRoot && SeparateCanvas(n)) return;
    // Opacities multiply down the tree: 0.5 inside 0.5 draws at 0.25, or at 0.5 when the inner
    // group ignores its parents.
    if (CanvasGroup* g = n.group) ctx.alpha = g->ignoreParentGroups() ? g->alpha() : ctx.alpha * g->alpha();
    if (ctx.alpha <= 0.0f) return;
    bool masked = false;
    std::optional<Rect> outerClip = ctx.clip;
    if (n.mask) {
        Rect px = SnapRect(ctx.ToPixels(n.mask->WorldRect()));
        // A nested mask can only narrow the clip it inherits.
        ctx.clip = ctx.clip ? Intersect(*ctx.clip, px) : px;
        ctx.renderer->SetClip(ctx.clip);
        masked = true;
    }
    for (Graphic* g : n.graphics)
        if (g->isActiveAndEnabled()) g->Draw(ctx);
    for (size_t i = 0; i < o->children().size(); ++i)
        DrawNode(o->children()[i], ctx, false);
    // The renderer's clip outlives this call's `ctx`, so it must be put back or later siblings
    // would be cut to this mask.
    if (masked) ctx.renderer->SetClip(outerClip);
}

} // namespace

UISystem& Engine::MakeUI() { return *(mUI = &Service<UISystem>()); }

// The locator is a static function with no tie to this instance; it finds the right interface
// through the object's own engine.
UISystem::UISystem() { PointerInput::SetLocator(&UISystem::Locate); }

std::optional<Vector2> UISystem::Locate(GameObject& obj) {
    if (obj.destroyed() || !obj.activeInHierarchy() || !Canvas::FindFor(obj)) return std::nullopt;
    obj.engine().ui().UpdateLayout(); // the screen may have changed since the last frame
    auto* rt = RectTransform::Of(obj);
    if (!rt) return std::nullopt;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // The midpoint of two opposite corners, which holds for a rotated rectangle too: (100, 200)
    // and (300, 260) give (200, 230).
    return (Vector2(c[0]) + Vector2(c[2])) * 0.5f;
}

// Inserts each canvas behind those of equal order, which keeps ties in listed order: orders 5, 0,
// 5 become 0, first 5, second 5.
void UISystem::SortedCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Canvas::All())
        if (!c->gameObject().destroyed() && c->isSortingRoot())
            out.insert(std::upper_bound(out.begin(), out.end(), c,
                                        [](const Canvas* a, const Canvas* b) {
                                            return a->sortingOrder() < b->sortingOrder();
                                        }),
                       c);
}

void UISystem::UpdateLayout() {
    for (Canvas* c : Canvas::All())
        if (c->isRootCanvas()) c->UpdateRootLayout();
}

GameObject* UISystem::Raycast(Vector2 p) const {
    // A separate list from the one Draw loops over, so a raycast made while drawing does not
    // rebuild that list under it.
    std::vector<Canvas*>& canvases = mHitCanvases;
    SortedCanvases(canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        GameObject& root = canvases[i]->gameObject();
        // The walk starts at the canvas, so groups above a nested one must be asked for here. The
        // query starts at the parent because RaycastNode applies the canvas's own group itself.
        bool blocked = root.parent() && !CanvasGroup::EffectiveBlocksRaycasts(*root.parent());
        if (GameObject* hit = RaycastNode(&root, p, blocked, true)) return hit;
    }
    return nullptr;
}

void UISystem::Draw(Renderer& renderer) {
    UIDrawContext ctx;
    ctx.renderer = &renderer;
    ctx.screenHeight = static_cast<float>(Screen::height());
    renderer.SetClip(std::nullopt);
    SortedCanvases(mDrawCanvases);
    for (std::size_t i = 0; i < mDrawCanvases.size(); ++i) {
        Canvas* canvas = mDrawCanvases[i];
        GameObject& root = canvas->gameObject();
        ctx.scaleFactor = canvas->scaleFactor();
        // Again from the parent: counting the canvas's own group here as well would turn an alpha
        // of 0.5 into 0.25.
        ctx.alpha = root.parent() ? CanvasGroup::EffectiveAlpha(*root.parent()) : 1.0f;
        // Each canvas starts unclipped, so a mask above a nested sorting canvas does not cut it.
        ctx.clip.reset();
        DrawNode(&root, ctx, true);
    }
    renderer.SetClip(std::nullopt);
}

void UISystem::PreFrame() {
    // Dispatch tests points against the rectangles, so they must fit the current screen first.
    UpdateLayout();
    // Text typed since the last frame belongs to the field that was being edited then, before any
    // press of this frame moves the focus.
    DeliverText();
    for (const PointerEvent& e : PointerInput::TakeAll())
        Dispatch(e);
    // Comes after the presses, so a field focused by one of them gets text input in this same
    // frame.
    SyncTextInput();
}

void UISystem::DeliverText() {
    if (!TextInput::active()) return;
    for (const TextInputEvent& e : TextInput::TakeAll()) {
        // Read again for each event, since handling one, such as Enter, may end the editing; the
        // rest of the batch is then dropped.
        InputField* field = InputField::Focused();
        if (!field) break;
        switch (e.type) {
        case TextInputEvent::Type::Text:
            field->ProcessText(e.text);
            break;
        case TextInputEvent::Type::Backspace:
            field->Backspace();
            break;
        case TextInputEvent::Type::Enter:
            field->Submit();
            break;
        case TextInputEvent::Type::Delete:
            field->DeleteForward();
            break;
        case TextInputEvent::Type::Left:
            field->MoveCaret(-1);
            break;
        case TextInputEvent::Type::Right:
            field->MoveCaret(1);
            break;
        case TextInputEvent::Type::Home:
            field->MoveCaretToStart();
            break;
        case TextInputEvent::Type::End:
            field->MoveCaretToEnd();
            break;
        }
    }
}

// Compares the wanted state with the actual one, so Start and Stop are called only on a change.
void UISystem::SyncTextInput() {
    const bool editing = InputField::Focused() != nullptr;
    if (editing && !TextInput::active()) TextInput::Start();
    if (!editing && TextInput::active()) TextInput::Stop();
}

void UISystem::Render() {
    Renderer* r = Renderer::Current();
    if (!r) return;
    // Laid out again because rectangles or the screen size may have changed since PreFrame.
    UpdateLayout();
    Draw(*r);
}

void UISystem::SceneChanged() { CancelPointers(); }

// The table is keyed by address: a leftover entry would stay for good, or be found by a new object
// at the same address.
void UISystem::ObjectRemoved(GameObject& obj) { obj.engine().Service<NodeTable>().nodes.erase(&obj); }

// A later Up for a forgotten pointer does nothing, and a later Drag finds no press and only
// updates the hover.
void UISystem::CancelPointers() { mPointers.clear(); }

GameObject* UISystem::PressTarget(int pointerId) const {
    auto it = mPointers.find(pointerId);
    return it == mPointers.end() ? nullptr : it->second.press.get();
}

void UISystem::Dispatch(const PointerEvent& e) {
    switch (e.type) {
    case PointerEvent::Type::Down:
        Down(e);
        break;
    case PointerEvent::Type::Drag:
        Drag(e);
        break;
    case PointerEvent::Type::Up:
        Up(e);
        break;
    case PointerEvent::Type::Move: {
        auto it = mPointers.find(e.pointerId);
        if (it != mPointers.end() && it->second.press) {
            Drag(e); // a move while pressed is a drag
            break;
        }
        PointerState& s = mPointers[e.pointerId];
        s.data.pointerId = e.pointerId;
        s.data.button = PointerEventData::ButtonOf(e.pointerId);
        s.data.delta = e.position - s.data.position;
        s.data.position = e.position;
        GameObject* hit = Raycast(e.position);
        s.data.pointerCurrentRaycast = hit;
        Hover(s, hit);
        break;
    }
    }
}

// Compares handlers, not hits, so moving from a button's background to its label sends no exit or
// enter.
void UISystem::Hover(PointerState& s, GameObject* hit) {
    GameObject* target = HandlerAtOrAbove(hit);
    GameObject* old = s.hover.get();
    if (target == old) return;
    s.hover = target;
    if (old) Offer(old, "OnPointerExit", [&](PointerHandler& h) { return h.OnPointerExit(s.data); });
    if (target) Offer(target, "OnPointerEnter", [&](PointerHandler& h) { return h.OnPointerEnter(s.data); });
}

void UISystem::Down(const PointerEvent& e) {
    auto it = mPointers.find(e.pointerId);
    if (it != mPointers.end() && it->second.press) {
        // The release of the last press never came; finish it first.
        Up(PointerEvent{PointerEvent::Type::Up, e.pointerId, it->second.data.position});
    }
    // Looked up again because Up erases the entry of a finger.
    PointerState& s = mPointers[e.pointerId];
    s.press.reset();
    s.drag.reset();
    s.data.pointerId = e.pointerId;
    s.data.button = PointerEventData::ButtonOf(e.pointerId);
    s.data.position = s.data.pressPosition = e.position;
    s.data.delta = {};
    s.data.eligibleForClick = true;
    s.data.dragging = false;
    GameObject* hit = Raycast(e.position);
    s.data.pointerCurrentRaycast = hit;
    s.data.pointerPress.reset();
    InputField::PointerPressed(hit);
    Hover(s, hit);
    // The press climbs from the hit object until a handler consumes it; objects on the way that
    // decline it have still seen it.
    for (GameObject* o = hit; o; o = o->parent())
        if (Offer(o, "OnPointerDown", [&](PointerHandler& h) { return h.OnPointerDown(s.data); })) {
            s.press = o;
            break;
        }
    // Set after the handlers have run, so during OnPointerDown it is still empty.
    s.data.pointerPress = s.press;
}

void UISystem::Drag(const PointerEvent& e) {
    PointerState& s = mPointers[e.pointerId];
    s.data.pointerId = e.pointerId;
    s.data.button = PointerEventData::ButtonOf(e.pointerId);
    // Must precede the position update, as it needs the old position.
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    GameObject* hit = Raycast(e.position);
    s.data.pointerCurrentRaycast = hit;
    Hover(s, hit);
    auto drag = [&](PointerHandler& h) { return h.OnDrag(s.data); };
    // Once a drag has an owner it gets every further drag event, wherever the pointer is and
    // whatever it returns.
    if (GameObject* d = s.drag.get()) {
        s.data.dragging = true;
        Offer(d, "OnDrag", drag);
        return;
    }
    // Without an owner the search is repeated on each drag event until a handler takes it.
    GameObject* press = s.press.get();
    if (!press) return;
    s.data.dragging = true;
    if (Offer(press, "OnDrag", drag)) {
        s.drag = press;
        return;
    }
    // Not taken by the pressed control: a handler above it (a scrolling list) may take the drag.
    for (GameObject* o = press->parent(); o; o = o->parent())
        if (Offer(o, "OnDrag", drag)) {
            s.drag = o;
            // The press has become a drag of another object, so releasing over the pressed control
            // must not click it.
            s.data.eligibleForClick = false;
            return;
        }
}

void UISystem::Up(const PointerEvent& e) {
    auto it = mPointers.find(e.pointerId);
    if (it == mPointers.end()) return;
    PointerState& s = it->second;
    s.data.delta = e.position - s.data.position;
    s.data.position = e.position;
    GameObject* hit = Raycast(e.position);
    s.data.pointerCurrentRaycast = hit;
    if (GameObject* press = s.press.get()) {
        Offer(press, "OnPointerUp", [&](PointerHandler& h) { return h.OnPointerUp(s.data); });
        // A click needs the release over the pressed object or a descendant, and follows
        // OnPointerUp.
        if (s.data.eligibleForClick && hit && IsAtOrBelow(hit, press))
            Offer(press, "OnPointerClick", [&](PointerHandler& h) { return h.OnPointerClick(s.data); });
    }
    // Cleared only now, so the handlers above could still read the press and the dragging flag.
    s.press.reset();
    s.drag.reset();
    s.data.pointerPress.reset();
    s.data.dragging = false;
    if (e.pointerId >= 0) {
        // A lifted finger leaves whatever it was over.
        Hover(s, nullptr);
        // This destroys what `s` refers to, so the exit call has to come first.
        mPointers.erase(e.pointerId);
    } else {
        Hover(s, hit);
    }
}

} // namespace engine
