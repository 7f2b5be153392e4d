// Precomputed road mesh tables carried by a track object, so that no mesh data has to be read at run time.
// The persisted form is the six parallel lists; the maps are rebuilt from them on demand.
#pragma once

#include "engine/render/ExtrasValue.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

// An int array as one list element.
struct IntWrapper {
    std::vector<int> values;
};

class TrackStreetSubMeshDataScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> streetObjects;
    std::vector<std::string> subMeshDataKeys;
    std::vector<IntWrapper> subMeshDataValues;
    std::vector<std::string> triangleDataKeys;
    std::vector<IntWrapper> triangleDataValues;
    std::vector<std::string> rendererDataKeys;
    std::vector<engine::Ref<engine::MeshRenderer>> rendererDataValues;
    std::map<std::string, std::vector<int>> streetSubMeshData;
    std::map<std::string, std::vector<int>> streetTriangleData;
    std::map<std::string, engine::Ref<engine::MeshRenderer>> streetRendererData;

    void Awake() override { SkipFrameHooks(); }

    // Appends the tables of every street object with a mesh filter to the lists, pair by pair.
    void StoreStreetSubMeshData();
    // Maps rebuilt from the lists; for a key listed twice the later entry wins.
    const std::map<std::string, std::vector<int>>& GetSubMeshData();
    const std::map<std::string, std::vector<int>>& GetTriangleData();
    const std::map<std::string, engine::Ref<engine::MeshRenderer>>& GetRendererData();

    // The component from a track file's extras: {"streetObjects": [paths below the object]}; the tables are
    // stored at once.
    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);
};

} // namespace game
