// The project file of a level set, read as the game scene reads it (with the six definition files,
// which are missing here).
#include "FuzzSupport.h"
#include "data/DataFormatError.h"
#include "data/ProjectReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::WriteAsset("murkholdArcade.xml", "<project/>");
    fuzz::UseAssetRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteAsset("murkholdArcade.xml", fuzz::Text(data, size));
    std::unique_ptr<murkhold::Project> project;
    try {
        murkhold::ProjectReader::LoadProject(murkhold::MapTypes::Arcade, project);
    } catch (const murkhold::DataFormatError&) {
        // A malformed file is refused with its reason: the expected outcome.
    }
    return 0;
}
