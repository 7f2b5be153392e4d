// Transform: position, rotation and scale of a GameObject relative to its parent, and the hierarchy.
#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectWatcher.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    // --- hierarchy -----------------------------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world pose is kept. A child joins its parent's scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;
    // A descendant by name, or by a path of names "Items/Item1"; inactive objects are found too.
    Transform* Find(std::string_view path) const;

    // --- local pose ----------------------------------------------------------------------------------------
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 value);
    void setLocalRotation(Quaternion value);
    void setLocalScale(Vector3 value);
    void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(Quaternion::Euler(degrees)); }

    // --- world pose ----------------------------------------------------------------------------------------
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 value);
    void setRotation(Quaternion value);
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(Vector3 direction) { setRotation(Quaternion::LookRotation(direction)); }
    void setUp(Vector3 direction) { setRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
    void setRight(Vector3 direction) { setRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    // Kept until the transform or an ancestor changes: setting a child's world position asks for it.
    const Matrix4x4& worldToLocalMatrix() const;

    // --- operations ----------------------------------------------------------------------------------------
    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    // Turns by a rotation in the object's own axes, as Rotate(euler) does: a fixed spin made once.
    void TurnLocal(Quaternion turn);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    // Turns the forward axis towards a world point, keeping up as close to worldUp as possible.
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Vector3 TransformPoint(Vector3 localPoint) const {
        return localToWorldMatrix().MultiplyPoint3x4(localPoint);
    }
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    // Direction only: rotation, no scale.
    Vector3 TransformDirection(Vector3 localDirection) const { return rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const {
        return Quaternion::Inverse(rotation()) * worldDirection;
    }
    // Rotation and scale.
    Vector3 TransformVector(Vector3 localVector) const {
        return localToWorldMatrix().MultiplyVector(localVector);
    }

    // Grows on every change of this transform or an ancestor (a new parent included) and only then: compare
    // it with a value kept earlier to know whether the pose may have moved since.
    std::uint64_t changeCount() const;
    // Watchers are told of every change of this transform or an ancestor, and of the object's layer. A
    // watcher must be removed before it goes.
    void AddWatcher(ObjectWatcher* watcher);
    void RemoveWatcher(ObjectWatcher* watcher);

private:
    friend class GameObject;
    friend class Runtime;
    void MarkChanged();
    // An ancestor changed: the world pose goes stale below, and the watchers there hear of it.
    void MarkWorldStale();
    void NotifyWatchers();
    void RemoveChild(Transform* child);
    // Adds `count` watchers to this transform's and its ancestors' tallies of watchers in their subtrees.
    void CountWatchersBelow(int count);

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();

    // A stale transform has only stale descendants: its world pose is worked out after its parent's.
    mutable bool worldDirty_ = true;
    mutable Matrix4x4 localToWorld_;
    mutable Quaternion worldRotation_;
    mutable bool inverseDirty_ = true;
    mutable Matrix4x4 worldToLocal_;
    // Changes of this transform itself; changeCount adds the ancestors' own.
    std::uint64_t ownChanges_ = 0;
    std::vector<ObjectWatcher*> watchers_;
    int watchersBelow_ = 0; // watchers on this transform and its descendants
};

} // namespace engine
