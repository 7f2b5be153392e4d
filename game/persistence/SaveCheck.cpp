// Kind, range and name checks of loaded save entries.
#include "game/persistence/SaveCheck.h"

#include <cmath>
#include <optional>
#include <utility>

namespace game {

namespace {

// Compares a loaded save entry with the default of the same key and returns the node to keep, with
// a phrase for what was rejected. Entry settles the kind first, then passes lists to List,
// dictionaries to Dict and base values to BaseProblem, which draws its limits from RangeOf and its
// name sets through NamesOf and Known. The two name sets are the only state and stay as
// constructed. Loaded and default nodes are never altered: a repaired container is a new node that
// shares the sound entries.
const char* KindName(EntryType aType) {
    switch (aType) {
    case EntryType::BOOL:
        return "a true/false value";
    case EntryType::INT:
        return "a whole number";
    case EntryType::FLOAT:
        return "a decimal number";
    case EntryType::STRING:
        return "a name";
    case EntryType::DICT:
        return "a dictionary";
    case EntryType::LIST:
        return "a list";
    }
    // Reached only by a value that matches no case; without it the function would end without
    // returning a string.
    return "an unknown kind";
}

// Both ends belong to the range.
struct IntRange {
    std::int32_t low;
    std::int32_t high;
};

// Whole numbers with a meaning beyond their kind; a key that is not here takes any value of its kind.
std::optional<IntRange> RangeOf(const std::string& aKey) {
    if (aKey == "Stars") return IntRange{0, SaveCheck::kMaxStars};
    if (aKey == "FullScreenWidth" || aKey == "FullScreenHeight") return IntRange{1, 16384};
    // A finishing place, or 9 for a track not raced yet.
    if (aKey == "TrackFinishPositions") return IntRange{1, 9};
    // For a dictionary the key is the dictionary's own, so the range holds for each value inside
    // it, not for the dictionary as a whole.
    if (aKey == "MedalProgression") return IntRange{0, 1'000'000'000};
    return std::nullopt;
}

} // namespace

SaveCheck::SaveCheck(std::set<std::string> aCharacters, std::set<std::string> aTracks)
    : pCharacters(std::move(aCharacters)), pTracks(std::move(aTracks)) {}

// The key alone picks the name set, for a single name as well as for each element of a list under
// that key.
SaveCheck::Names SaveCheck::NamesOf(const std::string& aKey) {
    if (aKey == "UnlockedCharacters" || aKey == "NewCharacters" || aKey == "KartPlayerOne" ||
        aKey == "KartPlayerTwo")
        return Names::Characters;
    if (aKey == "UnlockedTracks" || aKey == "FinishedFirstTracks" || aKey == "SetTrackRecords" ||
        aKey == "NewTracks" || aKey == "WonTracks" || aKey == "Track")
        return Names::Tracks;
    return Names::Any;
}

bool SaveCheck::Known(Names aNames, const std::string& aName) const {
    const std::set<std::string>* names = aNames == Names::Characters ? &pCharacters
                                         : aNames == Names::Tracks   ? &pTracks
                                                                     : nullptr;
    // The null test must come first, since Names::Any has no set to look into.
    return names == nullptr || names->empty() || names->contains(aName);
}

std::string SaveCheck::BaseProblem(const std::string& aKey, const DicEntry& aLoaded,
                                   const DicEntry& aDefault) const {
    // This has to precede the switch, which reads the field belonging to the loaded kind. Dict
    // calls here directly, without Entry's own kind test.
    if (aLoaded.type != aDefault.type)
        return std::string(KindName(aLoaded.type)) + " where " + KindName(aDefault.type) + " belongs";
    switch (aLoaded.type) {
    case EntryType::INT:
        // A loaded "Stars" of -5 gives "-5 is outside 0 to 1000000"; 0 and 1000000 themselves
        // pass.
        if (auto range = RangeOf(aKey); range && (aLoaded._i < range->low || aLoaded._i > range->high))
            return std::to_string(aLoaded._i) + " is outside " + std::to_string(range->low) + " to " +
                   std::to_string(range->high);
        return {};
    case EntryType::FLOAT:
        // NaN needs this test of its own: both comparisons below are false for it, so it would
        // pass as a record.
        if (!std::isfinite(aLoaded._f)) return "not a finite number";
        if (aKey == "TrackRecords" && (aLoaded._f <= 0.0f || aLoaded._f > kMaxRecordSeconds))
            return "a record must be above 0 and at most " +
                   std::to_string(static_cast<int>(kMaxRecordSeconds)) + " seconds";
        return {};
    case EntryType::STRING:
        if (!Known(NamesOf(aKey), aLoaded._s)) return "unknown name '" + aLoaded._s + "'";
        return {};
    default:
        return {};
    }
}

SaveCheck::Checked SaveCheck::Entry(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded,
                                    const std::shared_ptr<DicEntry>& aDefault) const {
    // Both pointers must be set. Later branches rely on equal kinds, because Dict opens the
    // default as a dictionary too.
    if (aLoaded->type != aDefault->type)
        return {aDefault, {aKey + ": " + BaseProblem(aKey, *aLoaded, *aDefault)}};
    if (aLoaded->type == EntryType::LIST) return List(aKey, aLoaded);
    if (aLoaded->type == EntryType::DICT) return Dict(aKey, aLoaded, aDefault);
    if (std::string problem = BaseProblem(aKey, *aLoaded, *aDefault); !problem.empty())
        return {aDefault, {aKey + ": " + problem}};
    return {aLoaded, {}};
}

// Takes no default to fall back on: a list whose names are all unknown comes back empty. Order and
// duplicates are kept.
SaveCheck::Checked SaveCheck::List(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded) const {
    // Saved lists hold names only.
    auto kept = std::make_shared<EntryList>();
    Checked checked;
    for (const auto& element : aLoaded->l()) {
        if (element->type != EntryType::STRING)
            checked.problems.push_back(aKey + ": " + KindName(element->type) + " in a list of names");
        else if (!Known(NamesOf(aKey), element->_s))
            checked.problems.push_back(aKey + ": unknown name '" + element->_s + "'");
        else
            kept->push_back(element);
    }
    // Three names with one unknown give a new list of two; a sound list is passed on as the very
    // node that was loaded.
    checked.node = checked.problems.empty() ? aLoaded : std::make_shared<DicEntry>(kept);
    return checked;
}

SaveCheck::Checked SaveCheck::Dict(const std::string& aKey, const std::shared_ptr<DicEntry>& aLoaded,
                                   const std::shared_ptr<DicEntry>& aDefault) const {
    const Dictionary& defaults = aDefault->d();
    const Dictionary& loaded = aLoaded->d();
    // An empty default offers no entry to serve as model, and reading its first entry below would
    // be invalid.
    if (defaults.empty()) return {aLoaded, {}};
    // Entries the defaults do not name are checked against the defaults' first entry (all entries of a
    // saved dictionary are alike: records, places or medal progress).
    const std::shared_ptr<DicEntry> model = defaults.begin()->second;
    auto kept = std::make_shared<Dictionary>();
    Checked checked;
    auto take = [&](const std::string& aName, const std::shared_ptr<DicEntry>& aValue,
                    const std::shared_ptr<DicEntry>& aFallback) {
        // Container values are compared by kind alone; base values go through the full check under
        // the dictionary's key.
        const std::string problem =
            aValue->IsComplexProp()
                ? (aValue->type == aFallback->type ? "" : "a container where a value belongs")
                : BaseProblem(aKey, *aValue, *aFallback);
        if (problem.empty()) {
            kept->Set(aName, aValue);
            return;
        }
        checked.problems.push_back(aKey + " " + aName + ": " + problem);
        // For a name outside the defaults the fallback is only the model, another name's value, so
        // a bad entry of that sort is dropped.
        if (defaults.ContainsKey(aName)) kept->Set(aName, aFallback);
    };
    // A default the save lacks is filled in without counting as a problem. With defaults A=9 and
    // B=9 under "TrackFinishPositions", loaded A=12 and C=3 end as A=9, B=9, C=3 and one problem,
    // for A.
    for (const auto& [name, value] : defaults) {
        if (auto found = loaded.TryGet(name))
            take(name, found, value);
        else
            kept->Set(name, value);
    }
    for (const auto& [name, value] : loaded)
        if (!defaults.ContainsKey(name)) take(name, value, model);
    checked.node = std::make_shared<DicEntry>(kept);
    return checked;
}

} // namespace game
