// Frame times in seconds, and what they add up to: mean, 99th percentile and frames per second.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class FrameTimeRecorder {
public:
    void Record(double seconds) { samples_.push_back(seconds); }
    void Reset() { samples_.clear(); }
    std::size_t count() const { return samples_.size(); }
    // Milliseconds; 0 without samples.
    double meanMilliseconds() const;
    // The frame time that 99 % of frames stay at or below (nearest rank), milliseconds.
    double percentileMilliseconds(double fraction = 0.99) const;
    // Frames per second over the mean frame time.
    double fps() const;

private:
    std::vector<double> samples_;
};

} // namespace engine
