#pragma once
// A sound loaded by resource path from a WAV or OGG file ("SoundFX/dooropen"), kept in a cache so a
// clip is read once. Its length in seconds is known as soon as it is loaded, with or without an audio
// device. Of a plain PCM WAV file only the header is read at first: the samples are read when a
// sound output first asks for them (a run without sound never reads the menu music).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // The clip for a resource name (letter case ignored), from the cache after the first load; null
    // with a log line (the first time) when there is no such WAV/OGG file or it cannot be read.
    static std::shared_ptr<AudioClip> Load(std::string_view resourceName);
    // A clip from a file outside the resources (tools, tests); not cached.
    static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
    // A clip made in memory from mono samples in -1..1 (a 16-bit WAV is built from them).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency);
    static void ClearCache();
    // How many times a name was not yet loaded and its file was looked for (a load reads the disk
    // and allocates: the game loads a level's clips when the level starts, never in play).
    static std::uint64_t FileLookups();

    const std::string& name() const { return mName; }
    float length() const { return mLength; } // seconds
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    // The file as loaded (WAV or OGG), read now if only its header was; the sound output decodes it.
    // Empty when the file can no longer be read (logged).
    const std::vector<unsigned char>& data() const;
    // Whether the samples have been read.
    bool loaded() const { return mFile.empty(); }

    // Slot for the sound output's decoded copy, tagged with the output that made it.
    mutable std::shared_ptr<void> backend;
    mutable std::uint64_t backendOwner = 0;

private:
    // Load without the look-up by name: by the file found for it.
    static std::shared_ptr<AudioClip> LoadFile(std::string_view resourceName);
    // Reads the format and the length; null with a log line when the bytes are not a clip.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<unsigned char> bytes, std::string name);
    // The clip of a PCM WAV file from its header alone (its samples are read on demand); null when
    // the file is anything else (it is then read whole).
    static std::shared_ptr<AudioClip> FromWavHeader(const std::filesystem::path& file, std::string name);

    std::string mName;
    float mLength = 0;
    int mFrequency = 0;
    int mChannels = 0;
    mutable std::vector<unsigned char> mData;
    mutable std::filesystem::path mFile; // set until the samples are read
};

} // namespace engine
