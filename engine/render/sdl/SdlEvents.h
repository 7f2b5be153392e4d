// The SDL window's native event, as its listeners (the input system's SDL back-end) receive it.
// Engine-internal: game code never includes this.
#pragma once

#include <SDL2/SDL_events.h>

namespace engine {

struct NativeEvent {
    SDL_Event sdl;
};

} // namespace engine
