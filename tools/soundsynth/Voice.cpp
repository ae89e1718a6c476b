/*
 * Computes one sound sample by sample: pitch, raw wave, crush, low-pass, high-pass, then envelope
 * and gain. The phases, the noise generator and the filter states carry over from one sample to
 * the next, so samples must be made in order. Render starts them afresh on each call, so equal
 * settings and notes give equal sound.
 */
#include "soundsynth/Voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "soundsynth/StateVariableFilter.h"

namespace murkhold::tools {
namespace {
// Band-limited step correction (polyBLEP) around a discontinuity at phase 0.
double Blep(double t, double dt) {
    // Only the samples within one step of the jump change. The correction climbs from 0 to 1 just
    // before it, then goes from -1 back to 0 just after, which suits an upward jump of 2; callers
    // subtract it for a downward one.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Sweep(double from, double to, double u) {
    // A negative end means a fixed value. Otherwise halfway from 400 to 1600 is 800.
    if (to < 0) return from;
    return from * std::pow(to / from, u); // exponential: even in pitch
}

class NoiseSource {
public:
    // A state of 0 would stay 0 through the shifts and xors, so seed 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : mState(seed ? seed : 0x9e3779b9u) {}
    double Next() {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t mState;
};

double AdsLevel(const VoiceSettings& s, double t) {
    const double attack = std::max(s.attack, Voice::kMinAttack);
    if (t < attack) return t / attack;
    t -= attack;
    // With a decay of 0 this test fails, so the division by it is not reached.
    if (t < s.decay) return 1.0 - (1.0 - s.sustain) * (t / s.decay);
    return s.sustain;
}
} // namespace

double Voice::Envelope(const VoiceSettings& s, double gate, double release, double t) {
    if (t < 0) return 0;
    if (t < gate) return AdsLevel(s, t);
    release = std::max(release, kMinRelease);
    const double u = (t - gate) / release;
    if (u >= 1) return 0;
    const double k = 1.0 - u;
    // Starts from the level reached at the gate, not from sustain, so a note let go during its
    // attack does not jump. A gate of 0.05 in an attack of 0.1 releases from 0.5 and is at 0.125
    // halfway.
    return AdsLevel(s, gate) * k * k; // a curved release sounds natural and ends softly
}

std::vector<float> Voice::Render(const VoiceSettings& s, const VoiceNote& note) {
    const double rate = kSampleRate;
    const double release = std::max(note.release, kMinRelease);
    const double total = note.gate + release;
    const size_t count = static_cast<size_t>(std::ceil(total * rate));
    std::vector<float> out(count);

    // Without a slide time of its own, the slide spans the whole sound, release included.
    const double slideTime = s.slideTime > 0 ? s.slideTime : total;
    StateVariableFilter low, high;
    NoiseSource noise(note.seed);
    // noisePhase and crushPhase start at 1 so that the first sample takes a fresh value instead of
    // holding 0.
    double phase = 0, noisePhase = 1, noiseValue = 0, crushPhase = 1, held = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        const double u = std::min(t / total, 1.0);

        double f;
        const double us = std::min(t / slideTime, 1.0);
        if (note.pitchEnd < 0)
            f = note.pitch;
        else if (s.slide == Slide::Linear)
            f = note.pitch + (note.pitchEnd - note.pitch) * us;
        else
            f = note.pitch * std::pow(note.pitchEnd / note.pitch, us);
        if (s.arpeggioStep > 0 && !s.arpeggio.empty()) {
            const size_t step = static_cast<size_t>(t / s.arpeggioStep) % s.arpeggio.size();
            f *= std::pow(2.0, s.arpeggio[step] / 12.0);
        }
        if (s.vibratoRate > 0 && s.vibratoDepth > 0 && t >= s.vibratoDelay) {
            // The depth fades in over a fifth of a second so the vibrato does not start with a jerk.
            const double fadeIn = std::min((t - s.vibratoDelay) / 0.2, 1.0);
            const double wobble = std::sin(2 * std::numbers::pi * s.vibratoRate * (t - s.vibratoDelay));
            f *= std::pow(2.0, fadeIn * s.vibratoDepth * wobble / 12.0);
        }
        // The cap is 19845 Hz. It keeps dt at 0.45 or less, so one subtraction is enough to wrap
        // the phase below.
        f = std::clamp(f, 1.0, rate * 0.45);
        const double dt = f / rate;

        double v = 0;
        switch (s.wave) {
        case Wave::Square: {
            const double duty =
                std::clamp(s.dutyEnd < 0 ? s.duty : s.duty + (s.dutyEnd - s.duty) * u, 0.01, 0.99);
            v = phase < duty ? 1.0 : -1.0;
            v += Blep(phase, dt);
            // The falling edge lies at phase duty, so the phase is shifted to bring that edge to
            // 0.
            v -= Blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
            v -= 2 * duty - 1; // centre it: a narrow pulse has a large DC offset
            break;
        }
        case Wave::Saw:
            v = 2 * phase - 1 - Blep(phase, dt);
            break;
        case Wave::Triangle:
            v = 4 * std::fabs(phase - 0.5) - 1;
            break;
        case Wave::Sine:
            v = std::sin(2 * std::numbers::pi * phase);
            break;
        case Wave::Noise:
            // A new random level twice per period: the pitch sets how dark or bright the noise is.
            noisePhase += 2 * dt;
            if (noisePhase >= 1) {
                noisePhase -= std::floor(noisePhase);
                noiseValue = noise.Next();
            }
            v = noiseValue;
            break;
        }
        phase += dt;
        if (phase >= 1) phase -= 1;

        if (s.crush > 0) {
            crushPhase += s.crush / rate;
            if (crushPhase >= 1) {
                crushPhase -= std::floor(crushPhase);
                held = v;
            }
            v = held;
        }
        if (s.lowpass > 0) {
            low.Set(Sweep(s.lowpass, s.lowpassEnd, u), s.resonance, rate);
            v = low.LowPass(v);
        }
        if (s.highpass > 0) {
            high.Set(Sweep(s.highpass, s.highpassEnd, u), s.resonance, rate);
            v = high.HighPass(v);
        }
        out[i] = static_cast<float>(v * Envelope(s, note.gate, release, t) * s.volume * note.gain);
    }
    return out;
}

} // namespace murkhold::tools
