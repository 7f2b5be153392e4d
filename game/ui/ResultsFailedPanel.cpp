// The short results screen's two times.
#include "game/ui/ResultsFailedPanel.h"

#include "game/core/GameData.h"
#include "game/core/GenericFunctionsScript.h"
#include "game/ui/Widgets.h"

namespace game {

// Writes both times once, in the same format, when the panel starts; a later change to either
// value does not reach the labels.
void ResultsFailedPanel::Start() {
    Widgets::SetText(targetTime.get(), GenericFunctionsScript::ConvertTimeToStringMSS(GameData::timeToBeat));
    Widgets::SetText(time.get(), GenericFunctionsScript::ConvertTimeToStringMSS(GameData::rallyStageTime));
}

} // namespace game
