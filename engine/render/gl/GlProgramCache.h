// Compiled programs, one per source and set of defines, made on first use; and the choice of the surface
// program variant (lit, per-pixel, vertex colours, alpha test, shadows, fog, ...) for a shader in a camera.
#pragma once

#include "engine/render/gl/GlObjects.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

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
    struct Key {
        std::string label, defines;
    };
    // Compares stored keys and looked-up views alike, so a lookup builds no string.
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::pair<std::string_view, std::string_view>(a.label, a.defines) <
                   std::pair<std::string_view, std::string_view>(b.label, b.defines);
        }
    };
    struct KeyView {
        std::string_view label, defines;
    };

    std::map<Key, std::unique_ptr<GlProgram>, KeyLess> programs_;
    // Surface programs by their variant's feature bits: a draw finds its program without building defines.
    std::unordered_map<unsigned, GlProgram*> surfaces_;
};

} // namespace engine
