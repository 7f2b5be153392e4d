// The stored preferences: an in-memory table mirrored to one file on every change.
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsFile.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

struct Store {
    std::filesystem::path folder; // empty: the default data directory
    PrefsTable table;
    bool loaded = false;
};

Store& store() {
    static Store instance;
    return instance;
}

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return ".";
}

void SetAsideDamaged(const std::filesystem::path& path, const std::string& problem) {
    std::filesystem::path aside = path;
    aside += ".damaged";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    Log::Error("[PlayerPrefs] " + path.string() + " is damaged (" + problem +
               "); starting with no preferences, the file is kept as " + aside.string());
}

PrefsTable LoadTable(const std::filesystem::path& path) {
    const Files::ReadResult file = Files::ReadAll(path);
    if (file.missing) return {};
    if (!file.contents) {
        Log::Error("[PlayerPrefs] " + file.error + "; starting with no preferences");
        return {};
    }
    PrefsFile::ReadResult parsed = PrefsFile::Read(*file.contents);
    if (!parsed.table) {
        SetAsideDamaged(path, parsed.problem);
        return {};
    }
    return std::move(*parsed.table);
}

PrefsTable& table() {
    Store& current = store();
    if (!current.loaded) {
        current.table = LoadTable(PlayerPrefs::FilePath());
        current.loaded = true;
    }
    return current.table;
}

void Persist() {
    const std::string error = Files::ReplaceAtomically(PlayerPrefs::FilePath(), PrefsFile::Write(table()));
    if (!error.empty()) Log::Error("[PlayerPrefs] not saved: " + error);
}

void Set(std::string_view key, PrefsValue value) {
    PrefsTable& entries = table();
    if (auto found = entries.find(key); found != entries.end())
        found->second = std::move(value);
    else
        entries.emplace(std::string(key), std::move(value));
    Persist();
}

template <typename Kind>
const Kind* Find(std::string_view key) {
    const PrefsTable& entries = table();
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : std::get_if<Kind>(&found->second);
}

} // namespace

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return table().contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsTable& entries = table();
    const auto found = entries.find(key);
    if (found == entries.end()) return;
    entries.erase(found);
    Persist();
}

void PlayerPrefs::DeleteAll() {
    table().clear();
    Persist();
}

void PlayerPrefs::Save() {
    Persist();
}

void PlayerPrefs::SetDataDirectory(const std::filesystem::path& folder) {
    Store& current = store();
    current.folder = folder;
    current.table.clear();
    current.loaded = false;
}

std::filesystem::path PlayerPrefs::DataDirectory() {
    const Store& current = store();
    return current.folder.empty() ? DefaultDataDirectory() : current.folder;
}

std::filesystem::path PlayerPrefs::DefaultDataDirectory() {
    const auto dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return (dataHome ? *dataHome : HomeFolder() / ".local" / "share") / "wildkart";
}

std::filesystem::path PlayerPrefs::FilePath() {
    return DataDirectory() / "prefs";
}

} // namespace engine
