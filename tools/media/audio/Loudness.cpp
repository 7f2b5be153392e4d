// BS.1770 integrated loudness: two biquads (the head's high shelf, then a high pass), 400 ms blocks with 75 %
// overlap, an absolute and a relative gate.
#include "tools/media/audio/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace media {

namespace {

// Measures loudness by filtering each channel, summing the squared samples across channels, and
// averaging that power over overlapping blocks. Two gating passes then choose which blocks count:
// the first finds a provisional mean, the second uses a gate derived from it. Averages are taken
// on power and turned into decibels only for comparing and returning. Silence comes out as minus
// infinity.
constexpr double kPi = 3.14159265358979323846;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double Step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        // The statement order is part of the filter: z1 needs the old z2, so z2 must be updated
        // last.
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting pair for a sample rate (the standard's 48 kHz filters, re-derived).
std::pair<Biquad, Biquad> KWeighting(int aRate) {
    const double rate = static_cast<double>(aRate);
    double k = std::tan(kPi * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    const Biquad shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                       (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    k = std::tan(kPi * 38.13547087602444 / rate);
    const double q2 = 0.5003270373238773;
    a0 = 1.0 + k / q2 + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset is filtered out completely.
    const Biquad highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    return {shelf, highPass};
}

double ToLufs(double aMeanSquare) {
    return aMeanSquare > 0.0 ? -0.691 + 10.0 * std::log10(aMeanSquare)
                             : -std::numeric_limits<double>::infinity();
}

} // namespace

double IntegratedLoudness(const std::vector<const Buffer*>& channels, int sampleRate) {
    if (channels.empty() || channels.front()->empty()) return -std::numeric_limits<double>::infinity();
    const std::size_t length = channels.front()->size();
    // K-weighted squares, summed over the channels (front channels weigh 1).
    std::vector<double> power(length, 0.0);
    for (const Buffer* channel : channels) {
        // Each channel gets its own pair, because the filters carry history that must not leak
        // between channels.
        auto [shelf, highPass] = KWeighting(sampleRate);
        for (std::size_t i = 0; i < length && i < channel->size(); ++i) {
            const double y = highPass.Step(shelf.Step((*channel)[i]));
            power[i] += y * y;
        }
    }
    const auto block = static_cast<std::size_t>(0.4 * sampleRate);
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    double running = 0.0;
    // With running totals, a block's sum is one subtraction however long the block is. At 48 kHz a
    // block is 19200 samples and starts 4800 after the previous one.
    std::vector<double> prefix(length + 1, 0.0);
    for (std::size_t i = 0; i < length; ++i)
        prefix[i + 1] = (running += power[i]);
    for (std::size_t start = 0; start + block <= length; start += hop)
        blocks.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));
    // A clip shorter than one block is measured whole.
    if (blocks.empty()) blocks.push_back(prefix[length] / static_cast<double>(length));

    auto gatedMean = [&](double aGate) {
        double sum = 0.0;
        int count = 0;
        for (double b : blocks)
            if (ToLufs(b) > aGate) {
                sum += b;
                ++count;
            }
        return count > 0 ? sum / count : 0.0;
    };
    // Blocks averaging -20 LUFS give a second gate of -30. At -65 it would be -75, so the maximum
    // keeps it at -70. If no block passes, the mean is 0 and the result minus infinity.
    const double relative = ToLufs(gatedMean(kAbsoluteGate)) + kRelativeGate;
    return ToLufs(gatedMean(std::max(kAbsoluteGate, relative)));
}

double PeakDecibels(const std::vector<const Buffer*>& channels) {
    float peak = 0.0f;
    for (const Buffer* channel : channels)
        peak = std::max(peak, Peak(*channel));
    return peak > 0.0f ? 20.0 * std::log10(static_cast<double>(peak))
                       : -std::numeric_limits<double>::infinity();
}

} // namespace media
