/*
 * Reads the text of a level into a LevelSource and stops with a LevelError at the first fault.
 * Load fetches the file and hands its text to Parse, which walks the lines once and treats them by
 * the section header last seen. Header values and map rows are handled in Parse itself, legend
 * lines go to LegendFileParser, which recurses into used files, and trap lines are split by a
 * LineScanner that tracks columns for messages. A task attaches to the trap read last. Layer names
 * and cell references are stored without being checked against the map.
 */
#include "levelc/LevelSource.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "levelc/TextUtil.h"

namespace levelc {

namespace {

// None serves twice in Parse: as the state before the first header and as the result for an
// unknown section name.
enum class Section { None, Level, Legend, Map, Traps };

// Empty lines are kept, so index + 1 is the line number used in messages. One '\r' before the '\n'
// is dropped, which makes files with Windows line ends read the same.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Keeps a last line that has no line end; a text ending in '\n' adds no extra empty line.
    if (!line.empty()) {
        if (line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The line without a trailing comment: "#" at the start or after white space begins one.
std::string StripComment(const std::string& line) {
    // A '#' directly after another character is kept, so "a#b" stays whole while "a #b" is cut to
    // "a ".
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || TextUtil::IsSpace(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string Describe(char c) {
    if (c == ' ') return "a space";
    if (c == '\t') return "a tab";
    // Covers control characters and the bytes of non-ASCII characters, so a message never carries
    // a lone piece of a UTF-8 sequence.
    if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126)
        return "a non-printing character";
    return std::string("'") + c + "'";
}

// Reads the words and cell references of one line, keeping their columns.
class LineScanner {
public:
    LineScanner(const std::string& file, int line, const std::string& text)
        : mFile(file), mLine(line), mText(text) {}

    // Also moves past spaces and commas. After a false result Here() is therefore the column of
    // the next word, which is what the "unexpected text" messages rely on.
    bool AtEnd() {
        SkipSeparators();
        return mPos >= mText.size();
    }
    SourcePos Here() const { return SourcePos{mFile, mLine, static_cast<int>(mPos) + 1}; }

    // The next word (a run of characters up to white space or a comma).
    std::string Word(SourcePos* where = nullptr) {
        SkipSeparators();
        // Taken after the skip, so it marks the first character of the word, or the end of the
        // text when the word comes back empty.
        if (where) *where = Here();
        std::size_t start = mPos;
        while (mPos < mText.size() && !TextUtil::IsSpace(mText[mPos]) && mText[mPos] != ',')
            ++mPos;
        return mText.substr(start, mPos - start);
    }

    // Puts the position back to where it was before the separators, so the next read sees the same
    // word again.
    std::string PeekWord() {
        std::size_t save = mPos;
        std::string w = Word();
        mPos = save;
        return w;
    }

    int Number(const char* what) {
        SourcePos where;
        std::string w = Word(&where);
        std::optional<int> n = TextUtil::ParseInt(w);
        if (!n)
            throw LevelError(where, std::string("expected ") + what + ", found " +
                                        (w.empty() ? "nothing" : "\"" + w + "\""));
        return *n;
    }

    // "(r,c)", "(r,c)-(r,c)", "n" or "n-m".
    CellRef Cell() {
        SkipSeparators();
        CellRef ref;
        ref.pos = Here();
        if (Peek() == '(') {
            Position(ref.row1, ref.col1);
            ref.kind = CellRef::Kind::Position;
            // Only white space is skipped here, not commas: "(1,2) - (3,4)" is one rectangle,
            // while a comma after "(1,2)" ends the cell.
            SkipSpaces();
            if (Peek() == '-') {
                ++mPos;
                SkipSpaces();
                if (Peek() != '(') throw LevelError(Here(), "expected \"(row,col)\" after \"-\"");
                Position(ref.row2, ref.col2);
                ref.kind = CellRef::Kind::Rectangle;
            }
            return ref;
        }
        std::string w = Word();
        // The search starts at the second character so that a leading minus is not taken for the
        // range dash. For "57-60" the dash is at 2, giving 57 and 60. Word stops at white space,
        // so a number range must be written without spaces.
        std::size_t dash = w.find('-', 1);
        if (dash == std::string::npos) {
            std::optional<int> n = TextUtil::ParseInt(w);
            if (!n)
                throw LevelError(ref.pos, "expected a cell: (row,col), (row,col)-(row,col), a cell number or "
                                          "a range of cell numbers, found \"" +
                                              w + "\"");
            // A single number fills both ends, so it reads like a range of one cell.
            ref.first = ref.last = *n;
            return ref;
        }
        std::optional<int> a = TextUtil::ParseInt(std::string_view(w).substr(0, dash));
        std::optional<int> b = TextUtil::ParseInt(std::string_view(w).substr(dash + 1));
        if (!a || !b)
            throw LevelError(ref.pos, "expected a range of cell numbers such as 57-60, found \"" + w + "\"");
        // The ends are stored in the order written; neither their order nor their place on the map
        // is checked here.
        ref.kind = CellRef::Kind::NumberRange;
        ref.first = *a;
        ref.last = *b;
        return ref;
    }

private:
    // Gives '\0' past the end, so callers can compare the result without testing the length first.
    char Peek() const { return mPos < mText.size() ? mText[mPos] : '\0'; }
    void SkipSpaces() {
        while (mPos < mText.size() && TextUtil::IsSpace(mText[mPos]))
            ++mPos;
    }
    void SkipSeparators() {
        while (mPos < mText.size() && (TextUtil::IsSpace(mText[mPos]) || mText[mPos] == ','))
            ++mPos;
    }
    // Must be called with the position on the "(". It searches the text directly, because Word
    // would stop at the comma inside. In "(3,7)" at offset 0 the ")" is at 4, the inner text is
    // "3,7", and reading goes on at 5. The outputs are written only when both numbers parse.
    void Position(int& row, int& col) {
        SourcePos start = Here();
        std::size_t close = mText.find(')', mPos);
        if (close == std::string::npos) throw LevelError(start, "\"(\" without \")\"");
        std::string inner = mText.substr(mPos + 1, close - mPos - 1);
        std::size_t comma = inner.find(',');
        std::optional<int> r, c;
        if (comma != std::string::npos) {
            r = TextUtil::ParseInt(std::string_view(inner).substr(0, comma));
            c = TextUtil::ParseInt(std::string_view(inner).substr(comma + 1));
        }
        if (!r || !c) throw LevelError(start, "expected a map position (row,col), found \"(" + inner + ")\"");
        row = *r;
        col = *c;
        mPos = close + 1;
    }

    std::string mFile;
    int mLine;
    // A reference, not a copy: the string given to the constructor must outlive the scanner, so
    // callers keep it in a local variable and never pass a temporary.
    const std::string& mText;
    std::size_t mPos = 0;
};

// Handles the lines of the level's own [legend] section and of the files it uses, all filling the
// same source. Line and Use call each other, so a used file may itself contain "use" lines.
struct LegendFileParser {
    LevelSource& source;
    const LevelSource::FileReader& reader;
    std::vector<std::string> openFiles; // to refuse a file that uses itself

    void Line(const std::string& file, int lineNumber, const std::string& raw) {
        const std::string line = StripComment(raw);
        const std::string_view text = TextUtil::Trim(line);
        if (text.empty()) return;
        // Counted on the untrimmed line, so indentation does not shift the reported column. Line
        // uses it again below to find the character to blank out.
        const int column = static_cast<int>(line.find_first_not_of(" \t")) + 1;
        const SourcePos pos{file, lineNumber, column};

        if (text.substr(0, 4) == "use " || text == "use") {
            LineScanner scan(file, lineNumber, line);
            scan.Word();
            SourcePos namePos;
            std::string name = scan.Word(&namePos);
            if (name.empty()) throw LevelError(pos, "\"use\" needs the name of a legend file");
            if (!scan.AtEnd()) throw LevelError(scan.Here(), "unexpected text after the legend file name");
            Use(name, namePos);
            return;
        }

        LegendEntry entry;
        entry.pos = pos;
        entry.symbol = text.front();
        // White space must follow the character, so "x= 1 2 walls" is refused. This also keeps a
        // line for the character 'u' apart from a "use" line.
        if (text.size() < 2 || !TextUtil::IsSpace(text[1]))
            throw LevelError(pos, "a legend line is \"<character> = <tileset> <cell> <layer>\"");
        if (LevelSource::IsBuiltIn(entry.symbol))
            throw LevelError(pos, Describe(entry.symbol) + " has a fixed meaning and cannot be redefined");
        // Read the rest with the character blanked out, so that any character (even a comma) can be
        // defined while the columns of the message stay right.
        std::string rest = line;
        rest[static_cast<std::size_t>(column) - 1] = ' ';
        LineScanner values(file, lineNumber, rest);
        SourcePos eqPos;
        // With "x = 3 21 items" the scanner sees "  = 3 21 items" and finds "=" at column 3, its
        // true place. The "=" has to be a word of its own; "=3" fails here.
        if (values.Word(&eqPos) != "=") throw LevelError(eqPos, "expected \"=\" after the legend character");
        LineScanner& scan = values;
        entry.tile.tileset = scan.Number("a tileset id");
        entry.tile.cell = scan.Number("a cell id");
        entry.layer = scan.Word();
        if (entry.layer.empty())
            throw LevelError(
                scan.Here(),
                "expected a layer (floors, walls, breakable, doors, traps, items or a layer id)");
        if (!scan.AtEnd()) throw LevelError(scan.Here(), "unexpected text after the layer");

        // Two entries for one character clash only when both come from the same file.
        auto found = source.legend.find(entry.symbol);
        if (found != source.legend.end() && found->second.pos.file == file)
            throw LevelError(pos, Describe(entry.symbol) + " is already defined at line " +
                                      std::to_string(found->second.pos.line));
        source.legend[entry.symbol] = entry; // a level's own entry replaces one from a used file
    }

    void Use(const std::string& name, const SourcePos& pos) {
        // openFiles holds the chain of files being read at this moment, so a loop through several
        // files is found as well as a direct one. Without this test the recursion would not end.
        // Names are compared as written.
        for (const std::string& open : openFiles)
            if (open == name) throw LevelError(pos, "legend file \"" + name + "\" uses itself");
        // An empty reader counts as a failed read, so a source parsed without one gets a proper
        // error at its first "use" line.
        std::optional<std::string> text = reader ? reader(name) : std::nullopt;
        if (!text) throw LevelError(pos, "cannot read the legend file \"" + name + "\"");
        source.usedFiles.push_back(name);
        openFiles.push_back(name);
        std::vector<std::string> lines = SplitLines(*text);
        for (std::size_t i = 0; i < lines.size(); ++i)
            Line(name, static_cast<int>(i) + 1, lines[i]);
        openFiles.pop_back();
    }
};

// Reads the rest of a task line after its keyword, which the caller has already found to be
// "delete" or "update". For example "update walls (3,4) 57-60 to breakable vertical" gives layer
// "walls", a position and a number range, and a breakable target with cell 53. The task joins the
// trap only after the whole line has been accepted.
void ParseTask(TrapSource& trap, LineScanner& scan, const std::string& keyword, const SourcePos& pos) {
    TaskSource task;
    task.pos = pos;
    task.type = keyword == "delete" ? TaskType::Delete : TaskType::Update;
    task.layer = scan.Word(&task.layerPos);
    if (task.layer.empty()) throw LevelError(scan.Here(), "expected the layer the task works on");
    // The list of cells ends at the word "to" or at the end of the line. Peeking leaves "to"
    // unread for the checks below.
    while (!scan.AtEnd() && scan.PeekWord() != "to")
        task.cells.push_back(scan.Cell());
    if (task.cells.empty()) throw LevelError(scan.Here(), "a task needs the cells it works on");
    if (task.type == TaskType::Delete) {
        if (!scan.AtEnd()) throw LevelError(scan.Here(), "a delete task takes no \"to\"");
    } else {
        // The loop above stops only at the end or before "to", so once the end is ruled out the
        // next word must be "to" and can be dropped unread.
        if (scan.AtEnd()) throw LevelError(scan.Here(), "an update task needs \"to\" and what it builds");
        scan.Word(); // "to"
        SourcePos kindPos;
        std::string kind = scan.Word(&kindPos);
        task.target.pos = kindPos;
        if (kind == "breakable") {
            task.target.kind = UpdateTarget::Kind::Breakable;
            SourcePos shapePos;
            std::string shape = scan.Word(&shapePos);
            // The two words are short forms for cell ids; a number is taken as the id directly,
            // without a range check.
            if (shape == "horizontal")
                task.target.cell = 54;
            else if (shape == "vertical")
                task.target.cell = 53;
            else if (std::optional<int> n = TextUtil::ParseInt(shape))
                task.target.cell = *n;
            else
                throw LevelError(shapePos, "expected horizontal, vertical or a breakable wall cell id");
        } else if (kind == "wall" || kind == "floor") {
            // Only the cell is read here. The tileset is given in the source for "tile" alone.
            task.target.kind = kind == "wall" ? UpdateTarget::Kind::Wall : UpdateTarget::Kind::Floor;
            task.target.cell = scan.Number(kind == "wall" ? "a wall cell id" : "a floor cell id");
        } else if (kind == "tile") {
            task.target.kind = UpdateTarget::Kind::Tile;
            task.target.tileset = scan.Number("a tileset id");
            task.target.cell = scan.Number("a cell id");
        } else {
            throw LevelError(kindPos,
                             "expected what the update builds: breakable, wall, floor or tile, found \"" +
                                 kind + "\"");
        }
        if (!scan.AtEnd()) throw LevelError(scan.Here(), "unexpected text after the task");
    }
    trap.tasks.push_back(std::move(task));
}

} // namespace

// Used for legend characters and trap labels alike, so neither can take over a character that
// already has a meaning on the map.
bool LevelSource::IsBuiltIn(char c) {
    return c == Wall || c == Floor || c == Breakable || c == Door || c == Hero || c == Void;
}

LevelSource LevelSource::Parse(const std::string& fileName, const std::string& text,
                               const FileReader& reader) {
    LevelSource source;
    source.file = fileName;
    const std::vector<std::string> lines = SplitLines(text);

    Section section = Section::None;
    // Maps each section to the line of its header, both to name the first place when one appears
    // twice and to test at the end that the required ones were there.
    std::map<Section, int> seen;
    std::string lastKey;
    int blankAfterMap = 0; // line of the first blank line after map rows, 0 when none
    LegendFileParser legend{source, reader, {}};

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i) + 1;
        const std::string& line = lines[i];
        const SourcePos linePos{fileName, lineNumber, 1};
        const std::string_view trimmed = TextUtil::Trim(line);

        // A section header stands alone on its line, starting in the first column.
        if (!line.empty() && line.front() == '[') {
            // The whole trimmed line is compared in lower case, so "[Map]" is accepted but a
            // header with a comment behind it is not.
            const std::string name = TextUtil::Lower(trimmed);
            Section next = name == "[level]"    ? Section::Level
                           : name == "[legend]" ? Section::Legend
                           : name == "[map]"    ? Section::Map
                           : name == "[traps]"  ? Section::Traps
                                                : Section::None;
            if (next == Section::None)
                throw LevelError(linePos, "unknown section \"" + std::string(trimmed) +
                                              "\" (sections are [level], [legend], [map] and [traps])");
            if (seen.count(next))
                throw LevelError(linePos, std::string(trimmed) + " appears twice (first at line " +
                                              std::to_string(seen[next]) + ")");
            seen[next] = lineNumber;
            section = next;
            if (section == Section::Level) source.headerPos = linePos;
            if (section == Section::Map) source.mapPos = SourcePos{fileName, lineNumber + 1, 1};
            lastKey.clear();
            continue;
        }

        switch (section) {
        case Section::None:
            if (!trimmed.empty() && trimmed.front() != '#')
                throw LevelError(linePos, "text before the first section; a source starts with [level]");
            break;

        case Section::Level: {
            // Only a whole line can be a comment here. A '#' within a value stays part of it, as
            // in "name = Level #3". A blank or comment line also ends the value, so an indented
            // line after it is an error.
            if (trimmed.empty() || trimmed.front() == '#') {
                lastKey.clear();
                break;
            }
            if (TextUtil::IsSpace(line.front())) { // continues the value above
                if (lastKey.empty())
                    throw LevelError(linePos, "an indented line continues a value, but there is none above");
                std::string& value = source.header[lastKey].value;
                // Pieces are joined by one space whatever the indentation: "A long" followed by "
                // corridor" gives "A long corridor". An empty value gets no leading space.
                if (!value.empty()) value += ' ';
                value += trimmed;
                break;
            }
            // The first '=' splits the line, so the value may contain more of them.
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) throw LevelError(linePos, "a header line is \"key = value\"");
            const std::string key = TextUtil::Lower(TextUtil::Trim(std::string_view(line).substr(0, eq)));
            if (key != "id" && key != "name" && key != "designer" && key != "description" &&
                key != "maptype" && key != "cellsize")
                throw LevelError(linePos,
                                 "unknown header key \"" + key +
                                     "\" (keys are id, name, designer, description, maptype and cellsize)");
            if (source.header.count(key))
                throw LevelError(linePos, "\"" + key + "\" is given twice (first at line " +
                                              std::to_string(source.header[key].pos.line) + ")");
            // Finds the column of the value for later messages. In "id = 7" the '=' is at offset 3
            // and the value at 5, so column 6. With nothing after the '=', as in "id =", the place
            // is just past the line, column 5.
            const std::size_t valueStart = line.find_first_not_of(" \t", eq + 1);
            source.header[key] =
                HeaderValue{std::string(TextUtil::Trim(std::string_view(line).substr(eq + 1))),
                            SourcePos{fileName, lineNumber,
                                      valueStart == std::string::npos ? static_cast<int>(line.size()) + 1
                                                                      : static_cast<int>(valueStart) + 1}};
            lastKey = key;
            break;
        }

        case Section::Legend:
            legend.Line(fileName, lineNumber, line);
            break;

        case Section::Map: {
            // Only a truly empty line is blank here; one made of spaces goes on to the character
            // check and is refused there.
            if (line.empty()) {
                if (!source.rows.empty() && blankAfterMap == 0) blankAfterMap = lineNumber;
                if (source.rows.empty()) source.mapPos.line = lineNumber + 1;
                break;
            }
            // Blank lines after the last row are harmless, so the error waits until another row
            // follows, and then points at the first blank line rather than at that row.
            if (blankAfterMap != 0)
                throw LevelError(SourcePos{fileName, blankAfterMap, 1}, "blank line inside the map");
            // Runs before the width check, so a stray space at the end of a row is reported as a
            // space and not as a ragged map.
            for (std::size_t c = 0; c < line.size(); ++c) {
                const unsigned char ch = static_cast<unsigned char>(line[c]);
                if (ch < 33 || ch > 126)
                    throw LevelError(SourcePos{fileName, lineNumber, static_cast<int>(c) + 1},
                                     Describe(line[c]) +
                                         " is not a map character (use '~' for cells outside the maze)");
            }
            // The column is the first cell where the lengths part. Against a first row of 20
            // cells, a row of 18 is reported at column 19, its first missing cell, and one of 22
            // at column 21, its first extra cell.
            if (!source.rows.empty() && line.size() != source.rows.front().size())
                throw LevelError(
                    SourcePos{fileName, lineNumber,
                              static_cast<int>(std::min(line.size(), source.rows.front().size())) + 1},
                    "ragged map: this row has " + std::to_string(line.size()) + " cells, the first row " +
                        std::to_string(source.rows.front().size()));
            source.rows.push_back(line);
            break;
        }

        case Section::Traps: {
            const std::string code = StripComment(line);
            if (TextUtil::Trim(code).empty()) break;
            LineScanner scan(fileName, lineNumber, code);
            SourcePos wordPos;
            const std::string word = scan.Word(&wordPos);
            if (word == "trap") {
                SourcePos labelPos;
                const std::string label = scan.Word(&labelPos);
                if (label.size() != 1)
                    throw LevelError(labelPos,
                                     "a trap is named by the one character that marks its cells on the map");
                if (IsBuiltIn(label[0]))
                    throw LevelError(labelPos,
                                     Describe(label[0]) + " has a fixed meaning and cannot mark a trap");
                for (const TrapSource& t : source.traps)
                    if (t.label == label[0])
                        throw LevelError(labelPos, "two traps share the label " + Describe(label[0]) +
                                                       " (the first at line " + std::to_string(t.pos.line) +
                                                       ")");
                if (!scan.AtEnd()) throw LevelError(scan.Here(), "unexpected text after the trap label");
                // The trap starts without tasks; the task lines below it are added through
                // traps.back() until the next "trap" line.
                source.traps.push_back(TrapSource{label[0], {}, wordPos});
            } else if (word == "delete" || word == "update") {
                if (source.traps.empty())
                    throw LevelError(wordPos, "a task must follow a \"trap <label>\" line");
                ParseTask(source.traps.back(), scan, word, wordPos);
            } else {
                throw LevelError(wordPos,
                                 "expected \"trap <label>\", \"delete ...\" or \"update ...\", found \"" +
                                     word + "\"");
            }
            break;
        }
        }
    }

    if (!seen.count(Section::Level)) throw LevelError(SourcePos{fileName, 0, 0}, "no [level] section");
    if (!seen.count(Section::Map)) throw LevelError(SourcePos{fileName, 0, 0}, "no [map] section");
    if (source.rows.empty()) throw LevelError(source.mapPos, "the map has no rows");
    return source;
}

LevelSource LevelSource::Load(const std::filesystem::path& file) {
    auto read = [](const std::filesystem::path& p) -> std::optional<std::string> {
        // Opened as binary so that the bytes arrive unchanged on every platform; SplitLines deals
        // with the '\r' itself.
        std::ifstream in(p, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        // An empty file inserts nothing, yet str() still returns an empty string. Such a file
        // counts as read, and Parse then reports the absent [level] section.
        text << in.rdbuf();
        return text.str();
    };
    std::optional<std::string> text = read(file);
    if (!text) throw LevelError(SourcePos{file.string(), 0, 0}, "cannot read the level source");
    const std::filesystem::path dir = file.parent_path();
    // Legend names are resolved against the folder of the level, even for a "use" inside another
    // legend file; an absolute path replaces that folder. The lambda holds references to locals,
    // which is sound because Parse is done with the reader when it returns.
    return Parse(file.string(), *text, [&](const std::string& name) { return read(dir / name); });
}

} // namespace levelc
