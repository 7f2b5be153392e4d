// What the interface costs a frame without the graphics device: a results-sized screen (eight rows of a
// sprite and three labels, a dozen anchored buttons) laid out, turned into overlay batches, and hit by
// the pointer; and how long reading a layout file takes.
//
//   ui_bench [Google Benchmark flags]
#include "engine/render/OverlayDraw.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// Builds a results-like screen once per benchmark and then times one part of the interface's work
// on it: layout, overlay building, pointer hits or building a panel from text. The constructor
// loads a scene, creates the rows and buttons under one UIRoot and ticks once, so the timed loops
// start on a screen that has already run a frame. Each benchmark owns its Screenful and with it a
// separate Runtime, and reaches the interface through root.
struct Screenful {
    Screenful() {
        runtime.sceneManager().Register("Main", 0, nullptr);
        runtime.sceneManager().LoadScene("Main");
        runtime.sceneManager().ProcessRequests();
        Screen::SetResolution(1280, 720, false);
        GameObject* top = GameObject::Create("UI Root");
        root = top->AddComponent<UIRoot>();
        for (int row = 0; row < 8; ++row) {
            // Rows are 60 apart and 52 high, which leaves gaps of 8; their centres run from 250
            // down to -170.
            GameObject* line =
                Make("Row" + std::to_string(row), top, 0, 250.0f - 60.0f * static_cast<float>(row));
            auto* back = line->AddComponent<UISprite>();
            back->spriteName = "Panel";
            back->type = UISprite::Type::Sliced;
            back->width = 900;
            back->height = 52;
            // Both anchors hang on the parent's middle, so the edges are 900 apart, the same as
            // the width set above.
            back->leftAnchor.Set(0.5f, -450.0f);
            back->rightAnchor.Set(0.5f, 450.0f);
            for (int column = 0; column < 3; ++column) {
                auto* label = Make("Label" + std::to_string(column), line,
                                   -300.0f + 300.0f * static_cast<float>(column), 0)
                                  ->AddComponent<UILabel>();
                label->text = column == 0 ? "Rhino" : column == 1 ? "1:23.45" : "New record!";
                label->fontSize = 28;
                label->effect = UILabel::Effect::Shadow;
                label->depth = 1;
            }
        }
        for (int i = 0; i < 12; ++i) {
            GameObject* button = Make("Button" + std::to_string(i), top, 0, 0);
            auto* sprite = button->AddComponent<UISprite>();
            sprite->spriteName = "Button";
            sprite->width = 90;
            sprite->height = 60;
            sprite->pivot = UIPivot::BottomLeft;
            // Buttons are 90 wide at steps of 100; the last starts at 20 + 1100 = 1120 and ends at
            // 1210, within the 1280 width.
            sprite->leftAnchor.Set(0.0f, 20.0f + 100.0f * static_cast<float>(i));
            sprite->bottomAnchor.Set(0.0f, 20.0f);
            sprite->depth = 2;
            button->AddComponent<UIBoxCollider>();
        }
        runtime.Tick(0.02f);
    }
    GameObject* Make(const std::string& name, GameObject* parent, float x, float y) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetParent(parent->transform(), false);
        object->transform()->setLocalPosition({x, y, 0});
        return object;
    }
    Runtime runtime;
    UIRoot* root = nullptr;
};

void BM_LayoutPass(benchmark::State& state) {
    Screenful screen;
    for (auto _ : state)
        screen.root->UpdateLayout();
}
BENCHMARK(BM_LayoutPass);

void BM_OverlayBatches(benchmark::State& state) {
    Screenful screen;
    OverlayDraw draw;
    for (auto _ : state) {
        // Without clearing, each pass would add to the last one's geometry, and both the time and
        // the counters would grow with the number of iterations.
        draw.Clear();
        screen.root->BuildOverlay(draw);
        benchmark::DoNotOptimize(draw.vertices.data());
    }
    // Read after the loop, so they describe the final pass alone. A quad is four vertices.
    state.counters["batches"] = static_cast<double>(draw.batches.size());
    state.counters["quads"] = static_cast<double>(draw.vertices.size() / 4);
}
BENCHMARK(BM_OverlayBatches);

void BM_PointerHitTest(benchmark::State& state) {
    Screenful screen;
    float x = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UICamera::Raycast({x, 60.0f}));
        // Sweeps the pointer to the right in steps of 7, so the rays fall on different places;
        // after 1281 it starts again at 0.
        x = x > 1280.0f ? 0.0f : x + 7.0f;
    }
}
BENCHMARK(BM_PointerHitTest);

void BM_ReadLayoutFile(benchmark::State& state) {
    Screenful screen;
    // The file is read before the loop, so disk access is not part of the time; the loop measures
    // building from text in memory.
    std::ifstream in(std::string(WK_SOURCE_DIR) + "/tests/engine/ui/data/Sample.json");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GameObject::Create("Receiver");
    for (auto _ : state) {
        GameObject* panel = UILayout::Build(text, screen.root->transform(), "Sample.json");
        // Removing the panel is left out of the time. Without it each iteration would add one more
        // panel under the root, and later ones would run in an ever larger scene.
        state.PauseTiming();
        Object::Destroy(panel);
        screen.runtime.Tick(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadLayoutFile);

} // namespace

BENCHMARK_MAIN();
