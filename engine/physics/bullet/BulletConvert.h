// Conversions between the engine's math types and Bullet's (private to the physics module).
//
// Both use the same component order and the same quaternion algebra, so values copy straight across.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <LinearMath/btTransform.h>

namespace engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion::Normalize({q.x(), q.y(), q.z(), q.w()});
}

} // namespace engine
