#pragma once
// Object templates: data files under the asset root (".prefab", loaded by resource path such as
// "Prefabs/Objects/Floor"), parsed once and cached, copied into the scene by Instantiate.
//
//   <object name="Wall" tag="Untagged" layer="Walls" active="true">
//     <transform position="0,0,0" rotation="0,0,0" scale="1,1,1"/>
//     <component type="SpriteRenderer" sheet="Sprite Sheets/sample" sprite="Cell1"
//                sortingLayer="Background" order="0" color="1,1,1,1" flipX="false" flipY="false"/>
//     <component type="BoxCollider2D" offset="0,0" size="1,1" trigger="false"/>
//     <object name="Shadow" layer="Shadows">
//       <transform position="1,0,0"/>
//       <component type="SpriteRenderer" sheet="Sprite Sheets/sample" sprite="Cell2" sortingLayer="Shadows"/>
//     </object>
//   </object>
//
// Every attribute is optional. "layer" is a physics layer name (engine::Layers) or number; rotation
// is Euler angles in degrees. Each <component> names a type registered in ComponentRegistry; its
// factory reads the element's other attributes (XmlFields.h has the value syntax). Nested <object>
// elements are children, with transforms relative to their parent.
//
// Instantiating builds the whole copy first (transforms set, then components in document order, then
// children) and only then runs the creation hooks (Awake, OnEnable) of its behaviours, parents before
// children, so a behaviour's Awake finds every component of its object whatever their order.
//
// The first copy reads the document into a compiled form (names, tags, layers, transforms, the
// factory of each component, the children) that every later copy takes from, so a level of thousands
// of tiles does not look the same attributes up again for each one.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Prefab : public std::enable_shared_from_this<Prefab> {
public:
    // The template at a resource path; null when there is none (no log line) or when it is malformed
    // (logged once).
    static std::shared_ptr<const Prefab> Load(std::string_view path);
    // Reads template text; null with `error` set when it is not a template.
    static std::shared_ptr<const Prefab> Parse(std::string_view text, std::string path, std::string& error);
    static void ClearCache();

    // A copy in the scene at a world position (the template's rotation and scale), as a child of
    // `parent` when given.
    GameObject* Instantiate(Vector3 position, GameObject* parent = nullptr) const;
    // A copy with the template's own transform, relative to `parent` when given.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    const std::string& path() const { return mPath; }
    const std::string& name() const { return mName; }

    // A copy of a scene object and its children, switched off (Instantiate(original) below).
    static GameObject* CopyOf(const GameObject& original, GameObject* parent);

    Prefab(std::unique_ptr<pugi::xml_document> doc, std::string path);

private:
    // One <object> element as copies need it.
    struct Compiled {
        pugi::xml_node node;
        std::string name;
        bool hasTag = false;
        std::string tag;
        int layer = -1; // -1: the element names none (or none that can be had)
        bool hasTransform = false;
        Vector3 position, rotation, scale{1, 1, 1};
        bool active = true;
        struct Part {
            std::string type;
            const void* factory; // ComponentRegistry::Factory, null while the type is unknown
            pugi::xml_node fields;
        };
        std::vector<Part> components;
        std::vector<std::size_t> children; // in mCompiled
    };
    std::size_t Compile(const pugi::xml_node& node) const;
    const Compiled& CompiledFor(const pugi::xml_node& node) const;
    GameObject* Build(const Compiled& node, GameObject* parent, bool withChildren) const;
    GameObject* Build(const pugi::xml_node& node, GameObject* parent, bool withChildren) const;
    void AddComponents(const Compiled& node, GameObject& obj) const;
    GameObject* Finish(GameObject* root, const Compiled& node) const;

    std::unique_ptr<pugi::xml_document> mDoc;
    std::string mPath;
    std::string mName;
    mutable std::set<std::string, std::less<>> mReported; // unknown component types, logged once
    mutable std::vector<Compiled> mCompiled;              // the root first, once compiled
    mutable std::unordered_map<const void*, std::size_t> mCompiledByNode;
};

// Copies the template at `path` into the scene at a world position; null (with one log line naming
// the path) when there is no such template.
GameObject* Instantiate(std::string_view path, Vector3 position, GameObject* parent = nullptr);
GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
// Copies a scene object and its children. An object made from a template is made again from it and
// then given the original's name, tag, layer, transform, active flags and the state of its sprite
// renderers, animators and cameras; components that code added to it are not copied. An object made
// in code is copied with its sprite renderers, animators and cameras only (other components are
// logged once and left out). The copy keeps the original's world position unless one is given.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, GameObject* parent = nullptr);

} // namespace engine
