// One measuring point of the track: the road's half-widths left and right of it and where it lies along the
// path.
#pragma once

namespace game {

struct Waypoint {
    float leftWidth = 0.0f;  // from the measuring point to the road's left boundary, world units
    float rightWidth = 0.0f; // to the right boundary
    float alpha = 0.0f;      // normalized distance along the path, 0 at the start, 1 at the end
};

} // namespace game
