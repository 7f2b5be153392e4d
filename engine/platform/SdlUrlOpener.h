// Opens web addresses in the desktop's browser through SDL_OpenURL.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// SDL hands the address, as one argument and never through a shell, to the system's opener (xdg-open on
// Linux, found on PATH) in a detached process. Only a failure to start that process is reported: on Linux
// SDL cannot tell whether xdg-open itself was found.
class SdlUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine
