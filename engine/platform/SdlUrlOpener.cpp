// SDL_OpenURL, with its failure in the log.
#include "engine/platform/SdlUrlOpener.h"

#include "engine/platform/Log.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

namespace engine {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Error("[Application] could not open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace engine
