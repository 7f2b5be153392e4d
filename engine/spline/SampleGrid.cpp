// Ground-plane bucket grid with ring search: after scanning every cell within ring r of the position's cell,
// anything unscanned lies at least r cells away, so the search stops once the best is that close. A hint's
// stretch of the curve settles most searches alone, by the clearance each sample keeps from the rest.
#include "engine/spline/SampleGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void SampleGrid::Build(const std::vector<Vector3>& samples) {
    cellStart_.clear();
    indices_.clear();
    runs_.clear();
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
    BuildRuns(samples);
}

namespace {

// Rounding slack of a cell's bounds, far above a float's step at track coordinates.
constexpr float kCellMargin = 1e-3f;
// Relative slack of the stretch's bounds: far above a float distance's rounding error, so what they rule out
// a scan of computed distances would have ruled out too.
constexpr double kBoundSlack = 1e-5;

// In double precision from the float coordinates: as near the true distance as the bounds need.
double PreciseDistance(Vector3 a, Vector3 b) {
    const double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y,
                 dz = static_cast<double>(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// How far the best so far is, rounded up.
double Reach(float bestSqr) {
    return std::sqrt(static_cast<double>(bestSqr)) * (1.0 + kBoundSlack);
}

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

void SampleGrid::ScanCell(const std::vector<Vector3>& samples, int x, int z, Query& query) const {
    if (x < 0 || z < 0 || x >= columns_ || z >= rows_) return;
    const Vector3 position = query.position;
    // A cell wholly farther on the ground than the best so far cannot hold a nearer (or equally near)
    // sample; its bounds are widened a little so rounding never leaves one of its samples outside.
    const float left = minX_ + static_cast<float>(x) * kCellSize - kCellMargin;
    const float near = minZ_ + static_cast<float>(z) * kCellSize - kCellMargin;
    const float dx =
        std::max({left - position.x, position.x - (left + kCellSize + 2.0f * kCellMargin), 0.0f});
    const float dz =
        std::max({near - position.z, position.z - (near + kCellSize + 2.0f * kCellMargin), 0.0f});
    if (dx * dx + dz * dz > query.bestSqr) return;
    const std::size_t cell =
        static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x);
    for (std::size_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const std::size_t i = indices_[k];
        if (i - query.skipFirst < query.skipCount) continue;
        const float sqr = (samples[i] - position).sqrMagnitude();
        if (sqr < query.bestSqr || (sqr == query.bestSqr && i < query.best)) {
            query.bestSqr = sqr;
            query.best = i;
        }
    }
}

void SampleGrid::ScanRing(const std::vector<Vector3>& samples, int cx, int cz, int ring, Query& query) const {
    if (ring == 0) {
        ScanCell(samples, cx, cz, query);
        return;
    }
    for (int x = cx - ring; x <= cx + ring; ++x) {
        ScanCell(samples, x, cz - ring, query);
        ScanCell(samples, x, cz + ring, query);
    }
    for (int z = cz - ring + 1; z <= cz + ring - 1; ++z) {
        ScanCell(samples, cx - ring, z, query);
        ScanCell(samples, cx + ring, z, query);
    }
}

void SampleGrid::Search(const std::vector<Vector3>& samples, Query& query) const {
    const Vector3 position = query.position;
    // A position off the grid searches from the nearest edge cell. Every unscanned sample then lies at least
    // the ring's reach further out in x or z, on top of the distance to the grid in both.
    const int cx = CellX(position.x), cz = CellZ(position.z);
    const float offX = std::max({minX_ - position.x, position.x - (minX_ + columns_ * kCellSize), 0.0f});
    const float offZ = std::max({minZ_ - position.z, position.z - (minZ_ + rows_ * kCellSize), 0.0f});
    const float outsideSqr = offX * offX + offZ * offZ;
    const int rings = std::max(columns_, rows_);
    for (int ring = 0; ring <= rings; ++ring) {
        ScanRing(samples, cx, cz, ring, query);
        const float reach = static_cast<float>(ring) * kCellSize;
        if (query.bestSqr < outsideSqr + reach * reach) break;
        // Nearer than every side of the scanned square that has cells beyond it: nothing unscanned can win.
        const float gap = GapBeyondRing(cx, cz, ring, position);
        if (query.bestSqr < gap * gap) break;
    }
}

void SampleGrid::StretchOf(std::size_t run, std::size_t& first, std::size_t& last) const {
    first = run < kStretchRuns ? 0 : run - kStretchRuns;
    last = std::min(runs_.size() - 1, run + kStretchRuns);
}

void SampleGrid::BuildRuns(const std::vector<Vector3>& samples) {
    runs_.assign((samples.size() + kRunLength - 1) / kRunLength, {});
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        const std::size_t first = r * kRunLength, end = std::min(samples.size(), first + kRunLength);
        Vector3 low = samples[first], high = samples[first];
        for (std::size_t i = first; i < end; ++i)
            low = Vector3::Min(low, samples[i]), high = Vector3::Max(high, samples[i]);
        Run& run = runs_[r];
        run.centre = (low + high) * 0.5f;
        for (std::size_t i = first; i < end; ++i)
            run.radius = std::max(run.radius, PreciseDistance(samples[i], run.centre) * (1.0 + kBoundSlack));
    }
    for (std::size_t r = 0; r < runs_.size(); ++r) {
        std::size_t first, last;
        StretchOf(r, first, last);
        const std::size_t skipFirst = first * kRunLength;
        const std::size_t skipEnd = std::min(samples.size(), (last + 1) * kRunLength);
        Query query{runs_[r].centre, 0, std::numeric_limits<float>::infinity(), skipFirst,
                    skipEnd - skipFirst};
        Search(samples, query);
        runs_[r].clearance = std::sqrt(static_cast<double>(query.bestSqr)) * (1.0 - kBoundSlack);
    }
}

double SampleGrid::ScanRun(const std::vector<Vector3>& samples, std::size_t run, Query& query) const {
    const Vector3 position = query.position;
    const Vector3 centre = runs_[run].centre;
    const double dx = static_cast<double>(position.x) - centre.x,
                 dy = static_cast<double>(position.y) - centre.y,
                 dz = static_cast<double>(position.z) - centre.z;
    const double fromCentreSqr = dx * dx + dy * dy + dz * dz;
    const double beyond = runs_[run].radius + Reach(query.bestSqr);
    if (fromCentreSqr > beyond * beyond) return fromCentreSqr;
    const std::size_t end = std::min(samples.size(), (run + 1) * kRunLength);
    for (std::size_t i = run * kRunLength; i < end; ++i) {
        const float sqr = (samples[i] - position).sqrMagnitude();
        if (sqr < query.bestSqr || (sqr == query.bestSqr && i < query.best)) {
            query.bestSqr = sqr;
            query.best = i;
        }
    }
    return fromCentreSqr;
}

bool SampleGrid::NearestInStretch(const std::vector<Vector3>& samples, std::size_t hint, Query& query) const {
    const std::size_t home = hint / kRunLength;
    std::size_t first, last;
    StretchOf(home, first, last);
    // Outwards from the hint, so the best is near from the start and most runs are passed by.
    const double fromHome = std::sqrt(ScanRun(samples, home, query));
    for (std::size_t step = 1; home >= first + step || home + step <= last; ++step) {
        if (home >= first + step) ScanRun(samples, home - step, query);
        if (home + step <= last) ScanRun(samples, home + step, query);
    }
    return runs_[home].clearance - fromHome * (1.0 + kBoundSlack) > Reach(query.bestSqr);
}

std::size_t SampleGrid::Nearest(const std::vector<Vector3>& samples, Vector3 position,
                                std::size_t hint) const {
    // A position that is not a number is nearest to nothing; answer the first sample like a full scan would.
    if (indices_.empty() || !std::isfinite(position.x) || !std::isfinite(position.z)) return 0;
    Query query{position, 0, std::numeric_limits<float>::infinity()};
    // Short of a proof, the stretch still gives the search a near bound from the start.
    if (hint < samples.size() && NearestInStretch(samples, hint, query)) return query.best;
    Search(samples, query);
    return query.best;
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
