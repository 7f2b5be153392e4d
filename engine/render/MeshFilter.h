// Holds the mesh its object's MeshRenderer draws.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    // The mesh asset, possibly shared with other objects.
    std::shared_ptr<Mesh> sharedMesh;
    // This object's own copy of the mesh, made on first use so edits touch no one else.
    const std::shared_ptr<Mesh>& mesh() {
        if (sharedMesh && !ownsMesh_) {
            sharedMesh = std::make_shared<Mesh>(*sharedMesh);
            ownsMesh_ = true;
        }
        return sharedMesh;
    }
    void setMesh(std::shared_ptr<Mesh> value) {
        sharedMesh = std::move(value);
        ownsMesh_ = true;
    }

    void Awake() override { SkipFrameHooks(); }

private:
    bool ownsMesh_ = false;
};

} // namespace engine
