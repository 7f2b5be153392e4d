// The L key's localisation check.
#include "game/ui/LocTest.h"

#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "game/core/Debug.h"

namespace game {

// Sets English on waking and again whenever L is released, so the StartButtonText entry is logged
// in English even if the language changed in between.
void LocTest::Awake() {
    engine::Localization::SetLanguage("English");
}

void LocTest::Update() {
    if (!engine::Input::GetKeyUp(engine::KeyCode::L)) return;
    engine::Localization::SetLanguage("English");
    Debug::Log(engine::Localization::Get("StartButtonText"));
}

} // namespace game
