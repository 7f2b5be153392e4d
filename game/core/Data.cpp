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
    Dictionary shared;
    ReadConfiguration("SharedData.txt", aSharedText, shared);
    Init(aGlobalsText, shared);
}

void Data::Init(std::string_view aGlobalsText, const Dictionary& aShared) {
    Globals = Dictionary();
    Shared = aShared;
    ReadConfiguration("Globals.txt", aGlobalsText, Globals);
    ConfigTree::ForgetReports();
    ConfigTree::Shared().Validate(SharedDataRules::Rules());
    if (Globals.ContainsKey("BasePath")) {
        basePath = Globals["BasePath"]->s();
    } else {
        // The address of the running build, up to and including its last "/".
        std::string address = engine::Application::absoluteURL();
        auto slash = address.rfind('/');
        basePath = slash == std::string::npos ? std::string() : address.substr(0, slash + 1);
    }
    playerBaseList.clear();
    GameData::Init();
    CopyFromGlobalsToData();
}

void Data::CopyFromGlobalsToData() {
    const Dictionary& g = Globals;
    scene = g["Scene"]->s();
    versionNumber = g["VersionNumber"]->s();
    loadUserData = g["LoadUserData"]->b();
    saveList = GlobalsAccess::ReadStrings(*g["SaveList"]);
    sfx = g["SFX"]->b();
    music = g["Music"]->b();
    highDetails = g["HighDetails"]->b();
    fullScreenWidth = g["FullScreenWidth"]->i();
    fullScreenHeight = g["FullScreenHeight"]->i();
    targetFrameRate = g["TargetFrameRate"]->i();
    clickLinks = g["ClickLinks"]->b();
    branding = g["Branding"]->s();
    platform = g["Platform"]->s();
    splash = g["Splash"]->b();
    debug = g["Debug"]->b();
    cheats = g["Cheats"]->b();
    useAssetBundles = g["UseAssetBundles"]->b();
    kartPlayerOne = g["KartPlayerOne"]->s();
    kartPlayerTwo = g["KartPlayerTwo"]->s();
    track = g["Track"]->s();
    ovr = g["OVR"]->b();
    buildAI = g["BuildAI"]->b();
    AIActive = g["AIActive"]->b();
    GameData::CopyFromGlobalsToGameData();
}

void Data::CopyFromDataToGlobals() {
    const Dictionary& g = Globals;
    // Each node keeps its kind; only its slot changes.
    g["Scene"]->s(scene);
    g["VersionNumber"]->s(versionNumber);
    g["LoadUserData"]->b(loadUserData);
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
