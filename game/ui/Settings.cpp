// The settings screen's buttons: their look, and the choices they apply.
#include "game/ui/Settings.h"

#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"
#include "game/audio/GlobalAudio.h"
#include "game/core/Data.h"
#include "game/core/Debug.h"
#include "game/core/DicEntry.h"
#include "game/core/Difficulty.h"
#include "game/core/GameData.h"
#include "game/core/Options.h"
#include "game/core/Scripts.h"
#include "game/persistence/UserData.h"
#include "game/ui/Widgets.h"

#include <array>
#include <optional>

namespace game {

namespace {

// Turns a pressed button's name into a stored choice and keeps the look of the buttons in step
// with it. Enabling the screen clears the groups, then marks the choices in force as read from
// Data, GameData, Screen and Difficulties. A press comes in as a message holding an object or a
// name; ApplyButton matches the name, clears that group and stores the choice, and OnButton then
// fills the pressed button. Clearing has to come before filling, or the new choice would lose its
// mark. aButton carries the pressed object through these steps.
bool Contains(std::string_view aText, std::string_view aPart) {
    return aText.find(aPart) != std::string_view::npos;
}

void PlaySelect() {
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->PlaySFX("Interface/Select");
}

struct Resolution {
    int width;
    int height;
};

// Tested in this order: a name with "0" is the first size even when it also holds a "1" or "2".
Resolution ResolutionOf(const std::string& aName) {
    if (Contains(aName, "0")) return {1024, 768};
    if (Contains(aName, "1")) return {1280, 720};
    // Reached by a name with neither digit, such as "FullscreenResolution2Button". The three sizes
    // must agree with the array in ShowCurrentChoices, whose index is the digit in the button's
    // name.
    return {1920, 1080};
}

// The way back from a stored factor to a button, the reverse of VolumeOf. The limits are inclusive
// because the stored values are the constants themselves: 0.05 gives Low, 0.2 gives High, and
// whatever lies between, such as 0.1 or 0.15, gives Medium.
const char* VolumeButtonLevel(float aVolume) {
    if (aVolume <= Settings::kVolumeLow) return "Low";
    if (aVolume >= Settings::kVolumeHigh) return "High";
    return "Medium";
}

// Works like VolumeButtonLevel: 2.5 and below is Low, 10 and above is High, the rest Medium.
const char* SensitivityButtonLevel(float aSensitivity) {
    if (aSensitivity <= Settings::kSensitivityLow) return "Low";
    if (aSensitivity >= Settings::kSensitivityHigh) return "High";
    return "Medium";
}

} // namespace

Settings::Settings() {
    // The type held in the argument picks the overload. The pointer form of any_cast yields null
    // on a mismatch instead of throwing, so an argument of another type, even a const char*, is
    // ignored.
    OnMessage("OnButton", [this](const std::any& anArgument) {
        if (const auto* object = std::any_cast<engine::GameObject*>(&anArgument))
            OnButton(*object);
        else if (const auto* name = std::any_cast<std::string>(&anArgument))
            OnButton(*name);
    });
}

void Settings::OnEnable() {
    // Must come first: ShowCurrentChoices fills buttons but clears none, so a button chosen
    // earlier would stay filled beside the current one.
    ResetAllGroups();
    ShowCurrentChoices();
}

// A name with neither "Low" nor "High" counts as Medium, so an unexpected name still gives a
// usable factor.
float Settings::VolumeOf(const std::string& aButtonName) {
    if (Contains(aButtonName, "Low")) return kVolumeLow;
    if (Contains(aButtonName, "High")) return kVolumeHigh;
    return kVolumeMedium;
}

float Settings::SensitivityOf(const std::string& aButtonName) {
    if (Contains(aButtonName, "Low")) return kSensitivityLow;
    if (Contains(aButtonName, "High")) return kSensitivityHigh;
    return kSensitivityMedium;
}

// The focus ring (the button's tint) stays live on the chosen button too: keys and pads must show where
// they rest, and the chosen look is the filled sprite.
void Settings::SetButtonState(engine::GameObject* aButtonObject, bool aSelected) {
    if (!aButtonObject) return;
    if (auto* sprite = aButtonObject->GetComponent<engine::UISprite>()) sprite->setEnabled(aSelected);
    // The label changes with the sprite: dark text on the filled button, white on the bare one,
    // unless the two colours are set otherwise.
    Widgets::SetTextColor(Widgets::Child(aButtonObject, "Label"), aSelected ? greyColor : normalColor);
}

void Settings::ResetButtonStates(engine::GameObject* aGroup) {
    if (!aGroup) return;
    // Direct children only, so the buttons must sit immediately under their group.
    for (engine::Transform* child : aGroup->transform()->children())
        SetButtonState(child->gameObject(), false);
}

void Settings::ResetAllGroups() {
    for (engine::GameObject* group :
         {music.get(), musicVolume.get(), sound.get(), soundVolume.get(), fullscreen.get(),
          fullscreenResolution.get(), effectsQuality.get(), invertMouse.get(), mouseSensitivity.get(),
          camera.get(), difficulty.get()})
        ResetButtonStates(group);
}

// A missing group or button makes Child return null, which SetButtonState skips; the group then
// simply shows no choice.
void Settings::Choose(engine::GameObject* aGroup, const std::string& aButtonName) {
    SetButtonState(Widgets::Child(aGroup, aButtonName), true);
}

void Settings::ShowCurrentChoices() {
    Choose(music.get(), Data::music ? "MusicOnButton" : "MusicOffButton");
    Choose(sound.get(), Data::sfx ? "SoundOnButton" : "SoundOffButton");
    // The level completes the button's name: a factor of 0.1 gives "MusicVolumeMediumButton".
    Choose(musicVolume.get(), std::string("MusicVolume") + VolumeButtonLevel(Data::musicVolume) + "Button");
    Choose(soundVolume.get(), std::string("SoundVolume") + VolumeButtonLevel(Data::sfxVolume) + "Button");
    // Asks the screen itself rather than a stored setting, so the mark follows the mode really in
    // use.
    Choose(fullscreen.get(), engine::Screen::fullScreen() ? "FullscreenOnButton" : "FullscreenOffButton");
    // Both sides must match: 1280 by 720 is found at index 1 and marks
    // "FullscreenResolution1Button". A stored size outside this list marks nothing.
    const std::array<Resolution, 3> sizes{{{1024, 768}, {1280, 720}, {1920, 1080}}};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i].width == Data::fullScreenWidth && sizes[i].height == Data::fullScreenHeight)
            Choose(fullscreenResolution.get(), "FullscreenResolution" + std::to_string(i) + "Button");
    Choose(effectsQuality.get(), Data::highDetails ? "EffectsQualityHighButton" : "EffectsQualityLowButton");
    Choose(invertMouse.get(), GameData::invertMouse ? "InvertMouseOnButton" : "InvertMouseOffButton");
    Choose(mouseSensitivity.get(),
           std::string("MouseSensitivity") + SensitivityButtonLevel(GameData::sensitivity) + "Button");
    ShowCameraChoice();
    Choose(difficulty.get(),
           "Difficulty" + std::string(Difficulties::NameOf(Difficulties::Current())) + "Button");
}

void Settings::OnButton(engine::GameObject* aButtonObject) {
    // Set before the name is handled, because ApplyButton reads this object's label and OnButton
    // fills it at the end. A null object goes on as an empty name, which matches no choice.
    aButton = aButtonObject;
    OnButton(aButtonObject ? aButtonObject->name() : std::string());
}

void Settings::OnButton(const std::string& aName) {
    Debug::Log("Settings OnButton received: " + aName);
    PlaySelect();
    ApplyButton(aName);
    // Follows ApplyButton, which has just cleared the group this button belongs to.
    SetButtonState(aButton.get(), true);
    PlaySelect();
}

void Settings::ApplyButton(const std::string& aName) {
    // On/off buttons are matched by their whole name here, the groups with levels by a part of it
    // further down. "FullscreenResolution1Button" therefore passes this chain untouched and is
    // caught by its own test.
    if (aName == "MusicOnButton" || aName == "MusicOffButton") {
        ResetButtonStates(music.get());
        ApplyMusic(aName == "MusicOnButton");
    } else if (aName == "SoundOnButton" || aName == "SoundOffButton") {
        ResetButtonStates(sound.get());
        ApplySound(aName == "SoundOnButton");
    } else if (aName == "InvertMouseOnButton" || aName == "InvertMouseOffButton") {
        ResetButtonStates(invertMouse.get());
        GameData::invertMouse = aName == "InvertMouseOnButton";
    } else if (aName == "FullscreenOnButton") {
        // Full screen comes back at the stored size, the one last picked in the resolution group.
        engine::Screen::SetResolution(Data::fullScreenWidth, Data::fullScreenHeight, true);
        ResetButtonStates(fullscreen.get());
    } else if (aName == "FullscreenOffButton") {
        engine::Screen::setFullScreen(false);
        ResetButtonStates(fullscreen.get());
    }
    // Used for the log lines alone; it is empty when the button or its label is missing.
    const std::string label = Widgets::Text(Widgets::Child(aButton.get(), "Label"));
    if (Contains(aName, "MusicVolume")) {
        Debug::Log("MusicVolume received:" + label);
        ResetButtonStates(musicVolume.get());
        ApplyMusicVolume(VolumeOf(aName));
    }
    if (Contains(aName, "SoundVolume")) {
        Debug::Log("SoundVolume received:" + label);
        ResetButtonStates(soundVolume.get());
        Data::sfxVolume = VolumeOf(aName);
        UserData::Save();
    }
    if (Contains(aName, "FullscreenResolution")) {
        Debug::Log("FullscreenResolution received:" + label);
        const Resolution size = ResolutionOf(aName);
        // Stored as well as applied, since switching full screen on and ShowCurrentChoices both
        // read these two values.
        Data::fullScreenWidth = size.width;
        Data::fullScreenHeight = size.height;
        engine::Screen::SetResolution(size.width, size.height, true);
        ResetButtonStates(fullscreenResolution.get());
        UserData::Save();
    }
    if (Contains(aName, "EffectsQuality")) {
        Debug::Log("EffectsQuality received:" + label);
        // The choice is one flag, so Medium and Low both turn the high details off. Any other name
        // containing "EffectsQuality" leaves the flag as it is.
        if (aName == "EffectsQualityHighButton") Data::highDetails = true;
        if (aName == "EffectsQualityMediumButton" || aName == "EffectsQualityLowButton")
            Data::highDetails = false;
        ResetButtonStates(effectsQuality.get());
        Options::SetVisuals();
        UserData::Save();
    }
    if (Contains(aName, "MouseSensitivity")) {
        Debug::Log("MouseSensitivity received:" + label);
        ResetButtonStates(mouseSensitivity.get());
        GameData::sensitivity = SensitivityOf(aName);
    }
    if (aName.starts_with("Difficulty")) ApplyDifficulty(aName);
}

// The race has the chase camera only: it is the choice in force, and the first-person view cannot be
// chosen (greyed, out of reach of clicks and keys).
void Settings::ShowCameraChoice() {
    Choose(camera.get(), "CameraThirdPersonButton");
    engine::GameObject* firstPerson = Widgets::Child(camera.get(), "CameraFirstPersonButton");
    if (!firstPerson) return;
    if (auto* button = firstPerson->GetComponent<engine::UIButton>()) button->setIsEnabled(false);
    Widgets::SetButtonUsable(firstPerson, false);
    Widgets::SetColor(Widgets::Child(firstPerson, "Frame"), kUnavailableColor);
    // Has to run after ResetAllGroups, which gives this label normalColor like those of its
    // neighbours; OnEnable keeps that order.
    Widgets::SetTextColor(Widgets::Child(firstPerson, "Label"), kUnavailableColor);
}

void Settings::ApplyMusic(bool anOn) {
    Data::music = anOn;
    // The overall mute wins: with muteAllSound set, choosing "on" stores true but still passes
    // true to MuteMusic.
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->MuteMusic(!anOn || Data::muteAllSound);
    UserData::Save();
}

void Settings::ApplySound(bool anOn) {
    Data::sfx = anOn;
    // Same rule as in ApplyMusic, for the effects.
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->MuteSFX(!anOn || Data::muteAllSound);
    UserData::Save();
}

// Songs already playing follow at once: the menu's at the music volume, the race's paused one at the
// pause volume (the settings open from the pause menu).
void Settings::ApplyMusicVolume(float aVolume) {
    // Keeps the bare factor, not the product sent to the audio below, so that VolumeButtonLevel
    // can find the button again. With a configured volume of 0.5, High sends 0.5 * 0.2 = 0.1 but
    // stores 0.2.
    Data::musicVolume = aVolume;
    const float song = Data::scene == "Menu" ? GlobalAudio::ConfiguredMusicVolume()
                                             : GlobalAudio::ConfiguredMusicPauseVolume();
    if (GlobalAudio* audio = Scripts::audioManager.get()) audio->SetAllMusicVolume(song * aVolume);
    UserData::Save();
}

// "Difficulty" + level + "Button"; the next race's computer drivers take it.
void Settings::ApplyDifficulty(const std::string& aButtonName) {
    constexpr std::string_view prefix = "Difficulty", suffix = "Button";
    // Guards the subtraction below, which is unsigned and would wrap on a shorter name.
    // "DifficultyHardButton" has 20 characters, so 20 - 10 - 6 = 4 are taken from position 10:
    // "Hard". A name of 16 or fewer has no level in it.
    if (aButtonName.size() <= prefix.size() + suffix.size()) return;
    const std::optional<Difficulty> level =
        Difficulties::Parse(std::string_view(aButtonName)
                                .substr(prefix.size(), aButtonName.size() - prefix.size() - suffix.size()));
    // An unknown level leaves before the group is cleared or anything is stored.
    if (!level) return;
    Debug::Log("Difficulty received:" + std::string(Difficulties::NameOf(*level)));
    ResetButtonStates(difficulty.get());
    GameData::difficulty = Difficulties::NameOf(*level);
    UserData::Save();
}

} // namespace game
