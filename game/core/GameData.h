// Game-level globals: progression, records, the edition and the per-player race data.
#pragma once

#include "engine/scene/Object.h"
#include "game/core/Dictionary.h"
#include "game/core/PlayerData.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

class KartController;

// What a race is: a race against the computer drivers, or a time trial, the player alone on the track
// against the record, with no items.
enum class RaceMode : std::int32_t { Race = 0, TimeTrial = 1 };

class GameData {
public:
    GameData() = delete;

    // The edition the build serves; the names are the branding strings.
    enum class Clients : std::int32_t { None = 0, VeltoGames = 1, Lumo = 2 };
    static std::string ClientName(Clients aClient);

    // Race data of one player slot: 0 in a single-player race, 1 and 2 on a split screen.
    using PlayerData = game::PlayerData;

    static inline std::string difficulty = "Easy";
    // The globals tree's own dictionaries, taken by Start: changing them changes the tree.
    static inline std::shared_ptr<Dictionary> medalProgression;
    static inline int defaultLayer = 0;
    static inline int interfaceLayer = 0;
    static inline int skyboxLayer = 0;
    static inline int playerLayer = 0;
    static inline int destructiblesLayer = 0;
    static inline bool invertMouse = false;
    static inline bool disableInput = false;
    static inline float sensitivity = 5.0f;
    static inline std::vector<std::string> unlockedCharacters;
    static inline std::vector<std::string> unlockedTracks;
    static inline std::vector<std::string> finishedFirstTracks;
    static inline std::vector<std::string> setTrackRecords;
    static inline std::vector<std::string> newTracks;
    static inline std::vector<std::string> newCharacters;
    static inline std::shared_ptr<Dictionary> trackRecords;
    static inline std::shared_ptr<Dictionary> trackFinishPositions;
    static inline std::vector<std::string> WonTracks;
    static inline float carSpeed = 0.0f;
    static inline float nitroPercentage = 0.0f;
    static inline float driftPercentage = 0.0f;
    static inline float trackProgress = 0.0f;
    static inline float rallyStageTime = 0.0f;
    static inline float timeToBeat = 0.0f;
    static inline std::vector<engine::Ref<KartController>> kartPosition;
    // Finished karts ordered by their key (finish time, ties made unique by the finishing kart).
    static inline std::map<float, engine::Ref<KartController>> finishList;
    static inline Clients client = Clients::None;
    static inline bool isMobile = false;
    static inline std::array<PlayerData, 3> playerData{};
    static inline int stars = 0;
    // Records are kept for races of this many laps.
    static constexpr int kStandardRaceLaps = 3;
    static inline int raceLaps = kStandardRaceLaps;
    static inline bool morvoDebug = false;
    static inline bool enableTwoPlayerButton = false;
    static inline bool splitScreen = false;
    static inline RaceMode raceMode = RaceMode::Race;
    static inline bool verticalSplit = false;
    static inline bool enableLogging = false;
    // The race on the track is a replay being watched: it wins, unlocks, records and saves nothing.
    static inline bool watchingReplay = false;

    // Resets the race fields and looks the layers up by name.
    static void Init();
    // Takes the progression dictionaries and split-screen flags and loads "Loading". Runs after saved
    // progress is loaded, because loading replaces the tree's nodes.
    static void Start();
    static void CopyFromGlobalsToGameData();
    static void CopyFromGameDataToGlobals();
};

} // namespace game
