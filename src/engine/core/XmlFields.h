#pragma once
// Typed attributes of a data element (object templates, animation controllers, atlases):
//   numbers     "1.5", "-3"
//   booleans    "true" / "false" (also "1" / "0")
//   vectors     "x,y" or "x,y,z" (missing parts are 0)
//   colours     "r,g,b" or "r,g,b,a" with components from 0 to 1, or "#rrggbb" / "#rrggbbaa"
//   rectangles  "x,y,width,height"
// A missing attribute gives the default; a malformed one gives the default and one log line naming
// the element and the attribute.
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "engine/core/Math.h"

namespace engine {

class XmlFields {
public:
    static bool Has(const pugi::xml_node& node, const char* name);
    static std::string String(const pugi::xml_node& node, const char* name, std::string_view fallback = {});
    static float Float(const pugi::xml_node& node, const char* name, float fallback = 0);
    static int Int(const pugi::xml_node& node, const char* name, int fallback = 0);
    static bool Bool(const pugi::xml_node& node, const char* name, bool fallback = false);
    static Vector2 Vec2(const pugi::xml_node& node, const char* name, Vector2 fallback = {});
    static Vector3 Vec3(const pugi::xml_node& node, const char* name, Vector3 fallback = {});
    static Color Colour(const pugi::xml_node& node, const char* name, Color fallback = Color::white());
    static Rect Rectangle(const pugi::xml_node& node, const char* name, Rect fallback = {});

    // The same parsers on plain text; false when the text is not a value of that kind.
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseBool(std::string_view text, bool& out);
    static bool ParseVector(std::string_view text, Vector3& out);
    static bool ParseColour(std::string_view text, Color& out);
    static bool ParseRect(std::string_view text, Rect& out);

private:
    // Comma-separated numbers: at least `min` and at most `max` of them into `out`.
    static bool ParseList(std::string_view text, float* out, int min, int max);
};

} // namespace engine
