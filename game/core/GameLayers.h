// The game's named layers (karts 10, drivable road 12, items 13, road overlays 14, ghosts 16, vertex bake 30,
// ...).
#pragma once

namespace game::GameLayers {

inline constexpr int Player = 8;
inline constexpr int Interface = 9;
inline constexpr int Kart = 10;
inline constexpr int Skybox = 11;
inline constexpr int Road = 12;
inline constexpr int Item = 13;
inline constexpr int RoadOverlay = 14;
inline constexpr int Destructibles = 15;
// A time trial's ghost kart: it touches the track, never the player's kart.
inline constexpr int Ghost = 16;
inline constexpr int VertexBake = 30;

// Names them in the engine's layer table; run before anything looks a layer up by name.
void Register();

} // namespace game::GameLayers
