#include "soundsynth/EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "soundsynth/Mastering.h"
#include "soundsynth/Voice.h"

namespace murkhold::tools {

std::vector<float> EffectRenderer::Render(const EffectRecipe& recipe) {
    std::vector<float> mix;
    double end = 0;
    std::uint32_t seed = recipe.seed;
    for (const EffectSegment& segment : recipe.segments) {
        const double start = segment.at.value_or(end);
        end = start + segment.duration;
        VoiceNote note;
        // The release fits inside the segment's duration, but never at the cost of the attack: a
        // release as long as the whole segment would leave it silent.
        const double attack = std::max(segment.voice.attack, Voice::kMinAttack);
        note.release = std::min(segment.voice.release, segment.duration - attack);
        note.release = std::max(note.release, std::min(Voice::kMinRelease, segment.duration * 0.5));
        note.gate = segment.duration - note.release;
        note.pitch = segment.voice.pitch;
        note.pitchEnd = segment.voice.pitchEnd;
        note.seed = seed;
        seed = seed * 1664525u + 1013904223u;
        std::vector<float> part = Voice::Render(segment.voice, note);
        const size_t offset = static_cast<size_t>(std::llround(start * Voice::kSampleRate));
        if (mix.size() < offset + part.size()) mix.resize(offset + part.size(), 0.0f);
        for (size_t i = 0; i < part.size(); ++i)
            mix[offset + i] += part[i];
    }
    Mastering::RemoveDc(mix, false);
    // Fading first keeps the loudest sample at the recipe's peak even when it falls inside a fade.
    Mastering::FadeEnds(mix, kFadeIn, kFadeOut, Voice::kSampleRate);
    Mastering::Normalise(mix, recipe.peakDb);
    return mix;
}

} // namespace murkhold::tools
