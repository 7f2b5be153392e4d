// Insertion-ordered dictionary of configuration nodes.
#include "game/core/Dictionary.h"

#include "game/core/ConfigError.h"

namespace game {

// Entries sit in a vector in insertion order, and a hash index maps each key to its position
// there. Nothing removes or reorders entries, so stored positions stay valid as the vector grows.
void Dictionary::Set(std::string aKey, std::shared_ptr<DicEntry> aNode) {
    auto found = pIndex.find(aKey);
    if (found != pIndex.end()) {
        pEntries[found->second].second = std::move(aNode);
        return;
    }
    // Comes before the append: the size is then the new entry's position, and the key is copied
    // here before it is moved away.
    pIndex.emplace(aKey, pEntries.size());
    pEntries.emplace_back(std::move(aKey), std::move(aNode));
}

bool Dictionary::ContainsKey(std::string_view aKey) const {
    return pFind(aKey) != nullptr;
}

std::shared_ptr<DicEntry> Dictionary::TryGet(std::string_view aKey) const {
    const Entry* entry = pFind(aKey);
    return entry ? entry->second : nullptr;
}

const std::shared_ptr<DicEntry>& Dictionary::operator[](std::string_view aKey) const {
    const Entry* entry = pFind(aKey);
    if (!entry)
        throw ConfigError("The given key '" + std::string(aKey) + "' was not present in the dictionary.");
    // Refers into the vector, so a later Set with a new key may invalidate it; TryGet returns its
    // own pointer instead.
    return entry->second;
}

const Dictionary::Entry* Dictionary::pFind(std::string_view aKey) const {
    auto found = pIndex.find(aKey);
    return found == pIndex.end() ? nullptr : &pEntries[found->second];
}

} // namespace game
