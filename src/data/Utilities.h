#pragma once
// The shared XML resource loader and the level header reader.
#include <optional>
#include <string_view>

#include "data/LevelDetails.h"
#include "platform/Xml.h"

namespace murkhold {

class Utilities {
public:
    // Loads the text resource `name` (through engine::Resources, so a name can never leave the
    // asset root) and parses it.
    //  - a well-formed text resource: its document;
    //  - missing (or refused) or not well-formed: logs "cannot find file <name>" and gives an empty
    //    document, in which every path finds nothing;
    //  - a resource of that name that is not text: logs the same line and gives no document.
    static std::optional<engine::XmlDocument> LoadXml(std::string_view name);

    // The header fields of a level file ("Levels/Arcade/level3"); nullopt when no document results.
    // Missing elements leave their fields absent; nothing here ever fails.
    static std::optional<LevelDetails> LevelDetail(std::string_view name);

    // The parse flags of every data file: element text is kept exactly as written, including an
    // element whose only content is white space.
    static constexpr unsigned ParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;
};

} // namespace murkhold
