// State-variable filter in the topology-preserving form: stable while its cutoff sweeps every sample,
// which the whooshes, squeals and formants do all the time.
#pragma once

#include "tools/media/audio/Buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace media {

class Svf {
public:
    struct Output {
        float low, band, high;
    };

    // q: resonance (0.5 is soft, 10 rings).
    Output Process(float input, double cutoffHz, double q) {
        const double nyquistSafe = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
        const double g = std::tan(std::numbers::pi * nyquistSafe / kSampleRate);
        const double k = 1.0 / std::max(0.05, q);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = input - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        const double band = v1;
        const double low = v2;
        return {static_cast<float>(low), static_cast<float>(band),
                static_cast<float>(input - k * band - low)};
    }
    float Low(float input, double cutoffHz, double q = 0.707) { return Process(input, cutoffHz, q).low; }
    float High(float input, double cutoffHz, double q = 0.707) { return Process(input, cutoffHz, q).high; }
    // Band-pass with unit gain at the centre frequency.
    float Band(float input, double centreHz, double q) {
        return Process(input, centreHz, q).band / static_cast<float>(std::max(0.05, q));
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole smoother for parameters and gentle tone tilts.
class OnePole {
public:
    float Low(float input, double cutoffHz) {
        const double a = std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate);
        state_ = static_cast<float>((1.0 - a) * input + a * state_);
        return state_;
    }
    float High(float input, double cutoffHz) { return input - Low(input, cutoffHz); }

private:
    float state_ = 0.0f;
};

} // namespace media
