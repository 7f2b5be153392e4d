// The seam between Application::OpenURL and whatever shows a web address to the player.
#pragma once

#include <string>

namespace engine {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Receives only addresses Application::OpenURL has already checked. Returns false when the
    // address could not be handed on (the opener logs why).
    virtual bool Open(const std::string& url) = 0;
};

} // namespace engine
