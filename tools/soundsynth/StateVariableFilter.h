#pragma once
// A two-pole state-variable filter in its trapezoidal form: stable at any cutoff, so cutoffs can be
// swept sample by sample without blowing up.
namespace murkhold::tools {

class StateVariableFilter {
public:
    void Set(double cutoffHz, double q, double sampleRate);
    double LowPass(double in);
    double HighPass(double in);

private:
    void Step(double in, double& low, double& band);
    double mA1 = 0, mA2 = 0, mA3 = 0, mK = 1.41421356;
    double mIc1 = 0, mIc2 = 0;
};

} // namespace murkhold::tools
