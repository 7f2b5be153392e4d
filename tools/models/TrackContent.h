// Everything one track contributes: its scene, road and overlay textures and materials, sky, and map image.
#pragma once

#include "tools/models/AssetOutput.h"
#include "tools/models/TrackDefinition.h"

namespace models {

// Builds and writes the track; returns the number of vertices baked.
std::size_t GenerateTrack(const TrackDefinition& definition, AssetOutput& output);

} // namespace models
