// A phase accumulator with the classic band-limited waveforms (polyBLEP edges keep saws and squares
// free of aliasing whistle at the high notes of jingles and voices).
#pragma once

#include "tools/media/audio/Buffer.h"

#include <cmath>
#include <numbers>

namespace media {

class Oscillator {
public:
    explicit Oscillator(double startPhase = 0.0) : phase_(startPhase) {}

    double phase() const { return phase_; }
    void set_phase(double phase) { phase_ = phase - std::floor(phase); }

    float Sine(double hz) { return static_cast<float>(std::sin(2.0 * std::numbers::pi * Advance(hz))); }
    float Triangle(double hz) {
        const double p = Advance(hz);
        return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    float Saw(double hz) {
        const double dt = Increment(hz);
        const double p = Advance(hz);
        return static_cast<float>(2.0 * p - 1.0 - Blep(p, dt));
    }
    // duty is the high fraction of the period (0.5 = square).
    float Pulse(double hz, double duty = 0.5) {
        const double dt = Increment(hz);
        const double p = Advance(hz);
        double shifted = p + (1.0 - duty);
        shifted -= std::floor(shifted);
        return static_cast<float>((p < duty ? 1.0 : -1.0) + Blep(p, dt) - Blep(shifted, dt));
    }

private:
    static double Increment(double hz) { return std::fabs(hz) / kSampleRate; }
    // Returns the phase of this sample, then moves on.
    double Advance(double hz) {
        const double current = phase_;
        phase_ += hz / kSampleRate;
        phase_ -= std::floor(phase_);
        return current;
    }
    // Polynomial correction of a unit step that happened within one sample of phase 0.
    static double Blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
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

    double phase_;
};

} // namespace media
