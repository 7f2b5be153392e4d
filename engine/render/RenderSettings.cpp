// The scene-wide lighting values and their defaults.
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace engine {

// Gives the scene-wide lighting values their state at program start; Reset writes the same numbers
// back from a second list, so a default changed in one place has to be changed in the other as
// well.
Color RenderSettings::ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::Exponential;
Color RenderSettings::fogColor{0.5f, 0.6f, 0.7f, 1.0f};
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
std::shared_ptr<Material> RenderSettings::skybox;

void RenderSettings::Reset() {
    ambientLight = {0.4f, 0.4f, 0.45f, 1.0f};
    fog = false;
    fogMode = FogMode::Exponential;
    fogColor = {0.5f, 0.6f, 0.7f, 1.0f};
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    skybox.reset();
}

} // namespace engine
