// Low-poly primitives (boxes, prisms and cones, faceted spheres) added to a mesh through a transform.
#pragma once

#include "tools/models/MeshData.h"

namespace models {

Matrix4x4 Place(Vector3 position, Vector3 eulerDegrees = {}, Vector3 scale = Vector3::one());

// A box of the given size centred on the transform's origin.
void AddBox(MeshData& mesh, const std::string& material, const Matrix4x4& transform, Vector3 size,
            Color color);
// A prism along local +Y from 0 to height with `sides` sides; rTop 0 makes a cone. Radii may differ in x and
// z through the transform's scale.
void AddPrism(MeshData& mesh, const std::string& material, const Matrix4x4& transform, int sides,
              float rBottom, float rTop, float height, Color color, bool caps = true);
// A faceted sphere: an icosahedron subdivided `detail` times, flat shaded.
void AddSphere(MeshData& mesh, const std::string& material, const Matrix4x4& transform, float radius,
               int detail, Color color);
// A wedge (ramp) of the given size: full height at local -Z, zero at +Z.
void AddWedge(MeshData& mesh, const std::string& material, const Matrix4x4& transform, Vector3 size,
              Color color);
// A convex face given in any order of winding, turned to face away from `inside`.
void AddFaceOutward(MeshData& mesh, const std::string& material, const std::vector<Vector3>& corners,
                    Vector3 inside, Color color);

// Unit directions of a subdivided icosahedron's vertices (level 0 = 12 directions), in a fixed order.
std::vector<Vector3> IcosphereDirections(int level);

} // namespace models
