/*
 * Stores the entries in a flat vector and finds keys by linear search; both ways of adding look
 * the key up first, so no key occurs twice.
 */
#include "game/Modules/Analytics/ParameterDictionary.h"

#include <algorithm>

namespace quorlin {

ParameterDictionary::ParameterDictionary(std::initializer_list<Entry> entries) {
    // Through Set, a repeated key keeps its first place and takes its last value: {a:1, b:2, a:3}
    // becomes a:3, b:2.
    for (const Entry& e : entries) Set(e.first, e.second);
}

bool ParameterDictionary::ContainsKey(std::string_view key) const { return TryGet(key) != nullptr; }

// The pointer leads into the vector, so adding or removing entries can invalidate it.
const ParamValue* ParameterDictionary::TryGet(std::string_view key) const {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    return it == _entries.end() ? nullptr : &it->second;
}

ParamValue* ParameterDictionary::TryGet(std::string_view key) {
    return const_cast<ParamValue*>(std::as_const(*this).TryGet(key));
}

void ParameterDictionary::Set(std::string key, ParamValue value) {
    if (ParamValue* existing = TryGet(key)) {
        *existing = std::move(value);
        return;
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

bool ParameterDictionary::TryAdd(std::string key, ParamValue value) {
    if (ContainsKey(key)) return false;
    _entries.emplace_back(std::move(key), std::move(value));
    return true;
}

bool ParameterDictionary::Remove(std::string_view key) {
    return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
}

}  // namespace quorlin
