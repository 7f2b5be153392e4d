// Edition to language.
#include "game/core/Languages.h"

#include "engine/ui/Localization.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"

namespace game {

// Stores the client's name in Data::branding, then sets the interface language that belongs to it.
// GameData::client must be set before the call. An unknown name logs an error and keeps the
// default language.
void Languages::Init() {
    Data::branding = GameData::ClientName(GameData::client);
    Debug::Log("Languages: Branding is: " + Data::branding);
    std::string language = "English (US)";
    if (Data::branding == "Velto" || Data::branding == "VeltoGames") {
        language = "English (US)";
    } else if (Data::branding == "Lumo") {
        language = "English (US) Lumo";
    } else {
        Debug::LogError("Unknown branding! Using language: English (US)");
    }
    engine::Localization::SetLanguage(language);
}

} // namespace game
