#pragma once
// Component types by name, so object templates (data files) can name the components they carry.
// A factory adds the component to the object and reads its fields from the template's XML element.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

class GameObject;
class Component;

class ComponentRegistry {
public:
    using Factory = std::function<Component*(GameObject& obj, const pugi::xml_node& fields)>;
    static void Register(std::string typeName, Factory factory);
    static bool Has(std::string_view typeName);
    // The factory of a type; null when the type is unknown.
    static const Factory* Find(std::string_view typeName);
    // Null (and a log line naming the type) when the type is unknown.
    static Component* Create(std::string_view typeName, GameObject& obj, const pugi::xml_node& fields);
    static std::vector<std::string> Names();
};

// Registers every engine component type (sprites, physics, animation, sound, interface). Safe to call
// more than once. Game code registers its own behaviours through ComponentRegistry::Register.
void RegisterEngineComponents();

} // namespace engine
