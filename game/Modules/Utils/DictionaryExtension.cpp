/*
 * Turns an ordered list of text pairs into JSON or a flat, separated string.
 */
#include "game/Modules/Utils/DictionaryExtension.h"

#include <nlohmann/json.hpp>

namespace quorlin {

std::string DictionaryExtension::DictionaryToJson(const StringDictionary* dictionary, bool prettyPrint) {
    if (!dictionary) return "{}";
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Assigning to a repeated key overwrites in place: a=1, b=2, a=3 gives {"a":"3","b":"2"}.
    for (const auto& [key, value] : *dictionary) json[key] = value;
    return prettyPrint ? json.dump(4) : json.dump();
}

std::string DictionaryExtension::DictionaryToString(const StringDictionary* dict, const std::string& separator,
                                                    const std::string& keyValueSeparator) {
    if (!dict) return "";
    std::string out;
    for (const auto& [key, value] : *dict) {
        // Goes before an entry rather than after it, so none trails: "a:1, b:2".
        if (!out.empty()) out += separator;
        out += key + keyValueSeparator + value;
    }
    return out;
}

}  // namespace quorlin
