// Reading the ad network's settings.
#include "engine/ads/MobileAdNetworkSettings.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"

#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Turns "key = value" text into ad network settings. Load fetches the resource's text and hands it
// to Parse, which cuts it into lines and passes each trimmed key and value to Apply; Apply picks
// the field by its key and has ReadFloat check the numbers. Parsing starts from the struct's
// defaults, and a rejected line leaves its field as it was.
std::string_view Trim(std::string_view aText) {
    const auto first = aText.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = aText.find_last_not_of(" \t\r");
    return aText.substr(first, last - first + 1);
}

// Accepts a value only when the whole of it is a number within the range: "5 s" stops at the space
// and is refused. anOut is written on success alone, which lets Apply pass the settings' fields in
// directly.
bool ReadFloat(std::string_view aValue, float aLow, float aHigh, float& anOut) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(aValue.data(), aValue.data() + aValue.size(), value);
    // "nan" parses without an error and makes both range comparisons false, so only the isfinite
    // test keeps it out.
    if (error != std::errc() || end != aValue.data() + aValue.size() || !std::isfinite(value) ||
        value < aLow || value > aHigh)
        return false;
    anOut = value;
    return true;
}

bool Apply(MobileAdNetworkSettings& aSettings, std::string_view aKey, std::string_view aValue) {
    struct Seconds {
        std::string_view key;
        float MobileAdNetworkSettings::*field;
    };
    for (const Seconds& entry :
         {Seconds{"initialize seconds", &MobileAdNetworkSettings::initializeSeconds},
          Seconds{"cache seconds", &MobileAdNetworkSettings::cacheSeconds},
          Seconds{"show seconds", &MobileAdNetworkSettings::showSeconds},
          Seconds{"interstitial seconds", &MobileAdNetworkSettings::interstitialSeconds},
          Seconds{"rewarded seconds", &MobileAdNetworkSettings::rewardedSeconds}})
        if (aKey == entry.key) return ReadFloat(aValue, 0.0f, 3600.0f, aSettings.*entry.field);
    if (aKey == "fill rate") return ReadFloat(aValue, 0.0f, 1.0f, aSettings.fillRate);
    float number = 0.0f;
    // The upper bound keeps the cast within int, and the cast drops the fraction: 2.9 gives 2. A
    // bad number falls through to the final false.
    if (aKey == "reward" && ReadFloat(aValue, 0.0f, 1.0e6f, number)) {
        aSettings.reward = static_cast<int>(number);
        return true;
    }
    if (aKey == "seed" && ReadFloat(aValue, 0.0f, 4.0e9f, number)) {
        aSettings.seed = static_cast<std::uint32_t>(number);
        return true;
    }
    if (aKey == "close automatically" && (aValue == "yes" || aValue == "no")) {
        aSettings.closeAutomatically = aValue == "yes";
        return true;
    }
    return false;
}

} // namespace

MobileAdNetworkSettings MobileAdNetworkSettings::Load() {
    const std::optional<std::string> text = Resources::LoadText(kResource);
    if (!text) {
        Log::Warning("Ads: no " + std::string(kResource) + "; the ad network keeps its default timings");
        return {};
    }
    return Parse(*text, kResource);
}

MobileAdNetworkSettings MobileAdNetworkSettings::Parse(std::string_view aText, std::string_view aSource) {
    MobileAdNetworkSettings settings;
    int lineNumber = 0;
    while (!aText.empty()) {
        const auto end = aText.find('\n');
        const std::string_view line = Trim(aText.substr(0, end));
        // A last line without a newline leaves an empty view, which ends the loop.
        aText = end == std::string_view::npos ? std::string_view() : aText.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        const std::string_view key = Trim(line.substr(0, equals));
        // Without the npos test, equals + 1 would wrap to 0 and the whole line would become the
        // value.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
        if (equals == std::string_view::npos || !Apply(settings, key, value))
            Log::Warning(std::string(aSource) + ":" + std::to_string(lineNumber) + ": cannot read \"" +
                         std::string(line) + "\", skipped");
    }
    return settings;
}

} // namespace engine
