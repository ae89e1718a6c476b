// A trap file read into its traps and tasks, then every cell number looked up.
#include "FuzzSupport.h"
#include "data/DataFormatError.h"
#include "data/LevelReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::WriteAsset("Traps/Arcade/level1.xml", "<traps/>");
    fuzz::UseAssetRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteAsset("Traps/Arcade/level1.xml", fuzz::Text(data, size));
    try {
        auto traps = murkhold::LevelReader::LoadTrapNodesFrom("Traps/Arcade/level1");
        if (!traps) return 0;
        std::size_t cells = 0;
        for (const auto& trap : *traps)
            for (const auto& task : trap.Tasks)
                cells += task.CellNumbers.size();
        // The reader bounds what one file may expand to.
        if (cells > static_cast<std::size_t>(murkhold::LevelReader::MaxTrapCellNumbers)) __builtin_trap();
    } catch (const murkhold::DataFormatError&) {
    }
    return 0;
}
