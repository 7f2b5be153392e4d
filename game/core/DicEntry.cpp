// Configuration node: constructors, the shallow copy and the typed accessors.
#include "game/core/DicEntry.h"

#include "game/core/ConfigError.h"

namespace game {

// Each value constructor sets the kind together with its slot, and the readers compare that kind
// before handing the slot out. A configuration value of the wrong kind therefore surfaces as a
// ConfigError at the read, not as a default value.
DicEntry::DicEntry(bool aValue) : type(EntryType::BOOL), _b(aValue) {}
DicEntry::DicEntry(std::int32_t aValue) : type(EntryType::INT), _i(aValue) {}
DicEntry::DicEntry(float aValue) : type(EntryType::FLOAT), _f(aValue) {}
DicEntry::DicEntry(std::string aValue) : type(EntryType::STRING), _s(std::move(aValue)) {}
// Without this overload a string literal would pick the bool constructor, since pointer to bool is
// a built-in conversion and beats the one to std::string.
DicEntry::DicEntry(const char* aValue) : DicEntry(std::string(aValue)) {}
DicEntry::DicEntry(std::shared_ptr<Dictionary> aValue) : type(EntryType::DICT), _d(std::move(aValue)) {}
DicEntry::DicEntry(std::shared_ptr<EntryList> aValue) : type(EntryType::LIST), _l(std::move(aValue)) {}

// Slots of other kinds keep their defaults, even if the source had something stored in them.
DicEntry::DicEntry(const DicEntry& aSource) : type(aSource.type) {
    switch (type) {
    case EntryType::BOOL:
        _b = aSource._b;
        return;
    case EntryType::INT:
        _i = aSource._i;
        return;
    case EntryType::FLOAT:
        _f = aSource._f;
        return;
    case EntryType::STRING:
        _s = aSource._s;
        return;
    case EntryType::DICT:
        _d = aSource._d;
        return;
    case EntryType::LIST:
        _l = aSource._l;
        return;
    }
    // Reached only by a kind outside the enum, such as 0 from a cast, as every case returns.
    throw ConfigError("Copy constructor: unknown type");
}

bool DicEntry::b() const {
    if (type != EntryType::BOOL) throw ConfigError("Got uninitialized boolean");
    return _b;
}

std::int32_t DicEntry::i() const {
    if (type != EntryType::INT) throw ConfigError("Got uninitialized int");
    return _i;
}

float DicEntry::f() const {
    if (type != EntryType::FLOAT) throw ConfigError("Got uninitialized float");
    return _f;
}

const std::string& DicEntry::s() const {
    if (type != EntryType::STRING) throw ConfigError("Got uninitialized string");
    return _s;
}

Dictionary& DicEntry::d() const {
    // The constructor and the writer accept a null pointer, so the kind alone does not make the
    // dereference valid.
    if (type != EntryType::DICT || !_d) throw ConfigError("Got uninitialized dictionary");
    return *_d;
}

EntryList& DicEntry::l() const {
    if (type != EntryType::LIST || !_l) throw ConfigError("Got uninitialized list");
    return *_l;
}

} // namespace game
