// Frame times in seconds, and what they add up to: mean, 99th percentile and frames per second. The memory
// stays the same however long the game runs: times are counted in buckets of 10 microseconds up to a
// quarter of a second; only the rare longer frames are kept one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class FrameTimeRecorder {
public:
    static constexpr double kBucketSeconds = 10e-6;
    static constexpr std::size_t kBuckets = 25000;

    void Record(double seconds);
    void Reset();
    std::size_t count() const { return count_; }
    // Milliseconds; 0 without samples.
    double meanMilliseconds() const;
    // The frame time that the given share of frames stay at or below (nearest rank), milliseconds; frames
    // shorter than a quarter second are read to the upper edge of their 10-microsecond bucket.
    double percentileMilliseconds(double fraction = 0.99) const;
    // Frames per second over the mean frame time.
    double fps() const;

private:
    std::vector<std::uint32_t> buckets_ = std::vector<std::uint32_t>(kBuckets, 0);
    std::vector<double> longFrames_;
    std::size_t count_ = 0;
    double total_ = 0.0;
};

} // namespace engine
