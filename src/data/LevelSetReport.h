#pragma once
// A check of the shipped level sets for the command line (murkhold --list-levels): for each of the
// three sets, its tilesets (and whether their sprite sheets exist), its number of levels, and which
// level files exist and read without fault.
#include <iosfwd>

#include "data/Vocabulary.h"

namespace murkhold {

class LevelSetReport {
public:
    // Reports one level set; gives the number of problems found: a missing or malformed project
    // file, level files that do not read. Missing level files and sprite sheets are listed only.
    static int Print(MapTypes mapType, std::ostream& out);
    // Reports Arcade, ZXSpectrum and Custom; 0 when no problem was found, else 1.
    static int Run(std::ostream& out);
};

} // namespace murkhold
