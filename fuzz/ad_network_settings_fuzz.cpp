// Fuzzes the ad network's settings reader: any text gives settings inside their ranges.
#include "engine/ads/MobileAdNetworkSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Runs one input through Parse and aborts on a setting out of range, which the fuzzer reports as a
// crash; returning 0 means the input passed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::MobileAdNetworkSettings settings = engine::MobileAdNetworkSettings::Parse(text, "fuzz");
    // The finite test is needed because NaN compares false with both bounds and would slip
    // through.
    for (float seconds : {settings.initializeSeconds, settings.cacheSeconds, settings.showSeconds,
                          settings.interstitialSeconds, settings.rewardedSeconds})
        if (!std::isfinite(seconds) || seconds < 0.0f || seconds > 3600.0f) std::abort();
    // Negating the in-range test also catches a NaN fill rate.
    if (!(settings.fillRate >= 0.0f && settings.fillRate <= 1.0f) || settings.reward < 0) std::abort();
    return 0;
}
