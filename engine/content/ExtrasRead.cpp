// Typed reads of node extras, with the generator's mirroring undone for positions.
#include "engine/content/ExtrasRead.h"

namespace engine::Extras {

namespace {
// Reads typed values from a node's extras, with a fallback for what is absent or malformed. The
// keyed readers look the member up here and convert it; colours, positions and sizes share
// ReadTriple, and only positions then have X negated.
const ExtrasValue* Member(const ExtrasValue& object, std::string_view key) {
    return object.Find(key);
}

// Needs at least three elements and numbers in the first three; further ones are ignored. `out` is
// written only on success.
bool ReadTriple(const ExtrasValue& value, Vector3& out) {
    if (!value.isArray() || value.items().size() < 3) return false;
    const auto& items = value.items();
    for (int i = 0; i < 3; ++i)
        if (!items[static_cast<std::size_t>(i)].isNumber()) return false;
    out = {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat()};
    return true;
}
} // namespace

// The fallback serves twice: returned for a missing key, and handed to the conversion for a value
// that is present.
float Float(const ExtrasValue& object, std::string_view key, float fallback) {
    const ExtrasValue* value = Member(object, key);
    return value ? value->AsFloat(fallback) : fallback;
}

int Int(const ExtrasValue& object, std::string_view key, int fallback) {
    const ExtrasValue* value = Member(object, key);
    return value ? value->AsInt(fallback) : fallback;
}

bool Bool(const ExtrasValue& object, std::string_view key, bool fallback) {
    const ExtrasValue* value = Member(object, key);
    return value ? value->AsBool(fallback) : fallback;
}

std::string String(const ExtrasValue& object, std::string_view key) {
    const ExtrasValue* value = Member(object, key);
    return value ? value->AsString() : std::string();
}

Color ColorValue(const ExtrasValue& value, Color fallback) {
    Vector3 rgb;
    if (!ReadTriple(value, rgb)) return fallback;
    const auto& items = value.items();
    // The fourth element is optional: [1, 0.5, 0] gives an opaque colour.
    const float alpha = items.size() > 3 ? items[3].AsFloat(1.0f) : 1.0f;
    return {rgb.x, rgb.y, rgb.z, alpha};
}

Color ColorAt(const ExtrasValue& object, std::string_view key, Color fallback) {
    const ExtrasValue* value = Member(object, key);
    return value ? ColorValue(*value, fallback) : fallback;
}

Vector3 PositionValue(const ExtrasValue& value, Vector3 fallback) {
    Vector3 v;
    if (!ReadTriple(value, v)) return fallback;
    // Undoes the mirroring: [2, 1, 5] becomes (-2, 1, 5). The fallback above is returned
    // untouched, so callers give it in the engine's space.
    return {-v.x, v.y, v.z};
}

Vector3 PositionAt(const ExtrasValue& object, std::string_view key, Vector3 fallback) {
    const ExtrasValue* value = Member(object, key);
    return value ? PositionValue(*value, fallback) : fallback;
}

Vector3 SizeAt(const ExtrasValue& object, std::string_view key, Vector3 fallback) {
    const ExtrasValue* value = Member(object, key);
    Vector3 v;
    // X keeps its sign here, since mirroring would turn a width of 2 into -2.
    return value && ReadTriple(*value, v) ? v : fallback;
}

} // namespace engine::Extras
