// Engine-level globals: the two configuration trees, their typed copies and the run-time flags.
#pragma once

#include "game/core/Dictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class PlayerBaseData;

class Data {
public:
    Data() = delete;

    // The shared tree, read from "SharedData.txt"; only ever read.
    static inline Dictionary Shared;

    static inline std::string scene = "Menu";
    static inline std::string versionNumber;
    static inline bool loadUserData = false;
    static inline std::vector<std::string> saveList;
    static inline bool sfx = true;
    static inline bool music = true;
    static inline float sfxVolume = 0.1f;
    static inline float musicVolume = 0.1f;
    static inline bool highDetails = false;
    static inline int fullScreenWidth = 800;
    static inline int fullScreenHeight = 450;
    static inline int targetFrameRate = -1;
    static inline std::string basePath;
    static inline bool clickLinks = true;
    static inline std::string branding = "None";
    static inline std::string platform = "PC";
    static inline bool splash = false;
    static inline bool debug = false;
    static inline bool cheats = false;
    static inline bool useAssetBundles = false;
    static inline bool skipToTracks = false;
    static inline bool muteAllSound = false;
    static inline std::vector<std::shared_ptr<PlayerBaseData>> playerBaseList;
    static inline bool pause = false;
    static inline bool pausingAllowed = true;
    static inline bool forcePauseOnRace = false;
    static inline bool retried = false;
    static inline std::string kartPlayerOne = "Rhino";
    static inline std::string kartPlayerTwo = "Croc";
    static inline std::string track = "CityTrack1";
    static inline bool ovr = false;
    static inline bool buildAI = true;
    static inline bool AIActive = true;

    // Builds both trees from the texts and fills every field. Reader errors and missing or mistyped keys of
    // the globals propagate (ConfigError) and stop start-up; the shared data is checked against what the
    // game reads, and each problem is reported once (the game then uses its defaults).
    static void Init(std::string_view aGlobalsText, std::string_view aSharedText);
    // The same with the shared data already read; the tree is shared, not copied.
    static void Init(std::string_view aGlobalsText, const Dictionary& aShared);
    static void CopyFromGlobalsToData();
    static void CopyFromDataToGlobals();
    static Dictionary& GetGlobals() { return Globals; }

private:
    static inline Dictionary Globals;
};

} // namespace game
