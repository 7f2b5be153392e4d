// The language tables: readable by the game's own parser, the same keys in every language, every key the
// interface asks for, a name for every track, and link addresses that are addresses.
#include "engine/ui/Localization.h"

#include "MediaFiles.h"
#include "tools/media/FileBytes.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace media::testing {
namespace {

// Checks the language files both as raw lines and as the maps that the engine's parser makes of
// them. The raw pass is needed to see repeated keys, since a map holds one entry per key. Each
// name in this list serves as the file name, with ".txt" added, and as the language handed to the
// parser, so a name added here needs a file to match. The keys to look for come from the manifest,
// from a fixed list and from the tracks found in SharedData.txt.
const std::vector<std::string> kLanguages = {"English (US)", "English (US) Lumo", "English"};

std::filesystem::path TableFile(const std::string& language) {
    return std::filesystem::path(WK_MEDIA_SOURCE_ASSETS) / "localization" / (language + ".txt");
}

std::unordered_map<std::string, std::string> Table(const std::string& language) {
    return engine::Localization::ParseTable(ReadFileBytes(TableFile(language)), language);
}

TEST(Localization, EveryLineIsACommentOrAKeyTabText) {
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        std::istringstream lines(ReadFileBytes(TableFile(language)));
        std::string line;
        std::set<std::string> keys;
        int number = 0;
        while (std::getline(lines, line)) {
            ++number;
            if (line.empty() || line[0] == '#') continue;
            const auto tab = line.find('\t');
            // Stops the test at once, because the checks below and the substr call rely on a real
            // tab position.
            ASSERT_NE(tab, std::string::npos) << "line " << number;
            EXPECT_GT(tab, 0u) << "line " << number;
            // For the line "A" plus a tab, tab is 1 and the size is 2, so 2 < 2 fails and the
            // empty text is reported.
            EXPECT_LT(tab + 1, line.size()) << "empty text on line " << number;
            // getline cuts at the newline only, so a file saved with Windows line ends would leave
            // a carriage return at the end of each text.
            EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << number;
            EXPECT_TRUE(keys.insert(line.substr(0, tab)).second) << "key repeated on line " << number;
        }
    }
}

TEST(Localization, EveryLanguageHoldsEveryInterfaceKeyAndNoOthers) {
    const auto& wanted = TheManifest().Names("text");
    // A manifest that lost most of its text lines would make the loops below pass with little to
    // check.
    ASSERT_GT(wanted.size(), 100u);
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        const auto table = Table(language);
        for (const std::string& key : wanted)
            EXPECT_TRUE(table.count(key)) << key;
        // Once every wanted key is found, equal sizes rule out extra keys. This counts on the
        // manifest naming each key once.
        EXPECT_EQ(table.size(), wanted.size());
    }
}

TEST(Localization, TheInterfacePartsKeysAreThere) {
    std::vector<std::string> keys = {"BrandingURL",          "BrandingSplashURL", "Branding2URL",
                                     "BrandingDiscordURL",   "BrandingItchURL",   "BrandingPatreonURL",
                                     "TwitterURL",           "FacebookURL",       "NewCarUnlockedText",
                                     "NewTrackUnlockedText", "StartButtonText",   "DistanceUnitText"};
    for (int n = 1; n <= 10; ++n) {
        keys.push_back("Achievement" + std::to_string(n) + "HeaderText");
        keys.push_back("Achievement" + std::to_string(n) + "DescriptionText");
    }
    // One table is enough here, since the test above holds all languages to the same keys.
    const auto table = Table("English (US)");
    for (const std::string& key : keys)
        EXPECT_TRUE(table.count(key)) << key;
}

TEST(Localization, LinksAreWebAddressesUnderKeysWithoutADot) {
    // An argument with a "." is opened as it is, so a key with one could never be looked up.
    for (const std::string& language : kLanguages)
        for (const auto& [key, text] : Table(language)) {
            EXPECT_EQ(key.find('.'), std::string::npos) << key;
            // The size test comes first so that size() - 3 cannot wrap round on a shorter key; a
            // key that is just "URL" is not taken as a link.
            const bool link = key.size() > 3 && key.compare(key.size() - 3, 3, "URL") == 0;
            if (link) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a prefix test.
                EXPECT_EQ(text.rfind("https://", 0), 0u) << language << " " << key;
            }
        }
}

TEST(Localization, TheLumoEditionLinksToItsPortalAndOtherwiseReadsTheSame) {
    const auto us = Table("English (US)"), lumo = Table("English (US) Lumo");
    EXPECT_NE(us.at("BrandingURL"), lumo.at("BrandingURL"));
    EXPECT_NE(lumo.at("BrandingURL").find("lumo"), std::string::npos);
    EXPECT_EQ(us.at("Achievement1HeaderText"), lumo.at("Achievement1HeaderText"));
    EXPECT_EQ(us.at("CityTrack1"), lumo.at("CityTrack1"));
}

TEST(Localization, EveryTrackOfTheSharedDataHasANameInEveryLanguage) {
    std::istringstream lines(ReadFileBytes(std::filesystem::path(WK_MEDIA_SOURCE_ASSETS) / "SharedData.txt"));
    std::string line;
    std::vector<std::string> tracks;
    bool inTracks = false;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        // Reads past leading spaces, so indented lines count too; a blank line leaves the word
        // empty and is passed over below.
        words >> first;
        // The markers are tested before the track case, so they are never recorded as tracks
        // themselves. Only the first word of a track's line is kept.
        if (first == "Tracks_Begin")
            inTracks = true;
        else if (first == "Tracks_End")
            inTracks = false;
        else if (inTracks && !first.empty() && first.rfind("//", 0) != 0)
            tracks.push_back(first);
    }
    // If the markers were renamed, no track would be found and every loop below would pass without
    // checking anything.
    ASSERT_FALSE(tracks.empty());
    for (const std::string& language : kLanguages) {
        const auto table = Table(language);
        for (const std::string& track : tracks) {
            EXPECT_TRUE(table.count(track)) << language << " " << track;
            EXPECT_TRUE(table.count(track + "Name")) << language << " " << track;
        }
    }
    // And every track has its card for the selection buttons.
    const auto& sprites = TheManifest().Names("sprite");
    for (const std::string& track : tracks)
        EXPECT_NE(std::find(sprites.begin(), sprites.end(), track + "Card"), sprites.end()) << track;
}

} // namespace
} // namespace media::testing
