// Race-field resets, the progression hand-over at start-up, and the globals copies of the game fields.
#include "game/core/GameData.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"
#include "game/core/GlobalsAccess.h"

namespace game {

namespace {
// Carries progress between the configuration tree and the static game fields, and resets the race
// state. Start shares the tree's record dictionaries, so edits to them are edits to the tree.
// Difficulty, stars and the lists named here are separate copies, which reach the tree only
// through CopyFromGameDataToGlobals. Both copy directions walk this one array.
constexpr const char* kProgressionLists[] = {"UnlockedCharacters", "UnlockedTracks", "FinishedFirstTracks",
                                             "SetTrackRecords",    "NewTracks",      "NewCharacters",
                                             "WonTracks"};

std::vector<std::string>* ProgressionField(std::string_view aKey) {
    if (aKey == "UnlockedCharacters") return &GameData::unlockedCharacters;
    if (aKey == "UnlockedTracks") return &GameData::unlockedTracks;
    if (aKey == "FinishedFirstTracks") return &GameData::finishedFirstTracks;
    if (aKey == "SetTrackRecords") return &GameData::setTrackRecords;
    if (aKey == "NewTracks") return &GameData::newTracks;
    if (aKey == "NewCharacters") return &GameData::newCharacters;
    // Takes every key not tested above, so a name added to the array needs its own branch or it
    // would share this list.
    return &GameData::WonTracks;
}

// The dictionary object a DICT node holds, shared, not copied.
std::shared_ptr<Dictionary> TreeDictionary(std::string_view aKey) {
    const auto& node = Data::GetGlobals()[aKey];
    node->d(); // a node of another kind fails here with its accessor's message
    // The accessor yields only a reference; the slot's pointer is needed to share ownership.
    return node->_d;
}
} // namespace

std::string GameData::ClientName(Clients aClient) {
    switch (aClient) {
    case Clients::VeltoGames:
        return "VeltoGames";
    case Clients::Lumo:
        return "Lumo";
    case Clients::None:
        break;
    }
    return "None";
}

// Touches only layers and per-race values; settings such as raceMode, raceLaps and splitScreen
// carry over from one call to the next.
void GameData::Init() {
    defaultLayer = engine::LayerMask::NameToLayer("Default");
    interfaceLayer = engine::LayerMask::NameToLayer("Interface");
    skyboxLayer = engine::LayerMask::NameToLayer("Skybox");
    playerLayer = engine::LayerMask::NameToLayer("Player");
    destructiblesLayer = engine::LayerMask::NameToLayer("Destructibles");
    carSpeed = nitroPercentage = driftPercentage = trackProgress = 0.0f;
    kartPosition.clear();
    finishList.clear();
    // Puts all three player slots back to their defaults.
    playerData = {};
}

void GameData::Start() {
    medalProgression = TreeDictionary("MedalProgression");
    trackRecords = TreeDictionary("TrackRecords");
    trackFinishPositions = TreeDictionary("TrackFinishPositions");
    const Dictionary& globals = Data::GetGlobals();
    enableTwoPlayerButton = globals["EnableTwoPlayerButton"]->b();
    splitScreen = globals["SplitScreen"]->b();
    verticalSplit = globals["VerticalSplit"]->b();
    // Requested last, so the dictionaries and flags are in place first; a missing key or a flag of
    // the wrong kind throws before this and no scene is requested.
    engine::Runtime::Current().sceneManager().LoadScene("Loading");
}

void GameData::CopyFromGlobalsToGameData() {
    const Dictionary& globals = Data::GetGlobals();
    difficulty = GlobalsAccess::Typed(globals, "Difficulty", EntryType::STRING).s();
    stars = GlobalsAccess::Typed(globals, "Stars", EntryType::INT).i();
    // Each list replaces its field as a whole, so entries added in the game but not yet written to
    // the tree are lost here.
    for (const char* key : kProgressionLists)
        *ProgressionField(key) =
            GlobalsAccess::ReadStrings(GlobalsAccess::Typed(globals, key, EntryType::LIST));
}

void GameData::CopyFromGameDataToGlobals() {
    // Const covers the dictionary but not the nodes it points to, so they can be written in place.
    const Dictionary& globals = Data::GetGlobals();
    // The writers store into the slot without setting the kind, and the lookup throws for a
    // missing key, so the tree must already hold these keys with the right kinds.
    globals["Difficulty"]->s(difficulty);
    globals["Stars"]->i(stars);
    for (const char* key : kProgressionLists)
        GlobalsAccess::WriteStrings(*globals[key], *ProgressionField(key));
}

} // namespace game
