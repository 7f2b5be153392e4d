// Sky tube picture: a cloud deck seen in perspective, far hills or the sea on the horizon, and haze.
#include "tools/models/SkyPicture.h"

#include "tools/models/ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace models {

namespace {

using engine::Color;

constexpr int kWidth = 1024, kHeight = 256;
constexpr float kPi = 3.14159265f;
constexpr float kDegree = kPi / 180.0f;
// The cloud deck: its height over the track and the size of one cloud, metres.
constexpr float kCloudAltitude = 1400.0f;
constexpr float kCloudSize = 1100.0f;

float SmoothStep(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Five octaves of value noise, in [0, 1].
float Fractal(float x, float y, std::uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int octave = 0; octave < 5; ++octave) {
        sum += weight * ValueNoise(x, y, 0, seed + static_cast<std::uint32_t>(octave));
        total += weight;
        weight *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / total;
}

// Straight-alpha colour a over b.
Color Over(Color a, Color b) {
    const float alpha = a.a + b.a * (1.0f - a.a);
    if (alpha <= 0.0f) return {b.r, b.g, b.b, 0.0f};
    const float kb = b.a * (1.0f - a.a) / alpha, ka = a.a / alpha;
    return {a.r * ka + b.r * kb, a.g * ka + b.g * kb, a.b * ka + b.b * kb, alpha};
}

class Painter {
public:
    explicit Painter(const TrackDefinition& aTrack) : track_(aTrack) {
        const Vector3 toSun(-aTrack.sunDirection.x, 0, -aTrack.sunDirection.z);
        sunX_ = toSun.magnitude() > 1e-3f ? toSun.normalized().x : 0.0f;
        sunZ_ = toSun.magnitude() > 1e-3f ? toSun.normalized().z : 1.0f;
        // Cover 0 leaves the odd wisp, 1 closes the deck.
        threshold_ = 0.72f - 0.3f * std::clamp(aTrack.cloudCover, 0.0f, 1.0f);
        haze_ = std::clamp(0.45f + aTrack.fogDensity * 90.0f, 0.3f, 0.95f);
        sharp_ = std::clamp((aTrack.farHills - 3.0f) / 4.0f, 0.0f, 1.0f);
    }

    // aRow: the height of one picture row, radians, over which the skyline's edge is smoothed.
    Color At(float azimuth, float elevation, float aRow) const {
        Color c = Clouds(azimuth, elevation);
        const float ridge = Ridge(azimuth);
        Color ground = Ground(elevation, ridge);
        ground.a = std::clamp((ridge - elevation) / aRow + 0.5f, 0.0f, 1.0f);
        return Over(Haze(elevation), Over(ground, c));
    }

private:
    Color Clouds(float azimuth, float elevation) const {
        if (elevation < 0.5f * kDegree) return Color::clear();
        // Where the view ray meets the deck; far away near the horizon, so clouds shrink towards it.
        const float reach = kCloudAltitude / std::tan(elevation) / kCloudSize;
        const float x = std::cos(azimuth) * reach, z = std::sin(azimuth) * reach;
        const float n = Fractal(x, z, track_.seed + 701u);
        const float density = SmoothStep(threshold_, threshold_ + 0.16f, n);
        if (density <= 0.0f) return Color::clear();
        // The side towards the sun is lit; thick middles are grey from below.
        const float towardSun = Fractal(x + sunX_ * 0.12f, z + sunZ_ * 0.12f, track_.seed + 701u);
        const float lit = std::clamp(0.6f - (towardSun - n) * 6.0f, 0.0f, 1.0f);
        const float thick = SmoothStep(threshold_ + 0.05f, threshold_ + 0.4f, n);
        Color c = Color::Lerp(track_.cloudLight, track_.cloudShade,
                              std::clamp(0.6f * thick + 0.5f * (1 - lit), 0.0f, 1.0f));
        // Far clouds melt into the horizon's colour; none reach the tube's top edge.
        const float near = SmoothStep(1.0f * kDegree, 9.0f * kDegree, elevation);
        c = Color::Lerp(track_.skyHorizon, c, 0.35f + 0.65f * near);
        const float top = std::atan2(SkyTubeShape::kHeight, SkyTubeShape::kRadius);
        c.a = density * (0.3f + 0.7f * near) * SmoothStep(top, top - 7.0f * kDegree, elevation);
        return c;
    }

    // The far skyline's height at this bearing: rolling hills, peaked mountains where they stand high, or
    // nothing over an open sea.
    float Ridge(float azimuth) const {
        if (track_.farHills <= 0.0f) return 0.0f;
        const float u = azimuth / (2.0f * kPi) * 20.0f;
        float roll = 0.0f, weight = 0.55f;
        for (int octave = 0, period = 20; octave < 3; ++octave, period *= 3, weight *= 0.45f) {
            const float n = ValueNoise(u * static_cast<float>(period / 20), 0.5f + static_cast<float>(octave),
                                       period, track_.seed + 303u + static_cast<std::uint32_t>(octave));
            roll += weight * (sharp_ * (1.0f - std::fabs(2.0f * n - 1.0f)) + (1.0f - sharp_) * n);
        }
        return track_.farHills * kDegree * (0.2f + 1.1f * roll);
    }

    Color Ground(float elevation, float ridge) const {
        const Color far =
            track_.water && track_.farHills <= 0.0f ? track_.waterColor : track_.groundColor * 0.7f;
        // The slopes fade into the air with height over the horizon, like real distance.
        const float up = ridge > 0.0f ? std::clamp(elevation / ridge, 0.0f, 1.0f) : 0.0f;
        return Color::Lerp(far, track_.fogColor, 0.55f + 0.15f * up);
    }

    Color Haze(float elevation) const {
        Color c = track_.fogColor;
        c.a = elevation <= 0.0f ? 0.6f * haze_ : haze_ * std::exp(-elevation / (4.0f * kDegree));
        return c;
    }

    const TrackDefinition& track_;
    float sunX_ = 0.0f, sunZ_ = 1.0f;
    float threshold_ = 0.6f;
    float haze_ = 0.5f;
    float sharp_ = 0.0f; // 0 rolling hills, 1 peaks
};

} // namespace

tools::Image SkyPicture(const TrackDefinition& definition) {
    const Painter painter(definition);
    tools::Image image(kWidth, kHeight);
    const float row = (SkyTubeShape::kHeight + SkyTubeShape::kBelow) / kHeight / SkyTubeShape::kRadius;
    for (int y = 0; y < kHeight; ++y) {
        // The row's height on the tube, seen from the track's middle.
        const float height = SkyTubeShape::kHeight - (static_cast<float>(y) + 0.5f) / kHeight *
                                                         (SkyTubeShape::kHeight + SkyTubeShape::kBelow);
        const float elevation = std::atan2(height, SkyTubeShape::kRadius);
        for (int x = 0; x < kWidth; ++x) {
            const float azimuth = 2.0f * kPi * (static_cast<float>(x) + 0.5f) / kWidth;
            image.Set(x, y, painter.At(azimuth, elevation, row));
        }
    }
    return image;
}

} // namespace models
