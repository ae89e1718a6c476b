/*
 * Parses XML text with pugixml and picks elements by slash-separated names. The document's own
 * selectors start at its root and share the free functions in the Xml namespace, which work from
 * any node.
 */
#include "engine/core/Xml.h"

namespace engine {

XmlDocument XmlDocument::Parse(std::string_view text, unsigned options) {
    XmlDocument d;
    pugi::xml_parse_result r = d.mDoc->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    d.mOk = static_cast<bool>(r);
    // On failure the document is still returned; the error text holds the parser's reason and the
    // offset.
    if (!d.mOk) d.mError = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return d;
}

std::vector<pugi::xml_node> XmlDocument::Select(std::string_view path) const {
    return Xml::Select(*mDoc, path);
}
pugi::xml_node XmlDocument::SelectFirst(std::string_view path) const { return Xml::SelectFirst(*mDoc, path); }

namespace Xml {

// Goes down one level per name, keeping every match: "a/b" gathers all a children, then all their
// b children, in document order. An empty path returns the starting node itself.
std::vector<pugi::xml_node> Select(pugi::xml_node from, std::string_view path) {
    std::vector<pugi::xml_node> current{from};
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string name(path.substr(start, end - start));
        std::vector<pugi::xml_node> next;
        for (auto n : current)
            for (auto c = n.child(name.c_str()); c; c = c.next_sibling(name.c_str()))
                next.push_back(c);
        current.swap(next);
        start = end + 1;
    }
    return current;
}

pugi::xml_node SelectFirst(pugi::xml_node from, std::string_view path) {
    auto all = Select(from, path);
    return all.empty() ? pugi::xml_node() : all.front();
}

std::string InnerText(pugi::xml_node node) {
    // Walks the tree without recursion: no nesting depth in a file can exhaust the stack.
    std::string out;
    pugi::xml_node n = node.first_child();
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs until a node has a next sibling. Stopping at the starting node keeps its own
        // siblings out of the text.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n == node) break;
        n = n.next_sibling();
    }
    return out;
}

} // namespace Xml
} // namespace engine
