/*
 * Turns a cutoff and Q into coefficients and runs a signal through two integrator states. LowPass
 * and HighPass both advance that shared state, so use one object per signal and output, and call
 * Set first.
 */
#include "soundsynth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace murkhold::tools {

void StateVariableFilter::Set(double cutoffHz, double q, double sampleRate) {
    // Kept below half the sample rate, where tan goes to infinity; at 44100 Hz the cap is 21609
    // Hz.
    const double fc = std::clamp(cutoffHz, 1.0, 0.49 * sampleRate);
    const double g = std::tan(std::numbers::pi * fc / sampleRate);
    mK = 1.0 / q;
    mA1 = 1.0 / (1.0 + g * (g + mK));
    mA2 = g * mA1;
    mA3 = g * mA2;
}

void StateVariableFilter::Step(double in, double& low, double& band) {
    const double v3 = in - mIc2;
    band = mA1 * mIc1 + mA2 * v3;
    low = mIc2 + mA2 * mIc1 + mA3 * v3;
    mIc1 = 2 * band - mIc1;
    mIc2 = 2 * low - mIc2;
}

double StateVariableFilter::LowPass(double in) {
    double low, band;
    Step(in, low, band);
    return low;
}

double StateVariableFilter::HighPass(double in) {
    double low, band;
    Step(in, low, band);
    return in - mK * band - low;
}

} // namespace murkhold::tools
