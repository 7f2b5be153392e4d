// A read-only value from a model file's "extras": null, bool, number, string, array or object, as the
// file wrote it. Handlers read what they expect and fall back to their defaults on anything else.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ExtrasValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    ExtrasValue() = default;
    static ExtrasValue Bool(bool value);
    static ExtrasValue Number(double value);
    static ExtrasValue String(std::string value);
    static ExtrasValue Array(std::vector<ExtrasValue> items);
    static ExtrasValue Object(std::vector<std::pair<std::string, ExtrasValue>> members);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isObject() const { return kind_ == Kind::Object; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool isString() const { return kind_ == Kind::String; }
    bool isBool() const { return kind_ == Kind::Bool; }

    // The value, or the fallback when it is of another kind.
    bool AsBool(bool fallback = false) const { return kind_ == Kind::Bool ? bool_ : fallback; }
    double AsNumber(double fallback = 0.0) const { return kind_ == Kind::Number ? number_ : fallback; }
    float AsFloat(float fallback = 0.0f) const {
        return kind_ == Kind::Number ? static_cast<float>(number_) : fallback;
    }
    int AsInt(int fallback = 0) const;
    const std::string& AsString() const; // empty for other kinds

    // Arrays: items; objects: members in file order. Empty for other kinds.
    const std::vector<ExtrasValue>& items() const { return items_; }
    const std::vector<std::pair<std::string, ExtrasValue>>& members() const { return members_; }
    // An object's member, or null when absent (or not an object).
    const ExtrasValue* Find(std::string_view key) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0.0;
    std::string string_;
    std::vector<ExtrasValue> items_;
    std::vector<std::pair<std::string, ExtrasValue>> members_;
};

} // namespace engine
