// Construction and look-ups of extras values.
#include "engine/render/ExtrasValue.h"

#include <cmath>
#include <limits>

namespace engine {

// Each factory sets the kind and the one field that belongs to it and leaves the rest at their
// defaults, so look-ups on another kind yield a fallback, an empty string or null.
ExtrasValue ExtrasValue::Bool(bool value) {
    ExtrasValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = value;
    return v;
}

ExtrasValue ExtrasValue::Number(double value) {
    ExtrasValue v;
    v.kind_ = Kind::Number;
    v.number_ = value;
    return v;
}

ExtrasValue ExtrasValue::String(std::string value) {
    ExtrasValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(value);
    return v;
}

ExtrasValue ExtrasValue::Array(std::vector<ExtrasValue> items) {
    ExtrasValue v;
    v.kind_ = Kind::Array;
    v.items_ = std::move(items);
    return v;
}

ExtrasValue ExtrasValue::Object(std::vector<std::pair<std::string, ExtrasValue>> members) {
    ExtrasValue v;
    v.kind_ = Kind::Object;
    v.members_ = std::move(members);
    return v;
}

int ExtrasValue::AsInt(int fallback) const {
    if (kind_ != Kind::Number || !std::isfinite(number_)) return fallback;
    // Checked before rounding, since an out-of-range result could not be held in an int: 3e9
    // returns the fallback, while 2.5 becomes 3 and -2.5 becomes -3.
    if (number_ < std::numeric_limits<int>::min() || number_ > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(std::lround(number_));
}

const std::string& ExtrasValue::AsString() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return kind_ == Kind::String ? string_ : empty;
}

// A linear search in file order; with duplicate keys the first one wins.
const ExtrasValue* ExtrasValue::Find(std::string_view key) const {
    for (const auto& [name, value] : members_)
        if (name == key) return &value;
    return nullptr;
}

} // namespace engine
