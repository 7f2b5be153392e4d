// Typed reads of node extras as the content generator writes them. Extras are in glTF's right-handed
// space: positions (and centres, knots) come mirrored across X and are mirrored back here; sizes,
// colours and scalars are read as they are.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ExtrasValue.h"

#include <string>
#include <string_view>

namespace engine::Extras {

float Float(const ExtrasValue& object, std::string_view key, float fallback);
int Int(const ExtrasValue& object, std::string_view key, int fallback);
bool Bool(const ExtrasValue& object, std::string_view key, bool fallback);
// Empty when absent or not a string.
std::string String(const ExtrasValue& object, std::string_view key);
// [r, g, b] or [r, g, b, a], 0 to 1.
Color ColorValue(const ExtrasValue& value, Color fallback);
Color ColorAt(const ExtrasValue& object, std::string_view key, Color fallback);
// [x, y, z] in glTF space, returned in the engine's space.
Vector3 PositionValue(const ExtrasValue& value, Vector3 fallback);
Vector3 PositionAt(const ExtrasValue& object, std::string_view key, Vector3 fallback);
// [x, y, z] as written (sizes, scales).
Vector3 SizeAt(const ExtrasValue& object, std::string_view key, Vector3 fallback);

} // namespace engine::Extras
