// The grid's nearest sample against a scan over every sample, on a crossing figure-eight with a bridge,
// for positions on the road, beside it, high above it and far off the grid, with and without a hint.
#include "engine/spline/SampleGrid.h"

#include "engine/math/Random.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

std::vector<Vector3> FigureEightSamples() {
    std::vector<Vector3> samples;
    for (int i = 0; i <= 4000; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 4000.0f;
        samples.emplace_back(300.0f * std::sin(a), 6.0f * std::sin(a * 0.5f), 150.0f * std::sin(2.0f * a));
    }
    return samples;
}

std::size_t ScanNearest(const std::vector<Vector3>& samples, Vector3 position) {
    std::size_t best = 0;
    float bestSqr = (samples[0] - position).sqrMagnitude();
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (const float sqr = (samples[i] - position).sqrMagnitude(); sqr < bestSqr) bestSqr = sqr, best = i;
    return best;
}

TEST(SampleGrid, AnswersLikeAScanOverEverySample) {
    const std::vector<Vector3> samples = FigureEightSamples();
    SampleGrid grid;
    grid.Build(samples);
    Random::InitState(7);
    for (const float spread : {2.0f, 15.0f, 80.0f, 2000.0f}) {
        for (int n = 0; n < 500; ++n) {
            const Vector3 on = samples[static_cast<std::size_t>(Random::Range(0, 4001))];
            const Vector3 position =
                on + Vector3(Random::Range(-spread, spread), Random::Range(-spread, spread) * 0.1f,
                             Random::Range(-spread, spread));
            const std::size_t expected = ScanNearest(samples, position);
            ASSERT_EQ(grid.Nearest(samples, position), expected)
                << "spread " << spread << " at " << position.x << ", " << position.y << ", " << position.z;
            // A hint near the answer, one across the track (a respawn, a jump) and one past the end.
            for (const std::size_t hint :
                 {expected + 3, static_cast<std::size_t>(Random::Range(0, 4001)), samples.size() + 5})
                ASSERT_EQ(grid.Nearest(samples, position, hint), expected) << "hint " << hint;
        }
    }
}

TEST(SampleGrid, DegeneratePositionsAndCurves) {
    const std::vector<Vector3> samples = FigureEightSamples();
    SampleGrid grid;
    grid.Build(samples);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(grid.Nearest(samples, {nan, 0, nan}), 0u);
    EXPECT_EQ(grid.Nearest(samples, {1e30f, 0, -1e30f}), ScanNearest(samples, {1e30f, 0, -1e30f}));

    const std::vector<Vector3> single = {{5, 0, 5}};
    grid.Build(single);
    EXPECT_EQ(grid.Nearest(single, {100, 3, -40}), 0u);
    grid.Build({});
    EXPECT_EQ(grid.Nearest({}, {0, 0, 0}), 0u);
}

} // namespace
} // namespace engine
