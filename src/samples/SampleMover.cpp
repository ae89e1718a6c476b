/*
 * Moves an object along a line or a circle by adding up the distance travelled and working out the
 * position from that sum each frame. Start sets the sum from where the object stands on a line;
 * Update then advances it, places the object and passes the horizontal speed to the animator.
 */
#include "samples/SampleMover.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/XmlFields.h"
#include "engine/render/Animator.h"

namespace engine {

void SampleMover::Start() {
    Vector3 p = transform().position();
    if (path == Path::Line) mProgress = Vector2::Distance(from, {p.x, p.y});
}

void SampleMover::Update() {
    float dt = Time::deltaTime();
    if (dt <= 0 || speed <= 0) return;
    Vector3 before = transform().position();
    mProgress += speed * dt;
    Vector2 p;
    if (path == Path::Circle) {
        // Distance over radius gives the angle, so speed stays in world units; the lower bound
        // prevents division by zero.
        float angle = mProgress / std::max(radius, 0.01f);
        p = centre + Vector2(std::cos(angle), std::sin(angle)) * radius;
    } else {
        float length = Vector2::Distance(from, to);
        if (length <= 0) return;
        // Folds the distance into there and back: with length 7 and progress 9, t is (14 - 9) / 7,
        // on the way back.
        float d = std::fmod(mProgress, 2 * length);
        float t = (d <= length ? d : 2 * length - d) / length;
        p = from + (to - from) * t;
    }
    transform().position({p.x, p.y, before.z});
    mHSpeed = (p.x - before.x) / dt;
    if (auto* a = GetComponent<Animator>();
        a && a->controller() && a->controller()->FindParameter("HSpeed") >= 0)
        a->SetFloat("HSpeed", mHSpeed);
}

void SampleMover::Register() {
    ComponentRegistry::Register("SampleMover", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
        auto m = std::make_shared<SampleMover>();
        if (XmlFields::Has(f, "centre")) {
            m->path = Path::Circle;
            m->centre = XmlFields::Vec2(f, "centre");
            m->radius = XmlFields::Float(f, "radius", 1);
        } else {
            m->from = XmlFields::Vec2(f, "from");
            m->to = XmlFields::Vec2(f, "to");
        }
        m->speed = XmlFields::Float(f, "speed", 1);
        return obj.AddComponentShared(std::move(m));
    });
}

} // namespace engine
