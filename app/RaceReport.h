// The text a command-line race prints when it ends: the finishing order with each driver's character, race
// time and best lap, the items used and their hits, the item objects left behind, then the simulation speed
// and the peak memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RaceEntry {
    std::string driver;    // the driver's display name
    std::string character; // the character key
    bool finished = false;
    float raceTime = 0.0f;        // seconds; for karts still racing, the time so far
    std::optional<float> bestLap; // seconds; none before a full lap
    int laps = 0;                 // full laps driven
    bool playerOne = false;
};

// One item's record over the race.
struct ItemRecord {
    std::string item;
    int uses = 0;
    int hits = 0; // hits on karts other than the user's
};

// A time trial's outcome: the record and what became of the ghost.
struct TimeTrialRecord {
    std::optional<float> recordBefore; // the record the run had to beat
    bool newRecord = false;
    bool ghostRaced = false;              // a stored ghost raced beside the player
    int ghostCheckpoints = 0;             // checkpoints it matched
    std::optional<float> ghostDrifted;    // seconds into the race it drifted and was dropped
    std::optional<std::size_t> keptBytes; // the run is the track's new ghost: its file's size
    int laps = 0;
};

struct RaceSummary {
    std::string track;
    int laps = 0;
    std::vector<RaceEntry> order; // finishers by time, then the karts still racing by rank
    double gameSeconds = 0.0;     // game time of the race
    double wallSeconds = 0.0;     // wall-clock time spent simulating it
    long peakResidentKilobytes = 0;
    std::vector<ItemRecord> items; // by item name
    // Item objects still alive once the race was left for the menu; none when the race was not left.
    std::optional<int> itemObjectsLeft;
    // Karts whose position or times were not finite numbers at the end.
    int nonFiniteKarts = 0;
    // A random-input run: the presses made and how often the race was left for the menu and entered again.
    std::optional<long> monkeyPresses;
    int quitsToMenu = 0;
    std::optional<TimeTrialRecord> timeTrial;
};

std::string FormatRaceReport(const RaceSummary& aSummary);
// This process's peak resident set size.
long PeakResidentKilobytes();

} // namespace app
