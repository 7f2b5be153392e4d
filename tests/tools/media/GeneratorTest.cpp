// The generator itself: the same bytes on every run, a manifest it refuses to disagree with, and
// anti-aliased coverage that matches the geometry.
#include "MediaFiles.h"
#include "tools/media/FileBytes.h"
#include "tools/media/NameCheck.h"
#include "tools/media/image/Drawing.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <numeric>
#include <sstream>

namespace media::testing {
namespace {

// Tests the generator from the outside and its parts from the inside. One test runs the program
// again into a scratch folder and compares the result byte for byte with the files already built;
// the others call the manifest parser, the name check and the rasteriser on inputs small enough to
// work out by hand. The tests of the built output take their file list from media.stamp, where the
// text after a line's first space is a path relative to the output folder, so a path may itself
// hold spaces.
std::vector<std::filesystem::path> StampedFiles() {
    std::istringstream lines(ReadFileBytes(Generated("media.stamp")));
    std::vector<std::filesystem::path> files;
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        files.push_back(line.substr(line.find(' ') + 1));
    }
    return files;
}

TEST(Generator, ASecondRunWritesTheSameBytes) {
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("wk_media_again_" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id could otherwise pass old files off as
    // fresh output.
    std::filesystem::remove_all(out);
    const std::string command = std::string("\"") + WK_MEDIA_GEN + "\" --out \"" + out.string() +
                                "\" --manifest \"" + WK_MEDIA_MANIFEST + "\" --font \"" + WK_MEDIA_FONT +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto files = StampedFiles();
    ASSERT_FALSE(files.empty());
    // Comparing inside EXPECT_TRUE reports just the file name on a mismatch; EXPECT_EQ would print
    // both binary files.
    for (const auto& file : files)
        EXPECT_TRUE(ReadFileBytes(out / file) == ReadFileBytes(Generated(file))) << file;
    EXPECT_EQ(ReadFileBytes(out / "media.stamp"), ReadFileBytes(Generated("media.stamp")));
    std::filesystem::remove_all(out);
}

TEST(Generator, TheStampListsEveryManifestName) {
    const auto files = StampedFiles();
    auto listed = [&](const std::filesystem::path& file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    for (const char* kind : {"sound", "loop"})
        for (const std::string& name : TheManifest().Names(kind))
            EXPECT_TRUE(listed(EffectPath(name))) << name;
    for (const std::string& name : TheManifest().Names("music"))
        EXPECT_TRUE(listed(MusicPath(name))) << name;
    EXPECT_TRUE(listed("BundleAssets/Shared/Textures/UI/Atlas.png"));
    EXPECT_TRUE(listed("BundleAssets/Shared/Textures/UI/Atlas.json"));
}

TEST(Manifest, RejectsLinesWithoutAKnownKindAndName) {
    for (const char* text : {"sound\n", "noise Effects/Boom\n", "Effects/Boom\n", "sprite \n"})
        EXPECT_THROW(Manifest::Parse(text), std::runtime_error) << text;
    // The carriage return must not become part of the name, and a kind with no lines gives an
    // empty list instead of throwing.
    const Manifest manifest =
        Manifest::Parse("# comment\n\nsound Interface/ButtonPlayGame!\r\nsprite Logo\n");
    EXPECT_EQ(manifest.Names("sound"), (std::vector<std::string>{"Interface/ButtonPlayGame!"}));
    EXPECT_EQ(manifest.Names("sprite"), (std::vector<std::string>{"Logo"}));
    EXPECT_TRUE(manifest.Names("music").empty());
}

TEST(Manifest, TheGeneratorRefusesRecipesThatDisagreeWithIt) {
    // Order is free but counts matter: {"A", "A"} against {"A"} throws, which a comparison of two
    // sets would let through.
    EXPECT_NO_THROW(RequireSameNames("sound", {"A", "B"}, {"B", "A"}));
    EXPECT_THROW(RequireSameNames("sound", {"A", "B"}, {"A"}), std::runtime_error);
    EXPECT_THROW(RequireSameNames("sound", {"A"}, {"A", "C"}), std::runtime_error);
    EXPECT_THROW(RequireSameNames("sound", {"A", "A"}, {"A"}), std::runtime_error);
}

double Total(const std::vector<float>& coverage) {
    return std::accumulate(coverage.begin(), coverage.end(), 0.0);
}

TEST(Rasteriser, CoverageAddsUpToTheShapesArea) {
    // Radius 20 gives 400 pi, about 1257, and the half-axes 30 and 12 give 360 pi; half a percent
    // is left for curve and sampling error.
    EXPECT_NEAR(Total(Coverage(Path::Circle(32, 32, 20), 0, 0, 64, 64)), std::numbers::pi * 400,
                std::numbers::pi * 400 * 0.005);
    EXPECT_NEAR(Total(Coverage(Path::Ellipse(40, 30, 30, 12, 35), 0, 0, 80, 60)), std::numbers::pi * 360,
                std::numbers::pi * 360 * 0.005);
    // A square from 2.5 to 7.5: half-covered edge pixels, quarter-covered corners, full inside.
    const std::vector<float> square =
        Coverage(Path::Polygon({{2.5, 2.5}, {7.5, 2.5}, {7.5, 7.5}, {2.5, 7.5}}), 0, 0, 10, 10);
    // The index is row * 10 + column. Pixel (2, 2) is inside from 2.5 on both axes, so 0.5 * 0.5 =
    // 0.25; pixel (4, 2) loses half its height only.
    EXPECT_NEAR(square[2 * 10 + 2], 0.25, 0.01);
    EXPECT_NEAR(square[2 * 10 + 4], 0.5, 0.01);
    EXPECT_NEAR(square[4 * 10 + 4], 1.0, 1e-6);
    EXPECT_NEAR(square[0], 0.0, 1e-6);
    EXPECT_NEAR(Total(square), 25.0, 0.01);
}

TEST(Rasteriser, OverlappingPiecesOfOnePathFillTheirUnionOnce) {
    // The rectangles share x from 10 to 20, so the union is 30 * 10 = 300; counting the shared
    // part twice would give 400.
    Path both = Path::RoundedRect(0, 0, 20, 10, 0);
    both.Add(Path::RoundedRect(10, 0, 20, 10, 0));
    EXPECT_NEAR(Total(Coverage(both, 0, 0, 40, 20)), 300.0, 0.5);
    // A glyph-style hole: an inner contour wound the other way stays empty.
    Path ring = Path::RoundedRect(0, 0, 20, 20, 0);
    // The outer square has 400 pixels and the hole 10 * 10 = 100, which leaves 300.
    ring.MoveTo(5, 5).LineTo(5, 15).LineTo(15, 15).LineTo(15, 5).Close();
    EXPECT_NEAR(Total(Coverage(ring, 0, 0, 20, 20)), 300.0, 0.5);
}

} // namespace
} // namespace media::testing
