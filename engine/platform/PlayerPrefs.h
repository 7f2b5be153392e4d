// The stored preferences: named integers, floats and texts that survive between runs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// One file, <data directory>/prefs, loaded on first use. Every Set and Delete rewrites the file at
// once and atomically, so a value survives the process being killed right after the call returns.
// A damaged file is logged, kept beside as prefs.damaged, and the store starts empty.
// Reading a key through the getter of another kind gives the default. Main thread only.
class PlayerPrefs {
public:
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store again; changes are already on disk, so the game never needs to call it.
    static void Save();

    // Moves the store to another folder (the --data-dir option); the next access reads that folder's
    // file. An empty path goes back to the default.
    static void SetDataDirectory(const std::filesystem::path& folder);
    static std::filesystem::path DataDirectory();
    // $XDG_DATA_HOME/wildkart, or ~/.local/share/wildkart when that is unset or not absolute.
    static std::filesystem::path DefaultDataDirectory();
    static std::filesystem::path FilePath();
};

} // namespace engine
