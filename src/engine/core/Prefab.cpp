/*
 * Turns XML templates into scene objects and copies objects already in the scene. Load finds a
 * template through two cache maps or parses its file; the first copy then flattens the document
 * into a table of compiled elements, from which Build creates objects. Each object remembers its
 * template and element, and CopyOf uses these to build it again before laying the original's
 * current state over it. Copies are assembled switched off, and the root's active flag is set
 * last, after its position. Changes here must keep that order, because activation is what lets the
 * creation hooks run.
 */
#include "engine/core/Prefab.h"

#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/XmlFields.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Hashes names for look-ups by string_view without making a string.
struct NameHash {
    using is_transparent = void;
    // Stored std::string keys convert to string_view here, so a key and the text looked up hash
    // alike. Together with is_transparent and std::equal_to<>, this lets find take a string_view
    // directly.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Both maps may hold null pointers, which stand for templates that were found but could not be
// read or parsed. The entries are valid only for the asset root recorded beside them.
struct Cache {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<const Prefab>, std::less<>> prefabs; // by normalised path
    // The same templates by the paths callers asked for: copying a template again (thousands of
    // times while a level is built) neither normalises the path nor allocates.
    std::unordered_map<std::string, std::shared_ptr<const Prefab>, NameHash, std::equal_to<>> byRequest;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// A path without a slash is returned whole; "Prefabs/Objects/Floor" gives "Floor".
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Copies what can be copied from one object's components to another's, type by type in order.
template <class T>
void CopyAll(const GameObject& from, GameObject& to, bool addMissing) {
    auto src = from.GetComponents<T>();
    auto dst = to.GetComponents<T>();
    for (size_t i = 0; i < src.size(); ++i) {
        // Components are paired by position, not by identity. With three in the source and two in
        // the copy, the third is added when addMissing is set and skipped otherwise; surplus
        // components in the copy are left alone.
        T* d = i < dst.size() ? dst[i] : (addMissing ? to.AddComponent<T>() : nullptr);
        if (d) d->CopyFrom(*src[i]);
    }
}

} // namespace

Prefab::Prefab(std::unique_ptr<pugi::xml_document> doc, std::string path)
    : mDoc(std::move(doc)), mPath(std::move(path)) {
    // Uses mPath, not the constructor's parameter, which has been moved from by now. Without a
    // name attribute, the root is named after the last part of the path.
    mName = mDoc->document_element().attribute("name").as_string(LastPart(mPath).c_str());
}

// load_buffer parses a copy of the text, so the caller's buffer need not outlive the call. On
// failure `error` is set; on success it is left untouched.
std::shared_ptr<const Prefab> Prefab::Parse(std::string_view text, std::string path, std::string& error) {
    auto doc = std::make_unique<pugi::xml_document>();
    pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size());
    if (!r) {
        error =
            std::string("malformed template: ") + r.description() + " at offset " + std::to_string(r.offset);
        return nullptr;
    }
    if (std::string_view(doc->document_element().name()) != "object") {
        error = "the root element is <" + std::string(doc->document_element().name()) + ">, not <object>";
        return nullptr;
    }
    return std::make_shared<const Prefab>(std::move(doc), std::move(path));
}

std::shared_ptr<const Prefab> Prefab::Load(std::string_view path) {
    Cache& cache = TheCache();
    // The same resource path can mean another file under a new root, so both maps are emptied
    // together when the root changes.
    if (cache.root.native() != Resources::Root().native()) {
        cache.byRequest.clear();
        cache.prefabs.clear();
        cache.root = Resources::Root();
    }
    if (auto it = cache.byRequest.find(path); it != cache.byRequest.end()) return it->second;
    std::string key = Resources::Normalize(path);
    // Another spelling of a known path shares the existing template; recording it in byRequest
    // lets the next request skip normalising.
    if (auto it = cache.prefabs.find(key); it != cache.prefabs.end()) {
        cache.byRequest.emplace(std::string(path), it->second);
        return it->second;
    }
    auto file = Resources::Find(path, {".prefab"});
    if (!file) return nullptr; // not remembered: the caller says what is missing
    auto bytes = Resources::LoadBytes(*file);
    // This message stands if the bytes cannot be loaded; Parse replaces it when the text itself is
    // at fault.
    std::string error = "cannot read the file";
    std::shared_ptr<const Prefab> prefab;
    if (bytes)
        prefab = Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                       std::string(path), error);
    if (!prefab) Debug::LogError("object template " + std::string(path) + ": " + error);
    cache.prefabs[key] = prefab; // a broken template is logged once
    cache.byRequest.emplace(std::string(path), prefab);
    return prefab;
}

// Objects already made hold shared ownership of their template, so they can still be copied after
// this; only later loads parse the files again.
void Prefab::ClearCache() {
    TheCache().byRequest.clear();
    TheCache().prefabs.clear();
}

// Adds the element and then its descendants depth first, returning the element's index. A root
// with children A and C, where A contains B, gives root 0, A 1, B 2, C 3, and the root's child
// list is {1, 3}.
std::size_t Prefab::Compile(const pugi::xml_node& node) const {
    Compiled c;
    c.node = node;
    c.name =
        node.attribute("name").as_string(node == mDoc->document_element() ? mName.c_str() : "GameObject");
    if (pugi::xml_attribute tag = node.attribute("tag")) {
        c.hasTag = true;
        c.tag = tag.value();
    }
    if (pugi::xml_attribute layer = node.attribute("layer")) {
        int number = 0;
        // A number from 0 to 31 is used directly. Anything else, including "32", is looked up as a
        // layer name.
        if (XmlFields::ParseInt(layer.value(), number) && number >= 0 && number < 32)
            c.layer = number;
        else
            c.layer = Layers::NameToLayer(layer.value()); // names are defined once and kept
    }
    if (pugi::xml_node tr = node.child("transform")) {
        c.hasTransform = true;
        c.position = XmlFields::Vec3(tr, "position", {});
        c.rotation = XmlFields::Vec3(tr, "rotation", {});
        c.scale = XmlFields::Vec3(tr, "scale", {1, 1, 1});
    }
    c.active = XmlFields::Bool(node, "active", true);
    for (pugi::xml_node part : node.children("component")) {
        std::string type = part.attribute("type").value();
        const void* factory = ComponentRegistry::Find(type);
        c.components.push_back({std::move(type), factory, part});
    }
    // The index is taken before the children are compiled, which puts a parent ahead of its
    // descendants and the root at 0, where mCompiled.front() expects it.
    const std::size_t at = mCompiled.size();
    mCompiled.push_back(std::move(c));
    mCompiledByNode[node.internal_object()] = at;
    for (pugi::xml_node child : node.children("object")) {
        // The recursive call can reallocate mCompiled, so its result is stored before
        // mCompiled[at] is evaluated. Keeping a reference to the parent across the call would
        // leave it dangling.
        const std::size_t index = Compile(child);
        mCompiled[at].children.push_back(index);
    }
    return at;
}

// The first call compiles the whole document from the root, whichever element was asked for. The
// returned reference holds only while mCompiled does not grow.
const Prefab::Compiled& Prefab::CompiledFor(const pugi::xml_node& node) const {
    if (mCompiled.empty()) Compile(mDoc->document_element());
    auto it = mCompiledByNode.find(node.internal_object());
    return mCompiled[it != mCompiledByNode.end() ? it->second : Compile(node)];
}

void Prefab::AddComponents(const Compiled& node, GameObject& obj) const {
    for (const Compiled::Part& part : node.components) {
        // A type registered after the first copy is found by the next one.
        const auto* factory = static_cast<const ComponentRegistry::Factory*>(part.factory);
        if (!factory) factory = ComponentRegistry::Find(part.type);
        if (!factory) {
            // The insert succeeds only the first time, so a type unknown to this template is
            // reported once, however many copies are made.
            if (mReported.insert(part.type).second)
                Debug::LogError("object template " + mPath + ": unknown component type \"" + part.type +
                                "\" on " + obj.name());
            continue;
        }
        try {
            (*factory)(obj, part.fields);
        } catch (const std::exception& e) {
            // A factory that throws costs only its own component; the loop goes on with the
            // others.
            Debug::LogError("object template " + mPath + ": component " + part.type + " of " + obj.name() +
                            ": " + e.what());
        }
    }
}

GameObject* Prefab::Build(const pugi::xml_node& node, GameObject* parent, bool withChildren) const {
    return Build(CompiledFor(node), parent, withChildren);
}

GameObject* Prefab::Build(const Compiled& node, GameObject* parent, bool withChildren) const {
    GameObject* obj = GameObject::Create(node.name);
    // Built switched off; hooks run once the whole copy exists.
    obj->SetActive(false);
    if (parent) obj->SetParent(parent, false);
    if (node.hasTag) obj->tag(node.tag);
    if (node.layer >= 0) obj->layer(node.layer);
    if (node.hasTransform) {
        Transform& t = obj->transform();
        t.localPosition(node.position);
        t.localEulerAngles(node.rotation);
        t.localScale(node.scale);
    }
    obj->mPrefab = shared_from_this();
    // This raw address points into the template's document, which the shared pointer stored above
    // keeps alive for as long as the object holds it.
    obj->mPrefabNode = node.node.internal_object();
    AddComponents(node, *obj);
    if (withChildren)
        for (std::size_t index : node.children) {
            // Every element was compiled with the root, so the list no longer grows.
            const Compiled& child = mCompiled[index];
            GameObject* c = Build(child, obj, true);
            // The flag is applied after the child's own subtree is complete, while the parent is
            // still switched off.
            c->SetActive(child.active);
        }
    return obj;
}

GameObject* Prefab::Finish(GameObject* root, const Compiled& node) const {
    root->SetActive(node.active);
    return root;
}

GameObject* Prefab::Instantiate(Vector3 position, GameObject* parent) const {
    const Compiled& node = CompiledFor(mDoc->document_element());
    GameObject* obj = Build(node, parent, true);
    // Set after Build, so that it replaces the template's position with the parent already
    // attached, and before Finish, so that the creation hooks see the final place.
    obj->transform().position(position);
    return Finish(obj, mCompiled.front());
}

GameObject* Prefab::Instantiate(GameObject* parent) const {
    const Compiled& node = CompiledFor(mDoc->document_element());
    GameObject* obj = Build(node, parent, true);
    return Finish(obj, mCompiled.front());
}

GameObject* Instantiate(std::string_view path, Vector3 position, GameObject* parent) {
    auto prefab = Prefab::Load(path);
    if (!prefab) {
        Debug::LogError("cannot find object template " + std::string(path));
        return nullptr;
    }
    return prefab->Instantiate(position, parent);
}

GameObject* Instantiate(std::string_view path, GameObject* parent) {
    auto prefab = Prefab::Load(path);
    if (!prefab) {
        Debug::LogError("cannot find object template " + std::string(path));
        return nullptr;
    }
    return prefab->Instantiate(parent);
}

// Works one object at a time: the template build leaves children out, and the loop at the end
// copies those the original has now. Children added or removed since it was made are thus
// reflected. The result stays switched off, and the caller sets its active flag.
GameObject* Prefab::CopyOf(const GameObject& src, GameObject* parent) {
    GameObject* obj = nullptr;
    if (src.mPrefab && src.mPrefabNode) {
        obj = src.mPrefab->Build(pugi::xml_node(src.mPrefabNode), parent, false);
    } else {
        obj = GameObject::Create(src.name());
        obj->SetActive(false);
        if (parent) obj->SetParent(parent, false);
        static std::set<std::string, std::less<>> reported;
        for (const auto& c : src.components()) {
            const Component* p = c.get();
            // These three types are copied by the CopyAll calls below, so they need no warning.
            if (ComponentCast<SpriteRenderer>(p) || ComponentCast<Animator>(p) || ComponentCast<Camera>(p))
                continue;
            if (reported.insert(p->TypeName()).second)
                Debug::LogWarning(
                    std::string("copies of objects made in code leave out components of type ") +
                    p->TypeName() + " (first seen on " + src.name() + ")");
        }
    }
    obj->name(src.name());
    obj->tag(src.tag());
    obj->layer(src.layer());
    // Overwrites the values the template supplied with the original's current ones, as it may have
    // moved or changed since it was made.
    obj->transform().localPosition(src.transform().localPosition());
    obj->transform().localEulerAngles(src.transform().localEulerAngles());
    obj->transform().localScale(src.transform().localScale());
    CopyAll<SpriteRenderer>(src, *obj, true);
    CopyAll<Animator>(src, *obj, true);
    CopyAll<Camera>(src, *obj, true);
    for (GameObject* child : src.children()) {
        // A destroyed child can still be in the list; copying it would bring it back.
        if (child->destroyed()) continue;
        GameObject* c = CopyOf(*child, obj);
        c->SetActive(child->activeSelf());
    }
    return obj;
}

GameObject* Instantiate(const GameObject& original, Vector3 position, GameObject* parent) {
    GameObject* obj = Prefab::CopyOf(original, parent);
    obj->transform().position(position);
    // Activation comes last, once the position is final.
    obj->SetActive(original.activeSelf());
    return obj;
}

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    // Passing the world position keeps the copy in the same place even under a different parent,
    // where the copied local position would mean somewhere else.
    return Instantiate(original, original.transform().position(), parent);
}

} // namespace engine
