#pragma once
// A level source as drawn by hand (levels/<set>/level<N>.txt), read into its parts; the meaning of
// the parts (tiles, shapes, layers) is the compiler's business. The format is described in
// levels/README.md. Faults of form (unknown sections and keys, ragged map rows, bad legend or trap
// lines, a trap label used twice) throw LevelError with the file, line and column.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelc/LevelError.h"
#include "levelc/LevelModel.h"

namespace levelc {

struct LegendEntry {
    char symbol = 0;
    Tile tile;
    std::string layer; // a layer name ("items") or a layer id in decimal
    SourcePos pos;
};

// Cells named in a trap task: a map position "(row,col)", a rectangle "(row,col)-(row,col)", a
// 1-based cell number "57" or a range of cell numbers "57-60" (row by row, as the trap file counts).
struct CellRef {
    enum class Kind { Position, Rectangle, Number, NumberRange };
    Kind kind = Kind::Number;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    int first = 0, last = 0;
    SourcePos pos;
};

// What an update task builds: a breakable wall, a plain wall or a floor of the given cell id (in
// the tileset of breakable walls or of walls and floors), or any tile named by tileset and cell.
struct UpdateTarget {
    enum class Kind { Breakable, Wall, Floor, Tile };
    Kind kind = Kind::Tile;
    int tileset = 0; // Tile only
    int cell = 0;
    SourcePos pos;
};

struct TaskSource {
    TaskType type = TaskType::Delete;
    std::string layer;
    SourcePos layerPos;
    std::vector<CellRef> cells;
    UpdateTarget target; // update tasks only
    SourcePos pos;
};

struct TrapSource {
    char label = 0;
    std::vector<TaskSource> tasks;
    SourcePos pos;
};

struct HeaderValue {
    std::string value;
    SourcePos pos;
};

class LevelSource {
public:
    // Reads the text of a "use" file by the name written after "use"; nullopt when it cannot.
    using FileReader = std::function<std::optional<std::string>(const std::string& name)>;

    static LevelSource Parse(const std::string& fileName, const std::string& text, const FileReader& reader);
    // Reads a source file; "use" names are looked up beside it.
    static LevelSource Load(const std::filesystem::path& file);

    // Characters with a fixed meaning in every map.
    static constexpr char Wall = '#';
    static constexpr char Floor = '.';
    static constexpr char Breakable = '%';
    static constexpr char Door = '=';
    static constexpr char Hero = '@';
    static constexpr char Void = '~';
    static bool IsBuiltIn(char c);

    std::string file;
    std::map<std::string, HeaderValue> header; // keys in lower case
    SourcePos headerPos;
    std::map<char, LegendEntry> legend;
    std::vector<std::string> rows;
    SourcePos mapPos; // the line of the first map row
    std::vector<TrapSource> traps;
    std::vector<std::string> usedFiles; // the "use" files, as named

    // The place of a map cell in the source.
    SourcePos CellPos(int row, int col) const { return SourcePos{file, mapPos.line + row, col + 1}; }
};

} // namespace levelc
