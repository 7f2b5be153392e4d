// Ground-plane bucket grid with ring search: after scanning every cell within ring r of the position's cell,
// anything unscanned lies at least r cells away, so the search stops once the best is that close.
#include "engine/spline/SampleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void SampleGrid::Build(const std::vector<Vector3>& samples) {
    cellStart_.clear();
    indices_.clear();
    columns_ = rows_ = 0;
    if (samples.empty()) return;
    float maxX = samples[0].x, maxZ = samples[0].z;
    minX_ = samples[0].x;
    minZ_ = samples[0].z;
    for (const Vector3& s : samples) {
        minX_ = std::min(minX_, s.x), maxX = std::max(maxX, s.x);
        minZ_ = std::min(minZ_, s.z), maxZ = std::max(maxZ, s.z);
    }
    columns_ = static_cast<int>((maxX - minX_) / kCellSize) + 1;
    rows_ = static_cast<int>((maxZ - minZ_) / kCellSize) + 1;
    const auto cellOf = [&](const Vector3& s) {
        return static_cast<std::size_t>(CellZ(s.z)) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(CellX(s.x));
    };
    cellStart_.assign(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (const Vector3& s : samples)
        ++cellStart_[cellOf(s) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    indices_.resize(samples.size());
    std::vector<std::size_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < samples.size(); ++i)
        indices_[fill[cellOf(samples[i])]++] = i;
}

namespace {

// Rounding slack of a cell's bounds, far above a float's step at track coordinates.
constexpr float kCellMargin = 1e-3f;
// Samples either side of a hint that seed the search.
constexpr std::size_t kHintReach = 2;

// Clamped in floating point first, so a far-off position cannot overflow the conversion.
int ClampedCell(float offset, int count) {
    return static_cast<int>(
        std::clamp(std::floor(offset / SampleGrid::kCellSize), 0.0f, static_cast<float>(count - 1)));
}

} // namespace

int SampleGrid::CellX(float x) const {
    return ClampedCell(x - minX_, columns_);
}

int SampleGrid::CellZ(float z) const {
    return ClampedCell(z - minZ_, rows_);
}

void SampleGrid::ScanCell(const std::vector<Vector3>& samples, int x, int z, Vector3 position,
                          std::size_t& best, float& bestSqr) const {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return;
    // A cell wholly farther on the ground than the best so far cannot hold a nearer (or equally near)
    // sample; its bounds are widened a little so rounding never leaves one of its samples outside.
    const float left = minX_ + static_cast<float>(x) * kCellSize - kCellMargin;
    const float near = minZ_ + static_cast<float>(z) * kCellSize - kCellMargin;
    const float dx =
        std::max({left - position.x, position.x - (left + kCellSize + 2.0f * kCellMargin), 0.0f});
    const float dz =
        std::max({near - position.z, position.z - (near + kCellSize + 2.0f * kCellMargin), 0.0f});
    if (dx * dx + dz * dz > bestSqr) return;
    const std::size_t cell =
        static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    for (std::size_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const std::size_t i = indices_[k];
        const float sqr = (samples[i] - position).sqrMagnitude();
        if (sqr < bestSqr || (sqr == bestSqr && i < best)) {
            bestSqr = sqr;
            best = i;
        }
    }
}

void SampleGrid::ScanRing(const std::vector<Vector3>& samples, int cx, int cz, int ring, Vector3 position,
                          std::size_t& best, float& bestSqr) const {
    if (ring == 0) {
        ScanCell(samples, cx, cz, position, best, bestSqr);
        return;
    }
    for (int x = cx - ring; x <= cx + ring; ++x) {
        ScanCell(samples, x, cz - ring, position, best, bestSqr);
        ScanCell(samples, x, cz + ring, position, best, bestSqr);
    }
    for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
        ScanCell(samples, cx - ring, z, position, best, bestSqr);
        ScanCell(samples, cx + ring, z, position, best, bestSqr);
    }
}

std::size_t SampleGrid::Nearest(const std::vector<Vector3>& samples, Vector3 position,
                                std::size_t hint) const {
    std::size_t best = 0;
    float bestSqr = std::numeric_limits<float>::infinity();
    // A position that is not a number is nearest to nothing; answer the first sample like a full scan would.
    if (indices_.empty() || !std::isfinite(position.x) || !std::isfinite(position.z)) return best;
    // The hint and its neighbours along the curve give the search a near bound from the start.
    if (hint < samples.size()) {
        const std::size_t first = hint < kHintReach ? 0 : hint - kHintReach;
        const std::size_t last = std::min(samples.size() - 1, hint + kHintReach);
        for (std::size_t i = first; i <= last; ++i)
            if (const float sqr = (samples[i] - position).sqrMagnitude(); sqr < bestSqr)
                bestSqr = sqr, best = i;
    }
    // A position off the grid searches from the nearest edge cell. Every unscanned sample then lies at least
    // the ring's reach further out in x or z, on top of the distance to the grid in both.
    const int cx = CellX(position.x), cz = CellZ(position.z);
    const float offX = std::max({minX_ - position.x, position.x - (minX_ + columns_ * kCellSize), 0.0f});
    const float offZ = std::max({minZ_ - position.z, position.z - (minZ_ + rows_ * kCellSize), 0.0f});
    const float outsideSqr = offX * offX + offZ * offZ;
    const int rings = std::max(columns_, rows_);
    for (int ring = 0; ring <= rings; ++ring) {
        ScanRing(samples, cx, cz, ring, position, best, bestSqr);
        const float reach = static_cast<float>(ring) * kCellSize;
        if (bestSqr < outsideSqr + reach * reach) break;
        // Nearer than every side of the scanned square that has cells beyond it: nothing unscanned can win.
        const float gap = GapBeyondRing(cx, cz, ring, position);
        if (bestSqr < gap * gap) break;
    }
    return best;
}

float SampleGrid::GapBeyondRing(int cx, int cz, int ring, Vector3 position) const {
    float gap = std::numeric_limits<float>::infinity();
    if (cx - ring > 0) gap = std::min(gap, position.x - (minX_ + static_cast<float>(cx - ring) * kCellSize));
    if (cx + ring < columns_ - 1)
        gap = std::min(gap, minX_ + static_cast<float>(cx + ring + 1) * kCellSize - position.x);
    if (cz - ring > 0) gap = std::min(gap, position.z - (minZ_ + static_cast<float>(cz - ring) * kCellSize));
    if (cz + ring < rows_ - 1)
        gap = std::min(gap, minZ_ + static_cast<float>(cz + ring + 1) * kCellSize - position.z);
    return gap;
}

} // namespace engine
