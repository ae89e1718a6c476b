/*
 * Gives ComponentRegistry a factory for each rendering component name, which builds the component
 * from a template's XML node. A factory adds the component to the object first, then sets it from
 * the fields, with a default for those left out, and returns it. The names are known only after
 * RegisterRenderingComponents has run.
 */
#include "engine/render/RenderingComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/XmlFields.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TileLayer.h"

namespace engine {

void RegisterRenderingComponents() {
    ComponentRegistry::Register("SpriteRenderer", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
        auto* r = obj.AddComponent<SpriteRenderer>();
        std::string sheet = XmlFields::String(f, "sheet"), sprite = XmlFields::String(f, "sprite");
        // Both names are needed; with either one missing the renderer stays without a sprite and
        // nothing is logged here.
        if (!sheet.empty() && !sprite.empty()) {
            r->sprite(SpriteSheet::Load(sheet, sprite));
            // Checking the whole sheet separates a wrong sprite name from a sheet that yielded no
            // sprites; only the first gets this message.
            if (!r->sprite() && !SpriteSheet::LoadAll(sheet).empty())
                Debug::LogError("sprite sheet " + sheet + " has no sprite " + sprite);
        }
        r->color(XmlFields::Colour(f, "color", Color::white()));
        r->flipX(XmlFields::Bool(f, "flipX", false));
        r->flipY(XmlFields::Bool(f, "flipY", false));
        // Without the field the renderer keeps the layer it was made with.
        if (XmlFields::Has(f, "sortingLayer")) r->sortingLayerName(XmlFields::String(f, "sortingLayer"));
        r->sortingOrder(XmlFields::Int(f, "order", 0));
        r->enabled(XmlFields::Bool(f, "enabled", true));
        return r;
    });
    // The tiles themselves are put in by code (a level builder); a template gives the look.
    ComponentRegistry::Register("TileLayer", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
        auto* layer = obj.AddComponent<TileLayer>();
        layer->color(XmlFields::Colour(f, "color", Color::white()));
        if (XmlFields::Has(f, "sortingLayer")) layer->sortingLayerName(XmlFields::String(f, "sortingLayer"));
        layer->sortingOrder(XmlFields::Int(f, "order", 0));
        layer->enabled(XmlFields::Bool(f, "enabled", true));
        return layer;
    });
    ComponentRegistry::Register("Animator", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
        auto* a = obj.AddComponent<Animator>();
        std::string path = XmlFields::String(f, "controller");
        if (!path.empty()) a->controller(AnimatorController::Load(path));
        // The controller has to be set before Play, so a state given without a usable controller
        // is passed over.
        if (std::string state = XmlFields::String(f, "state"); !state.empty() && a->controller())
            a->Play(state);
        a->enabled(XmlFields::Bool(f, "enabled", true));
        return a;
    });
    ComponentRegistry::Register("Camera", [](GameObject& obj, const pugi::xml_node& f) -> Component* {
        auto* c = obj.AddComponent<Camera>();
        // The camera's own values serve as defaults here and below, so a field left out keeps what
        // the constructor set and the numbers are not repeated.
        c->orthographicSize(XmlFields::Float(f, "size", c->orthographicSize()));
        c->backgroundColor(XmlFields::Colour(f, "background", c->backgroundColor()));
        c->rect(XmlFields::Rectangle(f, "rect", c->rect()));
        c->depth(XmlFields::Float(f, "depth", c->depth()));
        c->pixelsPerUnit(XmlFields::Float(f, "pixelsPerUnit", c->pixelsPerUnit()));
        c->enabled(XmlFields::Bool(f, "enabled", true));
        return c;
    });
}

} // namespace engine
