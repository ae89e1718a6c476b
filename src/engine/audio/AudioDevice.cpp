/*
 * Keeps a table of voice slots in step with the mixer channels of the same index, or with a clock
 * when there is no output. Play and PlayMusic choose a slot, Start fills it and returns a handle,
 * and later calls pass that handle through SlotOf before they touch the slot. Ended sounds are
 * freed by PreFrame. The last slot belongs to music, so the loops over effects stop one short of
 * it.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AudioDevice& Engine::MakeAudio() { return *(mAudio = &Service<AudioDevice>()); }

AudioDevice::AudioDevice() { Reset(DefaultChannels); }

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Reset(int channels) {
    StopAll();
    // One slot more than the effect count, for music. At least one effect slot is kept because
    // Play takes index 0 as its first candidate for replacement.
    mVoices.assign(static_cast<std::size_t>(std::max(1, channels)) + 1, Slot{});
}

bool AudioDevice::Open(int channels) {
    Close();
    std::string error;
    auto output = SoundOutput::OpenMixer(std::max(1, channels) + 1, &error);
    // Done before the output is checked, so a failed open still leaves the requested number of
    // slots for timed silence.
    Reset(channels);
    if (!output) {
        Debug::Log("no audio device (" + error + "): the game runs without sound");
        return false;
    }
    mOutput = std::move(output);
    return true;
}

void AudioDevice::OpenSilent(int channels) {
    Close();
    Reset(channels);
}

void AudioDevice::Close() {
    // Must come before the output is released, since Free halts each channel through it.
    StopAll();
    mOutput.reset();
}

int AudioDevice::busyChannels() const {
    int n = 0;
    for (std::size_t i = 0; i + 1 < mVoices.size(); ++i)
        n += mVoices[i].active ? 1 : 0;
    return n;
}

AudioDevice::Voice AudioDevice::Start(int slot, std::shared_ptr<AudioClip> clip, float volume, int priority,
                                      bool loop, float fadeIn) {
    Slot& s = mVoices[static_cast<std::size_t>(slot)];
    if (s.active) Free(slot);
    // A refused clip leaves the slot inactive and its generation unchanged, and the caller gets 0.
    if (mOutput && !mOutput->Start(slot, *clip, std::clamp(volume, 0.0f, 1.0f), loop, fadeIn)) return 0;
    s.clip = std::move(clip);
    s.active = true;
    s.loop = loop;
    s.priority = priority;
    s.serial = ++mSerial;
    s.elapsed = 0;
    ++s.generation;
    // The low 16 bits hold slot + 1 and the bits above hold the generation: slot 2 in generation 5
    // gives 5 * 65536 + 3 = 327683. The + 1 keeps a handle from being 0.
    return (static_cast<Voice>(s.generation) << 16) | static_cast<Voice>(slot + 1);
}

void AudioDevice::Prepare(const AudioClip& clip) {
    if (mOutput) mOutput->Prepare(clip);
}

AudioDevice::Voice AudioDevice::Play(std::shared_ptr<AudioClip> clip, float volume, int priority, bool loop) {
    if (!clip) return 0;
    const int effects = channels();
    int slot = -1;
    for (int i = 0; i < effects; ++i) {
        const Slot& s = mVoices[static_cast<std::size_t>(i)];
        // A mixer channel whose sound has just ended counts as free before the next frame reaps it.
        if (!s.active || (mOutput && !mOutput->Playing(i))) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        int victim = 0;
        for (int i = 1; i < effects; ++i) {
            const Slot& a = mVoices[static_cast<std::size_t>(i)];
            const Slot& v = mVoices[static_cast<std::size_t>(victim)];
            // With priorities 128, 200, 200 and serials 1, 2, 3 the victim moves from slot 0 to
            // slot 1 and stays there, as slot 2 is younger. A new sound of priority 199 then takes
            // slot 1, while one of 200 is dropped.
            if (a.priority > v.priority || (a.priority == v.priority && a.serial < v.serial)) victim = i;
        }
        if (priority >= mVoices[static_cast<std::size_t>(victim)].priority) return 0; // dropped
        slot = victim;
    }
    return Start(slot, std::move(clip), volume, priority, loop, 0);
}

AudioDevice::Voice AudioDevice::PlayMusic(std::shared_ptr<AudioClip> clip, float volume, bool loop,
                                          float fadeInSeconds) {
    if (!clip) return 0;
    // channels() is also the index of the music slot. The priority of 0 is never compared, because
    // Play's search does not reach this slot.
    return Start(channels(), std::move(clip), volume, 0, loop, fadeInSeconds);
}

int AudioDevice::SlotOf(Voice voice) const {
    if (voice == 0) return -1;
    auto slot = static_cast<int>(voice & 0xffff) - 1;
    auto generation = static_cast<std::uint32_t>(voice >> 16);
    if (slot < 0 || slot >= static_cast<int>(mVoices.size())) return -1;
    const Slot& s = mVoices[static_cast<std::size_t>(slot)];
    // Start raises the generation on each reuse, so a handle to a replaced sound no longer matches
    // and cannot stop or alter its successor.
    return s.active && s.generation == generation ? slot : -1;
}

bool AudioDevice::IsPlaying(Voice voice) const {
    int slot = SlotOf(voice);
    if (slot < 0) return false;
    return !mOutput || mOutput->Playing(slot);
}

void AudioDevice::Stop(Voice voice) {
    int slot = SlotOf(voice);
    if (slot >= 0) Free(slot);
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    int slot = SlotOf(voice);
    if (slot >= 0 && mOutput) mOutput->SetVolume(slot, std::clamp(volume, 0.0f, 1.0f));
}

void AudioDevice::Free(int slot) {
    Slot& s = mVoices[static_cast<std::size_t>(slot)];
    // The output is given only a reference to the clip, so the slot's shared pointer is let go
    // after the channel has stopped.
    if (mOutput) mOutput->Stop(slot);
    s.active = false;
    s.clip.reset();
}

void AudioDevice::StopAll() {
    for (std::size_t i = 0; i < mVoices.size(); ++i)
        if (mVoices[i].active) Free(static_cast<int>(i));
}

void AudioDevice::PreFrame() {
    const double dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < mVoices.size(); ++i) {
        Slot& s = mVoices[i];
        if (!s.active) continue;
        if (mOutput) {
            if (!mOutput->Playing(static_cast<int>(i))) Free(static_cast<int>(i));
            continue;
        }
        s.elapsed += dt;
        // The small margin absorbs rounding in the summed frame times: ten steps of 0.1 add up to
        // just under 1, yet a clip of one second still ends on the tenth.
        if (!s.loop && s.elapsed + 1e-6 >= s.clip->length()) Free(static_cast<int>(i));
    }
}

} // namespace engine
