#pragma once
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace quorlin {

// Reads one member of a JSON object into a field the way the program's JSON
// records are read: a missing or null member keeps the field's default; a
// member of another type is refused (false, with the reason) instead of being
// converted. T is std::string, bool or a number type.
template <class T>
bool ReadJsonField(const nlohmann::json& object, const char* key, T& field, std::string* error) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    bool typeOk;
    if constexpr (std::is_same_v<T, bool>)
        typeOk = it->is_boolean();
    else if constexpr (std::is_same_v<T, std::string>)
        typeOk = it->is_string();
    else
        typeOk = it->is_number();
    if (!typeOk) {
        if (error) *error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
    it->get_to(field);
    return true;
}

}  // namespace quorlin
