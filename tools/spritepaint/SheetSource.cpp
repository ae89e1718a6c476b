/*
 * Parses the text of a sprite sheet into settings, palettes and finished sprites, and stops at the
 * first fault with its line. It works in two passes: the first reads the lines block by block and
 * keeps each sprite as a draft, the second turns the drafts into images. Names of sprites and of
 * the palettes they use are therefore looked up once the whole text is known, and may refer to
 * blocks further down. Mirrors and recolours are worked out from their source sprite by recursion.
 */
#include "spritepaint/SheetSource.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace murkhold::tools {
namespace {

constexpr int kMaxSpriteSize = 1024;
constexpr int kMaxScale = 16;

enum class Kind { Drawn, Mirror, Recolour };

// A sprite as written, before its references are resolved. The line numbers are kept so that
// faults found in the second pass can still point at the right line.
struct Draft {
    std::string name;
    int number = 0;
    int line = 0;
    Kind kind = Kind::Drawn;
    std::vector<std::string> rows;
    std::vector<int> rowLines;
    std::string palette;
    // 0 while the sprite names no palette.
    int paletteLine = 0;
    // Optional, like the scale, so that a value left out can be told from one written: a drawn
    // sprite then takes the default, a derived one inherits from its source.
    std::optional<std::pair<double, double>> pivot;
    std::optional<int> scale;
    std::string source; // sprite mirrored or recoloured
    bool vertical = false;
    int sourceLine = 0;
};

bool IsCellName(const std::string& name, int& number) {
    // Five characters at least, so that one or more digits follow the prefix.
    if (name.size() < 5 || name.compare(0, 4, "Cell") != 0) return false;
    std::string digits = name.substr(4);
    // Nine digits at most keep the number within an int, so std::stoi cannot throw.
    if (digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // Gives each number a single spelling: "Cell0" passes but "Cell07" does not, so it cannot slip
    // past the duplicate check as another name for Cell7.
    if (digits.size() > 1 && digits[0] == '0') return false;
    number = std::stoi(digits);
    return true;
}

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Bytes outside printable ASCII are shown in hex, which keeps error messages readable.
std::string Describe(char c) {
    if (c >= 32 && c < 127) return std::string("'") + c + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02x", static_cast<unsigned char>(c));
    return buf;
}

// Holds the state of one parse. Lines that follow a palette or sprite heading apply to the last
// element of the palette or draft list.
class Parser {
public:
    explicit Parser(const SourceText& text) : mText(text) {}

    SheetSource Run() {
        // The two heading keywords are recognised in any block, so palettes and sprites may
        // alternate. Nothing leads back to Settings, which is why settings must come before the
        // first heading.
        enum class Block { Settings, Palette, Sprite } block = Block::Settings;
        for (const SourceLine& line : mText.lines()) {
            const std::string& key = line.tokens[0];
            if (key == "palette") {
                StartPalette(line);
                block = Block::Palette;
            } else if (key == "sprite") {
                StartSprite(line);
                block = Block::Sprite;
            } else if (block == Block::Settings) {
                Setting(line);
            } else if (block == Block::Palette) {
                PaletteEntry(line);
            } else {
                SpriteLine(line);
            }
        }
        if (mDrafts.empty()) mText.Fail(0, "the sheet has no sprites");
        // Must wait until all lines are read, since drafts may name sprites and palettes that are
        // defined later.
        Resolve();
        return std::move(mSheet);
    }

private:
    void Setting(const SourceLine& line) {
        const std::string& key = line.tokens[0];
        if (key == "ppu") {
            mText.ExpectArguments(line, 1, 1);
            mSheet.ppu = mText.Integer(line, 1, "pixels per unit");
            if (mSheet.ppu < 1 || mSheet.ppu > 4096) mText.Fail(line, "ppu must be between 1 and 4096");
        } else if (key == "scale") {
            mText.ExpectArguments(line, 1, 1);
            mSheet.scale = mText.Integer(line, 1, "the upscale");
            if (mSheet.scale < 1 || mSheet.scale > kMaxScale)
                mText.Fail(line, "scale must be between 1 and " + std::to_string(kMaxScale));
        } else if (key == "columns") {
            mText.ExpectArguments(line, 1, 1);
            mSheet.columns = mText.Integer(line, 1, "the number of columns");
            if (mSheet.columns < 1 || mSheet.columns > 256)
                mText.Fail(line, "columns must be between 1 and 256");
        } else if (key == "pivot") {
            // Used by drawn sprites that set no pivot of their own.
            mDefaultPivot = ReadPivot(line);
        } else {
            mText.Fail(line,
                       "unknown setting " + Quote(key) +
                           " (before the first block: ppu, scale, columns, pivot; then palette or sprite)");
        }
    }

    std::pair<double, double> ReadPivot(const SourceLine& line) {
        mText.ExpectArguments(line, 2, 2);
        double x = mText.Number(line, 1, "the pivot x"), y = mText.Number(line, 2, "the pivot y");
        if (x < 0 || x > 1 || y < 0 || y > 1)
            mText.Fail(line, "pivot is normalised to the sprite: both values between 0 and 1");
        return {x, y};
    }

    void StartPalette(const SourceLine& line) {
        if (line.tokens.size() != 2 && !(line.tokens.size() == 4 && line.tokens[2] == "from"))
            mText.Fail(line, "write 'palette NAME' or 'palette NAME from BASE'");
        const std::string& name = line.tokens[1];
        // Looked up before the new palette is added. The same holds for the base below, so a base
        // must be defined earlier and a palette cannot be based on itself.
        if (FindPalette(name) >= 0) mText.Fail(line, "palette " + Quote(name) + " is defined twice");
        Palette palette(name, line.number);
        if (line.tokens.size() == 4) {
            int base = FindPalette(line.tokens[3]);
            if (base < 0) mText.Fail(line, "unknown base palette " + Quote(line.tokens[3]));
            // Copies the colours instead of linking to the base. The base is complete by now,
            // because entries go to the newest palette only. Find also answers for '.', which
            // needs no slot and is left out.
            for (int c = 0; c < 128; ++c)
                if (auto colour = mSheet.palettes[base].Find(static_cast<char>(c)); colour && c != '.')
                    palette.Set(static_cast<char>(c), *colour);
        }
        mSheet.palettes.push_back(palette);
        // Tracks the characters written in this block, not the inherited ones. A palette may thus
        // override a colour of its base once, while writing the same character twice is an error.
        mPaletteEntries.clear();
    }

    void PaletteEntry(const SourceLine& line) {
        const std::string& key = line.tokens[0];
        if (key.size() != 1)
            mText.Fail(line, "a palette entry is one character and a colour, not " + Quote(key) +
                                 " (settings go before the first palette)");
        char c = key[0];
        if (!Palette::IsColourCharacter(c))
            mText.Fail(line, Describe(c) +
                                 " cannot stand for a colour ('.' is always transparent, '#' starts "
                                 "comments)");
        if (line.tokens.size() < 2) mText.Fail(line, "palette entry " + Describe(c) + " has no colour");
        auto colour = Palette::ParseColour(line.tokens[1]);
        if (!colour)
            mText.Fail(line, Quote(line.tokens[1]) + " is not a colour (write #rrggbb or #rrggbbaa)");
        if (!mPaletteEntries.insert(c).second)
            mText.Fail(line,
                       Describe(c) + " appears twice in palette " + Quote(mSheet.palettes.back().name()));
        mSheet.palettes.back().Set(c, *colour);
    }

    void StartSprite(const SourceLine& line) {
        if (line.tokens.size() != 2) mText.Fail(line, "write 'sprite CellN'");
        Draft d;
        d.name = line.tokens[1];
        d.line = line.number;
        if (!IsCellName(d.name, d.number))
            mText.Fail(line,
                       "sprite names are \"Cell\" and a number without leading zeros (Cell0, Cell17), not " +
                           Quote(d.name));
        if (auto it = mIndex.find(d.name); it != mIndex.end())
            mText.Fail(line, "duplicate sprite name " + Quote(d.name) + " (first at line " +
                                 std::to_string(mDrafts[it->second].line) + ")");
        // Stores the draft's position, which stays valid when the vector grows; a pointer would
        // not.
        mIndex[d.name] = mDrafts.size();
        mDrafts.push_back(std::move(d));
    }

    // Tells pixel rows from options by the number of words: one word is a row, more are an option
    // with its values.
    void SpriteLine(const SourceLine& line) {
        Draft& d = mDrafts.back();
        const std::string& key = line.tokens[0];
        static const std::set<std::string> kOptions = {"pivot", "use", "scale", "mirror", "recolour"};
        if (line.tokens.size() == 1) {
            // This also means that a pixel row spelling one of these words, such as "use", is
            // refused instead of being drawn.
            if (kOptions.count(key)) mText.Fail(line, Quote(key) + " needs a value");
            Row(d, line);
            return;
        }
        if (!d.rows.empty())
            mText.Fail(line, "options of a sprite go before its pixel rows (or a pixel row contains "
                             "spaces)");
        if (!kOptions.count(key))
            mText.Fail(line, "unknown sprite option " + Quote(key) +
                                 " (pivot, use, scale, mirror, recolour; pixel rows contain no spaces)");
        if (key == "pivot") {
            d.pivot = ReadPivot(line);
        } else if (key == "use") {
            mText.ExpectArguments(line, 1, 1);
            // Catches 'use' written after 'recolour'; the opposite order is caught in the recolour
            // branch below.
            if (d.kind == Kind::Recolour) mText.Fail(line, "a recolour names its palette itself");
            d.palette = line.tokens[1];
            d.paletteLine = line.number;
        } else if (key == "scale") {
            mText.ExpectArguments(line, 1, 1);
            d.scale = mText.Integer(line, 1, "the upscale");
            if (*d.scale < 1 || *d.scale > kMaxScale)
                mText.Fail(line, "scale must be between 1 and " + std::to_string(kMaxScale));
        } else {
            // The kind changes once and then stays, so a second 'mirror' or 'recolour' line of
            // either sort is refused.
            if (d.kind != Kind::Drawn) mText.Fail(line, "a sprite is mirrored or recoloured once, not both");
            d.sourceLine = line.number;
            // Only the name is kept; whether such a sprite exists is checked in Resolve.
            d.source = line.tokens[1];
            if (key == "mirror") {
                mText.ExpectArguments(line, 1, 2);
                d.kind = Kind::Mirror;
                if (line.tokens.size() == 3) {
                    if (line.tokens[2] != "vertical" && line.tokens[2] != "horizontal")
                        mText.Fail(line, "a mirror is horizontal (left-right, the default) or vertical");
                    d.vertical = line.tokens[2] == "vertical";
                }
            } else {
                mText.ExpectArguments(line, 2, 2);
                if (!d.palette.empty()) mText.Fail(line, "a recolour names its palette itself; drop 'use'");
                d.kind = Kind::Recolour;
                d.palette = line.tokens[2];
                d.paletteLine = line.number;
            }
        }
    }

    void Row(Draft& d, const SourceLine& line) {
        // Together with the rule that options come before rows, this ensures that a derived sprite
        // has no rows of its own.
        if (d.kind != Kind::Drawn)
            mText.Fail(line, "sprite " + Quote(d.name) + " is a " +
                                 (d.kind == Kind::Mirror ? "mirror" : "recolour") + " of " + Quote(d.source) +
                                 " and takes no pixel rows");
        const std::string& row = line.text;
        // The first row sets the width. With all rows equally long, a sprite's width can be taken
        // from any of them.
        if (!d.rows.empty() && row.size() != d.rows[0].size())
            mText.Fail(line, "ragged rows in sprite " + Quote(d.name) + ": this row is " +
                                 std::to_string(row.size()) + " pixels wide, the first row (line " +
                                 std::to_string(d.rowLines[0]) + ") is " + std::to_string(d.rows[0].size()));
        // The row count is tested before the row is added, so the 1024th row is accepted and the
        // 1025th refused.
        if (row.size() > kMaxSpriteSize || d.rows.size() >= kMaxSpriteSize)
            mText.Fail(line, "sprite " + Quote(d.name) + " is larger than " + std::to_string(kMaxSpriteSize) +
                                 " pixels");
        d.rows.push_back(row);
        d.rowLines.push_back(line.number);
    }

    int FindPalette(const std::string& name) const {
        for (size_t i = 0; i < mSheet.palettes.size(); ++i)
            if (mSheet.palettes[i].name() == name) return static_cast<int>(i);
        return -1;
    }

    // Reports an unknown name at the line that gave it, which may be a 'use' or a 'recolour' line.
    int PaletteOf(const Draft& d) {
        int index = FindPalette(d.palette);
        if (index < 0) mText.Fail(d.paletteLine, "unknown palette " + Quote(d.palette));
        return index;
    }

    // Every character of `rows` must have a colour in `palette`.
    void CheckColours(const std::vector<std::string>& rows, const std::vector<int>& lines, int fallbackLine,
                      int palette, const std::string& sprite) {
        // Rows of a derived sprite have no source lines of their own, so `lines` is empty then;
        // the message uses the fallback line and names the row instead.
        const Palette& p = mSheet.palettes[palette];
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (!p.Has(rows[r][c]))
                    mText.Fail(lines.empty() ? fallbackLine : lines[r],
                               "unknown palette character " + Describe(rows[r][c]) + " at column " +
                                   std::to_string(c + 1) +
                                   (lines.empty() ? " of row " + std::to_string(r + 1) : "") + " of sprite " +
                                   Quote(sprite) + " (palette " + Quote(p.name()) + ")");
    }

    // Turns drafts into images depth first: a derived sprite resolves its source before itself,
    // and results are kept so that a source shared by several sprites is built once.
    void Resolve() {
        // Sized once and never resized, so the references that `resolve` returns stay valid during
        // the recursion.
        std::vector<std::optional<SpriteImage>> done(mDrafts.size());
        std::vector<bool> visiting(mDrafts.size(), false);
        std::function<const SpriteImage&(size_t)> resolve = [&](size_t i) -> const SpriteImage& {
            if (done[i]) return *done[i];
            const Draft& d = mDrafts[i];
            // Reached again while still being built, the sprite is part of a cycle: if Cell0
            // mirrors Cell1 and Cell1 mirrors Cell0, the second visit to Cell0 stops here instead
            // of recursing forever.
            if (visiting[i]) mText.Fail(d.sourceLine, "sprite " + Quote(d.name) + " is derived from itself");
            visiting[i] = true;
            SpriteImage s;
            s.name = d.name;
            s.number = d.number;
            s.line = d.line;
            if (d.kind == Kind::Drawn) {
                if (d.rows.empty()) mText.Fail(d.line, "sprite " + Quote(d.name) + " has no pixel rows");
                if (mSheet.palettes.empty())
                    mText.Fail(d.line, "the sheet defines no palette for sprite " + Quote(d.name));
                s.rows = d.rows;
                // Without 'use' a drawn sprite takes the first palette of the sheet, which the
                // check above has shown to exist.
                s.palette = d.palette.empty() ? 0 : PaletteOf(d);
                std::tie(s.pivotX, s.pivotY) = d.pivot.value_or(mDefaultPivot);
                s.scale = d.scale.value_or(1);
                CheckColours(s.rows, d.rowLines, d.line, s.palette, d.name);
            } else {
                auto it = mIndex.find(d.source);
                if (it == mIndex.end()) mText.Fail(d.sourceLine, "unknown sprite " + Quote(d.source));
                const SpriteImage& base = resolve(it->second);
                // Copied, because a mirror reorders the rows and the source must keep its own.
                s.rows = base.rows;
                s.pivotX = base.pivotX;
                s.pivotY = base.pivotY;
                if (d.kind == Kind::Mirror) {
                    if (d.vertical) {
                        std::reverse(s.rows.begin(), s.rows.end());
                        // The pivot moves with the picture: a height of 0.25 becomes 0.75, while
                        // 0.5 stays in the middle.
                        s.pivotY = 1.0 - s.pivotY;
                    } else {
                        for (auto& row : s.rows)
                            std::reverse(row.begin(), row.end());
                        s.pivotX = 1.0 - s.pivotX;
                    }
                }
                // Comes after the mirroring, so a pivot written on the sprite itself replaces the
                // flipped one and is not flipped in turn.
                if (d.pivot) std::tie(s.pivotX, s.pivotY) = *d.pivot;
                s.palette = d.palette.empty() ? base.palette : PaletteOf(d);
                s.scale = d.scale.value_or(base.scale);
                // Needed again, since the sprite may use another palette than its source and that
                // one may lack some of the characters.
                CheckColours(s.rows, {}, d.paletteLine ? d.paletteLine : d.line, s.palette, d.name);
            }
            // Counts both upscales: 100 pixels at sprite scale 4 and sheet scale 3 make 1200 and
            // are refused. With sides up to 1024 and factors up to 16, the products fit an int.
            if (s.width() * s.scale * mSheet.scale > kMaxSpriteSize ||
                s.height() * s.scale * mSheet.scale > kMaxSpriteSize)
                mText.Fail(d.line, "sprite " + Quote(d.name) + " is larger than " +
                                       std::to_string(kMaxSpriteSize) + " pixels once upscaled");
            visiting[i] = false;
            done[i] = std::move(s);
            return *done[i];
        };
        // Sprites are stored in source order, whatever order the recursion built them in.
        for (size_t i = 0; i < mDrafts.size(); ++i)
            mSheet.sprites.push_back(resolve(i));
    }

    // A reference, so the text must outlive the parser.
    const SourceText& mText;
    SheetSource mSheet;
    std::pair<double, double> mDefaultPivot{0.5, 0.5};
    std::set<char> mPaletteEntries;
    std::vector<Draft> mDrafts;
    std::map<std::string, size_t> mIndex;
};

} // namespace

SheetSource SheetSource::Parse(const SourceText& text) { return Parser(text).Run(); }

} // namespace murkhold::tools
