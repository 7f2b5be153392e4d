// The look of a ghost kart: every part of the kart and its driver drawn see-through in one pale blue, on
// materials of its own (a ghost of the player's own character must not fade the player's kart), without
// a shadow and without taking the road's light.
#pragma once

#include "engine/math/Color.h"

namespace game {

class KartScript;

namespace GhostLook {

// The ghost's colour: pale blue, about half opaque.
inline constexpr engine::Color kTint{0.62f, 0.85f, 1.0f, 0.55f};
inline constexpr engine::Color kRim{0.55f, 0.85f, 1.0f, 1.0f};

// Gives the kart (already built, presentation included) the ghost's look.
void Apply(KartScript& aKart);

} // namespace GhostLook

} // namespace game
