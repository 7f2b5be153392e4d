// Set differences between the manifest and the recipes.
#include "tools/media/NameCheck.h"

#include <set>
#include <stdexcept>

namespace media {

namespace {
// Rejects repeated names on either side first, then compares the two sides in both directions and
// reports the differences in a single exception.
std::set<std::string> UniqueOrThrow(const std::string& kind, const std::vector<std::string>& names,
                                    const std::string& where) {
    std::set<std::string> unique;
    for (const std::string& name : names)
        if (!unique.insert(name).second)
            throw std::runtime_error(kind + " \"" + name + "\" is listed twice in the " + where);
    return unique;
}
} // namespace

void RequireSameNames(const std::string& kind, const std::vector<std::string>& manifestNames,
                      const std::vector<std::string>& madeNames) {
    // Sets make the order of listing irrelevant and keep the report sorted by name. A repeat
    // throws here, before any comparison.
    const std::set<std::string> listed = UniqueOrThrow(kind, manifestNames, "manifest");
    const std::set<std::string> made = UniqueOrThrow(kind, madeNames, "recipes");
    // Differences are gathered before throwing, so one run shows every name that needs adding or
    // removing.
    std::string problems;
    for (const std::string& name : listed)
        if (!made.count(name)) problems += "\n  listed but no recipe: " + kind + " " + name;
    for (const std::string& name : made)
        if (!listed.count(name)) problems += "\n  made but not listed: " + kind + " " + name;
    if (!problems.empty()) throw std::runtime_error("manifest and generator disagree:" + problems);
}

} // namespace media
