#pragma once
// The legacy hero record ("Hero.dat") of earlier releases: the progress layout without a map type.
// Unlike the progress records, reading stores the character, level and score exactly as found; the
// properties apply the same rules as on the progress records.
#include "persistence/ProgressState.h"

namespace murkhold {

class HeroState : public ProgressState {
public:
    HeroState() = default;
    explicit HeroState(std::uint8_t version) : ProgressState(version) {}
    explicit HeroState(std::string fileName) : ProgressState(std::move(fileName)) {}
    HeroState(std::uint8_t version, std::string fileName) : ProgressState(version, std::move(fileName)) {}

    bool DeSerialize(std::span<const std::uint8_t> data) override;
};

} // namespace murkhold
