#include "game/Modules/Utility/Config/IConfigValidation.h"

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace quorlin {

bool IConfigValidation::TryValidate(const std::string&, bool) const {
    engine::Log::Error("TryValidate not implemented");
    return false;
}

bool IConfigValidation::ReadText(const std::string& text, std::string& error) {
    // Configuration records are short lists; a remote value far beyond this
    // size or depth is not one.
    const auto json = engine::JsonReader::Parse(text, error, {256u << 10, 16});
    return json && Read(*json, error);
}

}  // namespace quorlin
