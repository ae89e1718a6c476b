// Labels through SDL_ttf. Fonts are opened once per (style, size, outline) and kept for the run.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/TextRasterizer.h"

namespace engine {
namespace {

// Where the interface fonts were found, kept for the whole run. Index 0 is normal and 1 is bold;
// once the search is over, either both paths are set or both are empty.
struct FontFiles {
    bool searched = false;
    std::array<std::string, 2> path; // per style
};

// Searches on the first call and hands out the same result afterwards. The flag is set before the
// search, so a run without fonts logs its error once and does not look again.
FontFiles& Files() {
    static FontFiles f;
    if (f.searched) return f;
    f.searched = true;
    const char* normal[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    };
    const char* bold[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    };
    // A font among the program's resources wins over the system ones, and the lists are tried in
    // order. Passing an error code keeps an unreadable directory from throwing; it just counts as
    // not found.
    auto pick = [](const char* resource, const char* const* list, size_t n) -> std::string {
        if (auto r = Resources::Find(resource, {".ttf", ".otf"})) return r->string();
        std::error_code ec;
        for (size_t i = 0; i < n; ++i)
            if (std::filesystem::is_regular_file(list[i], ec)) return list[i];
        return {};
    };
    f.path[0] = pick("Fonts/Interface", normal, std::size(normal));
    f.path[1] = pick("Fonts/Interface-Bold", bold, std::size(bold));
    // One style stands in for the other when only one is installed.
    if (f.path[0].empty()) f.path[0] = f.path[1];
    // By now the normal path is empty only if both searches failed, so checking that one path
    // below covers both styles.
    if (f.path[1].empty()) f.path[1] = f.path[0];
    if (f.path[0].empty())
        Debug::LogError("no font found for interface text (install fonts-dejavu-core); labels are not drawn");
    return f;
}

// The static's initializer runs once, so a failed start is remembered and never retried. A library
// that is already running is accepted as it is.
bool InitTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Debug::LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// The returned font belongs to the cache and must not be closed by the caller. The outline is part
// of the key because it is a setting on the font object: sharing one object would change the
// widths measured for plain text. Failures are stored as null too, so a broken font is not
// reopened for each label.
TTF_Font* FontFor(FontStyle style, int px, int outline) {
    // Open fonts stay for the whole run.
    static auto* fonts = new std::map<std::tuple<int, int, int>, TTF_Font*>();
    const std::string& path = Files().path[style == FontStyle::Bold ? 1 : 0];
    if (path.empty() || !InitTtf()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry and size 0 opens as 1.
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(static_cast<int>(style), px, outline);
    auto it = fonts->find(key);
    if (it != fonts->end()) return it->second;
    // The font file is read once into memory and every size opens from there: FreeType reads a
    // font file in small pieces, a seek and a read each.
    static auto* files = new std::map<std::string, std::vector<unsigned char>>();
    auto file = files->find(path);
    // A file that cannot be read leaves an empty entry, so the disk is not tried again for other
    // sizes.
    if (file == files->end()) {
        std::vector<unsigned char> bytes;
        if (auto loaded = Resources::LoadBytes(path)) bytes = std::move(*loaded);
        file = files->emplace(path, std::move(bytes)).first;
    }
    // SDL reads these bytes in place, without a copy, for as long as the font is open. Map entries
    // do not move when others are added, and none is erased here, so the pointer stays valid.
    SDL_RWops* rw = file->second.empty()
                        ? nullptr
                        : SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
        static bool logged = false;
        if (!logged) Debug::LogError("cannot open font " + path + ": " + TTF_GetError());
        logged = true;
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    (*fonts)[key] = font;
    return font;
}

// A failed measurement counts as 0, which the wrapping below takes as text that fits.
int Width(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Steps over one UTF-8 character: continuation bytes have the form 10xxxxxx. For the two bytes C3
// A9 starting at 0, the second is a continuation, so the result is 2.
size_t NextChar(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return i;
}

// Greedy word wrap of one paragraph (no newlines in it).
void WrapParagraph(TTF_Font* font, std::string_view para, int wrapWidth, std::vector<std::string>& out) {
    // A width of zero or less turns wrapping off. Text that fits is kept whole, spaces included,
    // and an empty paragraph still yields one empty line.
    if (wrapWidth <= 0 || Width(font, std::string(para)) <= wrapWidth) {
        out.emplace_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    while (i < para.size()) {
        size_t spaceEnd = i;
        while (spaceEnd < para.size() && para[spaceEnd] == ' ')
            ++spaceEnd;
        size_t wordEnd = spaceEnd;
        while (wordEnd < para.size() && para[wordEnd] != ' ')
            ++wordEnd;
        std::string spaces(para.substr(i, spaceEnd - i));
        std::string word(para.substr(spaceEnd, wordEnd - spaceEnd));
        i = wordEnd;
        if (word.empty()) break; // trailing spaces
        // Spaces are kept only between words that share a line; those at a break are dropped. At
        // 10 pixels a character and a limit of 60, "aa bb cc" keeps "aa bb" (50), then starts a
        // new line with "cc" because all three need 80.
        std::string candidate = line.empty() ? word : line + spaces + word;
        if (Width(font, candidate) <= wrapWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) {
            out.push_back(line);
            line.clear();
        }
        // A word too long for a line is broken between characters.
        while (Width(font, word) > wrapWidth) {
            size_t cut = NextChar(word, 0); // at least one character per line
            // Grows the piece until one more character would overflow. At 10 pixels a character
            // and a limit of 30, "abcdefg" gives "abc" and "def", and "g" stays as the start of
            // the next line. Each pass removes at least one character, so the outer loop ends even
            // if a single character is too wide.
            while (cut < word.size()) {
                size_t next = NextChar(word, cut);
                if (Width(font, word.substr(0, next)) > wrapWidth) break;
                cut = next;
            }
            out.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty() || out.empty()) out.push_back(line);
}

} // namespace

// Tells only that a file was found, possibly the other style's; opening it can still fail later.
bool TextRasterizer::Available(FontStyle style) {
    return !Files().path[style == FontStyle::Bold ? 1 : 0].empty();
}

std::string TextRasterizer::FontPath(FontStyle style) {
    return Files().path[style == FontStyle::Bold ? 1 : 0];
}

int TextRasterizer::LineHeight(int pixelSize, FontStyle style) {
    TTF_Font* font = FontFor(style, pixelSize, 0);
    return font ? TTF_FontLineSkip(font) : 0;
}

// Takes the text as a single line; splitting at newlines happens only in Layout.
int TextRasterizer::Measure(std::string_view text, int pixelSize, FontStyle style) {
    TTF_Font* font = FontFor(style, pixelSize, 0);
    return font ? Width(font, std::string(text)) : 0;
}

// Measures with the font without outline; Render adds the margin for the outline itself. Without a
// font the layout comes back with no lines.
TextLayout TextRasterizer::Layout(std::string_view text, int pixelSize, FontStyle style, int wrapWidth) {
    TextLayout layout;
    TTF_Font* font = FontFor(style, pixelSize, 0);
    if (!font) return layout;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Text with "\r\n" line ends leaves the carriage return at the end of each paragraph.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        WrapParagraph(font, para, wrapWidth, layout.lines);
        if (nl == std::string_view::npos) break;
        // After a final newline this equals the text's length, which substr accepts, so "a\n"
        // gives two lines, the second empty.
        start = nl + 1;
    }
    // Some fonts advance by less than their own height; taking the larger keeps neighbouring lines
    // apart.
    layout.lineHeight = std::max(TTF_FontLineSkip(font), TTF_FontHeight(font));
    for (auto& l : layout.lines) {
        layout.widths.push_back(Width(font, l));
        layout.width = std::max(layout.width, layout.widths.back());
    }
    // The last line adds only the font's height: with a line height of 20, a font height of 18 and
    // three lines, 2 * 20 + 18 = 58. There is at least one line here, so the subtraction cannot
    // wrap.
    layout.height = layout.lineHeight * static_cast<int>(layout.lines.size() - 1) + TTF_FontHeight(font);
    return layout;
}

// The size and style must be those the layout was made with, as its widths place the lines.
// Alignment 1 centres, 2 goes right and other values go left. Text without width gives an empty
// result.
TextPixels TextRasterizer::Render(const TextLayout& layout, int pixelSize, FontStyle style, int hAlign,
                                  int outline, Color color) {
    ++sRenderCount;
    TTF_Font* font = FontFor(style, pixelSize, std::max(outline, 0));
    if (!font || layout.width <= 0 || layout.lines.empty()) return {};
    const int o = std::max(outline, 0);
    const int w = layout.width + 2 * o, h = layout.height + 2 * o;
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    // Red sits in the lowest byte and alpha in the highest. Pixels start with this colour and zero
    // alpha, so even uncovered ones carry the label's colour.
    const std::uint32_t rgb = byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16;
    const std::uint32_t alphaScale = byte(color.a);
    // Coverage is gathered in the alpha byte first (lines may touch, so it is merged), then scaled.
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h, rgb);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) continue;
        // Drawn in white because only the alpha of the result is used.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        int x0 = 0;
        if (hAlign == 1) x0 = (layout.width - layout.widths[i]) / 2;
        if (hAlign == 2) x0 = layout.width - layout.widths[i];
        int y0 = static_cast<int>(i) * layout.lineHeight;
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= h) continue;
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch);
            std::uint32_t* dst = px.data() + static_cast<size_t>(ty) * w;
            for (int x = 0; x < rgba->w; ++x) {
                int tx = x0 + x;
                if (tx < 0 || tx >= w) continue;
                std::uint32_t a = row[x] >> 24;
                // The stronger coverage wins instead of adding up, so overlapping edges of two
                // lines do not grow darker.
                if (a > (dst[tx] >> 24)) dst[tx] = (a << 24) | rgb;
            }
        }
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    // Adding 127 rounds to nearest: coverage 200 at scale 128 becomes 25727 / 255 = 100. At 255
    // each value would come out unchanged, so the pass is skipped.
    if (alphaScale != 255)
        for (auto& p : px)
            p = (((p >> 24) * alphaScale + 127) / 255) << 24 | rgb;
    return TextPixels{w, h, std::move(px)};
}

} // namespace engine
