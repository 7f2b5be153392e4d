// Whole-buffer helpers: mixing, levels, fades and saturation.
#include "tools/media/audio/Buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace media {

// Edits mono float buffers in place, with Samples as the shared step from seconds to sample
// counts. It clamps negative durations to zero, so a negative offset in MixInto means the start of
// the target. Normalize builds on Peak and Scale, and TrimSilence on Declick.
std::size_t Samples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kSampleRate));
}

double SecondsAt(std::size_t index) {
    return static_cast<double>(index) / kSampleRate;
}

Buffer Silence(double seconds) {
    return Buffer(Samples(seconds), 0.0f);
}

void MixInto(Buffer& target, const Buffer& source, double atSeconds, float gain) {
    const std::size_t start = Samples(atSeconds);
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += gain * source[i];
}

void Scale(Buffer& buffer, float gain) {
    for (float& sample : buffer)
        sample *= gain;
}

float Peak(const Buffer& buffer) {
    float peak = 0.0f;
    for (float sample : buffer)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

void Normalize(Buffer& buffer, float peak) {
    const float current = Peak(buffer);
    if (current > 0.0f) Scale(buffer, peak / current);
}

void Declick(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    // Both ramps are capped at the buffer length, and on a short buffer they overlap and multiply.
    // A zero-length ramp skips its loop, so nothing is divided by zero.
    const std::size_t in = std::min(buffer.size(), Samples(fadeInSeconds));
    const std::size_t out = std::min(buffer.size(), Samples(fadeOutSeconds));
    for (std::size_t i = 0; i < in; ++i)
        buffer[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        buffer[buffer.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void Saturate(Buffer& buffer, float drive) {
    const float norm = std::tanh(drive);
    for (float& sample : buffer)
        sample = std::tanh(drive * sample) / norm;
}

void TrimSilence(Buffer& buffer, float threshold) {
    std::size_t last = buffer.size();
    while (last > 0 && std::fabs(buffer[last - 1]) < threshold)
        --last;
    // Keeps up to 441 samples past the last loud one, the same span the fade then covers. An
    // all-quiet buffer keeps at most those 441.
    const std::size_t keep = std::min(buffer.size(), last + Samples(0.01));
    buffer.resize(keep);
    Declick(buffer, 0.0, 0.01);
}

void RotateToQuietPoint(Buffer& loop) {
    if (loop.size() < 2) return;
    std::size_t best = 0;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const float previous = loop[(i + loop.size() - 1) % loop.size()];
        // The jump from the previous sample counts double: 0.1 after 0.1 scores 0.1, but 0.0 after
        // 0.1 scores 0.2. Sample 0 is compared with the last one, since the loop wraps there.
        const float score = std::fabs(loop[i]) + 2.0f * std::fabs(loop[i] - previous);
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(best), loop.end());
}

void RemoveDc(Buffer& buffer) {
    if (buffer.empty()) return;
    // The 0.0 start value makes the sum run in double, which keeps long buffers accurate.
    const double mean =
        std::accumulate(buffer.begin(), buffer.end(), 0.0) / static_cast<double>(buffer.size());
    for (float& sample : buffer)
        sample -= static_cast<float>(mean);
}

} // namespace media
