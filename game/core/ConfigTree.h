// The one way the game reads its configuration: a typed lookup by path with a default. A key that is
// missing or holds another kind is reported once, in one line naming the key and the file, and the default
// is used instead. The tree's own accessors (b, i, f, s, d, l) stay strict and never convert.
#pragma once

#include "game/core/Dictionary.h"
#include "game/core/EntryType.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DicEntry;

// Keys from the root down: {"Misc", "MusicVolume"}.
using ConfigPath = std::initializer_list<std::string_view>;

// One expected key of a file: its path ("*" stands for every key of a dictionary) and its kind.
struct ConfigRule {
    std::vector<std::string_view> path;
    EntryType type;
    bool optional = false; // may be absent, but holds this kind when present
};

class ConfigTree {
public:
    // A tree read from aFile; aRoot outlives the view. aPrefix names the keys above aRoot in the messages
    // ("Input/").
    ConfigTree(const Dictionary& aRoot, std::string aFile, std::string aPrefix = {});
    // The shared data, "SharedData.txt" (Data.Shared).
    static ConfigTree Shared();

    // The node at the path when it holds aType; otherwise reported and null.
    std::shared_ptr<DicEntry> Find(ConfigPath aPath, EntryType aType) const;
    // The same for a key that may be absent: only a node of another kind is reported.
    std::shared_ptr<DicEntry> FindOptional(ConfigPath aPath, EntryType aType) const;
    bool Has(ConfigPath aPath) const;
    // The kind of the node at the path, none when it is absent; nothing is reported.
    std::optional<EntryType> KindOf(ConfigPath aPath) const;

    bool Bool(ConfigPath aPath, bool aDefault) const;
    std::int32_t Int(ConfigPath aPath, std::int32_t aDefault) const;
    float Float(ConfigPath aPath, float aDefault) const;
    std::string String(ConfigPath aPath, std::string aDefault) const;
    // The strings of a list; elements of another kind are reported and left out.
    std::vector<std::string> Strings(ConfigPath aPath) const;
    // The keys of a dictionary in the file's order (the viewed one for an empty path); none when it is
    // missing (reported).
    std::vector<std::string> Keys(ConfigPath aPath) const;
    // The dictionary at the path as a tree of its own, its keys reported under the full path; an empty
    // view (every read takes its default) when it is missing (reported).
    ConfigTree At(ConfigPath aPath) const;
    // The same for a dictionary that may be absent: null when it is not there.
    std::unique_ptr<ConfigTree> AtOptional(ConfigPath aPath) const;
    // The dictionary viewed, null for an empty view.
    const Dictionary* dictionary() const { return pRoot; }

    // Reports every rule the tree breaks; start-up runs it once on the shared data.
    void Validate(std::span<const ConfigRule> aRules) const;
    // Every problem is reported again from now on (a new file was read).
    static void ForgetReports();

private:
    // A view that may be empty (a null root).
    ConfigTree(const Dictionary* aRoot, std::string aFile, std::string aPrefix);
    std::shared_ptr<DicEntry> pLookUp(ConfigPath aPath, EntryType aType, bool anOptional) const;
    void pValidate(const Dictionary& aNode, std::span<const std::string_view> aRest, EntryType aType,
                   bool anOptional, const std::string& aPrefix) const;
    std::string pKeyName(ConfigPath aPath) const;
    void pReport(const std::string& aKey, const std::string& aProblem) const;

    const Dictionary* pRoot;
    std::string pFile;
    std::string pPrefix; // the keys above pRoot, "Tracks/CityTrack1/"
};

// The kind's name as the messages write it: "a FLOAT".
std::string_view EntryTypeName(EntryType aType);

} // namespace game
