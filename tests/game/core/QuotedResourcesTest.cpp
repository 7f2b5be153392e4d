// Every resource the game names loads the way the game loads it (list kept as data beside this test).
#include "../support/GameTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/core/Loader.h"

#include <fstream>
#include <sstream>

namespace game::testing {
namespace {

// Loads the resources named in a text file through the calls that fit their kind, so a renamed or
// missing asset fails a test. ReadList turns the lines into pairs of kind and path, and Loads
// picks the loader by kind. A second test checks that a wrong kind or an unknown path yields null.
struct Quoted {
    std::string kind;
    std::string path;
};

std::vector<Quoted> ReadList() {
    std::ifstream file(std::string(WK_SOURCE_DIR) + "/tests/game/core/data/QuotedResources.txt");
    std::vector<Quoted> list;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first blank, so a path may itself contain blanks. Without a blank, npos +
        // 1 wraps to 0 and both fields hold the whole line.
        auto blank = line.find(' ');
        list.push_back({line.substr(0, blank), line.substr(blank + 1)});
    }
    return list;
}

class QuotedResourcesTest : public GameTest {
protected:
    QuotedResourcesTest() { LoadEmptyScene(); }
    bool Loads(const Quoted& quoted) {
        if (quoted.kind == "instance") return Loader::LoadInstance("Shared", quoted.path) != nullptr;
        if (quoted.kind == "material") return Loader::LoadMaterial("Shared", quoted.path) != nullptr;
        if (quoted.kind == "texture") return Loader::LoadTexture("Shared", quoted.path) != nullptr;
        // Sound entries hold the bare name: "Horn" becomes "Audio/SFX/Horn_SFX".
        if (quoted.kind == "sfx")
            return engine::AudioClip::LoadResource("Audio/SFX/" + quoted.path + "_SFX") != nullptr;
        if (quoted.kind == "music")
            return engine::AudioClip::LoadResource("Audio/Music/" + quoted.path + "_MSC") != nullptr;
        // Models are only resolved to a path, not loaded.
        if (quoted.kind == "model") return engine::Resources::ResolvePath(quoted.path).has_value();
        ADD_FAILURE() << "unknown kind " << quoted.kind;
        return false;
    }
};

TEST_F(QuotedResourcesTest, EveryNamedResourceLoads) {
    std::vector<Quoted> list = ReadList();
    // A file that cannot be opened gives an empty list, and the loop below would then pass without
    // checking anything.
    ASSERT_GT(list.size(), 100u);
    for (const Quoted& quoted : list)
        EXPECT_TRUE(Loads(quoted)) << quoted.kind << " " << quoted.path;
}

TEST_F(QuotedResourcesTest, AResourceOfAnotherKindCountsAsAbsent) {
    EXPECT_EQ(Loader::LoadInstance("Shared", "Karts/KartRhino_Material"), nullptr);
    EXPECT_EQ(Loader::LoadMaterial("Shared", "Karts/Kart_Prefab"), nullptr);
    EXPECT_EQ(Loader::LoadInstance("Shared", "Nowhere/Nothing_Prefab"), nullptr);
}

} // namespace
} // namespace game::testing
