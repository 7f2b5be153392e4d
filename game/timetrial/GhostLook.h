// The look of a ghost kart: every part of the kart and its driver drawn see-through in a pale blue, on
// materials of its own (a ghost of the player's own character must not fade the player's kart), without
// a shadow and without taking the road's light.
#pragma once

#include "engine/math/Color.h"

namespace game {

class KartScript;

namespace GhostLook {

// The ghost's colour: pale blue, a little over half opaque.
inline constexpr engine::Color kTint{0.7f, 0.88f, 1.0f, 0.6f};
inline constexpr engine::Color kRim{0.55f, 0.85f, 1.0f, 1.0f};

// Gives the kart (already built, presentation included) the ghost's look.
void Apply(KartScript& aKart);

} // namespace GhostLook

} // namespace game
