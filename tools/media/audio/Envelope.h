// Amplitude and pitch shapes over time: attack-decay curves and piecewise breakpoint curves.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace media {

// 0 before start, a linear rise over attack, then exponential decay with time constant tau.
inline float AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

// Linear rise, hold, linear fall: for sustained notes and sweeps with a clear end.
inline float Trapezoid(double t, double attack, double hold, double release) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    if (t < attack + hold) return 1.0f;
    if (t < attack + hold + release) return static_cast<float>(1.0 - (t - attack - hold) / release);
    return 0.0f;
}

// A curve through (time, value) points, linear between them and flat beyond the ends.
class Curve {
public:
    Curve(std::initializer_list<std::pair<double, double>> points) : points_(points) {}
    explicit Curve(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}

    double operator()(double t) const {
        if (points_.empty()) return 0.0;
        if (t <= points_.front().first) return points_.front().second;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (t <= points_[i].first) {
                const auto& [t0, v0] = points_[i - 1];
                const auto& [t1, v1] = points_[i];
                const double span = t1 - t0;
                return span <= 0.0 ? v1 : v0 + (v1 - v0) * (t - t0) / span;
            }
        }
        return points_.back().second;
    }
    // Interpolates in the logarithm: pitch and cutoff glides sound even this way.
    double Exponential(double t) const {
        if (points_.empty()) return 0.0;
        if (t <= points_.front().first) return points_.front().second;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            if (t <= points_[i].first) {
                const auto& [t0, v0] = points_[i - 1];
                const auto& [t1, v1] = points_[i];
                const double span = t1 - t0;
                if (span <= 0.0 || v0 <= 0.0 || v1 <= 0.0) return v1;
                return v0 * std::pow(v1 / v0, (t - t0) / span);
            }
        }
        return points_.back().second;
    }
    double end() const { return points_.empty() ? 0.0 : points_.back().first; }

private:
    std::vector<std::pair<double, double>> points_;
};

} // namespace media
