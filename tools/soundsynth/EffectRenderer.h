#pragma once
// Turns an effect recipe into the finished clip: segments rendered and mixed at their start times,
// DC removed, faded in and out at the ends, normalised to the recipe's peak.
#include <vector>

#include "soundsynth/EffectBook.h"

namespace murkhold::tools {

class EffectRenderer {
public:
    static constexpr double kFadeIn = 0.002;
    static constexpr double kFadeOut = 0.008;

    static std::vector<float> Render(const EffectRecipe& recipe);
};

} // namespace murkhold::tools
