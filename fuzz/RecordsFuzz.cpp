// The record files: any bytes in "Arcade.dat", "Settings.dat" and "Hero.dat" are read (or refused)
// without fault, and whatever reads is written back and read again to the same image.
#include <vector>

#include "FuzzSupport.h"
#include "persistence/ArcadeState.h"
#include "persistence/HeroState.h"
#include "persistence/RecordCheck.h"
#include "persistence/SettingsState.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::FileSystem::SetPersistentDataPath(fuzz::WorkDir() / "data");
    return 0;
}

namespace {

void Put(const std::string& name, std::string_view bytes) {
    std::ofstream(fuzz::WorkDir() / "data" / name, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <class Record>
void WriteAndReread(const std::string& name, std::string_view bytes) {
    Put(name, bytes);
    Record record(name);
    if (!record.Load()) return;
    // A record that read is saved as its own image, and that image reads back to itself.
    const std::vector<std::uint8_t> image = record.ToBytes();
    if (image.size() != record.CalculateLength()) __builtin_trap();
    if (!record.Save()) __builtin_trap();
    Record again(name);
    if (!again.Load()) __builtin_trap();
    if (again.ToBytes() != image) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::Text(data, size);
    WriteAndReread<murkhold::ArcadeState>("Arcade.dat", bytes);
    WriteAndReread<murkhold::SettingsState>("Settings.dat", bytes);
    WriteAndReread<murkhold::HeroState>("Hero.dat", bytes);
    // A record that can be continued names a hero; one that cannot leaves its file as it was.
    Put("Arcade.dat", bytes);
    murkhold::ArcadeState record("Arcade.dat");
    const murkhold::RecordHealth health = murkhold::RecordCheck::Load(record);
    if (health == murkhold::RecordHealth::Sound && (record.Character() < 1 || record.Character() > 4))
        __builtin_trap();
    // Raw images too, as the readers see them.
    murkhold::ArcadeState raw;
    raw.DeSerialize({data, size});
    murkhold::SettingsState settings;
    settings.DeSerialize({data, size});
    return 0;
}
