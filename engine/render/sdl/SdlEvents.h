// For engine back-ends that read SDL events from the window's listeners (input): the native event type.
// Engine-internal: game code never includes this.
#pragma once

#include <SDL2/SDL_events.h>

namespace engine::SdlEvents {

// The event a window listener receives from the SDL window.
inline const SDL_Event& FromNative(const void* nativeEvent) {
    return *static_cast<const SDL_Event*>(nativeEvent);
}

} // namespace engine::SdlEvents
