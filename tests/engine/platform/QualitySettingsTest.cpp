// Quality levels: the two the game looks up by name, and out-of-range indices that change nothing.
#include "engine/platform/QualitySettings.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks the static quality level: which names exist, which one is selected at first, and that an
// index outside the list is logged and leaves the level alone. Both tests share that state.
TEST(QualitySettingsTest, DefaultLevelsAndSwitching) {
    testing::LogCapture log;
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fastest", "Fantastic"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    for (const int outside : {-1, 2, 1000})
        QualitySettings::SetQualityLevel(outside, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST(QualitySettingsTest, NewNamesStartAtTheHighest) {
    const auto defaults = QualitySettings::names();
    QualitySettings::SetNames({"Low", "Medium", "High"});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    QualitySettings::SetNames({});
    EXPECT_EQ(QualitySettings::GetQualityLevel(), -1);
    // Restores the shared names for other tests. SetNames selects the last name, so three names
    // give 2, none gives -1 and these two give 1.
    QualitySettings::SetNames(defaults);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

} // namespace
} // namespace engine
