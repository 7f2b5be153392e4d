// Opens web addresses in the desktop's browser through xdg-open.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace engine {

// Starts xdg-open (looked up on PATH, never through a shell, the address as its single argument)
// in a detached process, so the game neither waits for the browser nor collects it later.
class XdgUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

} // namespace engine
