// What the game expects of SharedData.txt, checked once when it is read.
#pragma once

#include "game/core/ConfigTree.h"

#include <span>

namespace game::SharedDataRules {

// Every key the game reads from the shared data, with its kind.
std::span<const ConfigRule> Rules();

} // namespace game::SharedDataRules
