// Checks each loaded save entry against the globals' own entry of that key, so a damaged value never
// reaches a typed field: the kind must match, numbers must be in range, names must be the game's own.
#pragma once

#include "game/core/DicEntry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {

class SaveCheck {
public:
    // The most stars a save may hold; far more than all tracks give in any number of races.
    static constexpr int kMaxStars = 1'000'000;
    // A record in seconds may not be longer than this (a race ends at the display's 9:59 cap anyway).
    static constexpr float kMaxRecordSeconds = 100'000.0f;

    // The characters and tracks names in saved lists may hold (Shared "Karts" and "Tracks"); an empty set
    // accepts any name.
    SaveCheck(std::set<std::string> aCharacters, std::set<std::string> aTracks);

    struct Checked {
        std::shared_ptr<DicEntry> node;    // the loaded node, a repaired copy of it, or the default
        std::vector<std::string> problems; // what was wrong, one short phrase each; empty when sound
    };
    // A node that fails keeps the default; a list drops the names it does not know; a dictionary keeps
    // its sound entries and takes the default's for the rest.
    Checked Entry(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded,
                  const std::shared_ptr<DicEntry>& aDefault) const;

private:
    enum class Names { Any, Characters, Tracks };

    static Names NamesOf(const std::string& aKey);
    bool Known(Names aNames, const std::string& aName) const;
    // Why a base value cannot stand for the default of that key; empty when it can.
    std::string BaseProblem(const std::string& aKey, const DicEntry& aLoaded, const DicEntry& aDefault) const;
    Checked List(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded) const;
    Checked Dict(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded,
                 const std::shared_ptr<DicEntry>& aDefault) const;

    std::set<std::string> pCharacters;
    std::set<std::string> pTracks;
};

} // namespace game
