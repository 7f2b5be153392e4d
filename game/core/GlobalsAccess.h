// Reading the globals tree by kind and writing its string lists in place.
#pragma once

#include "game/core/DicEntry.h"
#include "game/core/Dictionary.h"
#include "game/core/EntryType.h"

#include <string>
#include <vector>

namespace game::GlobalsAccess {

// The node of aKey when it holds aType; another kind stops start-up with an error naming the key, so the
// person who edited Globals.txt knows what to mend.
const DicEntry& Typed(const Dictionary& aGlobals, const char* aKey, EntryType aType);

// The s of every element of a LIST node.
std::vector<std::string> ReadStrings(const DicEntry& aListNode);
// Empties the LIST node's own list and refills it with one new STRING node per value; the node stays.
void WriteStrings(const DicEntry& aListNode, const std::vector<std::string>& aValues);

} // namespace game::GlobalsAccess
