// The touch control schemes and their switching.
#include "game/ui/InterfaceMobileScript.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Transform.h"
#include "game/core/ColorExtensions.h"
#include "game/core/Debug.h"
#include "game/core/GameData.h"
#include "game/core/ManagerObjects.h"

namespace game {

namespace {
// This must match the number of ControlSchemes values, since it limits the stored number and wraps
// the switch to the next scheme.
constexpr int kSchemeCount = 3;
}

std::string InterfaceMobileScript::SchemeName(ControlSchemes aScheme) {
    switch (aScheme) {
    case ControlSchemes::Touch:
        return "Touch";
    case ControlSchemes::Tilt:
        return "Tilt";
    case ControlSchemes::Joystick:
        break;
    }
    // Joystick, and any number outside the enum, ends up here.
    return "Joystick";
}

std::string InterfaceMobileScript::LogPrefix() {
    // The tag is built at the first call and reused afterwards.
    static const std::string prefix =
        "[<color=" + ColorExtensions::ToHex(ColorExtensions::RGB(engine::Color::white(), 252, 189, 90)) +
        ">" + ClassName + "</color>] ";
    return prefix;
}

void InterfaceMobileScript::Initialize() {
    // A second call returns here, so only one manager object is made.
    if (initialized) return;
    parentObject = Utils::CreateManagerObject(ClassName);
    initialized = true;
}

InterfaceMobileScript::InterfaceMobileScript() {
    OnMessage("NextControlScheme", std::function<void()>([this] { NextControlScheme(); }));
}

void InterfaceMobileScript::Awake() {
    instance = this;
    isMobile = GameData::isMobile;
    const int stored = engine::PlayerPrefs::GetInt(kSchemePreference, 0);
    // A stored number outside 0 to 2 is ignored and the scheme stays at its default.
    if (stored >= 0 && stored < kSchemeCount) controlScheme = static_cast<ControlSchemes>(stored);
    // All schemes start hidden, which agrees with pShown being false until one is enabled.
    for (engine::Transform* scheme : transform()->children())
        scheme->gameObject()->SetActive(false);
    Debug::Log(LogPrefix() + "Available...");
}

void InterfaceMobileScript::OnDestroy() {
    // Another component may have become the instance since, and its reference must stay.
    if (instance.get() == this) instance = nullptr;
}

void InterfaceMobileScript::SetSchemeActive(ControlSchemes aScheme, bool anActive) {
    if (engine::Transform* scheme = transform()->Find(SchemeName(aScheme) + "Scheme"))
        scheme->gameObject()->SetActive(anActive);
}

void InterfaceMobileScript::EnableControlScheme() {
    if (InterfaceMobileScript* script = instance.get()) EnableControlScheme(script->controlScheme);
}

void InterfaceMobileScript::DisableControlScheme() {
    if (InterfaceMobileScript* script = instance.get()) DisableControlScheme(script->controlScheme);
}

void InterfaceMobileScript::EnableControlScheme(ControlSchemes aScheme) {
    InterfaceMobileScript* script = instance.get();
    if (!script || !script->isMobile) return;
    // Enabling does not hide a scheme already on show, so a caller changing schemes must disable
    // the old one first.
    script->controlScheme = aScheme;
    script->SetSchemeActive(aScheme, true);
    script->pShown = true;
}

void InterfaceMobileScript::DisableControlScheme(ControlSchemes aScheme) {
    InterfaceMobileScript* script = instance.get();
    if (!script || !script->isMobile) return;
    // controlScheme is left alone, so the enable call without an argument brings the same scheme
    // back.
    script->SetSchemeActive(aScheme, false);
    script->pShown = false;
}

void InterfaceMobileScript::NextControlScheme() {
    // The remainder wraps the last scheme to the first: Tilt is 2, and (2 + 1) % 3 = 0 gives
    // Joystick.
    const auto next = static_cast<ControlSchemes>((static_cast<int>(controlScheme) + 1) % kSchemeCount);
    Debug::Log(LogPrefix() + "Control scheme: " + SchemeName(next));
    engine::PlayerPrefs::SetInt(kSchemePreference, static_cast<int>(next));
    // With the controls hidden the choice is only noted, and the next enable shows it.
    if (!pShown) {
        controlScheme = next;
        return;
    }
    // The old scheme is hidden while controlScheme still names it. The enable call then stores the
    // new one and sets pShown again.
    DisableControlScheme(controlScheme);
    EnableControlScheme(next);
}

} // namespace game
