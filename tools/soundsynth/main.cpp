// soundsynth: renders sound-effect recipes and looped tunes into 16-bit mono WAV clips, and
// measures clips.
//
//   soundsynth effects -o OUTDIR RECIPES.sfx...   one OUTDIR/NAME.wav per effect of the files
//   soundsynth tune -o OUT.wav [--take N] [--levels] TUNE.tune
//                                 the tune as a seamless loop (--take N: the song played N times as
//                                 one ordinary take instead; --levels: print each track's peak and
//                                 loudness in the finished mix, to balance the instruments); OUT.ogg
//                                 writes it as Ogg Vorbis instead (the web build's small download)
//   soundsynth check FILE...                      read and check .sfx and .tune sources only
//   soundsynth measure [--loop] FILE.wav...       length, peak, end levels (loop: the seam)
//
// A faulty source stops with "file:line: error: ..." and exit status 1, and nothing is written.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/OutputFile.h"
#include "common/SourceError.h"
#include "common/SourceText.h"
#include "soundsynth/EffectBook.h"
#include "soundsynth/EffectRenderer.h"
#include "soundsynth/Mastering.h"
#include "soundsynth/SoundMeasure.h"
#include "soundsynth/Tune.h"
#include "soundsynth/TuneRenderer.h"
#include "soundsynth/Voice.h"
#include "soundsynth/VorbisFile.h"
#include "soundsynth/WavFile.h"

namespace fs = std::filesystem;
using namespace murkhold::tools;

namespace {
int Usage(int status) {
    std::fprintf(status ? stderr : stdout,
                 "usage: soundsynth effects -o OUTDIR RECIPES.sfx...\n"
                 "       soundsynth tune -o OUT.wav|OUT.ogg [--take N] [--levels] TUNE.tune\n"
                 "       soundsynth check SOURCE...\n"
                 "       soundsynth measure [--loop] FILE.wav...\n");
    return status;
}

void WriteWav(const fs::path& file, const std::vector<float>& samples) {
    OutputFile::WriteAtomic(file, WavFile::Encode(Mastering::ToPcm16(samples), Voice::kSampleRate));
}

// A tune as WAV, or as Ogg Vorbis when the file name ends in .ogg.
void WriteClip(const fs::path& file, const std::vector<float>& samples) {
    // Quality 0.2 (about 60 kbit/s for mono): the synthesised tune keeps its clean edges, at a
    // tenth of the WAV's size.
    if (file.extension() == ".ogg")
        OutputFile::WriteAtomic(file, VorbisFile::Encode(samples, Voice::kSampleRate, 0.2f));
    else
        WriteWav(file, samples);
}

int Effects(const fs::path& outDir, const std::vector<fs::path>& files) {
    EffectBook all;
    for (const fs::path& file : files)
        all.Merge(EffectBook::Parse(SourceText::Load(file)));
    for (const EffectRecipe& recipe : all.effects)
        WriteWav(outDir / (recipe.name + ".wav"), EffectRenderer::Render(recipe));
    return 0;
}

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -300; }

void PrintLevels(const Tune& tune) {
    std::vector<float> mix = TuneRenderer::MixLoop(tune);
    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    const double gain = peak > 0 ? Mastering::DbToGain(tune.peakDb) / peak : 1;
    for (size_t t = 0; t < tune.tracks.size(); ++t) {
        std::vector<float> lane = TuneRenderer::MixLoop(tune, static_cast<int>(t));
        double lanePeak = 0, sum = 0;
        for (float s : lane) {
            lanePeak = std::max(lanePeak, std::fabs(s * gain));
            sum += double(s) * s * gain * gain;
        }
        std::printf("%-12s peak %6.1f dBFS  rms %6.1f dBFS\n",
                    tune.instruments[tune.tracks[t].instrument].name.c_str(), Db(lanePeak),
                    Db(std::sqrt(sum / std::max<size_t>(lane.size(), 1))));
    }
}

int TuneCommand(const fs::path& out, const fs::path& file, int take, bool levels) {
    Tune tune = Tune::Parse(SourceText::Load(file));
    if (levels) PrintLevels(tune);
    if (take > 0) {
        std::vector<float> mix = TuneRenderer::MixTake(tune, take);
        Mastering::Normalise(mix, tune.peakDb);
        Mastering::FadeEnds(mix, 0.002, 0.05, Voice::kSampleRate);
        WriteClip(out, mix);
    } else {
        WriteClip(out, TuneRenderer::Render(tune));
    }
    return 0;
}

int Check(const std::vector<fs::path>& files) {
    for (const fs::path& file : files) {
        if (file.extension() == ".tune")
            Tune::Parse(SourceText::Load(file));
        else
            EffectBook::Parse(SourceText::Load(file));
    }
    return 0;
}

int Measure(const std::vector<fs::path>& files, bool loop) {
    int status = 0;
    for (const fs::path& file : files) {
        std::vector<std::uint8_t> bytes;
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            std::uint8_t buf[65536];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                bytes.insert(bytes.end(), buf, buf + n);
            std::fclose(f);
        }
        std::string error = "cannot read the file";
        auto wav = bytes.empty() ? std::nullopt : WavFile::Decode(bytes, &error);
        if (!wav || wav->channels != 1) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), wav ? "not mono" : error.c_str());
            status = 1;
            continue;
        }
        SoundFigures f = SoundMeasure::Measure(wav->samples, wav->sampleRate);
        std::printf("%-16s %s\n", file.stem().c_str(), SoundMeasure::Describe(f, loop).c_str());
    }
    return status;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage(2);
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") return Usage(0);
    fs::path out;
    bool loop = false, levels = false;
    int take = 0;
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--loop") {
            loop = true;
        } else if (a == "--levels") {
            levels = true;
        } else if (a == "--take" && i + 1 < argc) {
            take = std::atoi(argv[++i]);
            if (take < 1 || take > 16) return Usage(2);
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "soundsynth: unknown option %s\n", a.c_str());
            return Usage(2);
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) return Usage(2);
    try {
        if (command == "effects" && !out.empty()) return Effects(out, files);
        if (command == "tune" && !out.empty() && files.size() == 1)
            return TuneCommand(out, files[0], take, levels);
        if (command == "check") return Check(files);
        if (command == "measure") return Measure(files, loop);
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundsynth: %s\n", e.what());
        return 1;
    }
    return Usage(2);
}
