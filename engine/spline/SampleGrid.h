// A bucket grid over a curve's lookup samples on the ground plane, so the nearest sample to a kart is
// found by looking at the few cells around it instead of the whole track; with a hint, often by looking at
// the hint's stretch of the curve alone.
#pragma once

#include "engine/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace engine {

class SampleGrid {
public:
    // Cell edge in world units: a little over a road's half width, so a kart's nearest sample is almost
    // always in its own cell or the next ring.
    static constexpr float kCellSize = 8.0f;

    void Build(const std::vector<Vector3>& samples);

    static constexpr std::size_t kNoHint = static_cast<std::size_t>(-1);

    // Index of the sample closest to the position (the lowest index among equally close ones), exactly as
    // a scan over every sample would answer. The samples must be the ones the grid was built from. A hint
    // (last step's answer for a kart that moved on a little) only makes the search shorter: a wrong one,
    // after a respawn or a jump, costs the full search and changes nothing.
    std::size_t Nearest(const std::vector<Vector3>& samples, Vector3 position,
                        std::size_t hint = kNoHint) const;

private:
    // Consecutive samples make a run, a short piece of the curve inside a small sphere; a hint's stretch is
    // its run and this many runs either side.
    static constexpr std::size_t kRunLength = 16;
    static constexpr std::size_t kStretchRuns = 6;

    // One search: the position, the best so far, and a span of samples it leaves out.
    struct Query {
        Vector3 position;
        std::size_t best = 0;
        float bestSqr;
        std::size_t skipFirst = 0, skipCount = 0;
    };
    struct Run {
        Vector3 centre;
        double radius = 0.0;    // a little over its farthest sample from the centre
        double clearance = 0.0; // a little under the centre's distance to the nearest sample off its stretch
    };

    int CellX(float x) const;
    int CellZ(float z) const;
    void ScanCell(const std::vector<Vector3>& samples, int x, int z, Query& query) const;
    // How far the position is from the nearest side of the square of cells within `ring` of its cell,
    // counting only sides with cells beyond them (infinite when the square covers the grid).
    float GapBeyondRing(int cx, int cz, int ring, Vector3 position) const;
    void ScanRing(const std::vector<Vector3>& samples, int cx, int cz, int ring, Query& query) const;
    void Search(const std::vector<Vector3>& samples, Query& query) const;

    void BuildRuns(const std::vector<Vector3>& samples);
    void StretchOf(std::size_t run, std::size_t& first, std::size_t& last) const;
    // Scans the run's samples unless its sphere lies wholly beyond the best so far; answers the square of
    // the position's distance from its centre.
    double ScanRun(const std::vector<Vector3>& samples, std::size_t run, Query& query) const;
    // The hint's stretch alone, true when that is proven to hold the answer: every sample off the stretch is
    // the run's clearance from its centre, so by the triangle inequality farther from the position than
    // the best on the stretch.
    bool NearestInStretch(const std::vector<Vector3>& samples, std::size_t hint, Query& query) const;

    float minX_ = 0.0f, minZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    // Samples sorted by cell; cell c holds indices_[cellStart_[c] .. cellStart_[c + 1]).
    std::vector<std::size_t> cellStart_;
    std::vector<std::size_t> indices_;
    // Run r holds samples r * kRunLength onwards.
    std::vector<Run> runs_;
};

} // namespace engine
