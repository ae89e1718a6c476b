/*
 * Turns the lines of a tune into a checked Tune: settings, instruments and one list of timed
 * events per track. Run takes the lines in order and hands each to the reader for the block it is
 * in. Patterns are collected as steps, while track lines are set aside and expanded into events at
 * the end. Errors go through SourceText::Fail, and the code after such a call relies on it not
 * returning.
 */
#include "soundsynth/Tune.h"

#include <map>

#include "soundsynth/Pitch.h"

namespace murkhold::tools {
namespace {
// The message in Track says "10 minutes", so the two must change together.
constexpr double kMaxLoopSeconds = 600;

enum class StepKind { Note, Hit, Hold, Rest };
struct Step {
    StepKind kind = StepKind::Rest;
    double pitch = 0;
    double gain = 1;
    // Kept so that a misplaced hold, found only when a track is expanded, is reported at the
    // pattern line that wrote it.
    int line = 0;
};
struct Pattern {
    std::string name;
    int line = 0;
    std::vector<Step> steps;
    int barStart = 0; // step at which the current bar began
    // Set by the first '|'. A pattern without one is not checked against the bar and may have any
    // length.
    bool bars = false;
};

// Holds pointers into the SourceText, which must outlive it. Run moves the finished tune out, so a
// parser is good for one call.
class Parser {
public:
    explicit Parser(const SourceText& text) : mText(text) {}

    Tune Run() {
        enum class Block { Header, Instrument, Pattern } block = Block::Header;
        for (const SourceLine& line : mText.lines()) {
            // Read without a check, so lines() must not yield a line without tokens.
            const std::string& key = line.tokens[0];
            if (key == "instrument" || key == "pattern" || key == "track") {
                // The last bar of a pattern can only be checked once no more steps can follow,
                // which is when the next block opens.
                EndPattern();
                mHeaderDone = true;
            }
            if (key == "instrument") {
                StartInstrument(line);
                block = Block::Instrument;
            } else if (key == "pattern") {
                mText.ExpectArguments(line, 1, 1);
                if (mPatternIndex.count(line.tokens[1]))
                    mText.Fail(line, "pattern '" + line.tokens[1] + "' is defined twice");
                mPatternIndex[line.tokens[1]] = mPatterns.size();
                mPatterns.push_back({line.tokens[1], line.number, {}, 0, false});
                mOpenPattern = true;
                block = Block::Pattern;
            } else if (key == "track") {
                mTrackLines.push_back(&line); // read once every pattern is known
                // A track is a single line, so whatever follows falls to Header, which refuses
                // settings by then.
                block = Block::Header;
            } else if (block == Block::Header) {
                Header(line);
            } else if (block == Block::Instrument) {
                InstrumentLine(line);
            } else {
                PatternLine(line);
            }
        }
        EndPattern();
        for (const SourceLine* line : mTrackLines)
            Track(*line);
        if (mTune.tracks.empty()) mText.Fail(0, "the tune has no track");
        return std::move(mTune);
    }

private:
    void Header(const SourceLine& line) {
        const std::string& key = line.tokens[0];
        // Bars are checked while patterns are read, so a later 'beat' or 'bar' would leave earlier
        // patterns measured by the old length.
        if (mHeaderDone)
            mText.Fail(line, "'" + key + "' is not a tune line here (tempo, beat, bar, peak come first)");
        mText.ExpectArguments(line, 1, 1);
        if (key == "tempo") {
            mTune.tempo = mText.Number(line, 1, "beats per minute");
            if (mTune.tempo < 20 || mTune.tempo > 400) mText.Fail(line, "tempo must be between 20 and 400");
        } else if (key == "beat") {
            mTune.stepsPerBeat = mText.Integer(line, 1, "steps per beat");
            if (mTune.stepsPerBeat < 1 || mTune.stepsPerBeat > 16)
                mText.Fail(line, "beat must be 1 to 16 steps");
        } else if (key == "bar") {
            mTune.beatsPerBar = mText.Integer(line, 1, "beats per bar");
            if (mTune.beatsPerBar < 1 || mTune.beatsPerBar > 16)
                mText.Fail(line, "bar must be 1 to 16 beats");
        } else if (key == "peak") {
            mTune.peakDb = mText.Number(line, 1, "a level in dBFS");
            if (mTune.peakDb > -1 || mTune.peakDb < -40)
                mText.Fail(line, "peak must be between -40 and -1 dBFS");
        } else {
            mText.Fail(line, "unknown tune setting '" + key +
                                 "' (tempo, beat, bar, peak; then instrument, pattern, track)");
        }
    }

    // Gives an index, or -1 for an unknown name. Tracks store the index, which stays valid when
    // the vector grows or the tune is moved.
    int FindInstrument(const std::string& name) const {
        for (size_t i = 0; i < mTune.instruments.size(); ++i)
            if (mTune.instruments[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // 'like' copies the base instrument whole, gate and echo included, and then name and line are
    // replaced. The new entry goes to the back, where InstrumentLine expects it.
    void StartInstrument(const SourceLine& line) {
        mHeaderDone = true;
        if (line.tokens.size() != 2 && !(line.tokens.size() == 4 && line.tokens[2] == "like"))
            mText.Fail(line, "write 'instrument NAME' or 'instrument NAME like OTHER'");
        if (FindInstrument(line.tokens[1]) >= 0)
            mText.Fail(line, "instrument '" + line.tokens[1] + "' is defined twice");
        TuneInstrument instrument;
        if (line.tokens.size() == 4) {
            int base = FindInstrument(line.tokens[3]);
            if (base < 0) mText.Fail(line, "unknown instrument '" + line.tokens[3] + "'");
            instrument = mTune.instruments[base];
        }
        instrument.name = line.tokens[1];
        instrument.line = line.number;
        mTune.instruments.push_back(instrument);
    }

    // Handles the two keys that belong to tunes and offers the rest to VoiceSettings::Apply, which
    // returns false for a key it does not know.
    void InstrumentLine(const SourceLine& line) {
        TuneInstrument& ins = mTune.instruments.back();
        const std::string& key = line.tokens[0];
        if (key == "gate") {
            mText.ExpectArguments(line, 1, 1);
            ins.gate = mText.Number(line, 1, "a fraction of the note");
            if (ins.gate <= 0 || ins.gate > 1) mText.Fail(line, "gate must be above 0 and at most 1");
        } else if (key == "echo") {
            mText.ExpectArguments(line, 3, 3);
            ins.echoBeats = mText.Number(line, 1, "the delay in beats");
            ins.echoFeedback = mText.Number(line, 2, "the feedback");
            ins.echoMix = mText.Number(line, 3, "the mix");
            if (ins.echoBeats <= 0 || ins.echoBeats > 16)
                mText.Fail(line, "echo delay must be above 0 and at most 16 beats");
            // Feedback of 1 or more would never fade. At the limit of 0.9, 22 repeats bring the
            // echo down to about a tenth.
            if (ins.echoFeedback < 0 || ins.echoFeedback > 0.9)
                mText.Fail(line, "echo feedback must be between 0 and 0.9");
            if (ins.echoMix < 0 || ins.echoMix > 1) mText.Fail(line, "echo mix must be between 0 and 1");
        } else if (!ins.voice.Apply(mText, line)) {
            mText.Fail(line, "unknown instrument setting '" + key + "'");
        }
    }

    void PatternLine(const SourceLine& line) {
        Pattern& p = mPatterns.back();
        const int barSteps = mTune.stepsPerBeat * mTune.beatsPerBar;
        for (const std::string& token : line.tokens) {
            Step s;
            s.line = line.number;
            if (token == "|") {
                // The check measures from the old barStart, so it must come before barStart moves.
                CheckBar(p, line.number, barSteps);
                p.bars = true;
                p.barStart = static_cast<int>(p.steps.size());
                continue;
            }
            if (token == "-")
                s.kind = StepKind::Hold;
            else if (token == ".")
                s.kind = StepKind::Rest;
            else if (token == "x" || token == "X") {
                s.kind = StepKind::Hit;
                s.gain = token == "X" ? 1.5 : 1.0;
            } else if (Pitch::ParseNote(token, s.pitch)) {
                s.kind = StepKind::Note;
            } else {
                mText.Fail(line,
                           "'" + token +
                               "' is not a step of a pattern (a note such as A4 or C#5, x, X, -, ., |)");
            }
            p.steps.push_back(s);
        }
    }

    // Compares the steps since the last bar line with a full bar. With 4 beats of 4 steps, a '|'
    // after 16 steps passes; a second '|' right behind it finds 0 steps and fails, and so does a
    // short first bar.
    void CheckBar(const Pattern& p, int line, int barSteps) {
        const int got = static_cast<int>(p.steps.size()) - p.barStart;
        if (got == 0 && p.barStart == 0) return; // a leading bar line
        if (got != barSteps)
            mText.Fail(line, "a bar of pattern '" + p.name + "' has " + std::to_string(got) +
                                 " steps; a bar is " + std::to_string(barSteps) + " (" +
                                 std::to_string(mTune.beatsPerBar) + " beats of " +
                                 std::to_string(mTune.stepsPerBeat) + " steps)");
    }

    // A pattern with bar lines must end on a whole bar too.
    void EndPattern() {
        // Run calls this at each block keyword and once at the end, so it must do nothing when no
        // pattern is open.
        if (!mOpenPattern) return;
        mOpenPattern = false;
        const Pattern& p = mPatterns.back();
        if (p.steps.empty()) mText.Fail(p.line, "pattern '" + p.name + "' has no steps");
        const int barSteps = mTune.stepsPerBeat * mTune.beatsPerBar;
        // A closing '|' has already moved barStart to the end, which leaves no bar to check. Steps
        // after the last '|' must fill a bar of their own.
        if (p.bars && static_cast<int>(p.steps.size()) != p.barStart)
            CheckBar(p, p.steps.back().line, barSteps);
    }

    // Lays the named patterns end to end, then turns steps into events: 'A4 - - x' becomes a note
    // at step 0 with length 3 and a hit at step 3. Rests make no event and only leave a gap in the
    // step numbers.
    void Track(const SourceLine& line) {
        if (line.tokens.size() < 3) mText.Fail(line, "write 'track INSTRUMENT PATTERN...'");
        TuneTrack track;
        track.line = line.number;
        track.instrument = FindInstrument(line.tokens[1]);
        if (track.instrument < 0) mText.Fail(line, "unknown instrument '" + line.tokens[1] + "'");
        // These point into mPatterns, which must not grow while they are in use.
        std::vector<const Step*> steps;
        for (size_t i = 2; i < line.tokens.size(); ++i) {
            std::string name = line.tokens[i];
            int times = 1;
            if (size_t star = name.find('*'); star != std::string::npos) {
                double n = 0;
                // The range is tested first, so the cast to int cannot overflow. 'hook*2.5' fails
                // the last test, as 2.5 is not 2.
                if (!ParseDecimal(name.substr(star + 1), n) || n < 1 || n > 256 || n != static_cast<int>(n))
                    mText.Fail(line, "'" + name + "': repeat a pattern with NAME*N, N from 1 to 256");
                times = static_cast<int>(n);
                name = name.substr(0, star);
            }
            auto it = mPatternIndex.find(name);
            if (it == mPatternIndex.end()) mText.Fail(line, "unknown pattern '" + name + "'");
            for (int k = 0; k < times; ++k)
                for (const Step& s : mPatterns[it->second].steps)
                    steps.push_back(&s);
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = *steps[i];
            if (s.kind == StepKind::Hold) {
                // At step 0 there are no events yet, so the first test decides and steps[i - 1] is
                // not read.
                if (track.events.empty() || steps[i - 1]->kind == StepKind::Rest)
                    mText.Fail(s.line, i == 0 ? "track '" + line.tokens[1] + "' (line " +
                                                    std::to_string(line.number) + ") starts with a hold '-'"
                                              : "a hold '-' follows a silence '.'; there is no note to hold");
                track.events.back().length++;
            } else if (s.kind == StepKind::Note || s.kind == StepKind::Hit) {
                track.events.push_back({static_cast<int>(i), 1, s.kind == StepKind::Hit, s.pitch, s.gain});
            }
        }
        const int length = static_cast<int>(steps.size());
        // The first track sets the length the others must match, so the time limit is tested only
        // here. At tempo 120 with 4 steps per beat a step lasts 0.125 seconds, which allows 4800
        // steps.
        if (mTune.tracks.empty()) {
            mTune.steps = length;
            if (mTune.LoopSeconds() > kMaxLoopSeconds) mText.Fail(line, "the tune is longer than 10 minutes");
        } else if (length != mTune.steps) {
            mText.Fail(line, "track '" + line.tokens[1] + "' lasts " + std::to_string(length) +
                                 " steps, the track at line " + std::to_string(mTune.tracks.front().line) +
                                 " lasts " + std::to_string(mTune.steps) + "; every track is one loop long");
        }
        mTune.tracks.push_back(std::move(track));
    }

    const SourceText& mText;
    Tune mTune;
    bool mHeaderDone = false;
    std::vector<Pattern> mPatterns;
    bool mOpenPattern = false;
    std::map<std::string, size_t> mPatternIndex;
    std::vector<const SourceLine*> mTrackLines;
};
} // namespace

Tune Tune::Parse(const SourceText& text) { return Parser(text).Run(); }

} // namespace murkhold::tools
