/*
 * Reads the version map from JSON; the validity check is a trial read into a scratch object, so
 * validating leaves the instance as it was and a failure is logged only on request.
 */
#include "game/Modules/Utility/RemoteContent/RemoteCatalogData.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

bool RemoteCatalogData::Read(const nlohmann::json& json, std::string& error) {
    engine::JsonReader read;
    read.Required(json, "CatalogDictionary", CatalogDictionary);
    error = read.Error();
    return read.Ok();
}

bool RemoteCatalogData::TryValidate(const std::string& text, bool debuggingEnabled) const {
    RemoteCatalogData data;
    std::string error;
    if (data.ReadText(text, error)) return true;
    if (debuggingEnabled) engine::Log::Error(error);
    return false;
}

}  // namespace quorlin
