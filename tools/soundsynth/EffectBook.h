#pragma once
// Sound-effect recipes. A recipe file holds any number of effects; each becomes one clip named after
// the effect (the game plays "SoundFX/" + name):
//
//   effect pickup              the clip's name
//     peak -3                  loudest sample in dBFS after normalising (default -1, at most -1)
//     seed 12                  noise seed (default: from the name)
//     wave square              voice settings here are the defaults of every segment
//     envelope 0.002 0.03 0.5 0.04
//     segment                  segments play one after another ...
//       pitch E5
//       duration 0.05          seconds, release included
//     segment
//       at 0.02                ... unless 'at' starts one at a time of its own (layering)
//       pitch B5
//       duration 0.1
//
// An effect without 'segment' lines is one segment made of its own settings.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/SourceText.h"
#include "soundsynth/VoiceSettings.h"

namespace murkhold::tools {

struct EffectSegment {
    int line = 0;
    VoiceSettings voice;
    double duration = 0;
    std::optional<double> at; // start time; none: when the segment before it ends
};

struct EffectRecipe {
    std::string name;
    std::string file;
    int line = 0;
    double peakDb = -1.0;
    std::uint32_t seed = 0;
    std::vector<EffectSegment> segments;
};

class EffectBook {
public:
    static EffectBook Parse(const SourceText& text);
    // Adds the effects of another file; a name used twice fails with both places.
    void Merge(const EffectBook& other);

    // Effect names: letters, digits, '_' and '-'.
    static bool IsValidName(const std::string& name);

    std::vector<EffectRecipe> effects;
};

} // namespace murkhold::tools
