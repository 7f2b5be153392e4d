// Registration and edition choice of the advertising managers.
#include "game/ads/AdManagers.h"

#include "game/ads/Advertisements.h"
#include "game/ads/HTMLHelper.h"
#include "game/ads/ThirdPartyAssets.h"
#include "game/ads/XLumo.h"
#include "game/ads/XMobileAds.h"
#include "game/core/ManagerFactories.h"

namespace game::AdManagers {

void Register() {
    ManagerFactories::Register<ThirdPartyAssets>(ThirdPartyAssets::ClassName);
    ManagerFactories::Register<HTMLHelper>(HTMLHelper::ClassName);
    ManagerFactories::Register<Advertisements>(Advertisements::ClassName);
    ManagerFactories::Register<XMobileAds>(XMobileAds::ClassName);
    ManagerFactories::Register<XLumo>(XLumo::ClassName);
}

void InitializeForEdition(GameData::Clients aClient, bool anIsMobile) {
    HTMLHelper::Initialize();
    Advertisements::Initialize();
    // The portal has its adapter; every other edition but the mobile one has none.
    if (aClient == GameData::Clients::Lumo)
        XLumo::Initialize();
    else if (aClient == GameData::Clients::VeltoGames && anIsMobile)
        XMobileAds::Initialize();
}

} // namespace game::AdManagers
