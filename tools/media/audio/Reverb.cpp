// Comb and all-pass network with the classic mutually prime delay lengths, scaled to 44.1 kHz.
#include "tools/media/audio/Reverb.h"

namespace media {

namespace {
// Sums a bank of parallel combs, then smears the sum through all-passes in series. The delay lines
// keep their contents between calls, so samples must be fed in order and an object reused for
// another sound starts with the old tail.
constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr float kInputGain = 0.015f;
} // namespace

// A room size of 0.45 gives a feedback of 0.826. It must stay below 1 for the tail to die away.
Reverb::Reverb(float roomSize, float damping, int spread)
    : feedback_(0.7f + 0.28f * roomSize), damping_(0.4f * damping) {
    for (int length : kCombLengths)
        combs_.push_back({std::vector<float>(length + spread, 0.0f)});
    for (int length : kAllPassLengths)
        allPasses_.push_back({std::vector<float>(length + spread, 0.0f)});
}

float Reverb::Process(float input) {
    const float in = input * kInputGain;
    float out = 0.0f;
    for (Comb& comb : combs_) {
        const float delayed = comb.line[comb.index];
        // This low-pass sits inside the feedback path, so highs fade faster on every round.
        comb.store = delayed * (1.0f - damping_) + comb.store * damping_;
        comb.line[comb.index] = in + comb.store * feedback_;
        comb.index = (comb.index + 1) % comb.line.size();
        out += delayed;
    }
    for (AllPass& pass : allPasses_) {
        const float delayed = pass.line[pass.index];
        pass.line[pass.index] = out + delayed * 0.5f;
        pass.index = (pass.index + 1) % pass.line.size();
        out = delayed - out;
    }
    return out;
}

Buffer Reverb::Wet(const Buffer& dry, double tailSeconds) {
    Buffer wet(dry.size() + Samples(tailSeconds), 0.0f);
    for (std::size_t i = 0; i < wet.size(); ++i)
        wet[i] = Process(i < dry.size() ? dry[i] : 0.0f);
    return wet;
}

Buffer Reverb::WetLoop(const Buffer& loop) {
    Buffer wet(loop.size(), 0.0f);
    // Earlier passes fill the delay lines, so the kept one begins with the loop's own tail already
    // ringing.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < loop.size(); ++i)
            wet[i] = Process(loop[i]);
    return wet;
}

} // namespace media
