// The advertising managers of start-up: their factories, and creating the ones an edition uses.
#pragma once

#include "game/core/GameData.h"

namespace game::AdManagers {

// Registers the manager classes of the advertising layer (and the mobile interface) by name.
void Register();
// The page bridge and the ad controller for every edition, then the adapter the edition calls for: the
// portal's for Lumo, the mobile ad network's for VeltoGames on mobile, none elsewhere.
void InitializeForEdition(GameData::Clients aClient, bool anIsMobile);

} // namespace game::AdManagers
