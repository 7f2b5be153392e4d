// Resources: generated assets shadow source assets, and no path reaches outside the asset folders.
#include "engine/platform/Resources.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

// Builds two asset roots in a temporary folder, makes Resources search them, and checks which file
// wins and which paths are refused. Lookups go through the roots in order, so a generated file
// hides a source file of the same name. A path that merely finds nothing stays quiet, while one
// that could leave the roots logs an error. The roots are static, so the destructor restores the
// defaults for the tests that follow.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        Write(generated() / "Shared/Texts/Globals.txt", "generated");
        Write(source() / "Shared/Texts/Globals.txt", "source");
        Write(source() / "Shared/Texts/SharedData.txt", "Misc\r\n{\r\n}\r\n");
        // Really exists, one level above both roots, so a refused "../secret.txt" cannot be put
        // down to a missing file.
        Write(folder.path() / "secret.txt", "outside the roots");
        // A folder with a file's name: a lookup that only tested for existence would wrongly
        // accept it.
        std::filesystem::create_directories(source() / "Shared/Folder.txt");
        Resources::SetRoots({generated(), source()});
    }
    ~ResourcesTest() override { Resources::SetRoots(Resources::DefaultRoots()); }

    std::filesystem::path generated() const { return folder.path() / "build-assets"; }
    std::filesystem::path source() const { return folder.path() / "assets"; }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        // Without the parent folders the stream would fail to open, and nothing here would report
        // it.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testing::TempFolder folder;
    testing::LogCapture log;
};

TEST_F(ResourcesTest, GeneratedAssetsComeFirstThenSource) {
    EXPECT_EQ(Resources::LoadText("Shared/Texts/Globals.txt"), "generated");
    EXPECT_EQ(Resources::LoadText("Shared/Texts/SharedData.txt"), "Misc\r\n{\r\n}\r\n");
    EXPECT_EQ(Resources::ResolvePath("Shared/Texts/SharedData.txt"),
              source() / "Shared/Texts/SharedData.txt");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ResourcesTest, MissingOrNotAFileFindsNothingQuietly) {
    for (const char* path : {"Shared/Texts/Missing.txt", "Shared/Folder.txt", "Shared", "./Shared/Nope"}) {
        EXPECT_FALSE(Resources::ResolvePath(path)) << path;
        EXPECT_FALSE(Resources::LoadText(path)) << path;
    }
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootsAreRefusedAndLogged) {
    const std::string cases[] = {
        "../secret.txt",
        "Shared/../../secret.txt",
        "..",
        (folder.path() / "secret.txt").string(),
        "/etc/passwd",
        "",
        std::string("..\0/x", 4), // the system would see ".."
    };
    for (const std::string& path : cases) {
        // Counting from the current size shows that each path logs exactly one error, whatever the
        // earlier cases added.
        const std::size_t errorsBefore = log.errors.size();
        EXPECT_FALSE(Resources::LoadText(path)) << path;
        EXPECT_EQ(log.errors.size(), errorsBefore + 1) << path;
    }
}

TEST(ResourcesDefaultTest, AnInstalledProgramFindsTheAssetsBesideItsPrefix) {
    testing::TempFolder prefix;
    const auto program = prefix.path() / "bin" / "wildkart";
    // The program file is never created, so the answer rests on its path: prefix/bin/wildkart
    // leads to prefix/share/wildkart, and only once that folder exists.
    EXPECT_FALSE(Resources::InstalledRoot(program));
    std::filesystem::create_directories(prefix.path() / "share" / "wildkart");
    const auto root = Resources::InstalledRoot(program);
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, (prefix.path() / "share" / "wildkart").lexically_normal());
}

// The tests' programs live in the build tree, beside no installed asset folder.
TEST(ResourcesDefaultTest, LooksInTheBuildsAssetsThenTheSourceAssets) {
    const auto roots = Resources::DefaultRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], std::filesystem::path(WK_BUILD_DIR) / "assets");
    EXPECT_EQ(roots[1], std::filesystem::path(WK_SOURCE_DIR) / "assets");
    EXPECT_EQ(Resources::roots(), roots);
}

} // namespace
} // namespace engine
