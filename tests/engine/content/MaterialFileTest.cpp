// Material files: every key, the fallbacks, and text that is no material.
#include "engine/content/MaterialFile.h"

#include "tests/engine/platform/LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parses material JSON from strings and checks the resulting material, with no file on disk. The
// texture lookup is a callback, so the first test hands in its own texture and notes which path
// was asked for. The second test covers the two outcomes of bad input: an unknown shader still
// yields a material, while text that is no JSON object yields null and a logged error.
TEST(MaterialFileTest, ReadsEveryKey) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    std::string asked;
    auto material = MaterialFile::Parse(
        R"({"shader": "Wildkart/VertexColor", "color": [1, 0.5, 0.25, 0.75], "mainTexture": "Tracks/Road_Texture",
            "mainTextureScale": [2, 3], "mainTextureOffset": [0.5, 0], "floats": {"_VertexIntensity": 0.8},
            "colors": {"_RimColor": [0, 1, 0]}, "renderQueue": 2450})",
        "Road_Material", "Road_Material.json", [&](const std::string& path) {
            asked = path;
            return texture;
        });
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->name, "Road_Material");
    EXPECT_EQ(material->shader(), Shader::Find("Wildkart/VertexColor"));
    EXPECT_EQ(material->color(), Color(1, 0.5f, 0.25f, 0.75f));
    EXPECT_EQ(asked, "Tracks/Road_Texture");
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(material->mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(material->mainTextureOffset(), Vector2(0.5f, 0));
    EXPECT_FLOAT_EQ(material->GetFloat("_VertexIntensity"), 0.8f);
    // The file gives three components; the missing alpha becomes 1.
    EXPECT_EQ(material->GetColor("_RimColor"), Color(0, 1, 0, 1));
    EXPECT_EQ(material->renderQueue(), 2450);
}

TEST(MaterialFileTest, FallsBackAndRefusesWhatIsNoMaterial) {
    testing::LogCapture log;
    auto plain = MaterialFile::Parse(R"({"shader": "No/Such"})", "Plain", "plain.json", nullptr);
    ASSERT_NE(plain, nullptr);
    // An unknown shader name is replaced, not refused.
    EXPECT_EQ(plain->shader(), Shader::Find("Wildkart/Lit"));
    EXPECT_EQ(MaterialFile::Parse("[1, 2]", "List", "list.json", nullptr), nullptr);
    EXPECT_EQ(MaterialFile::Parse("{\"color\": [1,", "Cut", "cut.json", nullptr), nullptr);
    // Guards the index size() - 2 below, and expects the shader fallback to be logged besides the
    // two refusals.
    ASSERT_GE(log.errors.size(), 3u);
    EXPECT_NE(log.errors[log.errors.size() - 2].find("list.json"), std::string::npos);
    EXPECT_NE(log.errors.back().find("cut.json"), std::string::npos);
}

} // namespace
} // namespace engine
