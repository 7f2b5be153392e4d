// One kart wheel's skid marks: a ring of road sections joined into strips, drawn as one dynamic mesh of
// quads that fade with the section's intensity. The newest section overwrites the oldest once the ring is
// full, so a long drift keeps only its tail. Each ring slot owns four vertices of the mesh, so a new
// section rewrites only its own quad (and the quad that lost its previous section).
#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

// One section of a strip.
struct markSection {
    int groundType = 0; // 0 "Tarmac", 1 "Dirt", 2 "Sand", 3 "Snow": the column of the skid texture
    engine::Vector3 pos;
    engine::Vector3 normal;
    engine::Vector4 tangent;
    engine::Vector3 posl; // left edge
    engine::Vector3 posr; // right edge
    float intensity = 0.0f;
    int lastIndex = -1; // the previous section of the strip, -1 at a strip's start
};

class Skidmarks : public engine::Component {
public:
    int maxMarks = 64; // ring size
    float markWidth = 0.4f;
    float groundOffset = 0.02f; // lift off the road along its normal
    int numMarks = 0;           // sections added so far
    std::vector<markSection> skidmarks;
    bool updated = false; // the mesh must be rebuilt

    void Awake() override;
    void LateUpdate() override;

    // Adds a section and returns its index for the next call; lastIndex -1 starts a new strip. A negative
    // intensity adds nothing and returns -1.
    int AddSkidMark(engine::Vector3 pos, engine::Vector3 normal, float intensity, int lastIndex,
                    std::string_view aGroundType);
    // Brings the mesh up to the ring: one quad per section joined to a previous one still in the ring.
    // Only the slots that changed since the last build are rewritten.
    void BuildMesh();
    // Quads shown in the mesh now.
    int quadCount() const { return pQuads; }

private:
    // Whether the section in that slot joins a previous section still in the ring.
    bool Joined(int aSlot) const;
    // The slot's quad, or its four vertices folded onto one point when it shows nothing.
    void WriteSlot(int aSlot);
    void FitBounds();

    std::shared_ptr<engine::Mesh> pMesh;
    std::vector<char> pShown; // a slot's quad is in the mesh
    int pQuads = 0;
    int pBuiltMarks = 0; // numMarks at the last build
};

} // namespace game
