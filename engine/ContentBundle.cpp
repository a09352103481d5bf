/*
 * Converts a bundle between its JSON text and a map of named texts. Parse refuses a wrong format
 * or version, and Serialize writes the same members that Parse requires.
 */
#include "engine/ContentBundle.h"

#include <nlohmann/json.hpp>

#include "engine/Addressables.h"
#include "engine/JsonReader.h"

namespace engine {
namespace {
constexpr const char* kFormat = "QuorlinBundle";
}

std::optional<ContentBundle> ContentBundle::Parse(const std::string& text, std::string& error) {
    // A bundle holds whole level sets, so it may be as large as a download.
    auto doc = JsonReader::Parse(text, error, {Addressables::kMaxDownloadBytes, 8});
    if (!doc) {
        error = "not a content bundle: " + error;
        return std::nullopt;
    }
    JsonReader read;
    std::string format;
    int version = 0;
    ContentBundle bundle;
    // Format and version are checked before the assets, so a foreign file is reported as such and
    // not as a bundle with bad assets.
    if (!read.Required(*doc, "format", format) || !read.Required(*doc, "version", version)) {
        error = "not a content bundle: " + read.Error();
        return std::nullopt;
    }
    if (format != kFormat || version != 1) {
        error = "not a content bundle: the format is \"" + format + "\" version " + std::to_string(version);
        return std::nullopt;
    }
    if (!read.Required(*doc, "assets", bundle.Assets)) {
        error = "the bundle's " + read.Error();
        return std::nullopt;
    }
    return bundle;
}

std::string ContentBundle::Serialize() const {
    nlohmann::json j;
    j["format"] = kFormat;
    j["version"] = 1;
    // Created explicitly so that a bundle without assets still writes an empty object, which Parse
    // needs to find.
    j["assets"] = nlohmann::json::object();
    for (const auto& [name, text] : Assets) j["assets"][name] = text;
    return j.dump(1);
}

// An absent name gives no value, which keeps it apart from an asset whose text is empty.
std::optional<std::string> ContentBundle::Text(const std::string& name) const {
    auto it = Assets.find(name);
    if (it == Assets.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
