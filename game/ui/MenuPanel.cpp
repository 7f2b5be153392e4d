// The title sequence and the edition rules of the main menu's buttons.
#include "game/ui/MenuPanel.h"

#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/GameData.h"
#include "game/core/Scripts.h"
#include "game/ui/InterfaceScript.h"
#include "game/ui/ScreenFade.h"
#include "game/ui/Widgets.h"

namespace game {

namespace {

// Runs the opening of the main menu as a timed sequence and picks the buttons that suit the
// edition and platform. Start prepares the panel, raises the cover and starts MenuPanelSequence.
// Behind the cover the sequence sets up the buttons and the music; then it starts the fade, lifts
// the cover, plays the three title sounds in turn and finally shows the option strip. The choices
// are read from GameData and Data as they are needed, so those must be set before the menu starts.
void PlaySFX(const char* aName) {
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->PlaySFX(aName);
}

// The strip belongs to the interface script, so it is reached through Scripts; the result is null
// while no such script is registered.
engine::GameObject* OptionsPanel() {
    InterfaceScript* interface = Scripts::interfaceScript.get();
    return interface ? interface->optionsPanel.get() : nullptr;
}

// A desktop player has a window to close; phones and web pages do not. (Linux and macOS builds are
// desktop players as much as the Windows one: without the button they could not quit from the menu.)
bool OnDesktopPlayer() {
    const engine::RuntimePlatform platform = engine::Application::platform();
    const bool desktop = platform == engine::RuntimePlatform::WindowsPlayer ||
                         platform == engine::RuntimePlatform::LinuxPlayer ||
                         platform == engine::RuntimePlatform::OSXPlayer;
    // The mobile flag outranks the platform: a desktop player with isMobile set gets no exit
    // button.
    return desktop && !GameData::isMobile;
}

} // namespace

void MenuPanel::Start() {
    // The sequence waits in game time, so a time scale of 0 left over from a pause would hold it
    // at its first wait.
    engine::Time::setTimeScale(1.0f);
    for (engine::Transform* child : transform()->children())
        if (child->gameObject() != menuButtons.get()) child->gameObject()->SetActive(false);
    // What shows from the start is switched on after the loop, which would otherwise hide it
    // again.
    Widgets::SetActive(background.get(), true);
    Widgets::SetActive(Widgets::Child(gameObject(), "SmallPrint"), Data::branding != "Tessaro");
    engine::GameObject* version = Widgets::Child(gameObject(), "VersionText");
    Widgets::SetText(version, Data::versionNumber);
    Widgets::SetActive(version, true);
    StartSequence(MenuPanelSequence());
}

// Exactly one of SinglePlayer and MultiPlayer shows, and exactly one of AchievementsButton and
// MoreGamesButton. With the two-player flag set and a client other than the portal, those are
// MultiPlayer and MoreGamesButton.
void MenuPanel::ShowEditionButtons() {
    const bool twoPlayers = GameData::enableTwoPlayerButton;
    Widgets::SetActive(Widgets::Child(menuButtons.get(), "SinglePlayer"), !twoPlayers);
    Widgets::SetActive(Widgets::Child(menuButtons.get(), "MultiPlayer"), twoPlayers);
    const bool portal = GameData::client == GameData::Clients::Lumo;
    Widgets::SetActive(Widgets::Child(menuButtons.get(), "AchievementsButton"), portal);
    Widgets::SetActive(Widgets::Child(menuButtons.get(), "MoreGamesButton"), !portal);
    Widgets::SetActive(Widgets::Child(menuButtons.get(), "ExitButton"), OnDesktopPlayer());
}

engine::Sequence MenuPanel::MenuPanelSequence() {
    // The strip stays hidden until the last step, after waits of 1 + 1.25 + 1.5 + 0.5 + 1.3 = 5.55
    // seconds and one frame.
    Widgets::SetActive(OptionsPanel(), false);
    Debug::Log("MenuPanelSequence started!");
    Widgets::SetActive(mainMenuBackgroundTexture.get(), true);
    ShowEditionButtons();
    Widgets::SetActive(menuButtons.get(), true);
    if (GlobalAudio* audio = Scripts::audioManager.get()) {
        audio->StopAllMusic();
        audio->PlayMusic("MenuMusic", GlobalAudio::ConfiguredMusicVolume(), -1);
    }
    Widgets::SetActive(Widgets::Child(gameObject(), "Logo"), true);
    co_await engine::WaitForSeconds(1.0f);
    ScreenFade::Fade("FromBlackToMenu");
    // The fade gets a frame to start before the cover goes; lifting the cover first could show the
    // menu for a moment.
    co_await engine::NextFrame();
    Widgets::SetActive(background.get(), false);
    co_await engine::WaitForSeconds(1.25f);
    PlayTitleScreen();
    co_await engine::WaitForSeconds(1.5f);
    PlayTitleZPX();
    co_await engine::WaitForSeconds(0.5f);
    PlayTitleBrio();
    const bool ownEdition = GameData::client == GameData::Clients::VeltoGames;
    Widgets::SetActive(brandingButton.get(), ownEdition);
    Widgets::SetActive(social.get(), ownEdition);
    co_await engine::WaitForSeconds(1.3f);
    Widgets::SetActive(OptionsPanel(), true);
    Debug::Log("MenuPanelSequence started!");
}

void MenuPanel::PlayTitleScreen() {
    PlaySFX("Interface/TitleScreen");
}

void MenuPanel::PlayTitleZPX() {
    PlaySFX("Interface/TitleZPX");
}

void MenuPanel::PlayTitleBrio() {
    PlaySFX("Interface/TitleBrio");
}

} // namespace game
