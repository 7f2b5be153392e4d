// Transform hierarchy and the local/world pose conversions, with cached world matrices.
#include "engine/scene/Transform.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

// --- hierarchy -------------------------------------------------------------------------------------------

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a loop
    // The world pose is read while the old parent is still linked, since it is derived from the
    // parent chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    // The count must grow on the move, whatever the new ancestors' own changes add up to.
    const std::uint64_t countBefore = changeCount();
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The new ancestors take on the watchers of this whole subtree; RemoveChild has already
        // taken them off the old ones.
        parent_->CountWatchersBelow(watchersBelow_);
    }
    const std::uint64_t inherited = parent_ ? parent_->changeCount() : 0;
    // With a count of 12 before and 5 from the new ancestors, the own count is raised to at least
    // 7. The sum is 12 again, and MarkChanged below makes it 13.
    if (countBefore >= inherited) ownChanges_ = std::max(ownChanges_, countBefore - inherited);

    // A child lives in its parent's scene.
    if (parent_ && parent_->gameObject()->scene() != gameObject()->scene()) {
        std::vector<GameObject*> subtree;
        gameObject()->CollectSubtree(subtree);
        for (GameObject* object : subtree)
            parent_->gameObject()->scene()->Adopt(object);
    }

    // Without this step the local values stay as they are, and the object takes up the same pose
    // relative to its new parent.
    if (worldPositionStays) {
        Quaternion parentRotation = parent_ ? parent_->rotation() : Quaternion::identity();
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = Quaternion::Inverse(parentRotation) * worldRotation;
        // Worked out per axis: a world scale of 3 under a parent scale of 2 gives 1.5. A zero
        // parent axis gives 0 instead of a division by zero.
        localScale_ = {parentScale.x != 0.0f ? worldScale.x / parentScale.x : 0.0f,
                       parentScale.y != 0.0f ? worldScale.y / parentScale.y : 0.0f,
                       parentScale.z != 0.0f ? worldScale.z / parentScale.z : 0.0f};
    }
    MarkChanged();
    // Done last, when parent, scene and pose are settled. A transform without a parent is treated
    // as if under an active one.
    gameObject()->RefreshActiveInHierarchy(parent_ ? parent_->gameObject()->activeInHierarchy() : true);
}

// Takes the child's whole tally off this transform and its ancestors. The child's own parent_ is
// left for the caller to change.
void Transform::RemoveChild(Transform* child) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    children_.erase(found);
    CountWatchersBelow(-child->watchersBelow_);
}

// The tally of a transform includes its own watchers, so the walk starts at itself and goes up to
// the root. A negative count removes watchers.
void Transform::CountWatchersBelow(int count) {
    if (count == 0) return;
    for (Transform* t = this; t; t = t->parent_)
        t->watchersBelow_ += count;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Matches one name per level: "arm/hand" looks for a direct child "arm", then for "hand" below it.
// If the first "arm" has no "hand", later siblings of that name are tried too.
Transform* Transform::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = slash == std::string_view::npos ? path : path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* deeper = child->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// --- pose ------------------------------------------------------------------------------------------------

std::uint64_t Transform::changeCount() const {
    // Summing up the chain lets a change to an ancestor raise the count of every descendant
    // without writing to any of them.
    std::uint64_t count = 0;
    for (const Transform* t = this; t; t = t->parent_)
        count += t->ownChanges_;
    return count;
}

// Only the transform whose local pose changed counts it; descendants are just marked stale.
void Transform::MarkChanged() {
    ++ownChanges_;
    MarkWorldStale();
}

void Transform::MarkWorldStale() {
    // Refreshing a matrix refreshes its ancestors first, so a clean transform has no stale
    // ancestor. A stale child therefore means that its whole subtree is stale, which is what lets
    // the loop below skip it.
    worldDirty_ = true;
    NotifyWatchers();
    // A subtree already stale with no watcher in it has nothing left to learn.
    for (Transform* child : children_)
        if (!child->worldDirty_ || child->watchersBelow_ > 0) child->MarkWorldStale();
}

// Called on every change, even if the matrix was already stale. A watcher must not add or remove
// watchers of this transform from the call, as the list is being walked.
void Transform::NotifyWatchers() {
    for (ObjectWatcher* watcher : watchers_)
        watcher->WatchedObjectChanged();
}

// A watcher added twice is told twice, and needs two removals.
void Transform::AddWatcher(ObjectWatcher* watcher) {
    watchers_.push_back(watcher);
    CountWatchersBelow(1);
}

void Transform::RemoveWatcher(ObjectWatcher* watcher) {
    auto found = std::find(watchers_.begin(), watchers_.end(), watcher);
    // An unknown watcher must leave the tallies alone, or later changes could skip subtrees that
    // are still watched.
    if (found == watchers_.end()) return;
    watchers_.erase(found);
    CountWatchersBelow(-1);
}

void Transform::setLocalPosition(Vector3 value) {
    localPosition_ = value;
    MarkChanged();
}

void Transform::setLocalRotation(Quaternion value) {
    // Normalized so that rounding does not build up over many small turns.
    localRotation_ = Quaternion::Normalize(value);
    MarkChanged();
}

void Transform::setLocalScale(Vector3 value) {
    localScale_ = value;
    MarkChanged();
}

// Computed on demand, recursing up to the nearest clean ancestor. A child at local (1,0,0) under
// an unrotated, unscaled parent at (10,0,0) ends up at (11,0,0).
const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // Rotation is combined on its own because scale in the matrix would distort a rotation
        // read back from it.
        worldRotation_ =
            parent_ ? Quaternion::Normalize(parent_->rotation() * localRotation_) : localRotation_;
        worldDirty_ = false;
        inverseDirty_ = true;
    }
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Called for its effect: it refreshes a stale matrix and, in doing so, marks the inverse as
    // out of date.
    localToWorldMatrix();
    if (inverseDirty_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::rotation() const {
    localToWorldMatrix();
    return worldRotation_;
}

// Multiplies local scales axis by axis up the chain, 2 under 3 giving 6. Rotations between the
// levels are ignored, so the skew they can cause is not reflected.
Vector3 Transform::lossyScale() const {
    Vector3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        scale = Vector3::Scale(scale, t->localScale_);
    return scale;
}

void Transform::setPosition(Vector3 value) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

void Transform::setRotation(Quaternion value) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

// Both parts are stored before the single MarkChanged, so watchers hear of one change and never
// see a half-set pose.
void Transform::SetPositionAndRotation(Vector3 aPosition, Quaternion aRotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(aPosition) : aPosition;
    localRotation_ =
        Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->rotation()) * aRotation : aRotation);
    MarkChanged();
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    return worldToLocalMatrix().MultiplyPoint3x4(worldPoint);
}

// --- operations ------------------------------------------------------------------------------------------

void Transform::Translate(Vector3 offset, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // A turn about the object's own axes multiplies the local rotation on the right; one about the
    // world axes multiplies the world rotation on the left.
    if (relativeTo == Space::Self)
        TurnLocal(turn);
    else
        setRotation(turn * rotation());
}

void Transform::TurnLocal(Quaternion turn) {
    setLocalRotation(localRotation_ * turn);
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    // An axis given in the object's space is brought into world space first, so one formula serves
    // both cases.
    Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    setRotation(Quaternion::AngleAxis(degrees, worldAxis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back, so the distance is kept: 180 degrees
    // about the y axis through (1,0,0) takes (3,0,0) to (-1,0,0). The object turns by the same
    // angle.
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 direction = worldPoint - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left as it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(direction, worldUp));
}

} // namespace engine
