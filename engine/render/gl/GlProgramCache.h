// Compiled programs, one per source and set of defines, made on first use; and the choice of the surface
// program variant (lit, per-pixel, vertex colours, alpha test, shadows, fog, ...) for a shader in a camera.
#pragma once

#include "engine/render/gl/GlObjects.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

struct CameraDraw;
class Shader;

class GlProgramCache {
public:
    // Null when the program does not compile or link (the driver's message is logged once).
    GlProgram* Get(const std::string& label, const std::string& defines, const char* vertex,
                   const char* fragment);
    // The surface or particle program drawing `shader` in this camera.
    GlProgram* Surface(const Shader& shader, const CameraDraw& draw);
    // The full-screen program of a screen pass.
    GlProgram* Screen(const std::string& label, const char* fragment, const std::string& defines = "");

private:
    std::map<std::string, std::unique_ptr<GlProgram>> programs_;
};

} // namespace engine
