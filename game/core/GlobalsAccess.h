// Reading and writing the string lists of the globals tree in place.
#pragma once

#include "game/core/DicEntry.h"

#include <string>
#include <vector>

namespace game::GlobalsAccess {

// The s of every element of a LIST node.
std::vector<std::string> ReadStrings(const DicEntry& aListNode);
// Empties the LIST node's own list and refills it with one new STRING node per value; the node stays.
void WriteStrings(const DicEntry& aListNode, const std::vector<std::string>& aValues);

} // namespace game::GlobalsAccess
