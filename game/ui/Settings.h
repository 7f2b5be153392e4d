// The settings screen: eleven groups of choice buttons (music, music volume, sound, sound volume, full
// screen, full-screen resolution, effects quality, invert mouse, mouse sensitivity, camera, the computer
// drivers' difficulty). The pressed
// button shows as chosen (filled); the focus of keys, pad and pointer shows as a ring around any button.
// Choices that mean something in this game take effect at once and are saved.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class Settings : public engine::Component {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    // Volume factors of the Low, Medium and High buttons (Medium is the game's default).
    static constexpr float kVolumeLow = 0.05f;
    static constexpr float kVolumeMedium = 0.1f;
    static constexpr float kVolumeHigh = 0.2f;
    // Mouse sensitivity of the Low, Medium and High buttons (Medium is the game's default).
    static constexpr float kSensitivityLow = 2.5f;
    static constexpr float kSensitivityMedium = 5.0f;
    static constexpr float kSensitivityHigh = 10.0f;

    ObjectRef settingsBackButton;
    ObjectRef settingsWindow;
    // The groups: each object's children are its buttons.
    ObjectRef music;
    ObjectRef musicVolume;
    ObjectRef sound;
    ObjectRef soundVolume;
    ObjectRef fullscreen;
    ObjectRef fullscreenResolution;
    ObjectRef effectsQuality;
    ObjectRef invertMouse;
    ObjectRef mouseSensitivity;
    ObjectRef camera;
    ObjectRef difficulty; // "DifficultyEasyButton", "DifficultyNormalButton", "DifficultyHardButton"
    ObjectRef aButton;
    engine::Color normalColor = engine::Color::white();
    engine::Color greyColor{0.1f, 0.07f, 0.2f, 1.0f};
    // A choice the game does not offer: its frame and label.
    static constexpr engine::Color kUnavailableColor{0.6f, 0.6f, 0.65f, 0.45f};

    Settings();
    void OnEnable() override;

    void OnButton(engine::GameObject* aButtonObject);
    void OnButton(const std::string& aName);

    // Sprite only when chosen, hover tint only when not, and the label's colour.
    void SetButtonState(engine::GameObject* aButtonObject, bool aSelected);
    void ResetButtonStates(engine::GameObject* aGroup);

    // The factor of a volume button by its name ("...Low...", "...Medium...", "...High...").
    static float VolumeOf(const std::string& aButtonName);
    // The mouse sensitivity of a sensitivity button by its name, alike.
    static float SensitivityOf(const std::string& aButtonName);

private:
    void ResetAllGroups();
    // Marks, in each group with a meaning, the button of the choice in force.
    void ShowCurrentChoices();
    void ShowCameraChoice();
    void Choose(engine::GameObject* aGroup, const std::string& aButtonName);
    void ApplyButton(const std::string& aName);
    void ApplyMusic(bool anOn);
    void ApplySound(bool anOn);
    void ApplyMusicVolume(float aVolume);
    void ApplyDifficulty(const std::string& aButtonName);
};

} // namespace game
