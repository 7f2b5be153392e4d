// Named shaders: how a material's surface is drawn (program, blending, depth, culling, queue) and which
// properties it reads, with their defaults.
//
// Built in, found by name with Shader::Find:
//   "Unlit/Color"             _Color
//   "Unlit/Texture"           _MainTex × _Color
//   "Unlit/VertexColor"       _MainTex × vertex colour × _Color
//   "Unlit/VertexColorOverlay" the same over everything drawn before it (debug lines)
//   "Unlit/Transparent"       _MainTex × _Color × vertex colour, alpha blended (sprites, overlays)
//   "Wildkart/Lit"            _MainTex × _Color × vertex colour, lit by the sun and ambient, with a rim
//                             (_RimColor, _RimPower); casts and receives shadows
//   "Wildkart/Cutout"         as Lit, pixels with alpha below _Cutoff are dropped
//   "Wildkart/Transparent"    as Lit, alpha blended
//   "Wildkart/VertexLit"      _MainTex × _Color × the renderer's light colours (its additional vertex
//                             stream, else the mesh colours) weighted by _VertexIntensity; baked tracks
//   "Wildkart/VertexColor"    the same as "Wildkart/VertexLit" (the generated content's name)
//   "Wildkart/Unlit"          _MainTex × _Color × vertex colour, unfogged, background queue (sky domes)
//   "Wildkart/Reflective"     as Lit plus the cube map _Cube × _ReflectColor
//   "Wildkart/Additive"       _MainTex × _TintColor × vertex colour × 2, added (glows, screen effects)
//   "Wildkart/ScreenAdditive" as Additive, unfogged and over everything drawn before it (speed lines)
//   "Particles/Additive"      _MainTex × _TintColor × particle colour × 2, added
//   "Particles/Alpha Blended" _MainTex × _TintColor × particle colour × 2, alpha blended
//   "Skybox/Procedural"       gradient sky: _SkyTint above, _HorizonColor, _GroundColor below, _Exponent;
//                             a sun disc of angular radius _SunSize (radians) towards _SunDirection (its
//                             x, y, z) in _SunColor, with a glow, its strength the colour's alpha (0: no sun)
//   "Skybox/Cubemap"          the cube map _Tex × _Tint
//   "Hidden/BlitCopy"         copies _MainTex (Graphics::Blit)
//   "Hidden/RadialBlur"       radial blur of _MainTex: _BlurStrength, _BlurWidth, _iDeltaCenterX/Y, with
//                             the image width in _iHeight and its height in _iWidth
// Every surface shader but the skyboxes and screen passes is fogged by RenderSettings.
#pragma once

#include "engine/math/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The program family a shader runs; the graphics back-end holds one program per family.
enum class ShaderProgram {
    Unlit,
    Lit,
    VertexLit,
    Reflective,
    Particle,
    SkyboxProcedural,
    SkyboxCubemap,
    BlitCopy,
    RadialBlur,
};

enum class BlendMode { Opaque, AlphaBlend, Additive };
enum class CullMode { Back, Front, Off };

enum class ShaderPropertyType { Color, Float, Vector, Texture, Cube };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type;
    Vector4 defaultValue; // colours as r, g, b, a; floats in x
};

// The render queue numbers: lower draws first. Transparent queues (above 2500) draw back to front.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int SkyLayer = 2501;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
inline constexpr bool IsTransparent(int queue) {
    return queue > 2500;
}
} // namespace RenderQueue

class Shader {
public:
    // The built-in shader of that name, or null (logged) when there is none. Shaders live for the run.
    static const Shader* Find(std::string_view name);
    static const std::vector<Shader>& all();

    std::string name;
    ShaderProgram program = ShaderProgram::Unlit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool zWrite = true;
    // Off: drawn over everything already in the depth buffer (screen effects in front of a camera).
    bool zTest = true;
    int renderQueue = RenderQueue::Geometry;
    // Alpha-tested (Cutout): pixels with alpha below _Cutoff are dropped.
    bool alphaTest = false;
    // Lit by the sun and ambient light; lit shaders also cast and receive shadows.
    bool lit = false;
    bool vertexColors = false;
    bool fogged = true;
    // The colour a material's `color` sets: "_Color", or "_TintColor" for the glow and particle shaders.
    std::string mainColor = "_Color";
    std::vector<ShaderProperty> properties;

    const ShaderProperty* FindProperty(std::string_view propertyName) const;
    bool HasProperty(std::string_view propertyName) const { return FindProperty(propertyName) != nullptr; }
};

} // namespace engine
