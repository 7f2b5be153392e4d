// The SDL back-end of the input system (engine-internal: only the window code includes it).
//
// Implements, from SDL events: keyboard keys (by SDL key code, so by the layout's letters), text
// input, mouse buttons, motion and wheel, touch-screen fingers, game controllers (added and removed, both
// sticks, both triggers, every button) and focus loss (everything is released). The window initialises SDL
// with SDL_INIT_GAMECONTROLLER and passes every event it pumps to InputSystem::HandleSdlEvent.
#pragma once

#include "engine/input/InputSystem.h"

#include <SDL.h>

namespace engine::SdlInput {

// KeyCode::None for keys the game has no code for.
KeyCode KeyCodeFromSdl(SDL_Keycode key);
// SDL_BUTTON_LEFT, _RIGHT, _MIDDLE, _X1, _X2 as mouse buttons 0, 1, 2, 3, 4; -1 for others.
int MouseButtonFromSdl(Uint8 button);

} // namespace engine::SdlInput
