// The sky tube's picture: open sky at its top edge, solid ground at its bottom, clouds as thick as the
// track asks, and no seam where it closes round.
#include "tools/models/SkyPicture.h"

#include <gtest/gtest.h>

namespace models {
namespace {

TrackDefinition Track(float aCover) {
    TrackDefinition track;
    track.seed = 7;
    track.skyTop = {0.35f, 0.6f, 0.95f, 1};
    track.skyHorizon = {0.8f, 0.9f, 1.0f, 1};
    track.fogColor = track.skyHorizon;
    track.groundColor = {0.45f, 0.75f, 0.35f, 1};
    track.cloudLight = {1, 1, 1, 1};
    track.cloudShade = {0.6f, 0.65f, 0.75f, 1};
    track.cloudCover = aCover;
    return track;
}

float MeanAlpha(const tools::Image& anImage, int aFromRow, int aToRow) {
    double sum = 0.0;
    for (int y = aFromRow; y < aToRow; ++y)
        for (int x = 0; x < anImage.width(); ++x)
            sum += anImage.Get(x, y).a;
    return static_cast<float>(sum / (anImage.width() * (aToRow - aFromRow)));
}

TEST(SkyPicture, OpensAtTheTopClosesAtTheBottomAndWrapsRound) {
    const tools::Image picture = SkyPicture(Track(0.5f));
    const int h = picture.height(), w = picture.width();
    // Nothing at the top edge to end in a hard line; the ground and haze hide the tube's foot.
    EXPECT_LT(MeanAlpha(picture, 0, 2), 0.01f);
    EXPECT_GT(MeanAlpha(picture, h - 2, h), 0.99f);
    float seam = 0.0f, step = 0.0f;
    for (int y = 0; y < h; ++y) {
        const engine::Color first = picture.Get(0, y), last = picture.Get(w - 1, y), next = picture.Get(1, y);
        seam = std::max(seam, std::fabs(first.a - last.a));
        step = std::max(step, std::fabs(first.a - next.a));
    }
    // Across the closing edge the picture changes no more than between any two neighbouring columns.
    EXPECT_LE(seam, std::max(step, 0.02f) * 1.5f);
}

TEST(SkyPicture, CloudsThickenWithTheTracksCover) {
    // Rows from the tube's top to the horizon, where the clouds are.
    const int from = 0, to = SkyPicture(Track(0.0f)).height() * 3 / 4;
    float previous = -1.0f;
    for (float cover : {0.0f, 0.4f, 0.8f}) {
        const float clouds = MeanAlpha(SkyPicture(Track(cover)), from, to);
        EXPECT_GT(clouds, previous + 0.02f) << cover;
        previous = clouds;
    }
    EXPECT_GT(previous, 0.2f);
}

} // namespace
} // namespace models
