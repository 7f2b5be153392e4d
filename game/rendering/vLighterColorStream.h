// The baked light of one track mesh, kept apart from its albedo: one colour per vertex of the object's mesh,
// handed to the renderer as its additional vertex stream, which the vertex-lit road materials read and the
// karts sample for their light tint.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/ExtrasValue.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace game {

class vLighterColorStream : public engine::Component {
public:
    // The colours set, or else the scene's stream's.
    const std::vector<engine::Color>& colors() const;
    // Sets the colours and applies the stream.
    void setColors(std::vector<engine::Color> aColors);

    // Builds or updates the stream mesh and hands it to the renderer; null without a renderer, a mesh
    // filter or a mesh.
    std::shared_ptr<engine::Mesh> Apply(bool markNoLongerReadable);

    // The scene's form: the stream's colours come with the node's mesh, as its second colour set.
    static engine::Component* AddFromSettings(engine::GameObject& anObject,
                                              const engine::ExtrasValue& aSettings);

    void Awake() override;

private:
    std::vector<engine::Color> _colors;
    std::shared_ptr<engine::Mesh> pStreamMesh;
};

} // namespace game
