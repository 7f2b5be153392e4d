// Frame-rate counter: frames per second over 500 ms periods, with min, max and mean.
#pragma once

#include "game/core/Manager.h"

#include <climits>
#include <string>

namespace game {

class FPSCounter : public Manager<FPSCounter> {
public:
    static constexpr const char* ClassName = "FPSCounter";

    static inline int min = INT_MAX; // not yet measured
    static inline int max = 0;
    static inline int now = 0;
    static inline int avg = 0;
    static inline int tally = 0;
    static inline int entries = 0;
    static inline int frameCount = 0;
    static inline float timePeriod = 500.0f; // milliseconds
    static inline float milliseconds = 100.0f;
    static inline float nextMilliseconds = 0.0f;
    static inline float frameInterval = 100.0f;
    static inline float maxInterval = 100.0f;

    // "MIN: .. MAX: .. NOW: .. AVG: ..", two decimals; MIN and AVG read "Calculating..." until measured.
    static std::string ToFullString();
    // Back to the values of a fresh run.
    static void ResetCounters();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace game
