// Ready-made meshes: cube, quad, plane and sphere, with normals and texture coordinates.
#pragma once

#include "engine/render/Mesh.h"

#include <memory>

namespace engine::Primitives {

// A cube of edge `size` centred on the origin, flat-shaded (24 vertices).
std::shared_ptr<Mesh> Cube(float size = 1.0f);
// A `width` × `height` quad in the XY plane facing -z (towards a camera at -z looking +z).
std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
// A flat grid in the XZ plane facing up, `cells` × `cells` squares over `size` × `size`.
std::shared_ptr<Mesh> Plane(float size = 10.0f, int cells = 10);
// A UV sphere of the given radius.
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);

} // namespace engine::Primitives
