// The stored preferences: named integers, floats and texts that survive between runs.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One file, <data directory>/prefs, loaded on first use. Every Set and Delete rewrites the file at
// once and atomically, so a value survives the process being killed right after the call returns.
// A damaged file is logged and kept beside as prefs.damaged.N (the newest few), and the store keeps every
// entry that still reads. Temporary files left by a process killed mid-save are removed on first use.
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
    // Keeps the file as it was read at first use beside it as a damaged copy, for a caller that found
    // damage inside a value; at most one copy per loaded file. The copy's path, or why none was made.
    struct DamagedCopy {
        std::optional<std::filesystem::path> path;
        std::string error;
    };
    static DamagedCopy KeepDamagedCopy();
    // How many damaged copies are kept; a new one removes the oldest beyond this.
    static constexpr int kDamagedCopies = 3;
    // A prefs file larger than this is refused (kept aside) rather than read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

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
