// The six definition readers over the same text (each reads its own entries and finds none in the
// others' files).
#include "FuzzSupport.h"
#include "data/DataFormatError.h"
#include "data/NodeReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    fuzz::WriteAsset("Nodes/Fuzz.xml", "<monsters/>");
    fuzz::UseAssetRoot();
    return 0;
}

template <class F>
void Read(F&& reader) {
    try {
        reader("Nodes/Fuzz");
    } catch (const murkhold::DataFormatError&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using murkhold::NodeReader;
    fuzz::WriteAsset("Nodes/Fuzz.xml", fuzz::Text(data, size));
    Read(NodeReader::LoadMonsterNodes);
    Read(NodeReader::LoadGeneratorNodes);
    Read(NodeReader::LoadDoorNodes);
    Read(NodeReader::LoadHeroNodes);
    Read(NodeReader::LoadSoundNodes);
    Read(NodeReader::LoadBreakableWallNodes);
    return 0;
}
