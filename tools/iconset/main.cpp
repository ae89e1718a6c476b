// iconset: paints the application icon from its pixel-art source into the icon theme's sizes.
//
//   iconset -o OUTDIR -n NAME SOURCE
//
// SOURCE is a sprite-painter source of square drawings. OUTDIR/hicolor/SxS/apps/NAME.png is written
// for every size S below, each from the largest drawing whose size divides S, enlarged with whole
// pixels so the pixels stay square and sharp. OUTDIR/hicolor/scalable/apps/NAME.svg traces the
// largest drawing pixel by pixel. A faulty source stops with "file:line: error: ..." and nothing is
// written.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/OutputFile.h"
#include "common/SourceError.h"
#include "common/SourceText.h"
#include "spritepaint/PngWriter.h"
#include "spritepaint/SheetPainter.h"
#include "spritepaint/SheetSource.h"

namespace fs = std::filesystem;
using namespace murkhold::tools;

namespace {
// The sizes desktops ask the hicolor theme for, from panel icons to software centres.
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Pixels are stored row by row, four bytes each, so pixel (x, y) starts at (y * size + x) * 4.
struct Drawing {
    int size = 0;
    std::vector<std::uint8_t> rgba; // size * size * 4
};

// Paints the whole sheet once, then copies each sprite's rectangle out of it into a drawing of its
// own. The result is never empty and is sorted from the largest to the smallest, which main relies
// on twice: its first match is the largest fit, and front() is the drawing to trace.
std::vector<Drawing> Drawings(const SheetSource& sheet, const SourceText& text) {
    SheetImage image = SheetPainter::Paint(sheet);
    std::vector<Drawing> drawings;
    for (size_t i = 0; i < image.entries.size(); ++i) {
        const AtlasEntry& e = image.entries[i];
        // Entry i is taken to belong to sprite i, which supplies the source line for the message.
        if (e.w != e.h) text.Fail(sheet.sprites[i].line, "icon drawing '" + e.name + "' is not square");
        Drawing d;
        d.size = e.w;
        for (int y = 0; y < e.h; ++y)
            for (int x = 0; x < e.w; ++x) {
                const std::uint8_t* p = image.pixel(e.x + x, e.y + y);
                d.rgba.insert(d.rgba.end(), p, p + 4);
            }
        drawings.push_back(std::move(d));
    }
    if (drawings.empty()) throw std::runtime_error(text.name() + ": no drawings");
    std::sort(drawings.begin(), drawings.end(),
              [](const Drawing& a, const Drawing& b) { return a.size > b.size; });
    return drawings;
}

// Nearest-pixel scaling: each source pixel becomes a block of k by k. From 16 to 48, k is 3 and
// output row 7 reads source row 2. The drawing's size must divide the target size, otherwise x / k
// or y / k would run past the drawing; main picks drawings that way.
std::vector<std::uint8_t> Enlarge(const Drawing& d, int size) {
    const int k = size / d.size;
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            std::copy_n(&d.rgba[(static_cast<size_t>(y / k) * d.size + x / k) * 4], 4,
                        &out[(static_cast<size_t>(y) * size + x) * 4]);
    return out;
}

// One path per colour, each row's runs of that colour as unit-high rectangles.
std::string Svg(const Drawing& d) {
    // Keyed by the colour packed as 0xRRGGBBAA. The map's order makes the same drawing give the
    // same file, byte for byte.
    std::map<std::uint32_t, std::string> paths;
    auto colour = [&](int x, int y) {
        const std::uint8_t* p = &d.rgba[(static_cast<size_t>(y) * d.size + x) * 4];
        return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    for (int y = 0; y < d.size; ++y)
        for (int x = 0; x < d.size;) {
            std::uint32_t c = colour(x, y);
            int end = x + 1;
            // Alpha is part of the key, so a run also ends where just the opacity changes.
            while (end < d.size && colour(end, y) == c)
                ++end;
            // Fully transparent runs are left out. Four pixels from x 3 in row 5 give "M3
            // 5h4v1h-4z": right, down one, back left, close.
            if ((c & 0xff) != 0)
                paths[c] += "M" + std::to_string(x) + " " + std::to_string(y) + "h" +
                            std::to_string(end - x) + "v1h-" + std::to_string(end - x) + "z";
            x = end;
        }
    const std::string n = std::to_string(d.size);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      n + "\" height=\"" + n + "\" viewBox=\"0 0 " + n + " " + n +
                      "\" shape-rendering=\"crispEdges\">\n";
    for (const auto& [c, path] : paths) {
        char fill[8];
        // Shifting out the alpha leaves six hex digits; with '#' and the terminator they fill the
        // eight bytes exactly.
        std::snprintf(fill, sizeof fill, "#%06x", static_cast<unsigned>(c >> 8));
        svg += "<path fill=\"" + std::string(fill) + "\"";
        // An opaque colour needs no attribute, as SVG fills are opaque by default. Alpha 128 is
        // written as 0.502.
        if ((c & 0xff) != 0xff) {
            char opacity[16];
            std::snprintf(opacity, sizeof opacity, "%.3f", static_cast<double>(c & 0xff) / 255.0);
            svg += " fill-opacity=\"" + std::string(opacity) + "\"";
        }
        svg += " d=\"" + path + "\"/>\n";
    }
    return svg + "</svg>\n";
}

// Asked-for help goes to stdout with status 0, a wrong command line to stderr with status 2. The
// status is handed back so that main can return it directly.
int Usage(int status) {
    std::fprintf(status ? stderr : stdout, "usage: iconset -o OUTDIR -n NAME SOURCE\n");
    return status;
}
} // namespace

int main(int argc, char** argv) {
    fs::path outDir, source;
    std::string name;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(0);
        if (a == "-o" || a == "-n") {
            // The option takes the next argument as its value, whatever it looks like; an option
            // at the very end has none.
            if (++i == argc) return Usage(2);
            if (a == "-o")
                outDir = argv[i];
            else
                name = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "iconset: unknown option %s\n", a.c_str());
            return Usage(2);
        } else if (source.empty()) {
            source = a;
        } else {
            return Usage(2);
        }
    }
    if (outDir.empty() || name.empty() || source.empty()) return Usage(2);

    try {
        SourceText text = SourceText::Load(source);
        std::vector<Drawing> drawings = Drawings(SheetSource::Parse(text), text);
        // Everything is made before anything is written, so a size no drawing fits writes nothing.
        std::vector<std::pair<fs::path, std::vector<std::uint8_t>>> files;
        for (int size : kSizes) {
            // With drawings of 32 and 16 pixels, 64 uses the 32 one twice enlarged, but 48 falls
            // back to 16 because 48 % 32 is 16. The size 16 itself can be met only by a drawing of
            // 16 pixels or fewer.
            auto fits = std::find_if(drawings.begin(), drawings.end(),
                                     [&](const Drawing& d) { return d.size <= size && size % d.size == 0; });
            if (fits == drawings.end())
                throw std::runtime_error(source.string() + ": no drawing whose size divides " +
                                         std::to_string(size));
            std::vector<std::uint8_t> png = PngWriter::Encode(size, size, Enlarge(*fits, size));
            // An empty result is the encoder's sign of failure; throwing here comes before the
            // first write.
            if (png.empty())
                throw std::runtime_error("cannot encode the " + std::to_string(size) + " px icon");
            const std::string dir = std::to_string(size) + "x" + std::to_string(size);
            files.emplace_back(outDir / "hicolor" / dir / "apps" / (name + ".png"), std::move(png));
        }
        for (const auto& [file, bytes] : files)
            OutputFile::WriteAtomic(file, bytes);
        OutputFile::WriteAtomic(outDir / "hicolor" / "scalable" / "apps" / (name + ".svg"),
                                Svg(drawings.front()));
    } catch (const SourceError& e) {
        // This handler must stand before the one for std::exception, which would catch SourceError
        // as well. The text already starts with the file, so it gets no program name in front.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "iconset: %s\n", e.what());
        return 1;
    }
    return 0;
}
