/*
 * Looks up child elements by slash-separated path and turns their text into strings, numbers or
 * vectors. The required getters go through Required, which fails on a missing element, while the
 * optional ones call First themselves and fall back only when the element is absent. Fail joins
 * the reader's location to the path and throws.
 */
#include "data/ElementReader.h"

#include "data/DataFormatError.h"
#include "data/NumberSyntax.h"
#include "engine/core/Xml.h"

namespace murkhold {

// The resource name is kept as a view, so its characters must outlive this reader and those made
// by Entry.
ElementReader::ElementReader(pugi::xml_node element, std::string_view resource, std::string location)
    : mElement(element), mResource(resource), mLocation(std::move(location)) {}

pugi::xml_node ElementReader::First(pugi::xml_node from, std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || head != c.name()) continue;
        if (slash == std::string_view::npos) return c;
        // A branch that lacks the rest of the path does not end the search: for "a/b", an a
        // without b is passed over and the next a is tried.
        if (pugi::xml_node found = First(c, path.substr(slash + 1))) return found;
    }
    return {};
}

std::string_view ElementReader::TextView(pugi::xml_node element, std::string& scratch) {
    pugi::xml_node only = element.first_child();
    if (!only) return {};
    // A lone text or CDATA node is returned without copying; other content has to be joined in
    // scratch, which must then outlive the view.
    if (!only.next_sibling() && (only.type() == pugi::node_pcdata || only.type() == pugi::node_cdata))
        return only.value();
    scratch = engine::Xml::InnerText(element);
    return scratch;
}

ElementReader ElementReader::Entry(pugi::xml_node element, std::string_view path,
                                   std::size_t position) const {
    // In a reader located at "nodes", path "door" and position 2 give "nodes/door[2]".
    std::string location = mLocation;
    if (!location.empty()) location.push_back('/');
    location.append(path).append("[").append(std::to_string(position)).append("]");
    return ElementReader(element, mResource, std::move(location));
}

void ElementReader::Fail(std::string_view path, std::string_view problem) const {
    std::string location = mLocation;
    // An empty path puts the blame on this reader's own element.
    if (!path.empty()) {
        if (!location.empty()) location.push_back('/');
        location.append(path);
    }
    throw DataFormatError(mResource, location, problem);
}

std::string ElementReader::NotA(std::string_view text, std::string_view what) {
    // Bounds the message: a 45-byte text shows its first 40 bytes and three dots.
    constexpr std::size_t longest = 40;
    std::string s = "\"";
    s.append(text.substr(0, longest));
    if (text.size() > longest) s.append("...");
    s.append("\" is not ").append(what);
    return s;
}

pugi::xml_node ElementReader::Required(std::string_view path) const {
    pugi::xml_node n = First(mElement, path);
    if (!n) Fail(path, "missing required element");
    return n;
}

std::string ElementReader::Text(std::string_view path) const {
    return engine::Xml::InnerText(Required(path));
}

std::optional<std::string> ElementReader::OptionalText(std::string_view path) const {
    pugi::xml_node n = First(mElement, path);
    if (!n) return std::nullopt;
    return engine::Xml::InnerText(n);
}

namespace {
std::int32_t IntegerOf(const ElementReader& r, pugi::xml_node n, std::string_view path) {
    // Must live as long as text, which may point into it until the failure message is built.
    std::string scratch;
    std::string_view text = ElementReader::TextView(n, scratch);
    auto v = NumberSyntax::ParseInteger(text);
    if (!v) r.Fail(path, ElementReader::NotA(text, "an integer"));
    return *v;
}
float NumberOf(const ElementReader& r, pugi::xml_node n, std::string_view path) {
    std::string scratch;
    std::string_view text = ElementReader::TextView(n, scratch);
    auto v = NumberSyntax::ParseNumber(text);
    if (!v) r.Fail(path, ElementReader::NotA(text, "a number"));
    return *v;
}
} // namespace

std::int32_t ElementReader::Integer(std::string_view path) const {
    return IntegerOf(*this, Required(path), path);
}

std::int32_t ElementReader::OptionalInteger(std::string_view path, std::int32_t otherwise) const {
    pugi::xml_node n = First(mElement, path);
    // The fallback covers only a missing element; one that is present but does not parse still
    // throws.
    return n ? IntegerOf(*this, n, path) : otherwise;
}

float ElementReader::Number(std::string_view path) const { return NumberOf(*this, Required(path), path); }

float ElementReader::OptionalNumber(std::string_view path, float otherwise) const {
    pugi::xml_node n = First(mElement, path);
    return n ? NumberOf(*this, n, path) : otherwise;
}

engine::Vector2 ElementReader::OptionalVector(std::string_view path, engine::Vector2 otherwise) const {
    pugi::xml_node n = First(mElement, path);
    if (!n) return otherwise;
    // The nested reader carries the vector's own path, so a missing x is reported at "offset/x"
    // for path "offset", below this reader's location.
    std::string location = mLocation.empty() ? std::string(path) : mLocation + "/" + std::string(path);
    ElementReader vector(n, mResource, std::move(location));
    float x = vector.Number("x");
    float y = vector.Number("y");
    return {x, y};
}

} // namespace murkhold
