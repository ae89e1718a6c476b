/*
 * Forwards the static physics calls to the world of the current engine, which is looked up anew on
 * each call, and registers the factories that build physics components from XML templates. A
 * factory adds the component first and then passes each attribute through its setter, with the
 * component's present value as the fallback, so a template needs to name only what differs from
 * the defaults.
 */
#include "engine/physics/Physics2D.h"

#include <cctype>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

int Physics2D::Linecast(Vector2 start, Vector2 end, unsigned layerMask, RaycastHit2D* results, int capacity) {
    return Engine::Current().physics().Linecast(start, end, layerMask, results, capacity);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, unsigned layerMask) {
    RaycastHit2D hit;
    // A capacity of 1 keeps just the nearest hit. On a miss the default-made hit is returned,
    // which is how callers see that nothing was in the way.
    Engine::Current().physics().Linecast(start, end, layerMask, &hit, 1);
    return hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, unsigned layerMask) {
    return Engine::Current().physics().OverlapPoint(point, layerMask);
}

GameObject* Physics2D::PickObject(Vector2 worldPoint) {
    // The default mask leaves out layer 2, so an object on "Ignore Raycast" is not picked and
    // whatever lies under it can be.
    Collider2D* c = OverlapPoint(worldPoint, DefaultRaycastLayers);
    return c ? &c->gameObject() : nullptr;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    Engine::Current().physics().IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return Engine::Current().physics().GetIgnoreLayerCollision(a, b);
}

Vector2 Physics2D::gravity() { return Engine::Current().physics().gravity(); }
void Physics2D::gravity(Vector2 g) { Engine::Current().physics().gravity(g); }
bool Physics2D::queriesHitTriggers() { return Engine::Current().physics().queriesHitTriggers(); }
void Physics2D::queriesHitTriggers(bool on) { Engine::Current().physics().queriesHitTriggers(on); }
void Physics2D::SyncTransforms() { Engine::Current().physics().SyncTransforms(); }

// ---- object templates -------------------------------------------------------------------------

namespace {

bool SameText(std::string_view a, std::string_view b) {
    // Equal lengths let the loop index both views with one counter. "static" matches "Static", but
    // a trailing space makes the lengths differ and the match fail.
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the casts.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

float ReadFloat(const pugi::xml_node& n, const char* name, float fallback) {
    // The fallback stands in for a missing attribute; text that is not a number reads as 0
    // instead.
    return n.attribute(name).as_float(fallback);
}

bool ReadBool(const pugi::xml_node& n, const char* name, bool fallback) {
    // pugixml judges by the first character: 1, t, T, y or Y means true, other text means false.
    return n.attribute(name).as_bool(fallback);
}

void ReadCollider(Collider2D& c, const pugi::xml_node& n) {
    // Each axis falls back on its own: offsetX="2" alone gives (2, 0) on a new collider.
    c.offset({ReadFloat(n, "offsetX", c.offset().x), ReadFloat(n, "offsetY", c.offset().y)});
    c.isTrigger(ReadBool(n, "isTrigger", c.isTrigger()));
    c.enabled(ReadBool(n, "enabled", c.enabled()));
}

} // namespace

void RegisterPhysicsComponents() {
    ComponentRegistry::Register("Rigidbody2D", [](GameObject& obj, const pugi::xml_node& n) -> Component* {
        auto* rb = obj.AddComponent<Rigidbody2D>();
        // An unknown value sets nothing: the body keeps the type it was made with, which the
        // warning takes to be Dynamic.
        if (auto type = n.attribute("bodyType")) {
            const std::string_view v = type.value();
            if (SameText(v, "Dynamic"))
                rb->bodyType(RigidbodyType2D::Dynamic);
            else if (SameText(v, "Kinematic"))
                rb->bodyType(RigidbodyType2D::Kinematic);
            else if (SameText(v, "Static"))
                rb->bodyType(RigidbodyType2D::Static);
            else
                Debug::LogWarning("Rigidbody2D of " + obj.name() + ": unknown bodyType \"" + std::string(v) +
                                  "\", using Dynamic");
        }
        rb->gravityScale(ReadFloat(n, "gravityScale", rb->gravityScale()));
        rb->angularDrag(ReadFloat(n, "angularDrag", rb->angularDrag()));
        rb->freezeRotation(ReadBool(n, "freezeRotation", rb->freezeRotation()));
        rb->interpolate(ReadBool(n, "interpolate", rb->interpolate()));
        rb->simulated(ReadBool(n, "simulated", rb->simulated()));
        return rb;
    });
    ComponentRegistry::Register("BoxCollider2D", [](GameObject& obj, const pugi::xml_node& n) -> Component* {
        auto* c = obj.AddComponent<BoxCollider2D>();
        // With only sizeX="3" the box becomes 3 by 1, since the y size falls back to the present
        // 1.
        c->size({ReadFloat(n, "sizeX", c->size().x), ReadFloat(n, "sizeY", c->size().y)});
        ReadCollider(*c, n);
        return c;
    });
    ComponentRegistry::Register("CircleCollider2D",
                                [](GameObject& obj, const pugi::xml_node& n) -> Component* {
                                    auto* c = obj.AddComponent<CircleCollider2D>();
                                    // Without the attribute the setter is handed the present 0.5
                                    // and returns at once.
                                    c->radius(ReadFloat(n, "radius", c->radius()));
                                    ReadCollider(*c, n);
                                    return c;
                                });
}

} // namespace engine
