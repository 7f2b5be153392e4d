// Storing and rebuilding the road mesh tables.
#include "game/race/TrackStreetSubMeshDataScript.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// Pairs key i with value i and stops at the shorter list, so lists of unequal length are never
// read past their end. The converter bridges the stored form and the map's form.
template <typename Value, typename Stored>
void Rebuild(std::map<std::string, Value>& aMap, const std::vector<std::string>& aKeys,
             const std::vector<Stored>& aValues, Value (*aConvert)(const Stored&)) {
    aMap.clear();
    const std::size_t count = std::min(aKeys.size(), aValues.size());
    for (std::size_t i = 0; i < count; ++i)
        aMap[aKeys[i]] = aConvert(aValues[i]);
}

std::vector<int> Unwrap(const IntWrapper& aWrapper) {
    return aWrapper.values;
}

engine::Ref<engine::MeshRenderer> Same(const engine::Ref<engine::MeshRenderer>& aRenderer) {
    return aRenderer;
}
} // namespace

void TrackStreetSubMeshDataScript::StoreStreetSubMeshData() {
    // Objects that are gone or have no mesh are skipped before anything is appended, so all six
    // lists grow together and one index means the same object in each.
    for (const auto& object : streetObjects) {
        if (!object) continue;
        auto* filter = object->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->sharedMesh) continue;
        const engine::Mesh& mesh = *filter->sharedMesh;
        IntWrapper cumulative;
        int triangles = 0;
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            // Three indices make a triangle and the counts run on: sub-meshes of 12 and 6 indices
            // store 4 and 6. Triangle 4 then falls in sub-mesh 1, as the first entry above it is
            // 6.
            triangles += static_cast<int>(mesh.GetTriangles(s).size() / 3);
            cumulative.values.push_back(triangles);
        }
        subMeshDataKeys.push_back(object->name());
        subMeshDataValues.push_back(std::move(cumulative));
        triangleDataKeys.push_back(object->name());
        triangleDataValues.push_back({mesh.triangles()});
        rendererDataKeys.push_back(object->name());
        // An object without a renderer still gets an entry, a null one, which keeps the lists
        // parallel.
        rendererDataValues.push_back(object->GetComponent<engine::MeshRenderer>());
    }
}

const std::map<std::string, std::vector<int>>& TrackStreetSubMeshDataScript::GetSubMeshData() {
    // Each call clears and copies everything again, so references to entries from an earlier call
    // do not survive it. Callers do better to keep the result than to ask per lookup.
    Rebuild(streetSubMeshData, subMeshDataKeys, subMeshDataValues, &Unwrap);
    return streetSubMeshData;
}

const std::map<std::string, std::vector<int>>& TrackStreetSubMeshDataScript::GetTriangleData() {
    Rebuild(streetTriangleData, triangleDataKeys, triangleDataValues, &Unwrap);
    return streetTriangleData;
}

const std::map<std::string, engine::Ref<engine::MeshRenderer>>&
TrackStreetSubMeshDataScript::GetRendererData() {
    Rebuild(streetRendererData, rendererDataKeys, rendererDataValues, &Same);
    return streetRendererData;
}

engine::Component* TrackStreetSubMeshDataScript::AddFromSettings(engine::GameObject& anObject,
                                                                 const engine::ExtrasValue& aSettings) {
    auto* script = anObject.AddComponent<TrackStreetSubMeshDataScript>();
    if (const engine::ExtrasValue* paths = aSettings.Find("streetObjects"))
        for (const engine::ExtrasValue& path : paths->items())
            if (engine::Transform* found = anObject.transform()->Find(path.AsString()))
                script->streetObjects.push_back(found->gameObject());
    // The objects must be collected first, since storing reads streetObjects. A further call would
    // append every table again.
    script->StoreStreetSubMeshData();
    return script;
}

} // namespace game
