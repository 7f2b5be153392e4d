// The on-screen touch controls of the mobile edition: three control schemes (a virtual stick, steering
// buttons, tilt), each a child of this object named scheme name + "Scheme", shown while the race runs and
// hidden at pause and at the race's end. The component is part of the race scene in every edition,
// since the race display and the interface controller call through its instance; outside the mobile
// edition it changes nothing. The player's scheme is kept in the stored preferences.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace game {

class InterfaceMobileScript : public engine::Component {
public:
    static constexpr const char* ClassName = "InterfaceMobileScript";
    // The stored preference holding the chosen scheme.
    static constexpr const char* kSchemePreference = "ControlScheme";

    enum class ControlSchemes : std::int32_t { Joystick = 0, Touch = 1, Tilt = 2 };
    static std::string SchemeName(ControlSchemes aScheme);

    static inline engine::Ref<InterfaceMobileScript> instance;
    static inline engine::Ref<engine::GameObject> parentObject;
    static inline bool initialized = false;

    // The coloured log tag "[<color=#FCBD5A>InterfaceMobileScript</color>] ".
    static std::string LogPrefix();

    ControlSchemes controlScheme = ControlSchemes::Joystick;
    bool isMobile = false;

    // The manager object "_InterfaceMobileScript" with the component; the game itself builds the
    // component into its interface instead.
    static void Initialize();

    // Through the instance; nothing happens outside the mobile edition or without an instance.
    static void EnableControlScheme();
    static void DisableControlScheme();
    static void EnableControlScheme(ControlSchemes aScheme);
    static void DisableControlScheme(ControlSchemes aScheme);

    // The scheme switch on the controls: the next scheme takes over at once and is remembered.
    void NextControlScheme();
    bool schemeShown() const { return pShown; }

    InterfaceMobileScript();
    void Awake() override;
    void OnDestroy() override;

private:
    void SetSchemeActive(ControlSchemes aScheme, bool anActive);

    bool pShown = false;
};

} // namespace game
