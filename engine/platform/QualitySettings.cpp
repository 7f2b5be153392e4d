// Quality level names and the current index.
#include "engine/platform/QualitySettings.h"

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Keeps the quality level names and the index in use in one function-local static that the
// accessors share. SetNames replaces the list and moves the index to its end; SetQualityLevel
// changes the index only when it lies inside the list.
struct State {
    std::vector<std::string> names{"Fastest", "Fantastic"};
    int level = 1;
};

State& state() {
    static State instance;
    return instance;
}

} // namespace

const std::vector<std::string>& QualitySettings::names() {
    return state().names;
}

void QualitySettings::SetNames(std::vector<std::string> names) {
    State& current = state();
    current.names = std::move(names);
    // The old index may not fit the new list, so the last entry is taken: three names give 2. An
    // empty list gives -1, and SetQualityLevel then turns down every index.
    current.level = static_cast<int>(current.names.size()) - 1;
}

int QualitySettings::GetQualityLevel() {
    return state().level;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    State& current = state();
    if (index < 0 || index >= static_cast<int>(current.names.size())) {
        Log::Warning("[QualitySettings] no quality level " + std::to_string(index) + "; keeping " +
                     std::to_string(current.level));
        return;
    }
    current.level = index;
}

} // namespace engine
