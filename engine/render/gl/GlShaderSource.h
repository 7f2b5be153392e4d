// GLSL sources of the surface programs and the screen passes, without their version line (GlShaderDialect.h).
#pragma once

namespace engine::GlShaderSource {

// Surface programs: each takes the defines PER_PIXEL, SHADOWS, VERTEX_COLOR, ALPHA_TEST, FOG, RIM,
// REFLECT and VERTEX_LIGHT (baked colours) as set in the variant key.
extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const ParticleVertex;
extern const char* const ParticleFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment; // CUBE for the cube-map sky
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;

// Screen passes over a full-screen triangle.
extern const char* const ScreenVertex;
extern const char* const CopyFragment;
extern const char* const RadialBlurFragment;
extern const char* const BrightPassFragment;
extern const char* const BlurFragment;
extern const char* const AmbientOcclusionFragment;
extern const char* const CompositeFragment; // FXAA_QUALITY n: 0 off, 1 the fast pass, 2.. edge search

} // namespace engine::GlShaderSource
