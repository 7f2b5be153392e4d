// The scenery and loose props of the tracks: low-poly meshes with vertex colours, built around their base.
#pragma once

#include "tools/common/Random.h"
#include "tools/models/MeshData.h"

#include <string>

namespace models {

using tools::Random;

// The material of the billboards' pictures (the track defines it over the billboard texture).
inline const std::string kBillboardMaterial = "Billboard";

struct Prop {
    MeshData mesh;
    // Footprint radius, for keeping props off the road and apart.
    float radius = 1.0f;
    // Its front (-z) is meant to be seen from the road, so it is turned to it rather than at random.
    bool facesRoad = false;
};

// Known types: building, tower, house, lamp, tree, pine, snowpine, palm, rock, bush, cactus, mesa, snowman,
// igloo, hut, umbrella, mushroom, log, deadtree, lavarock, cone, barrel, crate, billboard, lighthouse,
// volcano, icerock, dune, flag, tyres. Unknown types give a rock.
Prop MakeProp(const std::string& type, Random& random, const std::string& material);

} // namespace models
