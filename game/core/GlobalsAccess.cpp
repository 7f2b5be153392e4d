// Typed nodes and string lists of the globals tree.
#include "game/core/GlobalsAccess.h"

#include "game/core/ConfigError.h"
#include "game/core/ConfigTree.h"

namespace game::GlobalsAccess {

// Fetches globals nodes with a check of their kind, and moves string lists between LIST nodes and
// plain vectors. Typed returns a reference, so a node it hands out can go straight to ReadStrings
// or WriteStrings.
const DicEntry& Typed(const Dictionary& aGlobals, const char* aKey, EntryType aType) {
    const DicEntry& node = *aGlobals[aKey];
    if (node.type != aType)
        throw ConfigError("Globals.txt: \"" + std::string(aKey) + "\" holds " +
                          std::string(EntryTypeName(node.type)) + " where the game expects " +
                          std::string(EntryTypeName(aType)));
    return node;
}

std::vector<std::string> ReadStrings(const DicEntry& aListNode) {
    std::vector<std::string> values;
    for (const auto& element : aListNode.l())
        values.push_back(element->s());
    return values;
}

void WriteStrings(const DicEntry& aListNode, const std::vector<std::string>& aValues) {
    // The const node still gives a mutable list, so the change shows to everyone who holds this
    // node.
    EntryList& list = aListNode.l();
    list.clear();
    for (const std::string& value : aValues)
        list.push_back(std::make_shared<DicEntry>(value));
}

} // namespace game::GlobalsAccess
