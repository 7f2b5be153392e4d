// Frame-time statistics.
#include "engine/render/FrameTimeRecorder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

double FrameTimeRecorder::meanMilliseconds() const {
    if (samples_.empty()) return 0.0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size()) *
           1000.0;
}

double FrameTimeRecorder::percentileMilliseconds(double fraction) const {
    if (samples_.empty()) return 0.0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
    std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)] * 1000.0;
}

double FrameTimeRecorder::fps() const {
    double mean = meanMilliseconds();
    return mean > 0.0 ? 1000.0 / mean : 0.0;
}

} // namespace engine
