// Speed of the per-frame path queries: eight karts ask for their nearest point and a point ahead every frame.
#include "engine/spline/SplineCurve.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// Times nearest-point and point-by-distance queries on a made-up closed track. Each benchmark
// builds its curve before the timed loop, so only queries are measured. The curve has three lobes
// with radii from 190 to 310, and its first knot is not repeated at the end.
engine::SplineCurve TrackLikeCurve(int knots) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i < knots; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(knots);
        const float r = 250.0f + 60.0f * std::sin(3.0f * a);
        points.emplace_back(r * std::cos(a), 5.0f * std::sin(2.0f * a), r * std::sin(a));
    }
    return engine::SplineCurve(points, true);
}

void BM_NearestPoint(benchmark::State& state) {
    const engine::SplineCurve curve = TrackLikeCurve(static_cast<int>(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        // Moves the query about 3.7 units away from a known curve point, so the search doesn't
        // start from a point on the curve.
        const engine::Vector3 p = curve.GetPointAtNormalizedDistance(t) + engine::Vector3(3.0f, 0.5f, -2.0f);
        benchmark::DoNotOptimize(curve.NearestPoint(p));
        // A small uneven step spreads the samples around the lap instead of repeating one spot.
        t += 0.0137f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_NearestPoint)->Arg(24)->Arg(64);

void BM_PointAtNormalizedDistance(benchmark::State& state) {
    const engine::SplineCurve curve = TrackLikeCurve(40);
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(curve.GetPointAtNormalizedDistance(t));
        t += 0.0137f;
        if (t > 1.0f) t -= 1.0f;
    }
}
BENCHMARK(BM_PointAtNormalizedDistance);

void BM_EightKartsOneFrame(benchmark::State& state) {
    const engine::SplineCurve curve = TrackLikeCurve(40);
    for (auto _ : state) {
        for (int k = 0; k < 8; ++k) {
            const float t = 0.11f * static_cast<float>(k);
            // The hit's distance feeds the look-ahead, so the second query depends on the first.
            const engine::SplineHit hit = curve.NearestPoint(curve.GetPointAtNormalizedDistance(t));
            benchmark::DoNotOptimize(curve.GetPointAtNormalizedDistance(hit.normalizedDistance + 0.035f));
        }
    }
}
BENCHMARK(BM_EightKartsOneFrame);

} // namespace
