#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Modules/Analytics/ParamValue.h"

namespace quorlin {

// The parameter dictionary of an event: string keys to boxed values, kept in
// insertion order (destinations send the entries in that order). Setting an
// existing key replaces its value in place.
class ParameterDictionary {
public:
    using Entry = std::pair<std::string, ParamValue>;

    ParameterDictionary() = default;
    ParameterDictionary(std::initializer_list<Entry> entries);

    bool ContainsKey(std::string_view key) const;
    const ParamValue* TryGet(std::string_view key) const;
    ParamValue* TryGet(std::string_view key);
    // Adds or replaces.
    void Set(std::string key, ParamValue value);
    // Adds only when the key is absent; answers whether it added.
    bool TryAdd(std::string key, ParamValue value);
    bool Remove(std::string_view key);
    void Clear() { _entries.clear(); }

    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    bool operator==(const ParameterDictionary&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace quorlin
