// The templates every race shares: kart, characters, items, pickups, effects, cameras, fade, and their
// materials and textures.
#pragma once

#include "tools/models/AssetOutput.h"

namespace models {

void GenerateSharedContent(AssetOutput& output);

} // namespace models
