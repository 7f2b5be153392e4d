// Saving, loading with the version check and entry checks, and resetting the stored progress.
#include "game/persistence/UserData.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/ads/HTMLHelper.h"
#include "game/core/ConfigError.h"
#include "game/core/ConfigTree.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/TextLoader.h"
#include "game/persistence/SaveCheck.h"

#include <cmath>
#include <set>
#include <sstream>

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

// Problems named in the one terminal line about a damaged save; the rest are counted.
constexpr std::size_t kProblemsNamed = 3;

// The loaded version, or nothing when the text has no STRING "VersionNumber".
std::string LoadedVersion(const Dictionary& aLoaded) {
    auto node = aLoaded.TryGet("VersionNumber");
    return node && node->type == EntryType::STRING ? node->_s : std::string();
}

std::set<std::string> KeysOf(const char* aSharedKey) {
    const std::vector<std::string> keys = ConfigTree::Shared().Keys({aSharedKey});
    return {keys.begin(), keys.end()};
}

// The whole text at once; when the reader rejects it, line by line, so one damaged line costs only its
// own entry (the writer puts one entry on each line).
void ReadSaveText(const std::string& aText, Dictionary& aLoaded, std::vector<std::string>& aProblems) {
    try {
        TextLoader::LoadText(aText, aLoaded);
        return;
    } catch (const ConfigError& error) {
        Debug::LogError(std::string("Loading: the saved text could not be read: ") + error.what());
    }
    std::istringstream lines(aText);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        try {
            TextLoader::LoadText(line, aLoaded);
        } catch (const ConfigError& error) {
            const std::size_t keyStart = line.find_first_not_of(" \t");
            const std::string key =
                keyStart == std::string::npos
                    ? ""
                    : line.substr(keyStart, line.find_first_of(" \t\r", keyStart) - keyStart);
            aProblems.push_back(key + " (line " + std::to_string(number) + ") unreadable: " + error.what());
        }
    }
}

// A value a save may not hold: the reader would take its text for a name, and the checks refuse it.
bool IsNonFinite(const DicEntry& aNode) {
    return aNode.type == EntryType::FLOAT && !std::isfinite(aNode._f);
}

// The saved entries as they may be written: non-finite numbers are left out (a missing entry loads
// as its default), everywhere in the tree.
std::shared_ptr<DicEntry> Writable(const std::shared_ptr<DicEntry>& aNode, std::vector<std::string>& aDropped,
                                   const std::string& aPath) {
    if (aNode->type == EntryType::LIST) {
        auto list = std::make_shared<EntryList>();
        for (const auto& element : aNode->l())
            if (IsNonFinite(*element))
                aDropped.push_back(aPath);
            else
                list->push_back(element);
        return list->size() == aNode->l().size() ? aNode : std::make_shared<DicEntry>(list);
    }
    if (aNode->type == EntryType::DICT) {
        auto dictionary = std::make_shared<Dictionary>();
        bool changed = false;
        for (const auto& [key, value] : aNode->d()) {
            auto kept = IsNonFinite(*value) ? nullptr : Writable(value, aDropped, aPath + " " + key);
            if (!kept) aDropped.push_back(aPath + " " + key);
            changed = changed || kept != value;
            if (kept) dictionary->Set(key, kept);
        }
        if (dictionary->empty()) return nullptr;
        return changed ? std::make_shared<DicEntry>(dictionary) : aNode;
    }
    return IsNonFinite(*aNode) ? nullptr : aNode;
}

std::string SaveText() {
    const Dictionary& globals = Data::GetGlobals();
    // The tree's own "SaveList" names the keys; without one the writer fails with its own message.
    auto saveList = globals.TryGet("SaveList");
    if (!saveList) return TextLoader::SaveText(globals);
    std::vector<std::string> keys;
    for (const auto& keyNode : saveList->l())
        keys.push_back(keyNode->s());
    Dictionary writable;
    std::vector<std::string> dropped;
    for (const std::string& key : keys) {
        auto node = globals.TryGet(key);
        if (!node) continue; // the writer logs the missing key
        if (auto kept = Writable(node, dropped, key))
            writable.Set(key, kept);
        else
            dropped.push_back(key);
    }
    for (const std::string& entry : dropped)
        Debug::LogProblem("Saving: " + entry + " is not a finite number and is left out of the save (" +
                          engine::PlayerPrefs::FilePath().string() + "); it loads as its default");
    return TextLoader::SaveText(writable, keys);
}

std::string Summary(const std::vector<std::string>& aProblems) {
    std::string text;
    for (std::size_t i = 0; i < aProblems.size() && i < kProblemsNamed; ++i)
        text += (i ? "; " : "") + aProblems[i];
    if (aProblems.size() > kProblemsNamed)
        text += "; and " + std::to_string(aProblems.size() - kProblemsNamed) + " more";
    return text;
}

void ReportDamage(const std::vector<std::string>& aProblems) {
    const engine::PlayerPrefs::DamagedCopy copy = engine::PlayerPrefs::KeepDamagedCopy();
    const std::string kept = copy.path ? "the damaged file is kept as " + copy.path->string()
                                       : "no copy of the damaged file could be kept (" + copy.error + ")";
    Debug::LogProblem(engine::PlayerPrefs::FilePath().string() + ": the saved progress is damaged (" +
                      Summary(aProblems) + "); those entries keep their defaults, the rest is loaded; " +
                      kept);
}

} // namespace

void UserData::Save() {
    // Watching a replay changes no progress, so it has nothing to save.
    if (GameData::watchingReplay) return;
    Data::CopyFromDataToGlobals();
    std::string text = SaveText();
    Debug::Log("Saved string:\n" + text);
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, Data::musicVolume);
    engine::PlayerPrefs::SetFloat(kSFXVolumeKey, Data::sfxVolume);
    engine::PlayerPrefs::SetString(kSaveKey, text);
    // A browser keeps the file only once the page has written it through to its storage.
    HTMLHelper::SyncFiles();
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
    std::vector<std::string> problems;
    ReadSaveText(text, loaded, problems);
    std::string version = LoadedVersion(loaded);
    if (version != Data::versionNumber || !loaded.ContainsKey("VersionNumber")) {
        Debug::Log("Loading: Version number did not match. Should be " + Data::versionNumber + " but is " +
                   version);
        Debug::LogProblem(engine::PlayerPrefs::FilePath().string() + ": the saved progress is of version '" +
                          version + "', not " + Data::versionNumber + "; starting from the game's defaults");
        Reset();
        return;
    }
    // Every entry that reads and passes its checks is taken; the others keep the globals' values.
    const SaveCheck check(KeysOf("Karts"), KeysOf("Tracks"));
    Dictionary& globals = Data::GetGlobals();
    for (const std::string& key : Data::saveList) {
        auto node = loaded.TryGet(key);
        auto current = globals.TryGet(key);
        if (!node) {
            Debug::Log("Loading: Property " + key + " not found in loaded text");
            problems.push_back(key + " missing");
            continue;
        }
        if (!current) {
            globals.Set(key, node);
            continue;
        }
        SaveCheck::Checked checked = check.Entry(key, node, current);
        problems.insert(problems.end(), checked.problems.begin(), checked.problems.end());
        globals.Set(key, checked.node);
    }
    // The typed fields take the loaded values first, so rewriting the save keeps them.
    Data::CopyFromGlobalsToData();
    if (problems.empty()) return;
    ReportDamage(problems);
    Reset();
}

void UserData::Reset() {
    engine::PlayerPrefs::DeleteKey(kSaveKey);
    Save();
}

} // namespace game
