#pragma once
// Reads the children of one element of a data file by relative path ("projectiles/speed"), with
// the text, integer and number forms of NumberSyntax. Where one child is read it is the first
// element at that path in document order. A required child that is missing or does not parse
// throws DataFormatError naming the resource and the element path.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "engine/core/Math.h"

namespace murkhold {

class ElementReader {
public:
    ElementReader(pugi::xml_node element, std::string_view resource, std::string location);

    pugi::xml_node Element() const { return mElement; }
    std::string_view Resource() const { return mResource; }
    const std::string& Location() const { return mLocation; }

    // The first element at `path` below `from`, or a null node.
    static pugi::xml_node First(pugi::xml_node from, std::string_view path);
    // Calls fn(element, position) for every element at `path` below `from` in document order;
    // position counts from 1. Returns the number of elements visited.
    template <class F>
    static std::size_t ForEach(pugi::xml_node from, std::string_view path, F&& fn) {
        std::size_t position = 0;
        Visit(from, path, fn, position);
        return position;
    }
    // The full text of an element (all descendant text concatenated). Points into the document when
    // the element holds one text node, otherwise into `scratch`.
    static std::string_view TextView(pugi::xml_node element, std::string& scratch);

    // A reader for a child entry, located as "<this location>/<path>[position]".
    ElementReader Entry(pugi::xml_node element, std::string_view path, std::size_t position) const;

    bool Has(std::string_view path) const { return First(mElement, path); }
    std::string Text(std::string_view path) const;
    std::optional<std::string> OptionalText(std::string_view path) const;
    std::int32_t Integer(std::string_view path) const;
    std::int32_t OptionalInteger(std::string_view path, std::int32_t otherwise) const;
    float Number(std::string_view path) const;
    float OptionalNumber(std::string_view path, float otherwise) const;
    // An element with the two required numbers "x" and "y"; `otherwise` when the element is absent.
    engine::Vector2 OptionalVector(std::string_view path, engine::Vector2 otherwise) const;

    [[noreturn]] void Fail(std::string_view path, std::string_view problem) const;
    // "\"<text>\" is not <what>", the text shortened when it is long.
    static std::string NotA(std::string_view text, std::string_view what);

private:
    template <class F>
    static void Visit(pugi::xml_node from, std::string_view path, F& fn, std::size_t& position) {
        std::size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (pugi::xml_node c = from.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element || head != c.name()) continue;
            if (rest.empty())
                fn(c, ++position);
            else
                Visit(c, rest, fn, position);
        }
    }
    pugi::xml_node Required(std::string_view path) const;

    pugi::xml_node mElement;
    std::string_view mResource;
    std::string mLocation;
};

} // namespace murkhold
