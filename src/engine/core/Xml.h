#pragma once
// XML documents over pugixml: parse a text, select children by a relative path such as
// "project/tilesets/tileset", take the first element of a path, read an element's full text.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace engine {

class XmlDocument {
public:
    // Parses `text`; on failure ok() is false and error() says why and at which offset.
    // `options` are pugixml parse flags (pugi::parse_default unless a reader needs others).
    static XmlDocument Parse(std::string_view text, unsigned options = pugi::parse_default);
    bool ok() const { return mOk; }
    const std::string& error() const { return mError; }
    pugi::xml_node root() const { return mDoc->document_element(); }
    const pugi::xml_document& doc() const { return *mDoc; }

    // Elements at a relative path from the document ("a/b/c").
    std::vector<pugi::xml_node> Select(std::string_view path) const;
    pugi::xml_node SelectFirst(std::string_view path) const;

private:
    std::unique_ptr<pugi::xml_document> mDoc = std::make_unique<pugi::xml_document>();
    bool mOk = false;
    std::string mError;
};

namespace Xml {
std::vector<pugi::xml_node> Select(pugi::xml_node from, std::string_view path);
pugi::xml_node SelectFirst(pugi::xml_node from, std::string_view path);
// The concatenated text of an element and all its descendants.
std::string InnerText(pugi::xml_node node);
} // namespace Xml

} // namespace engine
