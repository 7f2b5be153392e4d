// String lists of the globals tree.
#include "game/core/GlobalsAccess.h"

namespace game::GlobalsAccess {

std::vector<std::string> ReadStrings(const DicEntry& aListNode) {
    std::vector<std::string> values;
    for (const auto& element : aListNode.l())
        values.push_back(element->s());
    return values;
}

void WriteStrings(const DicEntry& aListNode, const std::vector<std::string>& aValues) {
    EntryList& list = aListNode.l();
    list.clear();
    for (const std::string& value : aValues)
        list.push_back(std::make_shared<DicEntry>(value));
}

} // namespace game::GlobalsAccess
