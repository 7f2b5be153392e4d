// The picture on a track's sky tube: clouds in perspective, the far hills and the horizon haze, drawn
// see-through over the camera's gradient sky and sun.
#pragma once

#include "tools/common/image/Image.h"
#include "tools/models/TrackDefinition.h"

namespace models {

// The tube's shape round the track's middle, metres: radius, depth below and height above the ground.
// Inside the cameras' far plane and outside everything else.
struct SkyTubeShape {
    static constexpr float kRadius = 1000.0f;
    static constexpr float kBelow = 120.0f;
    static constexpr float kHeight = 700.0f;
};

// Rows from the tube's top edge (first) down to its bottom edge (last); columns once round it.
tools::Image SkyPicture(const TrackDefinition& definition);

} // namespace models
