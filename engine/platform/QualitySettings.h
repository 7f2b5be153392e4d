// The named quality levels ("Fastest", "Fantastic") and which one is in use.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Main thread only. The renderer reads the level when it draws, so every change takes effect from
// the next frame on; there are no expensive changes to hold back.
class QualitySettings {
public:
    static const std::vector<std::string>& names();
    // Replaces the levels (the project's settings); the level in use becomes the highest.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel();
    // An index outside names() is logged and ignored. applyExpensiveChanges is accepted for
    // callers written against engines that defer them; here everything applies at once.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
};

} // namespace engine
