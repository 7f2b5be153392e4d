// Layer names.
#include "game/core/GameLayers.h"

#include "engine/scene/Layers.h"

namespace game::GameLayers {

// Gives ten engine layers their text names, each spelled like its constant, so code can find a
// layer by name as well as by number.
void Register() {
    using engine::LayerMask::SetLayerName;
    SetLayerName(Player, "Player");
    SetLayerName(Interface, "Interface");
    SetLayerName(Kart, "Kart");
    SetLayerName(Skybox, "Skybox");
    SetLayerName(Road, "Road");
    SetLayerName(Item, "Item");
    SetLayerName(RoadOverlay, "RoadOverlay");
    SetLayerName(Destructibles, "Destructibles");
    SetLayerName(Ghost, "Ghost");
    SetLayerName(VertexBake, "VertexBake");
}

} // namespace game::GameLayers
