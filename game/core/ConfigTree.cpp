// Typed lookups on a configuration tree, their reports and the load-time check.
#include "game/core/ConfigTree.h"

#include "engine/platform/Log.h"
#include "game/core/Data.h"
#include "game/core/DicEntry.h"

#include <set>

namespace game {

namespace {
// Problems already reported, by file and key: a value read every frame complains once.
std::set<std::string>& Reported() {
    // One set serves all views, so two trees with the same file name do not repeat each other's
    // reports.
    static std::set<std::string> reported;
    return reported;
}
} // namespace

std::string_view EntryTypeName(EntryType aType) {
    switch (aType) {
    case EntryType::BOOL:
        return "a BOOL";
    case EntryType::INT:
        return "an INT";
    case EntryType::FLOAT:
        return "a FLOAT";
    case EntryType::STRING:
        return "a STRING";
    case EntryType::DICT:
        return "a DICT";
    case EntryType::LIST:
        return "a LIST";
    }
    return "an unknown kind";
}

ConfigTree::ConfigTree(const Dictionary& aRoot, std::string aFile, std::string aPrefix)
    : ConfigTree(&aRoot, std::move(aFile), std::move(aPrefix)) {}

// Keeps the pointer without copying the dictionary. A null root is allowed: lookups then find
// nothing, as if the keys were missing.
ConfigTree::ConfigTree(const Dictionary* aRoot, std::string aFile, std::string aPrefix)
    : pRoot(aRoot), pFile(std::move(aFile)), pPrefix(std::move(aPrefix)) {}

ConfigTree ConfigTree::Shared() {
    return ConfigTree(Data::Shared, "SharedData.txt");
}

void ConfigTree::ForgetReports() {
    Reported().clear();
}

// Joins the path with "/" behind the prefix, which brings its own trailing slash: "Input/" and
// {"A", "B"} give "Input/A/B".
std::string ConfigTree::pKeyName(ConfigPath aPath) const {
    std::string name = pPrefix;
    for (const std::string_view& key : aPath) {
        // Compares addresses, not text, so a path that repeats its first key still gets its
        // separators. pLookUp finds the last key the same way.
        if (&key != aPath.begin()) name += '/';
        name += key;
    }
    return name;
}

void ConfigTree::pReport(const std::string& aKey, const std::string& aProblem) const {
    // The line break keeps file and key apart. The problem text is not part of the entry, so a key
    // reported as missing stays silent if it later holds the wrong kind, until ForgetReports runs.
    if (!Reported().insert(pFile + '\n' + aKey).second) return;
    engine::Log::Error(pFile + ": \"" + aKey + "\" " + aProblem);
}

// Walks down one key at a time: each key before the last must hold a dictionary, the last must
// hold aType. anOptional silences only absence, at any level; a wrong kind is reported either way.
// An empty path returns null without a report.
std::shared_ptr<DicEntry> ConfigTree::pLookUp(ConfigPath aPath, EntryType aType, bool anOptional) const {
    const Dictionary* dictionary = pRoot;
    std::shared_ptr<DicEntry> node;
    for (const std::string_view& key : aPath) {
        node = dictionary ? dictionary->TryGet(key) : nullptr;
        if (!node) {
            if (!anOptional) pReport(pKeyName(aPath), "is missing; the game uses its default");
            return nullptr;
        }
        const bool last = &key == aPath.end() - 1;
        const EntryType wanted = last ? aType : EntryType::DICT;
        // A DICT or LIST node without its container is refused too, so callers such as At and
        // Strings can use the container of a returned node without checking it.
        if (node->type != wanted || (wanted == EntryType::DICT && !node->_d) ||
            (wanted == EntryType::LIST && !node->_l)) {
            pReport(pKeyName(aPath), "holds " + std::string(EntryTypeName(node->type)) +
                                         " where the game expects " + std::string(EntryTypeName(wanted)) +
                                         "; it uses its default");
            return nullptr;
        }
        if (!last) dictionary = node->_d.get();
    }
    return node;
}

std::shared_ptr<DicEntry> ConfigTree::Find(ConfigPath aPath, EntryType aType) const {
    return pLookUp(aPath, aType, false);
}

std::shared_ptr<DicEntry> ConfigTree::FindOptional(ConfigPath aPath, EntryType aType) const {
    return pLookUp(aPath, aType, true);
}

bool ConfigTree::Has(ConfigPath aPath) const {
    return KindOf(aPath).has_value();
}

// Walks like pLookUp but without reports. A node that is not a dictionary sets the pointer to
// null, so a further key below it yields none.
std::optional<EntryType> ConfigTree::KindOf(ConfigPath aPath) const {
    const Dictionary* dictionary = pRoot;
    std::shared_ptr<DicEntry> node;
    for (std::string_view key : aPath) {
        node = dictionary ? dictionary->TryGet(key) : nullptr;
        if (!node) return std::nullopt;
        dictionary = node->type == EntryType::DICT ? node->_d.get() : nullptr;
    }
    // Reached with a null node only for an empty path.
    if (!node) return std::nullopt;
    return node->type;
}

bool ConfigTree::Bool(ConfigPath aPath, bool aDefault) const {
    // Int, Float and String work the same way: a null node has already been reported by Find, and
    // the default stands in. Kinds are matched exactly, so an INT node read through Float is
    // reported and gives the default.
    auto node = Find(aPath, EntryType::BOOL);
    return node ? node->b() : aDefault;
}

std::int32_t ConfigTree::Int(ConfigPath aPath, std::int32_t aDefault) const {
    auto node = Find(aPath, EntryType::INT);
    return node ? node->i() : aDefault;
}

float ConfigTree::Float(ConfigPath aPath, float aDefault) const {
    auto node = Find(aPath, EntryType::FLOAT);
    return node ? node->f() : aDefault;
}

std::string ConfigTree::String(ConfigPath aPath, std::string aDefault) const {
    auto node = Find(aPath, EntryType::STRING);
    return node ? node->s() : aDefault;
}

std::vector<std::string> ConfigTree::Strings(ConfigPath aPath) const {
    std::vector<std::string> strings;
    auto list = Find(aPath, EntryType::LIST);
    if (!list) return strings;
    // Each misfit is reported under its own index, such as "Names[2]", and the remaining strings
    // keep their order. The result can therefore be shorter than the list, and its indexes can
    // differ.
    for (std::size_t index = 0; index < list->l().size(); ++index) {
        const auto& element = list->l()[index];
        if (element && element->type == EntryType::STRING)
            strings.push_back(element->s());
        else
            pReport(pKeyName(aPath) + "[" + std::to_string(index) + "]",
                    "holds " + std::string(EntryTypeName(element ? element->type : EntryType{})) +
                        " where the game expects a STRING; the game leaves it out");
    }
    return strings;
}

std::vector<std::string> ConfigTree::Keys(ConfigPath aPath) const {
    std::vector<std::string> keys;
    // An empty path needs its own case, because At would find no node for it and return an empty
    // view.
    const Dictionary* dictionary = aPath.size() == 0 ? pRoot : At(aPath).pRoot;
    if (dictionary)
        for (const auto& [key, node] : *dictionary)
            keys.push_back(key);
    return keys;
}

ConfigTree ConfigTree::At(ConfigPath aPath) const {
    auto node = Find(aPath, EntryType::DICT);
    // The new view holds a raw pointer into the tree, so the tree has to outlive it. Its prefix
    // grows with the path: {"Tracks", "CityTrack1"} from the root gives "Tracks/CityTrack1/".
    return ConfigTree(node ? node->_d.get() : nullptr, pFile, pKeyName(aPath) + "/");
}

std::unique_ptr<ConfigTree> ConfigTree::AtOptional(ConfigPath aPath) const {
    auto node = FindOptional(aPath, EntryType::DICT);
    if (!node) return nullptr;
    // Uses new directly because the pointer constructor is private and std::make_unique could not
    // reach it.
    return std::unique_ptr<ConfigTree>(new ConfigTree(node->_d.get(), pFile, pKeyName(aPath) + "/"));
}

void ConfigTree::Validate(std::span<const ConfigRule> aRules) const {
    if (!pRoot) return;
    for (const ConfigRule& rule : aRules)
        pValidate(*pRoot, rule.path, rule.type, rule.optional, pPrefix);
}

// Handles one key of the rule per level and passes the rest down. For {"A", "*", "B"} it checks
// that A is a dictionary, then that each child of A is one, then looks for B in each of them.
// Problems are reported and the walk goes on with the other branches.
void ConfigTree::pValidate(const Dictionary& aNode, std::span<const std::string_view> aRest, EntryType aType,
                           bool anOptional, const std::string& aPrefix) const {
    if (aRest.empty()) return;
    const bool last = aRest.size() == 1;
    const EntryType wanted = last ? aType : EntryType::DICT;
    auto check = [&](const std::string& aKey, const std::shared_ptr<DicEntry>& aChild) {
        // Builds names in the form pKeyName uses, so a final key reported here is not reported
        // again when it is read.
        const std::string name = aPrefix + aKey;
        if (aChild->type != wanted) {
            pReport(name, "holds " + std::string(EntryTypeName(aChild->type)) + " where the game expects " +
                              std::string(EntryTypeName(wanted)) + "; it uses its default");
            return;
        }
        if (!last && aChild->_d) pValidate(*aChild->_d, aRest.subspan(1), aType, anOptional, name + "/");
    };
    // A wildcard demands nothing of an empty dictionary: with no children there is no report, even
    // for a rule that is not optional.
    if (aRest.front() == "*") {
        for (const auto& [key, child] : aNode)
            check(key, child);
        return;
    }
    // When a key above the last is missing, only the name up to that key is reported and the rest
    // of the rule is not checked.
    const std::string key(aRest.front());
    if (auto child = aNode.TryGet(key))
        check(key, child);
    else if (!anOptional)
        pReport(aPrefix + key, "is missing; the game uses its default");
}

} // namespace game
