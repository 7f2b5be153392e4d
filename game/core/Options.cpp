// Quality level and full screen.
#include "game/core/Options.h"

#include "engine/platform/QualitySettings.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace game {

void Options::SetVisuals() {
    std::string name = Data::highDetails ? "Fantastic" : "Fastest";
    Debug::Log("Details: " + name);
    const auto& names = engine::QualitySettings::names();
    auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) throw std::runtime_error("Unknown quality setting!");
    engine::QualitySettings::SetQualityLevel(static_cast<int>(found - names.begin()), true);
}

} // namespace game
