/*
 * Turns the list of builds into JSON text and back. Reading is all or nothing: one bad element
 * discards the builds already read, and the caller gets an empty record with a reason.
 */
#include "game/Modules/Utility/Version/InstalledVersions.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace quorlin {

std::string InstalledVersions::ToJson() const { return nlohmann::json{{"Versions", Versions}}.dump(); }

// `error` may be null and is written only on failure, so a caller that tests it must pass it in
// empty.
InstalledVersions InstalledVersions::FromJson(const std::string& text, std::string* error) {
    InstalledVersions record;
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return InstalledVersions{};
    };
    // The default text of the stored item, written by the first builds.
    if (text == "{'Versions':[]}") return record;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not JSON");
    if (!json.is_object()) return fail("not a JSON object");
    const auto versions = json.find("Versions");
    if (versions == json.end() || versions->is_null()) return record;
    if (!versions->is_array()) return fail("\"Versions\" is not a list");
    for (const nlohmann::json& v : *versions) {
        // The range is checked in 64 bits before narrowing, so 2147483648 is refused instead of
        // wrapping to a negative build.
        if (!v.is_number_integer() || v.get<long long>() < std::numeric_limits<int>::min() ||
            v.get<long long>() > std::numeric_limits<int>::max())
            return fail("\"Versions\" holds something other than whole numbers");
        record.Versions.push_back(v.get<int>());
    }
    return record;
}

}  // namespace quorlin
