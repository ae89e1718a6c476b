/*
 * Wraps pugixml parsing and adds lookup by slash-separated path. The document's methods start the
 * search at the document node, so the first name in a path is the root element. Returned nodes are
 * handles into the document's tree and must not outlive it.
 */
#include "platform/Xml.h"

namespace engine {

XmlDocument XmlDocument::Parse(std::string_view text, unsigned options) {
    XmlDocument d;
    // load_buffer works on its own copy, so text need not outlive the call.
    pugi::xml_parse_result r = d.mDoc->load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    d.mOk = static_cast<bool>(r);
    if (!d.mOk) d.mError = std::string(r.description()) + " at offset " + std::to_string(r.offset);
    return d;
}

std::vector<pugi::xml_node> XmlDocument::Select(std::string_view path) const { return Xml::Select(*mDoc, path); }
pugi::xml_node XmlDocument::SelectFirst(std::string_view path) const { return Xml::SelectFirst(*mDoc, path); }

namespace Xml {

std::vector<pugi::xml_node> Select(pugi::xml_node from, std::string_view path) {
    // Goes level by level: for "a/b", every a child of from, then every b child of those. An empty
    // path returns from itself, and an unmatched name leaves the result empty.
    std::vector<pugi::xml_node> current{from};
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string name(path.substr(start, end - start));
        std::vector<pugi::xml_node> next;
        for (auto n : current)
            for (auto c = n.child(name.c_str()); c; c = c.next_sibling(name.c_str())) next.push_back(c);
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
    std::string out;
    for (auto n = node.first_child(); n; n = n.next_sibling()) {
        // Comments are skipped and elements descended into, so <a>x<b>y</b>z</a> gives "xyz".
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        else if (n.type() == pugi::node_element)
            out += InnerText(n);
    }
    return out;
}

} // namespace Xml
} // namespace engine
