// Frame-time statistics over a bucket histogram.
#include "engine/render/FrameTimeRecorder.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Counts frame times in equal-width buckets and keeps those beyond the last bucket exactly, so
// memory grows only with unusually long frames. Mean and fps come from the running total,
// percentiles from walking the buckets and then the long frames.
void FrameTimeRecorder::Record(double seconds) {
    seconds = std::max(seconds, 0.0);
    ++count_;
    total_ += seconds;
    const double bucket = std::floor(seconds / kBucketSeconds);
    // Compared as doubles, since a huge value might not fit the index type.
    if (bucket < static_cast<double>(kBuckets))
        ++buckets_[static_cast<std::size_t>(bucket)];
    else
        longFrames_.push_back(seconds);
}

void FrameTimeRecorder::Reset() {
    std::fill(buckets_.begin(), buckets_.end(), 0u);
    longFrames_.clear();
    count_ = 0;
    total_ = 0.0;
}

double FrameTimeRecorder::meanMilliseconds() const {
    if (count_ == 0) return 0.0;
    return total_ / static_cast<double>(count_) * 1000.0;
}

double FrameTimeRecorder::percentileMilliseconds(double fraction) const {
    if (count_ == 0) return 0.0;
    // The rank counts from 1: half of 5 frames gives 2.5, so the third shortest.
    const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(count_));
    const std::size_t wanted = std::max<std::size_t>(1, static_cast<std::size_t>(rank));
    std::size_t seen = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        seen += buckets_[b];
        // Gives the bucket's upper edge, so the result is rounded up by at most one bucket.
        if (seen >= wanted) return static_cast<double>(b + 1) * kBucketSeconds * 1000.0;
    }
    std::vector<double> longest = longFrames_;
    std::sort(longest.begin(), longest.end());
    // With 97 frames in buckets and rank 99 wanted, this takes index 1, the second shortest long
    // frame.
    return longest[std::min(wanted - seen - 1, longest.size() - 1)] * 1000.0;
}

double FrameTimeRecorder::fps() const {
    const double mean = meanMilliseconds();
    return mean > 0.0 ? 1000.0 / mean : 0.0;
}

} // namespace engine
