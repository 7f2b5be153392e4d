// The main menu: its timed title sequence (cover, fade, title sounds, branding, the option strip) and
// which of its buttons this edition shows.
#pragma once

#include "engine/scene/Component.h"

namespace game {

class MenuPanel : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Scene references.
    ObjectRef background; // full-screen cover, lifted during the title sequence
    ObjectRef brandingBadge;
    ObjectRef brandingButton;
    ObjectRef branding2Button;
    ObjectRef mainMenuBackgroundTexture;
    ObjectRef menuButtons;
    ObjectRef social;

    void Start() override;

    void PlayTitleScreen();
    void PlayTitleZPX();
    void PlayTitleBrio();

    // The edition's buttons inside menuButtons: one- or two-player play, medals or more games, exit.
    void ShowEditionButtons();

private:
    engine::Sequence MenuPanelSequence();
};

} // namespace game
