// Configuration dictionary: string keys to shared nodes, iterated in first-insertion order.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

class DicEntry;

class Dictionary {
public:
    using Entry = std::pair<std::string, std::shared_ptr<DicEntry>>;
    using const_iterator = std::vector<Entry>::const_iterator;

    // A new key goes last; assigning to an existing key replaces its node and keeps its place. Never null.
    void Set(std::string aKey, std::shared_ptr<DicEntry> aNode);
    bool ContainsKey(std::string_view aKey) const;
    // The node under the key, or null when there is none.
    std::shared_ptr<DicEntry> TryGet(std::string_view aKey) const;
    // The node under the key; a missing key is a ConfigError (test with ContainsKey for a default).
    const std::shared_ptr<DicEntry>& operator[](std::string_view aKey) const;

    std::size_t size() const { return pEntries.size(); }
    bool empty() const { return pEntries.empty(); }
    const_iterator begin() const { return pEntries.begin(); }
    const_iterator end() const { return pEntries.end(); }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view aKey) const { return std::hash<std::string_view>{}(aKey); }
    };

    const Entry* pFind(std::string_view aKey) const;

    std::vector<Entry> pEntries;
    // Key to index in pEntries.
    std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> pIndex;
};

} // namespace game
