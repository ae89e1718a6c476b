// Ogg Vorbis clips as the sound tool writes them for the web build: the page reader (used there)
// and stb_vorbis (used on the desktop) agree on their format and length, and the reader refuses
// what is not a whole Vorbis stream.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisInfo.h"
#include "soundsynth/VorbisFile.h"

using engine::AudioClip;
using engine::OggVorbisInfo;

namespace {

std::vector<unsigned char> EncodedTone(int samples, int rate) {
    std::vector<float> tone(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        tone[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * i / rate));
    auto bytes = murkhold::tools::VorbisFile::Encode(tone, rate, 0.2f);
    return {bytes.begin(), bytes.end()};
}

TEST(OggVorbisInfo, ReadsRateChannelsAndTheExactLengthAsTheDecoderDoes) {
    for (int samples : {4410, 66150, 200000}) {
        auto bytes = EncodedTone(samples, 44100);
        auto info = OggVorbisInfo::Read(bytes);
        ASSERT_TRUE(info) << samples;
        EXPECT_EQ(info->sampleRate, 44100);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->samples, static_cast<std::uint64_t>(samples));
        TempDir dir;
        const auto file = dir.path() / "tone.ogg";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        auto clip = AudioClip::FromFile(file);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->length(), info->seconds(), 1e-4) << samples;
    }
}

TEST(OggVorbisInfo, RefusesTruncatedForeignAndEmptyData) {
    auto bytes = EncodedTone(44100, 22050);
    std::vector<unsigned char> cut(bytes.begin(),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - 10));
    EXPECT_FALSE(OggVorbisInfo::Read(cut));
    EXPECT_FALSE(OggVorbisInfo::Read({}));
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    EXPECT_FALSE(OggVorbisInfo::Read(wav));
    auto notVorbis = bytes;
    notVorbis[28 + 1 + 1] = 'X'; // a byte of "vorbis" in the first packet (27 header + 1 lacing)
    EXPECT_FALSE(OggVorbisInfo::Read(notVorbis));
}

} // namespace
