// The ten drivers: each a recognisable animal with its own colours and silhouette, rigged as a few nodes
// (body, head, arms) and animated by the clips the kart presentation plays.
#pragma once

#include "tools/models/GltfWriter.h"

#include <string>
#include <vector>

namespace models {

const std::vector<std::string>& CharacterNames();
// The clip suffixes; a clip is named character + suffix + "_Animation", e.g. "RhinoIdle_Animation".
const std::vector<std::string>& CharacterClips();
// "Characters/" + name + "_Prefab": faces the kart's forward once seated (its own -Z), hips at the seat.
GltfDocument BuildCharacter(const std::string& name);

} // namespace models
