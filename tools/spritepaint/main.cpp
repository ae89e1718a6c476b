// spritepaint: paints text pixel-art sources into PNG sprite sheets with their atlas files.
//
//   spritepaint [--check] -o OUTDIR SOURCE...
//
// Each SOURCE (art/items.txt) becomes OUTDIR/items.png and OUTDIR/items.atlas. With --check the
// sources are only read and checked. A faulty source stops with "file:line: error: ..." and exit
// status 1, and nothing is written for it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/OutputFile.h"
#include "common/SourceError.h"
#include "common/SourceText.h"
#include "spritepaint/AtlasWriter.h"
#include "spritepaint/PngWriter.h"
#include "spritepaint/SheetPainter.h"
#include "spritepaint/SheetSource.h"

namespace fs = std::filesystem;
using namespace murkhold::tools;

namespace {
int Usage(int status) {
    std::fprintf(status ? stderr : stdout, "usage: spritepaint [--check] -o OUTDIR SOURCE...\n");
    return status;
}
} // namespace

int main(int argc, char** argv) {
    bool check = false;
    fs::path outDir;
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage(0);
        if (a == "--check") {
            check = true;
        } else if (a == "-o") {
            if (++i == argc) return Usage(2);
            outDir = argv[i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "spritepaint: unknown option %s\n", a.c_str());
            return Usage(2);
        } else {
            sources.emplace_back(a);
        }
    }
    if (sources.empty() || (!check && outDir.empty())) return Usage(2);

    int status = 0;
    for (const fs::path& file : sources) {
        try {
            SheetSource sheet = SheetSource::Parse(SourceText::Load(file));
            if (check) continue;
            SheetImage image = SheetPainter::Paint(sheet);
            const std::string name = file.stem().string();
            std::vector<std::uint8_t> png = PngWriter::Encode(image.width, image.height, image.rgba);
            if (png.empty()) throw std::runtime_error("cannot encode the sheet of " + file.string());
            OutputFile::WriteAtomic(outDir / (name + ".png"), png);
            OutputFile::WriteAtomic(outDir / (name + ".atlas"), AtlasWriter::Write(image, name + ".png"));
        } catch (const SourceError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            status = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "spritepaint: %s\n", e.what());
            status = 1;
        }
    }
    return status;
}
