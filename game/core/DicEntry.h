// One node of a configuration tree: a kind and the slot of that kind. Nodes are shared, never copied
// implicitly.
#pragma once

#include "game/core/Dictionary.h"
#include "game/core/EntryType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

using EntryList = std::vector<std::shared_ptr<DicEntry>>;

class DicEntry {
public:
    // Which slot is meaningful. Accessors read only the slot of this kind and never convert.
    EntryType type;
    bool _b = false;
    std::int32_t _i = 0;
    float _f = 0.0f;
    std::string _s;
    std::shared_ptr<Dictionary> _d;
    std::shared_ptr<EntryList> _l;

    explicit DicEntry(bool aValue);
    explicit DicEntry(std::int32_t aValue);
    explicit DicEntry(float aValue);
    explicit DicEntry(std::string aValue);
    explicit DicEntry(const char* aValue);
    explicit DicEntry(std::shared_ptr<Dictionary> aValue);
    explicit DicEntry(std::shared_ptr<EntryList> aValue);
    // Takes the source's kind and slot; a dictionary or list is shared with the source, not copied.
    // Fails with "Copy constructor: unknown type" for a source whose kind is not one of EntryType.
    explicit DicEntry(const DicEntry& aSource);
    DicEntry& operator=(const DicEntry&) = delete;

    // Reads fail with "Got uninitialized ..." unless type is the accessor's kind. Writes store into the
    // slot and leave type as it is, so writing through another kind's accessor has no visible effect.
    bool b() const;
    void b(bool aValue) { _b = aValue; }
    std::int32_t i() const;
    void i(std::int32_t aValue) { _i = aValue; }
    float f() const;
    void f(float aValue) { _f = aValue; }
    const std::string& s() const;
    void s(std::string aValue) { _s = std::move(aValue); }
    // A DICT or LIST node whose slot is null reads as uninitialized too.
    Dictionary& d() const;
    void d(std::shared_ptr<Dictionary> aValue) { _d = std::move(aValue); }
    EntryList& l() const;
    void l(std::shared_ptr<EntryList> aValue) { _l = std::move(aValue); }

    // True for the containers (DICT, LIST), false for the four base kinds.
    bool IsComplexProp() const { return type == EntryType::DICT || type == EntryType::LIST; }
};

} // namespace game
