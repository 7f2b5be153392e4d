// Edition rules and state icons of the option strip.
#include "game/ui/OptionsPanel.h"

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIWidget.h"
#include "game/core/Data.h"
#include "game/core/GameData.h"
#include "game/ui/Widgets.h"

namespace game {

// Settles the strip's size and its set of visible buttons once, in Awake; after that Update only
// swaps sprites, read afresh from the global settings, so a setting changed elsewhere shows on the
// next frame.
void OptionsPanel::Awake() {
    if (GameData::isMobile) {
        transform()->setLocalScale(transform()->localScale() * 1.5f);
        // The break ends the search at the first child that has a widget, so only that one is
        // moved.
        for (engine::Transform* child : transform()->children())
            if (auto* widget = child->gameObject()->GetComponent<engine::UIWidget>()) {
                widget->topAnchor.absolute = -10.0f;
                break;
            }
    }
    // Returns early, so full screen stays hidden here whatever the client or device.
    if (Data::branding == "Tessaro") {
        Widgets::SetActive(AchievementsButton.get(), true);
        Widgets::SetActive(LeaderboardsButton.get(), true);
        Widgets::SetActive(FullscreenToggleButton.get(), false);
        return;
    }
    Widgets::SetActive(AchievementsButton.get(), false);
    Widgets::SetActive(FullscreenToggleButton.get(),
                       GameData::client != GameData::Clients::Lumo && !GameData::isMobile);
    Widgets::SetActive(LeaderboardsButton.get(), false);
}

void OptionsPanel::Update() {
    // The sound and quality sprites name the current state, the full-screen one the opposite mode:
    // "WindowedBtn" while full screen.
    Widgets::SetSprite(AudioToggleButton.get(), Data::muteAllSound ? "SoundOffBtn" : "SoundOnBtn");
    Widgets::SetSprite(QualityToggleButton.get(), Data::highDetails ? "HighQualityBtn" : "LowQualityBtn");
    Widgets::SetSprite(FullscreenToggleButton.get(),
                       engine::Screen::fullScreen() ? "WindowedBtn" : "FullScreenBtn");
}

} // namespace game
