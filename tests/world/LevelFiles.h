#pragma once
// Level files written by the tests of the field.
#include <sstream>
#include <string>
#include <vector>

namespace fieldtest {

// One layer of a level file: its id and its row texts ("tileset|cell" pieces joined by commas).
struct LayerText {
    int id;
    std::vector<std::string> rows;
};

inline std::string LevelXml(int width, int height, const std::vector<LayerText>& layers) {
    std::ostringstream x;
    x << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level><id>9</id><name>Test</name>"
      << "<mapwidth>" << width << "</mapwidth><mapheight>" << height << "</mapheight>"
      << "<cellwidth>32</cellwidth><cellheight>32</cellheight><layers>\n";
    for (const LayerText& layer : layers) {
        x << "<layer><id>" << layer.id << "</id><rows>\n";
        for (const std::string& row : layer.rows)
            x << "<row>" << row << "</row>\n";
        x << "</rows></layer>\n";
    }
    x << "</layers></level>\n";
    return x.str();
}

} // namespace fieldtest
