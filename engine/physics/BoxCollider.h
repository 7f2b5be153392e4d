// A box collider: an axis-aligned box in the object's space.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    // Centre of the box in the object's space, scaled with the object.
    Vector3 center() const { return center_; }
    void setCenter(Vector3 value);
    // Full edge lengths in the object's space, scaled with the object.
    Vector3 size() const { return size_; }
    void setSize(Vector3 value);

private:
    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

} // namespace engine
