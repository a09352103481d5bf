#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace quorlin {

// One value kept between runs: its key in the preference store and the value
// read while the key is absent. Items are immutable; modules declare theirs as
// static fields of their PersistedTypes class:
//
//   struct PersistedTypes {
//       static inline const PersistedItem<int> InstallDay{"InstallDay", 0};
//   };
//
// The key space is flat and shared: two items with the same key address the
// same stored value. A string item whose default is null is declared as
// PersistedItem<std::optional<std::string>>, so that "absent" stays
// distinguishable from an empty string.
template <class T>
class PersistedItem {
public:
    using ValueType = T;
    PersistedItem(std::string key, T defaultValue) : Key(std::move(key)), DefaultValue(std::move(defaultValue)) {}

    const std::string Key;
    const T DefaultValue;
};

}  // namespace quorlin
