// Where a drawn frame's time goes, summed over the frames measured: the cameras' pictures (culling,
// shadows, the scene and its image effects), the interface overlay, the present, and the rest of the
// frame (game updates, physics, sound), with the draws and triangles sent and the CPU time spent.
#pragma once

namespace engine {

struct FrameSplit {
    long frames = 0;
    double camerasSeconds = 0.0;
    double overlaySeconds = 0.0;
    double presentSeconds = 0.0;
    double frameSeconds = 0.0; // present to present
    double cpuSeconds = 0.0;   // the process's CPU time present to present: every thread, the driver's too
    long drawCalls = 0;
    long triangles = 0;

    double PerFrameMilliseconds(double seconds) const { return frames ? seconds * 1000.0 / frames : 0.0; }
    double restSeconds() const { return frameSeconds - camerasSeconds - overlaySeconds - presentSeconds; }
};

} // namespace engine
