// Fuzzes the saved progress from text to game state: any save text loads without an error, every typed
// field and progression entry then reads as its kind, and the rewritten save loads back without damage.
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/persistence/UserData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::string& Text(const char* aName) {
    static std::string globals = engine::Resources::LoadText("Globals.txt").value_or("");
    static std::string shared = engine::Resources::LoadText("SharedData.txt").value_or("");
    return std::string_view(aName) == "Globals.txt" ? globals : shared;
}

// What the race flow and the menus read after loading, through the accessors of their kinds.
void ReadProgress() {
    game::Data::CopyFromGlobalsToData();
    game::Dictionary& globals = game::Data::GetGlobals();
    for (const auto& [track, record] : globals["TrackRecords"]->d())
        if (!(record->f() > 0.0f)) std::abort();
    for (const auto& [track, place] : globals["TrackFinishPositions"]->d())
        (void)place->i();
    for (const auto& [medal, progress] : globals["MedalProgression"]->d())
        (void)progress->i();
    if (game::GameData::stars < 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every save is written through to the disk; memory-backed /dev/shm keeps that cheap.
    static const std::filesystem::path folder =
        (std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                   : std::filesystem::temp_directory_path()) /
        ("wildkart-save-fuzz-" + std::to_string(::getpid()));
    engine::Log::SetSink({});
    std::filesystem::remove_all(folder);
    engine::PlayerPrefs::SetDataDirectory(folder);
    engine::PlayerPrefs::SetString("Save", std::string(reinterpret_cast<const char*>(data), size));
    engine::PlayerPrefs::SetDataDirectory(folder);
    try {
        game::Data::Init(Text("Globals.txt"), Text("SharedData.txt"));
        game::UserData::Load();
        ReadProgress();
        // A second start finds the rewritten save sound.
        engine::PlayerPrefs::SetDataDirectory(folder);
        game::Data::Init(Text("Globals.txt"), Text("SharedData.txt"));
        game::UserData::Load();
        ReadProgress();
    } catch (...) {
        std::abort();
    }
    return 0;
}
