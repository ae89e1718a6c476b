// A level file read into the level model, without building it; and the header reader of the level
// dialog on the same text.
#include "FuzzSupport.h"
#include "data/DataFormatError.h"
#include "data/LevelReader.h"
#include "data/Utilities.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::WriteAsset("Levels/Arcade/level1.xml", "<level/>");
    fuzz::UseAssetRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteAsset("Levels/Arcade/level1.xml", fuzz::Text(data, size));
    murkhold::Project project;
    try {
        murkhold::LevelReader::LoadLevel(project, murkhold::MapTypes::Arcade, "level1");
    } catch (const murkhold::DataFormatError&) {
    }
    murkhold::Utilities::LevelDetail("Levels/Arcade/level1");
    return 0;
}
