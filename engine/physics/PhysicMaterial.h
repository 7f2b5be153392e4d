// Surface response of a collider: friction and bounciness, and how two touching surfaces combine them.
#pragma once

#include <algorithm>

namespace engine {

// How the values of two touching colliders combine. When the two colliders ask for different rules, the one
// later in this list wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

struct PhysicMaterial {
    float friction = 0.6f;   // Coulomb coefficient; 0 slides freely
    float bounciness = 0.0f; // 0 keeps no speed along the normal, 1 keeps all of it
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, PhysicMaterialCombine aRule, float b, PhysicMaterialCombine bRule) {
        switch (std::max(aRule, bRule)) {
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
        case PhysicMaterialCombine::Average:
            break;
        }
        return (a + b) * 0.5f;
    }
};

} // namespace engine
