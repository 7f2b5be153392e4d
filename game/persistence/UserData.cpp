// Saving, loading with the version check, and resetting the stored progress.
#include "game/persistence/UserData.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/ConfigError.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/TextLoader.h"

namespace game {

namespace {
constexpr const char* kSaveKey = "Save";
// The volumes live beside the progress text, so saves written before they were settings still load.
constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kSFXVolumeKey = "SFXVolume";

void LoadVolumes() {
    Data::musicVolume = engine::PlayerPrefs::GetFloat(kMusicVolumeKey, Data::musicVolume);
    Data::sfxVolume = engine::PlayerPrefs::GetFloat(kSFXVolumeKey, Data::sfxVolume);
}

// The loaded version, or nothing when the text has no STRING "VersionNumber".
std::string LoadedVersion(const Dictionary& aLoaded) {
    auto node = aLoaded.TryGet("VersionNumber");
    return node && node->type == EntryType::STRING ? node->_s : std::string();
}
} // namespace

void UserData::Save() {
    Data::CopyFromDataToGlobals();
    std::string text = TextLoader::SaveText(Data::GetGlobals());
    Debug::Log("Saved string:\n" + text);
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, Data::musicVolume);
    engine::PlayerPrefs::SetFloat(kSFXVolumeKey, Data::sfxVolume);
    engine::PlayerPrefs::SetString(kSaveKey, text);
}

void UserData::Load() {
    LoadVolumes();
    std::string text = engine::PlayerPrefs::GetString(kSaveKey, "");
    if (text.empty()) {
        Debug::Log("Loading: failed.");
        Reset();
        return;
    }
    Debug::Log("Loaded: \n" + text);
    Dictionary loaded;
    try {
        TextLoader::LoadText(text, loaded);
    } catch (const ConfigError& error) {
        // A damaged save is handled like an outdated one: the player keeps a working game.
        Debug::LogError(std::string("Loading: the saved text could not be read: ") + error.what());
        Reset();
        return;
    }
    std::string version = LoadedVersion(loaded);
    if (version != Data::versionNumber || !loaded.ContainsKey("VersionNumber")) {
        Debug::Log("Loading: Version number did not match. Should be " + Data::versionNumber + " but is " +
                   version);
        Reset();
        return;
    }
    Dictionary& globals = Data::GetGlobals();
    for (const std::string& key : Data::saveList) {
        auto node = loaded.TryGet(key);
        if (!node) {
            Debug::Log("Loading: Property " + key + " not found in loaded text");
            Reset();
            return;
        }
        globals.Set(key, node);
    }
    Data::CopyFromGlobalsToData();
}

void UserData::Reset() {
    engine::PlayerPrefs::DeleteKey(kSaveKey);
    Save();
}

} // namespace game
