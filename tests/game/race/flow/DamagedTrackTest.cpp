// A track whose scene cannot be read, or a kart template that cannot be built, never leaves the race waiting:
// the race says why it cannot start and goes back to the menu.
#include "RaceFlowSupport.h"

#include <filesystem>
#include <fstream>

namespace game::testing {
namespace {

std::string FileText(const std::filesystem::path& aPath) {
    std::ifstream in(aPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DamagedTrackTest : public RaceFlowTest {
protected:
    DamagedTrackTest() {
        original = *engine::Resources::ResolvePath("Scenes/CityTrack1.gltf");
        std::filesystem::create_directories(root / "Scenes");
        std::vector<std::filesystem::path> roots = engine::Resources::DefaultRoots();
        roots.insert(roots.begin(), root);
        engine::Resources::SetRoots(roots);
    }
    ~DamagedTrackTest() override {
        engine::Resources::SetRoots(engine::Resources::DefaultRoots());
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& aName, const std::string& aText) {
        std::ofstream(root / "Scenes" / aName, std::ios::binary) << aText;
    }
    void WriteAt(const std::filesystem::path& aRelative, const std::string& aText) {
        std::filesystem::create_directories((root / aRelative).parent_path());
        std::ofstream(root / aRelative, std::ios::binary) << aText;
    }
    // Runs the race scene well past the load bound and returns its controller's reason, if it gave one.
    std::string RaceUntilGivenUp(int aFrames = LevelScript::kTrackLoadFrames + 20) {
        Load("Game");
        std::string why;
        for (int frame = 0; frame < aFrames && Data::scene == "Level"; ++frame) {
            if (Scripts::levelScript) why = Scripts::levelScript->cannotStart;
            Frames(1);
        }
        return why;
    }

    std::filesystem::path original;
    const std::filesystem::path root = saveFolder.string() + "-assets";
};

TEST_F(DamagedTrackTest, AnUnreadableTrackSceneReturnsToTheMenu) {
    const std::string gltf = FileText(original);
    const std::string bin = FileText(original.parent_path() / "CityTrack1.bin");
    struct Case {
        const char* name;
        std::string gltf;
        std::optional<std::string> bin; // none: missing
    };
    const Case cases[] = {
        {"truncated scene", gltf.substr(0, gltf.size() / 2), bin},
        {"missing buffer", gltf, std::nullopt},
        {"garbage buffer", gltf, std::string(bin.size(), '\x5a').substr(0, 100)},
        {"empty scene", "", bin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root / "Scenes");
        std::filesystem::create_directories(root / "Scenes");
        Write("CityTrack1.gltf", c.gltf);
        if (c.bin) Write("CityTrack1.bin", *c.bin);
        Data::scene = "Level";
        lines.clear();
        const std::string why = RaceUntilGivenUp();
        EXPECT_NE(why.find("Scenes/CityTrack1.gltf"), std::string::npos) << why;
        EXPECT_TRUE(Logged("The race cannot start: the track CityTrack1 did not load"));
        EXPECT_EQ(Data::scene, "Menu");
    }
}

// A kart template that does not load once gave an empty race that "finished" at its time limit.
TEST_F(DamagedTrackTest, ARaceWithoutItsKartsSaysSoAndReturnsToTheMenu) {
    const std::string kart = "BundleAssets/Shared/Prefabs/Karts/Kart_Prefab.gltf";
    const std::string whole = FileText(*engine::Resources::ResolvePath(kart));
    WriteAt(kart, whole.substr(0, whole.size() / 3));
    const std::string why = RaceUntilGivenUp(40);
    EXPECT_NE(why.find("only 0 of 8 karts could be built"), std::string::npos) << why;
    EXPECT_TRUE(Logged("no kart template Karts/Kart_Prefab"));
    EXPECT_EQ(Data::scene, "Menu");
}

// Without the race display nothing counts down: the race says so instead of waiting on the grid.
TEST_F(DamagedTrackTest, ARaceWithoutItsDisplaySaysSoAndReturnsToTheMenu) {
    WriteAt("ui/InterfacePanel.json", "{");
    const int frames = static_cast<int>(LevelScript::kStartSecondsWithoutDisplay / 0.02f) + 100;
    const std::string why = RaceUntilGivenUp(frames);
    EXPECT_NE(why.find("the race display is missing"), std::string::npos) << why;
    EXPECT_EQ(Data::scene, "Menu");
}

} // namespace
} // namespace game::testing
