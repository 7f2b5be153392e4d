// The debug overlay of Debug.DrawLine and Debug.DrawRay: lines kept for their duration of game time (one
// frame for none) and drawn as thin strips facing the main camera, over the scene or depth-tested in it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class DebugLines : public engine::Component {
public:
    // Width of a drawn line, world units.
    static constexpr float kWidth = 0.05f;

    struct Line {
        engine::Vector3 start, end;
        engine::Color color;
        float expires = 0.0f; // game time after which it goes, once it has been shown
        bool depthTest = true;
        bool shown = false;
    };

    // The overlay, made on first use (manager object "_DebugLines").
    static DebugLines& Instance();
    static void Add(engine::Vector3 aStart, engine::Vector3 anEnd, engine::Color aColor, float aDuration,
                    bool aDepthTest);
    const std::vector<Line>& lines() const { return pLines; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Layer {
        std::shared_ptr<engine::Mesh> mesh;
        std::vector<engine::Vector3> vertices, normals;
        std::vector<engine::Vector2> uvs;
        std::vector<engine::Color> colors;
        std::vector<int> triangles;
    };
    void Build(Layer& aLayer, bool aDepthTest, engine::Vector3 anEye);

    std::vector<Line> pLines;
    std::array<Layer, 2> pLayers; // depth-tested, on top
    static inline DebugLines* sInstance = nullptr;
};

} // namespace game
