// Formatting the end-of-race report.
#include "app/RaceReport.h"

#include "game/core/GenericFunctionsScript.h"

#include <cstdio>
#include <sys/resource.h>

namespace app {

namespace {
// Builds the race report as one string, top to bottom: the finishing order, the items, the
// optional sections, then speed and memory. Sections held in an optional appear only when it has a
// value, so a count of zero is still printed. FormatTimeTrial supplies the time trial's part, and
// PeakResidentKilobytes reads a figure in the unit the summary expects.
std::string Time(float aSeconds) {
    return game::GenericFunctionsScript::ConvertTimeToStringMSS(aSeconds);
}

// Writes two lines: the record's fate, then the ghost's. The old record is read only where it
// exists, so a first record prints without a "was" part.
std::string FormatTimeTrial(const TimeTrialRecord& aTrial) {
    std::string text = "time trial: ";
    if (aTrial.newRecord)
        text += "new record" +
                (aTrial.recordBefore ? " (was " + Time(*aTrial.recordBefore) + ")" : std::string());
    else
        text += aTrial.recordBefore ? "record " + Time(*aTrial.recordBefore) + " stands"
                                    : std::string("no record");
    text += "\nghost: ";
    if (!aTrial.ghostRaced)
        text += "none raced";
    else if (aTrial.ghostDrifted)
        text += "drifted " + Time(*aTrial.ghostDrifted) + " into the race after " +
                std::to_string(aTrial.ghostCheckpoints) + " matching checkpoints, dropped";
    else
        text += "raced, " + std::to_string(aTrial.ghostCheckpoints) + " checkpoints matched, no drift";
    if (aTrial.keptBytes) {
        // Counts fewer than one lap as one, which keeps the division below from dividing by zero.
        // The division drops the remainder: 10000 bytes over 3 laps prints 3333 bytes a lap.
        const std::size_t laps = static_cast<std::size_t>(aTrial.laps > 0 ? aTrial.laps : 1);
        text += "; the run is the new ghost: " + std::to_string(*aTrial.keptBytes) + " bytes, " +
                std::to_string(*aTrial.keptBytes / laps) + " bytes a lap";
    }
    return text + "\n";
}
} // namespace

std::string FormatRaceReport(const RaceSummary& aSummary) {
    std::string text = aSummary.track + ", " + std::to_string(aSummary.laps) + " laps\n";
    char line[256];
    int place = 0;
    for (const RaceEntry& entry : aSummary.order) {
        // The place is the position in the list, so karts that did not finish are numbered too,
        // and the caller must have sorted the order.
        ++place;
        const std::string who =
            entry.driver + " (" + entry.character + (entry.playerOne ? ", player one)" : ")");
        const std::string time =
            entry.finished ? Time(entry.raceTime) : "not finished, " + std::to_string(entry.laps) + " laps";
        const std::string best = entry.bestLap ? Time(*entry.bestLap) : "-";
        // The widths are minimums: shorter text is padded to keep the columns aligned, longer text
        // pushes the rest of its line to the right.
        std::snprintf(line, sizeof line, "%2d. %-28s race %-20s best lap %s\n", place, who.c_str(),
                      time.c_str(), best.c_str());
        text += line;
    }
    for (const ItemRecord& item : aSummary.items) {
        std::snprintf(line, sizeof line, "item %-8s used %4d  hits %4d\n", item.item.c_str(), item.uses,
                      item.hits);
        text += line;
    }
    if (aSummary.itemObjectsLeft)
        text += "item objects left after the race: " + std::to_string(*aSummary.itemObjectsLeft) + "\n";
    if (aSummary.nonFiniteKarts > 0)
        text +=
            "NaN: " + std::to_string(aSummary.nonFiniteKarts) + " karts with non-finite positions or times\n";
    if (aSummary.monkeyPresses)
        text += "monkey: " + std::to_string(*aSummary.monkeyPresses) + " presses, " +
                std::to_string(aSummary.quitsToMenu) + " quits to the menu\n";
    if (aSummary.timeTrial) text += FormatTimeTrial(*aSummary.timeTrial);
    // 120 game seconds simulated in 4 wall seconds give 30.0x. An unmeasured wall time gives 0.0x
    // instead of a division by zero.
    const double ratio = aSummary.wallSeconds > 0.0 ? aSummary.gameSeconds / aSummary.wallSeconds : 0.0;
    std::snprintf(line, sizeof line, "speed: %.1fx real time\n", ratio);
    text += line;
    std::snprintf(line, sizeof line, "peak memory: %.1f MB\n",
                  static_cast<double>(aSummary.peakResidentKilobytes) / 1024.0);
    text += line;
    return text;
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this peak in kilobytes, which the report divides by 1024 for megabytes.
    return usage.ru_maxrss;
}

} // namespace app
