// Filling the typed globals from the globals tree and writing them back before a save.
#include "game/core/Data.h"

#include "engine/platform/Application.h"
#include "game/core/ConfigError.h"
#include "game/core/ConfigTree.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/GlobalsAccess.h"
#include "game/core/SharedDataRules.h"
#include "game/core/TextLoader.h"

namespace game {

namespace {
// A reader error names the configuration text and its line, so the person who edited it can find it.
void ReadConfiguration(const char* aName, std::string_view aText, Dictionary& aTarget) {
    try {
        TextLoader::LoadText(aText, aTarget);
    } catch (const ConfigError& error) {
        throw ConfigError(std::string(aName) + " line " + std::to_string(TextLoader::CurrentLine()) + ": " +
                          error.what());
    }
}
} // namespace

void Data::Init(std::string_view aGlobalsText, std::string_view aSharedText) {
    // Parsed into a local tree first, so a reader error in the shared text leaves both Shared and
    // Globals as they were.
    Dictionary shared;
    ReadConfiguration("SharedData.txt", aSharedText, shared);
    Init(aGlobalsText, shared);
}

void Data::Init(std::string_view aGlobalsText, const Dictionary& aShared) {
    // Starts from an empty tree, so keys from an earlier Init do not linger. From here on an error
    // leaves the new state half built: Shared is already replaced when the globals are read.
    Globals = Dictionary();
    Shared = aShared;
    ReadConfiguration("Globals.txt", aGlobalsText, Globals);
    // Has to come before Validate: entries left from an earlier load would otherwise silence the
    // same problems in the new data. Validate in turn needs Shared assigned, since
    // ConfigTree::Shared views it.
    ConfigTree::ForgetReports();
    ConfigTree::Shared().Validate(SharedDataRules::Rules());
    if (Globals.ContainsKey("BasePath")) {
        basePath = Globals["BasePath"]->s();
    } else {
        // The address of the running build, up to and including its last "/".
        std::string address = engine::Application::absoluteURL();
        // Cuts after the last slash: "a/b/index.html" gives "a/b/". An address without a slash
        // leaves the base path empty.
        auto slash = address.rfind('/');
        basePath = slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
    }
    playerBaseList.clear();
    GameData::Init();
    CopyFromGlobalsToData();
}

// Fills the fields one after another, so an error at one key leaves the earlier fields new and the
// later ones unchanged. Fields without a line here, such as sfxVolume and musicVolume, keep their
// values. CopyFromDataToGlobals mirrors this list; a global added to one only would be read but
// not written back, or the reverse.
void Data::CopyFromGlobalsToData() {
    const Dictionary& g = Globals;
    scene = GlobalsAccess::Typed(g, "Scene", EntryType::STRING).s();
    versionNumber = GlobalsAccess::Typed(g, "VersionNumber", EntryType::STRING).s();
    loadUserData = GlobalsAccess::Typed(g, "LoadUserData", EntryType::BOOL).b();
    saveList = GlobalsAccess::ReadStrings(GlobalsAccess::Typed(g, "SaveList", EntryType::LIST));
    sfx = GlobalsAccess::Typed(g, "SFX", EntryType::BOOL).b();
    music = GlobalsAccess::Typed(g, "Music", EntryType::BOOL).b();
    highDetails = GlobalsAccess::Typed(g, "HighDetails", EntryType::BOOL).b();
    fullScreenWidth = GlobalsAccess::Typed(g, "FullScreenWidth", EntryType::INT).i();
    fullScreenHeight = GlobalsAccess::Typed(g, "FullScreenHeight", EntryType::INT).i();
    targetFrameRate = GlobalsAccess::Typed(g, "TargetFrameRate", EntryType::INT).i();
    clickLinks = GlobalsAccess::Typed(g, "ClickLinks", EntryType::BOOL).b();
    branding = GlobalsAccess::Typed(g, "Branding", EntryType::STRING).s();
    platform = GlobalsAccess::Typed(g, "Platform", EntryType::STRING).s();
    splash = GlobalsAccess::Typed(g, "Splash", EntryType::BOOL).b();
    debug = GlobalsAccess::Typed(g, "Debug", EntryType::BOOL).b();
    cheats = GlobalsAccess::Typed(g, "Cheats", EntryType::BOOL).b();
    useAssetBundles = GlobalsAccess::Typed(g, "UseAssetBundles", EntryType::BOOL).b();
    kartPlayerOne = GlobalsAccess::Typed(g, "KartPlayerOne", EntryType::STRING).s();
    kartPlayerTwo = GlobalsAccess::Typed(g, "KartPlayerTwo", EntryType::STRING).s();
    track = GlobalsAccess::Typed(g, "Track", EntryType::STRING).s();
    ovr = GlobalsAccess::Typed(g, "OVR", EntryType::BOOL).b();
    buildAI = GlobalsAccess::Typed(g, "BuildAI", EntryType::BOOL).b();
    AIActive = GlobalsAccess::Typed(g, "AIActive", EntryType::BOOL).b();
    GameData::CopyFromGlobalsToGameData();
}

// Needs a successful Init first: the nodes are used without a null check, and it is
// CopyFromGlobalsToData that has demanded each of these keys with the same kind. Changes to the
// typed fields reach the tree only through this call.
void Data::CopyFromDataToGlobals() {
    const Dictionary& g = Globals;
    // Each node keeps its kind; only its slot changes.
    g["Scene"]->s(scene);
    g["VersionNumber"]->s(versionNumber);
    g["LoadUserData"]->b(loadUserData);
    // The list goes through a helper that receives the node itself, the counterpart of ReadStrings
    // on the way in.
    GlobalsAccess::WriteStrings(*g["SaveList"], saveList);
    g["SFX"]->b(sfx);
    g["Music"]->b(music);
    g["HighDetails"]->b(highDetails);
    g["FullScreenWidth"]->i(fullScreenWidth);
    g["FullScreenHeight"]->i(fullScreenHeight);
    g["TargetFrameRate"]->i(targetFrameRate);
    g["ClickLinks"]->b(clickLinks);
    g["Branding"]->s(branding);
    g["Platform"]->s(platform);
    g["Splash"]->b(splash);
    g["Debug"]->b(debug);
    g["Cheats"]->b(cheats);
    g["UseAssetBundles"]->b(useAssetBundles);
    g["KartPlayerOne"]->s(kartPlayerOne);
    g["KartPlayerTwo"]->s(kartPlayerTwo);
    g["Track"]->s(track);
    g["OVR"]->b(ovr);
    g["BuildAI"]->b(buildAI);
    g["AIActive"]->b(AIActive);
    GameData::CopyFromGameDataToGlobals();
}

} // namespace game
