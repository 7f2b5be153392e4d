// Frame-rate measurement in real time, only while the window has focus.
#include "game/core/FPSCounter.h"

#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "fmt/format.h"

#include <algorithm>

namespace game {

// Counts focused frames in static fields and, when a period ends, turns the count into a rate that
// feeds the minimum, maximum and mean. Awake sets the first deadline, which this reset leaves
// alone.
void FPSCounter::ResetCounters() {
    min = INT_MAX;
    max = now = avg = tally = entries = frameCount = 0;
    timePeriod = 500.0f;
    milliseconds = 100.0f;
    frameInterval = 100.0f;
    maxInterval = 100.0f;
}

void FPSCounter::Awake() {
    min = INT_MAX;
    nextMilliseconds = milliseconds + timePeriod;
    Manager::Awake();
}

void FPSCounter::Update() {
    if (!engine::Application::isFocused()) return;
    float t = engine::Time::realtimeSinceStartup() * 1000.0f;
    // Averages the latest gap with the previous value: 10 ms after 20 gives 15. The clamp limits a
    // long gap, such as one without focus.
    frameInterval = std::clamp((t - milliseconds + frameInterval) * 0.5f, 1.0f, maxInterval);
    milliseconds = t;
    frameCount += 1;
    if (milliseconds <= nextMilliseconds) return;
    // Divides by the period's real length, including the overshoot: 31 frames ending 10 ms late
    // give 31 / 510 * 1000, cut to 60.
    now = static_cast<int>(static_cast<float>(frameCount) / (milliseconds - nextMilliseconds + timePeriod) *
                           1000.0f);
    nextMilliseconds = milliseconds + timePeriod;
    frameCount = 0;
    // max is still 0 in the first period, so that reading sets only max; the minimum and mean
    // start with the next one.
    if (now < min && max != 0) min = now;
    if (now > max) max = now;
    if (min != INT_MAX) {
        tally += now;
        entries += 1;
        avg = tally / entries;
    }
}

void FPSCounter::OnDestroy() {
    initialized = false;
    instance = nullptr;
}

std::string FPSCounter::ToFullString() {
    bool measured = min != INT_MAX;
    std::string minText = measured ? fmt::format("{:.2f}", static_cast<double>(min)) : "Calculating...";
    std::string avgText = measured ? fmt::format("{:.2f}", static_cast<double>(avg)) : "Calculating...";
    return fmt::format("MIN: {} MAX: {:.2f} NOW: {:.2f} AVG: {}", minText, static_cast<double>(max),
                       static_cast<double>(now), avgText);
}

} // namespace game
