// Fuzzes the interface layout reader with arbitrary text: it must load what it can or refuse, never
// crash, and the tree it builds must survive a frame of layout, drawing preparation and teardown.
#include "engine/platform/Log.h"
#include "engine/render/OverlayDraw.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRoot.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetSink({});
        return true;
    }();
    (void)quiet;
    engine::Runtime runtime;
    runtime.sceneManager().Register("Main", 0, nullptr);
    runtime.sceneManager().LoadScene("Main");
    runtime.sceneManager().ProcessRequests();
    engine::GameObject* top = engine::GameObject::Create("UI Root");
    auto* root = top->AddComponent<engine::UIRoot>();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::UILayout::Build(text, top->transform(), "fuzz.json");
    runtime.Tick(0.02f);
    engine::OverlayDraw draw;
    root->BuildOverlay(draw);
    return 0;
}
