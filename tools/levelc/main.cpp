// levelc: the level compiler and checker.
//   levelc compile SOURCE --project FILE --nodes DIR --out DIR [--report FILE]
//       compiles a level source into Levels/<MapType>/level<N>.xml and Traps/<MapType>/level<N>.xml
//       under DIR, after proving the level can be finished; prints one line about it.
//   levelc check LEVELFILE [TRAPFILE] --project FILE --nodes DIR [--break-walls] [--shoot-generators]
//       prints the checker's full report on a level file.
//   levelc check-set --project FILE --nodes DIR --assets DIR [--stamp FILE]
//       checks every level of a level set in an asset folder: each level from 1 to the set's number
//       of levels exists and can be finished, and every exit leads to a level of the set.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "levelc/LevelChecker.h"
#include "levelc/LevelCompiler.h"
#include "levelc/LevelError.h"
#include "levelc/LevelSource.h"
#include "levelc/LevelXmlReader.h"
#include "levelc/LevelXmlWriter.h"
#include "levelc/ProjectInfo.h"
#include "levelc/TextUtil.h"

namespace fs = std::filesystem;
using namespace levelc;

namespace {

struct Args {
    std::vector<std::string> files;
    std::optional<fs::path> project, nodes, out, assets, report, stamp;
    CheckOptions check;
};

int Usage() {
    std::cerr << "usage: levelc compile SOURCE --project FILE --nodes DIR --out DIR [--report FILE]\n"
                 "       levelc check LEVELFILE [TRAPFILE] --project FILE --nodes DIR [--break-walls] "
                 "[--shoot-generators]\n"
                 "       levelc check-set --project FILE --nodes DIR --assets DIR [--stamp FILE]\n";
    return 2;
}

std::optional<Args> Parse(int argc, char** argv) {
    Args a;
    for (int i = 2; i < argc; ++i) {
        const std::string s = argv[i];
        auto value = [&](std::optional<fs::path>& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        if (s == "--project") {
            if (!value(a.project)) return std::nullopt;
        } else if (s == "--nodes") {
            if (!value(a.nodes)) return std::nullopt;
        } else if (s == "--out") {
            if (!value(a.out)) return std::nullopt;
        } else if (s == "--assets") {
            if (!value(a.assets)) return std::nullopt;
        } else if (s == "--report") {
            if (!value(a.report)) return std::nullopt;
        } else if (s == "--stamp") {
            if (!value(a.stamp)) return std::nullopt;
        } else if (s == "--break-walls")
            a.check.breakWalls = true;
        else if (s == "--shoot-generators")
            a.check.shootGenerators = true;
        else if (!s.empty() && s[0] == '-')
            return std::nullopt;
        else
            a.files.push_back(s);
    }
    if (!a.project || !a.nodes) return std::nullopt;
    return a;
}

// Writes beside the target and renames, so a failed build never leaves half a file.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    const fs::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary);
        out << text;
        if (!out) throw LevelError(SourcePos{file.string(), 0, 0}, "cannot write the file");
    }
    fs::rename(temp, file);
}

// The source's name as it goes into the comments of the files it makes: its folder and file name.
std::string ShortName(const fs::path& file) {
    return (file.parent_path().filename() / file.filename()).generic_string();
}

int Compile(const Args& a) {
    if (a.files.size() != 1 || !a.out) return Usage();
    const fs::path source = a.files.front();
    const ProjectInfo project = ProjectInfo::Load(*a.project, *a.nodes);
    const LevelSource parsed = LevelSource::Load(source);
    const LevelModel level = LevelCompiler::Compile(parsed, project);

    // The build names the outputs from the source's place, so the two must agree.
    const std::string expected = "level" + std::to_string(level.id);
    if (source.stem().string() != expected)
        throw LevelError(parsed.header.at("id").pos,
                         "the level id is " + std::to_string(level.id) + " but the file is named " +
                             source.filename().string() + " (it should be " + expected + ".txt)");
    if (TextUtil::Lower(source.parent_path().filename().string()) != TextUtil::Lower(level.mapType))
        throw LevelError(parsed.header.at("maptype").pos, "a " + level.mapType +
                                                              " level belongs in the folder levels/" +
                                                              TextUtil::Lower(level.mapType));

    const std::string levelXml = LevelXmlWriter::LevelXml(level, ShortName(source));
    const std::string trapXml = LevelXmlWriter::TrapXml(level, ShortName(source));
    // Check what the game will read, not what the compiler meant.
    LevelModel written = LevelXmlReader::FromText(expected + ".xml", levelXml, expected + " traps", trapXml);
    written.mapType = level.mapType;
    const CheckReport report = LevelChecker::Check(written, project, a.check);
    if (a.report) {
        std::ostringstream text;
        report.Print(text);
        WriteFile(*a.report, text.str());
    }
    if (!report.Passed()) {
        report.Print(std::cerr);
        throw LevelError(SourcePos{source.string(), parsed.mapPos.line, 0},
                         "the level cannot be finished or has faults (see above)");
    }
    WriteFile(*a.out / "Levels" / level.mapType / (expected + ".xml"), levelXml);
    WriteFile(*a.out / "Traps" / level.mapType / (expected + ".xml"), trapXml);
    std::cout << "levelc: " << report.Summary() << "\n";
    return 0;
}

int Check(const Args& a) {
    if (a.files.empty() || a.files.size() > 2) return Usage();
    const ProjectInfo project = ProjectInfo::Load(*a.project, *a.nodes);
    const LevelModel level =
        LevelXmlReader::Load(a.files[0], a.files.size() > 1 ? fs::path(a.files[1]) : fs::path());
    LevelModel named = level;
    if (named.mapType.empty()) named.mapType = project.MapType();
    const CheckReport report = LevelChecker::Check(named, project, a.check);
    report.Print(std::cout);
    return report.Passed() ? 0 : 1;
}

int CheckSet(const Args& a) {
    if (!a.assets || !a.files.empty()) return Usage();
    const ProjectInfo project = ProjectInfo::Load(*a.project, *a.nodes);
    const std::string mapType = project.MapType();
    int faults = 0;
    std::ostringstream summary;
    for (int n = 1; n <= project.NumberOfLevels(); ++n) {
        const std::string name = "level" + std::to_string(n) + ".xml";
        const fs::path levelFile = *a.assets / "Levels" / mapType / name;
        if (!fs::exists(levelFile)) {
            std::cerr << "levelc: " << mapType << " level " << n << " is missing (" << levelFile.string()
                      << ")\n";
            ++faults;
            continue;
        }
        LevelModel level = LevelXmlReader::Load(levelFile, *a.assets / "Traps" / mapType / name);
        level.mapType = mapType;
        const CheckReport report = LevelChecker::Check(level, project);
        if (!report.Passed()) {
            report.Print(std::cerr);
            ++faults;
        }
        if (level.id != n) {
            std::cerr << "levelc: " << levelFile.string() << " has the id " << level.id << "\n";
            ++faults;
        }
        for (const CheckReport::Exit& e : report.exits) {
            // The ordinary exit of the last level ends the game; every other exit needs its level.
            const bool endsGame =
                e.target == project.NumberOfLevels() + 1 && e.tile != 2 && e.tile != 3 && e.tile != 4;
            if (e.target > project.NumberOfLevels() && !endsGame) {
                std::cerr << "levelc: " << mapType << " level " << n << ": the exit at " << e.cell.Text()
                          << " leads to level " << e.target << ", but the set has "
                          << project.NumberOfLevels() << "\n";
                ++faults;
            }
        }
        summary << "  " << report.Summary() << "\n";
    }
    if (faults) return 1;
    std::cout << "levelc: " << mapType << ": all " << project.NumberOfLevels() << " levels can be finished\n";
    if (a.stamp) WriteFile(*a.stamp, summary.str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    std::optional<Args> args = Parse(argc, argv);
    if (!args) return Usage();
    try {
        if (command == "compile") return Compile(*args);
        if (command == "check") return Check(*args);
        if (command == "check-set") return CheckSet(*args);
        return Usage();
    } catch (const LevelError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "levelc: " << e.what() << "\n";
        return 1;
    }
}
