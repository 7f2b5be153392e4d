// The scene "Game" in menu mode with its real layouts, and a player who uses it by keyboard, pad or mouse:
// keys and pad buttons arrive as SDL events through the input system's SDL back-end, the mouse through
// its pointer feed, and every press is followed by the frames the interface needs.
#pragma once

#include "InterfaceTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UIRoot.h"

#include <SDL.h>

namespace game::testing {

enum class Device { Keyboard, Pad, Mouse };

inline const char* DeviceName(Device aDevice) {
    return aDevice == Device::Keyboard ? "keyboard" : aDevice == Device::Pad ? "pad" : "mouse";
}

class MenuTest : public InterfaceTest {
protected:
    static constexpr int kPadDevice = 7;
    // Frames of the title sequence until the option strip shows.
    static constexpr int kTitleFrames = 330;

    MenuTest() {
        Scripts::Init();
        Data::scene = "Menu";
        GameData::enableTwoPlayerButton = true;
        GameData::client = GameData::Clients::None;
        GameData::isMobile = false;
    }
    ~MenuTest() override { Data::scene = "Menu"; }

    // The menu with its real panels, past its title sequence.
    InterfaceScript* OpenMenu() {
        Load("Game");
        Frames(kTitleFrames);
        return Scripts::interfaceScript.get();
    }

    static GameObject* Panel(const std::string& aName) { return GameObject::Find(aName); }

    // --- the devices ----------------------------------------------------------------------------------
    void SdlKey(SDL_Keycode aKey) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = aKey;
        input().HandleSdlEvent(event);
        Frames(1);
        event.type = SDL_KEYUP;
        input().HandleSdlEvent(event);
        Frames(1);
    }
    void SdlPadButton(SDL_GameControllerButton aButton) {
        if (input().PadOfDevice(kPadDevice) == 0) input().SimulatePadConnected("Test pad", kPadDevice);
        SDL_Event event{};
        event.type = SDL_CONTROLLERBUTTONDOWN;
        event.cbutton.which = kPadDevice;
        event.cbutton.button = static_cast<Uint8>(aButton);
        input().HandleSdlEvent(event);
        Frames(1);
        event.type = SDL_CONTROLLERBUTTONUP;
        input().HandleSdlEvent(event);
        Frames(1);
    }
    void Click(GameObject* aButton) {
        const engine::UIRoot* root = engine::UIRoot::Find(aButton);
        ASSERT_TRUE(root);
        const auto* navigation = aButton->GetComponent<engine::UIKeyNavigation>();
        ASSERT_TRUE(navigation) << aButton->name();
        const engine::Vector2 pixel = root->RootToScreen(navigation->center());
        input().SimulateMousePosition(pixel);
        Frames(1);
        input().SimulateMouseButton(0, true);
        Frames(1);
        input().SimulateMouseButton(0, false);
        Frames(1);
    }

    // Moves the selection to the button with arrows or the d-pad, then submits it; or clicks it.
    void Press(Device aDevice, const std::string& aButtonPath) {
        GameObject* button = GameObject::Find(aButtonPath);
        ASSERT_TRUE(button) << aButtonPath << " is not shown";
        if (aDevice == Device::Mouse) {
            Click(button);
            return;
        }
        const auto* target = button->GetComponent<engine::UIKeyNavigation>();
        ASSERT_TRUE(target) << aButtonPath;
        // The first key only wakes the keyboard selection up.
        Step(aDevice, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP);
        for (int i = 0; i < 16 && engine::UICamera::selectedObject() != button; ++i) {
            GameObject* selected = engine::UICamera::selectedObject();
            const auto* from = selected ? selected->GetComponent<engine::UIKeyNavigation>() : nullptr;
            ASSERT_TRUE(from) << "nothing selected on the way to " << aButtonPath;
            // Up or down to the target's row first, then along it; when a way leads nowhere, the other.
            const engine::Vector2 d = target->center() - from->center();
            const engine::Rect row = from->rect();
            const bool upright = target->center().y < row.y || target->center().y > row.yMax();
            for (bool vertical : {upright, !upright}) {
                if (vertical ? std::abs(d.y) <= 0.5f : std::abs(d.x) <= 0.5f) continue;
                if (vertical)
                    d.y > 0 ? Step(aDevice, SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP)
                            : Step(aDevice, SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
                else
                    d.x > 0 ? Step(aDevice, SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
                            : Step(aDevice, SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
                if (engine::UICamera::selectedObject() != selected) break;
            }
        }
        ASSERT_EQ(engine::UICamera::selectedObject(), button)
            << "cannot reach " << aButtonPath << " from "
            << (engine::UICamera::selectedObject() ? engine::UICamera::selectedObject()->name() : "nothing");
        Step(aDevice, SDLK_RETURN, SDL_CONTROLLER_BUTTON_A);
    }

    static engine::InputSystem& input() { return engine::Input::system(); }

private:
    void Step(Device aDevice, SDL_Keycode aKey, SDL_GameControllerButton aButton) {
        if (aDevice == Device::Keyboard)
            SdlKey(aKey);
        else
            SdlPadButton(aButton);
    }
};

} // namespace game::testing
