// The simulated ad network's behaviour: how long ads take to load and to show, how often the network
// has one to give, and how long the player must watch. Read from the resource "ads/MobileAdNetwork.txt"
// ("key = value" lines, "#" comments; unknown keys and bad values are logged and skipped).
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

struct MobileAdNetworkSettings {
    static constexpr std::string_view kResource = "ads/MobileAdNetwork.txt";

    float initializeSeconds = 0.5f;   // real seconds until the network reports itself ready
    float cacheSeconds = 1.0f;        // to load one ad
    float fillRate = 1.0f;            // chance, 0..1, that a load brings an ad
    float showSeconds = 0.3f;         // from a show request to the ad on screen
    float interstitialSeconds = 5.0f; // an interstitial's countdown before its close button appears
    float rewardedSeconds = 15.0f;    // a rewarded video's length; watching it to the end earns the reward
    int reward = 1;
    // For runs nobody watches: an ad closes itself when its countdown ends.
    bool closeAutomatically = false;
    std::uint32_t seed = 1; // of the fill-rate draws

    // The settings the resource holds (the defaults above for anything it leaves out).
    static MobileAdNetworkSettings Load();
    static MobileAdNetworkSettings Parse(std::string_view aText, std::string_view aSource);
};

} // namespace engine
