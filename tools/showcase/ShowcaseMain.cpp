// wk_showcase OUT_DIR: renders the kart with each character at the wheel, in a sunny studio, to PNG files.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "game/core/Loader.h"
#include "game/scenes/GameScenes.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Builds one studio scene, then photographs a kart for each name in this list. Each name goes
// unchanged into the paint path, the driver path and the PNG name, so it must match the asset
// spelling. The karts share the studio's light and camera and take turns: each is loaded, ticked,
// captured and destroyed before the next.
constexpr const char* kCharacters[] = {"Rhino",     "Flamingo", "Cat", "Croc",   "Dog",
                                       "GuineaPig", "Baboon",   "Pig", "Parrot", "Dragon"};

void BuildStudio() {
    engine::RenderSettings::ambientLight = engine::Color(0.55f, 0.6f, 0.7f);
    engine::RenderSettings::fog = false;
    engine::GameObject* sun = engine::GameObject::Create("SunLight");
    sun->AddComponent<engine::Light>();
    sun->transform()->setRotation(engine::Quaternion::Euler(50, -30, 0));
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    auto* view = camera->AddComponent<engine::Camera>();
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color(0.62f, 0.78f, 0.95f);
    view->fieldOfView = 35.0f;
    camera->transform()->setPosition({-3.2f, 2.1f, 4.2f});
    // Aim after placing, since the direction depends on the position. The camera ends up about 5.5
    // units from a point 0.55 above the origin.
    camera->transform()->LookAt(engine::Vector3(0, 0.55f, 0));
}

// The kart the race builds: the template, the character's paint, the driver seated on the model.
engine::GameObject* BuildKart(const std::string& character) {
    engine::GameObject* kart = game::Loader::LoadInstance("Shared", "Karts/Kart_Prefab");
    // Only a missing kart template yields null; without a model, paint or driver the kart is still
    // returned.
    if (!kart) return nullptr;
    engine::Transform* model = kart->transform()->Find("Kart");
    if (model) {
        // The model's rest pose under the root, as the kart holds it on level ground.
        model->setLocalRotation(engine::Quaternion::Euler(-90, 180, 0));
        // "Cat" looks up Karts/KartCat_Material; if that finds nothing, the prefab's own material
        // stays.
        if (auto* renderer = model->gameObject()->GetComponent<engine::MeshRenderer>())
            if (auto paint = game::Loader::LoadMaterial("Shared", "Karts/Kart" + character + "_Material"))
                renderer->setSharedMaterial(paint);
        if (engine::GameObject* driver =
                game::Loader::LoadInstance("Shared", "Characters/" + character + "_Prefab")) {
            driver->transform()->setPosition(kart->transform()->position());
            // Passing true keeps the world position just set, so the driver stays at the kart's
            // root. The local rotation is set afterwards because it is relative to the model,
            // whose -90 pitch the 90 opposes.
            driver->transform()->SetParent(model, true);
            driver->transform()->setLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        }
    }
    return kart;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wk_showcase OUT_DIR\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    engine::Runtime runtime;
    if (!engine::RenderSystem::Instance().OpenWindow({"Wildkart showcase", 960, 640, false, false, false}))
        return 1;
    game::GameScenes::RegisterContent();
    runtime.sceneManager().Register("Studio", 0, nullptr);
    runtime.sceneManager().LoadScene(0);
    // Carry out the scene request before BuildStudio creates its objects.
    runtime.sceneManager().ProcessRequests();
    BuildStudio();
    for (const char* character : kCharacters) {
        engine::GameObject* kart = BuildKart(character);
        // One failed kart ends the run with code 1; PNGs already written remain.
        if (!kart) return 1;
        runtime.Tick(0.02f);
        std::filesystem::path file = out / (std::string("Kart") + character + ".png");
        engine::RenderSystem::Instance().CaptureScreenshot(file);
        // Run a further tick while the captured kart still exists; destroy it only afterwards.
        runtime.Tick(0.02f);
        std::printf("%s\n", file.string().c_str());
        engine::Object::Destroy(kart);
        // Tick once more after Destroy, before the next kart loads in the same spot.
        runtime.Tick(0.02f);
    }
    return 0;
}
