// Calls a camera makes on components of its own object around its drawing, for effects that take over
// its target (dynamic resolution) or rework its image (screen passes).
#pragma once

namespace engine {

class Camera;
class RenderTexture;

// A component that also derives from this is told before and after its camera draws.
class CameraListener {
public:
    virtual ~CameraListener() = default;
    virtual void OnPreRender(Camera& /*camera*/) {}
    virtual void OnPostRender(Camera& /*camera*/) {}
};

// A component that also derives from this reworks the camera's finished image: it must draw `source`
// into `destination` (null: the camera's own target), usually with Graphics::Blit and a material.
class ImageEffect {
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};

} // namespace engine
