// Diagnostics of a race's items: how often each item was used and how often it struck another kart, and
// the item objects still alive. The command-line race prints them; nothing in the game reads them. The
// tallies restart at every track set-up.
#pragma once

#include <map>
#include <string>

namespace game {

class ItemStatistics {
public:
    ItemStatistics() = delete;

    struct Tally {
        int uses = 0;
        int hits = 0; // hits that took effect on a kart other than the user
    };

    static void Reset() { tallies.clear(); }
    static void RecordUse(const std::string& anItem) { ++tallies[anItem].uses; }
    static void RecordHit(const std::string& anItem) { ++tallies[anItem].hits; }

    // The item objects (projectiles, hazards, puddles, vents, crates, stars) in every loaded scene.
    static int CountLiveItemObjects();

    // By item name.
    static inline std::map<std::string, Tally> tallies;
};

} // namespace game
