// Base of the collider components: trigger flag, surface material, and the body the collider moves with.
//
// A collider joins the nearest Rigidbody on its own object or an ancestor; the colliders of a body's object
// and of its children together make that body's shape. Without a Rigidbody above it a collider is static and
// moves only when its Transform is moved by hand. A collider's layer is its object's layer, read every
// physics step. Disabled colliders and colliders on inactive objects are out of the world: they touch
// nothing and rays miss them. Shape parameters may change at any time; the change applies at the next
// physics step or query.
#pragma once

#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Rigidbody;
struct ColliderRecord;

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter/Stay/Exit and lets everything pass through.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    const PhysicMaterial& material() const { return material_; }
    void setMaterial(const PhysicMaterial& value) { material_ = value; }
    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider();
    // A shape parameter changed: the world rebuilds the shape before its next use.
    void ShapeChanged();
    // Mesh colliders stay static even under a Rigidbody.
    virtual bool joinsBodies() const { return true; }

private:
    friend class BulletWorld;

    std::unique_ptr<ColliderRecord> record_;
    bool isTrigger_ = false;
    PhysicMaterial material_;
};

} // namespace engine
