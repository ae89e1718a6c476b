/*
 * Reads recipe text line by line into effects and joins the books of several files. An 'effect'
 * line closes the draft before it and opens a new one; the lines after it change that draft's
 * defaults until its first segment, and from then on the newest segment. Closing a draft fills in
 * what was left out, checks its timing and moves the recipe into the book. The code after a
 * text.Fail call counts on that call not returning.
 */
#include "soundsynth/EffectBook.h"

#include <algorithm>

#include "common/SourceError.h"

namespace murkhold::tools {
namespace {
// Limits a single duration, an 'at' time and the end of the whole effect alike.
constexpr double kMaxEffectSeconds = 10.0;

// The same name gives the same seed on every run, so an effect without a 'seed' line keeps its
// noise. A hash of 0 becomes 1, in line with written seeds, which start at 1.
std::uint32_t NameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return h ? h : 1;
}

// An effect still being read: the recipe plus what is needed only until finish has run.
struct Draft {
    EffectRecipe recipe;
    VoiceSettings defaults;
    // Stays empty until a 'duration' line comes before the first segment.
    std::optional<double> defaultDuration;
    bool explicitSeed = false;
};
} // namespace

bool EffectBook::IsValidName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

EffectBook EffectBook::Parse(const SourceText& text) {
    EffectBook book;
    std::vector<Draft> drafts;
    // Completes the newest draft; before the first effect there is none, and it does nothing. The
    // recipe is moved out, so the draft must not be used afterwards.
    auto finish = [&]() {
        if (drafts.empty()) return;
        Draft& d = drafts.back();
        EffectRecipe& r = d.recipe;
        // An effect without segments becomes one segment of its defaults, reported under the
        // effect's own line.
        if (r.segments.empty()) {
            EffectSegment only;
            only.line = r.line;
            only.voice = d.defaults;
            r.segments.push_back(only);
            if (!d.defaultDuration) text.Fail(r.line, "effect '" + r.name + "' has no duration");
            r.segments.back().duration = *d.defaultDuration;
        }
        double end = 0, total = 0;
        for (const EffectSegment& s : r.segments) {
            // Negative is the mark set at the 'segment' line when there was no default duration,
            // still here because the segment gave none either.
            if (s.duration < 0) text.Fail(s.line, "segment of effect '" + r.name + "' has no duration");
            // Start times follow the same rule as in EffectRenderer::Render and must stay in step
            // with it. Layered segments can end early, so the latest end is kept: 0.5 s, then 0.2
            // s at 0.1, end at 0.5 and 0.3. The total is 0.5, yet a third segment without 'at'
            // would start at 0.3.
            const double start = s.at.value_or(end);
            end = start + s.duration;
            total = std::max(total, end);
        }
        if (total > kMaxEffectSeconds)
            text.Fail(r.line, "effect '" + r.name + "' lasts " + std::to_string(total) +
                                  " s; effects are at most 10 s");
        if (!d.explicitSeed) r.seed = NameSeed(r.name);
        book.effects.push_back(std::move(r));
    };

    for (const SourceLine& line : text.lines()) {
        const std::string& key = line.tokens[0];
        if (key == "effect") {
            // Must come before the duplicate check below, which looks only at effects already in
            // the book.
            finish();
            text.ExpectArguments(line, 1, 1);
            const std::string& name = line.tokens[1];
            if (!IsValidName(name))
                text.Fail(line, "effect names are letters, digits, '_' and '-', not '" + name + "'");
            for (const EffectRecipe& e : book.effects)
                if (e.name == name)
                    text.Fail(line, "effect '" + name + "' is defined twice (first at line " +
                                        std::to_string(e.line) + ")");
            Draft d;
            d.recipe.name = name;
            d.recipe.file = text.name();
            d.recipe.line = line.number;
            drafts.push_back(std::move(d));
            continue;
        }
        if (drafts.empty()) text.Fail(line, "'" + key + "' before the first 'effect NAME'");
        Draft& d = drafts.back();
        EffectRecipe& r = d.recipe;
        const bool inSegment = !r.segments.empty();
        // Picks where voice settings go: the newest segment, or the defaults while there is none.
        VoiceSettings& voice = inSegment ? r.segments.back().voice : d.defaults;
        if (key == "segment") {
            text.ExpectArguments(line, 0, 0);
            EffectSegment s;
            s.line = line.number;
            // A copy, so settings inside this segment leave the defaults intact for the next one.
            s.voice = d.defaults;
            s.duration = d.defaultDuration.value_or(-1);
            r.segments.push_back(s);
        } else if (key == "peak" || key == "seed") {
            if (inSegment)
                text.Fail(line, "'" + key + "' belongs to the whole effect, before its first segment");
            text.ExpectArguments(line, 1, 1);
            if (key == "peak") {
                r.peakDb = text.Number(line, 1, "a level in dBFS");
                if (r.peakDb > -1 || r.peakDb < -40) text.Fail(line, "peak must be between -40 and -1 dBFS");
            } else {
                int seed = text.Integer(line, 1, "a seed");
                if (seed < 1) text.Fail(line, "seed must be a positive number");
                r.seed = static_cast<std::uint32_t>(seed);
                d.explicitSeed = true;
            }
        } else if (key == "duration") {
            text.ExpectArguments(line, 1, 1);
            double v = text.Number(line, 1, "seconds");
            if (v < 0.005 || v > kMaxEffectSeconds)
                text.Fail(line, "duration must be between 0.005 and 10 seconds");
            if (inSegment)
                r.segments.back().duration = v;
            else
                d.defaultDuration = v;
        } else if (key == "at") {
            if (!inSegment)
                text.Fail(line, "'at' starts a segment at a time of its own; it goes inside a segment");
            text.ExpectArguments(line, 1, 1);
            double v = text.Number(line, 1, "seconds");
            if (v < 0 || v > kMaxEffectSeconds) text.Fail(line, "'at' must be between 0 and 10 seconds");
            r.segments.back().at = v;
        } else if (!voice.Apply(text, line)) {
            // Keys not handled above are offered to the voice, so only one it refuses as well ends
            // here.
            text.Fail(line, "unknown effect setting '" + key + "'");
        }
    }
    // No 'effect' line follows the last effect, so it is closed here.
    finish();
    if (book.effects.empty()) text.Fail(0, "the file defines no effect");
    return book;
}

// Copies the effects over one by one; when a name clashes, those before it have already been
// added.
void EffectBook::Merge(const EffectBook& other) {
    for (const EffectRecipe& e : other.effects) {
        for (const EffectRecipe& mine : effects)
            if (mine.name == e.name)
                throw SourceError(e.file, e.line,
                                  "effect '" + e.name + "' is also defined at " + mine.file + ":" +
                                      std::to_string(mine.line));
        effects.push_back(e);
    }
}

} // namespace murkhold::tools
