// Turns the loaded track scene into a race: the track model (TrackData), the eight karts on the start grid,
// physical loose props and the hidden skybox object. Static; called once per race by LevelScript.
#pragma once

#include "game/race/KartTuning.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class KartController;

class TrackManager {
public:
    TrackManager() = delete;

    static constexpr int kKartsPerRace = 8;
    // The karts of the coming race: eight, or the player alone in a time trial.
    static int KartsInRace();

    // The nine characters a race is drawn from, in this order.
    static const std::vector<std::string>& RosterKeys();
    // The numbers every kart of the next race is built with (the game's own unless a race set-up says).
    static inline KartTuning kartTuning;

    static void SetupTrack(const std::string& aTrack);
    // One kart from the template "Karts/" + aCar + "_Prefab", named "Kart" + aCharacter, driven by player
    // one, player two or the computer as the character says; null when the template is missing.
    static engine::GameObject* SetupCar(const std::string& aCar, const std::string& aCharacter);
    // The mass of a player's kart; the computer's karts weigh what the driving tuning says.
    static constexpr float kPlayerKartMass = 2000.0f;
    // A kart from the template "Karts/" + aCar + "_Prefab" with its body and physics script, named
    // "Kart" + aCharacter and not yet driven; null when the template is missing.
    static engine::GameObject* LoadKart(const std::string& aCar, const std::string& aCharacter);
    // The driver (already added to the kart) takes the race's tuning and the kart the character.
    static void DriveKart(engine::GameObject& aKart, const std::string& aCharacter, KartController& aDriver,
                          int aPlayer);
    // The scene object of start slot aSlot (from 1, the pole).
    static std::string StartSlotName(std::size_t aSlot);
    // Stands the kart on the slot's pose, then on the road below it.
    static void PlaceOnGrid(engine::GameObject& aKart, engine::GameObject& aSlot);
    // Loose props ("Dynamic…" children of the track object) get a box, a body and friction.
    static void SetupDynamicObjects();
    // Every turbo pad of the track scrolls its arrows.
    static void SetupTurboPads();
    static void SetupSkybox(const std::string& aTrack);
    // The eight characters of the race, the human players last (player one, then player two).
    static std::vector<std::string> BuildRoster();
};

} // namespace game
