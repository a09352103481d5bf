#pragma once
#include <string>
#include <utility>
#include <vector>

namespace quorlin {

// A dictionary of texts in insertion order, as records handed to analytics
// are built.
using StringDictionary = std::vector<std::pair<std::string, std::string>>;

struct DictionaryExtension {
    // "{}" for no dictionary; otherwise a JSON object of the entries in their
    // order (a key given twice keeps its last value), indented when asked.
    static std::string DictionaryToJson(const StringDictionary* dictionary, bool prettyPrint = false);
    // "" for no or an empty dictionary; otherwise key, keyValueSeparator and
    // value for each entry, joined by separator.
    static std::string DictionaryToString(const StringDictionary* dict, const std::string& separator = ", ",
                                          const std::string& keyValueSeparator = ":");
};

}  // namespace quorlin
