// The stored preferences: an in-memory table mirrored to one file on every change.
#include "engine/platform/PlayerPrefs.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// Holds the preferences in one process-wide store that is filled from disk the first time the
// table is needed. Getters look values up in memory, while changes edit the table and then write
// the whole of it back through the atomic replace. Loading also clears leftover temporaries, sets
// a damaged file aside and remembers the bytes it read, so that a damaged copy can still be made
// after later saves have overwritten the file. Changing the data directory discards this state and
// makes the next access load again.
struct Store {
    std::filesystem::path folder; // empty: the default data directory
    PrefsTable table;
    bool loaded = false;
    std::string loadedBytes;                         // the file as first read, for a damaged copy
    std::optional<PlayerPrefs::DamagedCopy> damaged; // the copy made of the loaded file, once
};

Store& store() {
    static Store instance;
    return instance;
}

// A relative path is treated like an unset variable, so the result does not depend on the working
// directory.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// Tries HOME, then the user database, and falls back to the working directory when neither gives a
// folder.
std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return ".";
}

// mkstemp's names: the file name, a dot and six letters or digits.
bool IsLeftoverTemporary(const std::filesystem::path& candidate, const std::string& fileName) {
    const std::string name = candidate.filename().string();
    // The 7 is the dot plus six characters: for "prefs" a candidate has 12, such as
    // "prefs.a1B2c3". "prefs.damaged.1" has 15 and is left alone. The length check also makes
    // stepping back six characters below valid.
    if (name.size() != fileName.size() + 7 || !name.starts_with(fileName + ".")) return false;
    return std::all_of(name.end() - 6, name.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A process killed between creating its temporary file and renaming it leaves the file behind.
void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    // Errors are ignored because this is only tidying; a folder that cannot be opened gives an
    // empty loop.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error))
        if (entry.is_regular_file(error) && IsLeftoverTemporary(entry.path(), path.filename().string()))
            std::filesystem::remove(entry.path(), error);
}

std::filesystem::path DamagedCopyPath(const std::filesystem::path& path, int number) {
    std::filesystem::path copy = path;
    copy += ".damaged." + std::to_string(number);
    return copy;
}

// The numbers of the damaged copies beside the file, oldest first.
std::vector<int> DamagedCopyNumbers(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".damaged.";
    std::vector<int> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int number = 0;
        const char* digits = name.data() + prefix.size();
        const auto [end, problem] = std::from_chars(digits, name.data() + name.size(), number);
        // The whole remainder must be a positive number that fits an int: "prefs.damaged.2"
        // counts, "prefs.damaged.2x" and "prefs.damaged.0" do not.
        if (problem == std::errc() && end == name.data() + name.size() && number > 0)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The next copy's path, after making room: only the newest few copies are kept.
std::filesystem::path NextDamagedCopy(const std::filesystem::path& path) {
    std::vector<int> numbers = DamagedCopyNumbers(path);
    // One above the highest number found, so gaps are not refilled and a higher number means a
    // newer copy.
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    std::error_code error;
    // Leaves room for the copy about to be made. With copies 2, 3 and 4 and a limit of 3, only i =
    // 0 passes, so 2 goes and 5 joins 3 and 4. Adding on the left avoids an unsigned subtraction
    // that would wrap with fewer than three copies.
    for (std::size_t i = 0; i + PlayerPrefs::kDamagedCopies <= numbers.size(); ++i)
        std::filesystem::remove(DamagedCopyPath(path, numbers[i]), error);
    return DamagedCopyPath(path, next);
}

// A file that could not be read at all is moved aside whole.
PlayerPrefs::DamagedCopy MoveAside(const std::filesystem::path& path) {
    const std::filesystem::path aside = NextDamagedCopy(path);
    std::error_code error;
    // Renaming needs no read of the contents, so it also works for a file refused for its size,
    // and it frees the path for the next save.
    std::filesystem::rename(path, aside, error);
    if (error) return {std::nullopt, "cannot move it to " + aside.string() + ": " + error.message()};
    return {aside, {}};
}

// Works from the bytes in memory and leaves the original in place until a save replaces it.
PlayerPrefs::DamagedCopy CopyAside(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path aside = NextDamagedCopy(path);
    const std::string error = Files::ReplaceAtomically(aside, bytes);
    if (!error.empty()) return {std::nullopt, error};
    return {aside, {}};
}

std::string Outcome(const PlayerPrefs::DamagedCopy& copy) {
    return copy.path ? "the file is kept as " + copy.path->string()
                     : "no copy of it could be kept (" + copy.error + ")";
}

PrefsTable LoadTable(Store& current, const std::filesystem::path& path) {
    // Runs before the load, ahead of any save through this store, so it cannot remove a temporary
    // file that this store is still writing.
    RemoveLeftoverTemporaries(path);
    Files::ReadResult file = Files::ReadAll(path, PlayerPrefs::kMaxFileBytes);
    // No file is the normal first run, so nothing is logged.
    if (file.missing) return {};
    if (!file.contents) {
        current.damaged = MoveAside(path);
        Log::Error("[PlayerPrefs] " + file.error + "; starting with no preferences, " +
                   Outcome(*current.damaged));
        return {};
    }
    // Kept even when the file parses cleanly, because a caller may later find damage inside a
    // value and ask for a copy.
    current.loadedBytes = std::move(*file.contents);
    PrefsFile::RecoverResult read = PrefsFile::Recover(current.loadedBytes);
    if (!read.problem.empty()) {
        current.damaged = CopyAside(path, current.loadedBytes);
        Log::Error("[PlayerPrefs] " + path.string() + " is damaged (" + read.problem + "); kept the " +
                   std::to_string(read.table.size()) + " entries that still read, " +
                   Outcome(*current.damaged));
    }
    return std::move(read.table);
}

PrefsTable& table() {
    Store& current = store();
    if (!current.loaded) {
        current.table = LoadTable(current, PlayerPrefs::FilePath());
        // Set after a failed or partial load as well, so damage is logged and copied once rather
        // than on every access.
        current.loaded = true;
    }
    return current.table;
}

void Persist() {
    // The full table is written, so a change whose save failed stays in memory and goes out with
    // the next successful save.
    const std::string error = Files::ReplaceAtomically(PlayerPrefs::FilePath(), PrefsFile::Write(table()));
    if (!error.empty()) Log::Error("[PlayerPrefs] not saved: " + error);
}

void Set(std::string_view key, PrefsValue value) {
    PrefsTable& entries = table();
    // Assigning replaces the kind along with the value: SetInt on a key that held text leaves an
    // integer.
    if (auto found = entries.find(key); found != entries.end())
        found->second = std::move(value);
    else
        entries.emplace(std::string(key), std::move(value));
    Persist();
}

template <typename Kind>
const Kind* Find(std::string_view key) {
    // Null means either an absent key or a value of another kind. The pointer refers into the
    // table, so the getters copy from it at once.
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

// True for a value of any kind, so a typed getter can still return its default for a key that
// exists.
bool PlayerPrefs::HasKey(std::string_view key) {
    return table().contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsTable& entries = table();
    const auto found = entries.find(key);
    // An absent key changes nothing, so the file is not rewritten.
    if (found == entries.end()) return;
    entries.erase(found);
    Persist();
}

void PlayerPrefs::DeleteAll() {
    // Goes through table() so that the file is loaded first; a damaged one is thus set aside
    // before the empty table replaces it.
    table().clear();
    Persist();
}

void PlayerPrefs::Save() {
    Persist();
}

PlayerPrefs::DamagedCopy PlayerPrefs::KeepDamagedCopy() {
    // Called for its side effect: the load fills loadedBytes and, for a damaged file, the copy's
    // result.
    table();
    Store& current = store();
    if (!current.damaged) {
        // Empty bytes here mean that the file was missing: an empty file fails the header check,
        // so loading has already recorded a copy result for it.
        if (current.loadedBytes.empty()) return {std::nullopt, "there was no file"};
        // Uses the bytes as loaded, since a Set may have rewritten the file since. The result is
        // remembered even on failure, so a second call does not try again.
        current.damaged = CopyAside(FilePath(), current.loadedBytes);
    }
    return *current.damaged;
}

void PlayerPrefs::SetDataDirectory(const std::filesystem::path& folder) {
    // The old table is dropped without a save, and clearing the loaded flag is what makes the next
    // access read the new folder.
    store() = Store{folder, {}, false, {}, std::nullopt};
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
    // Must not go through table(), which calls this while it is loading.
    return DataDirectory() / "prefs";
}

} // namespace engine
