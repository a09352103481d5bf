/*
 * Parses the backend's location answer into a CountryDataServer, or gives nothing and a reason.
 */
#include "game/Modules/Utility/Backend/CountryDataServer.h"

#include "engine/JsonReader.h"

namespace quorlin {

// error may be null when the caller does not want the reason. A field of the wrong type rejects
// the whole answer, so no partly read data gets out.
std::optional<CountryDataServer> CountryDataServer::FromJson(const std::string& text, std::string* error) {
    std::string reason;
    const auto doc = engine::JsonReader::Parse(text, reason, {64u << 10, 8});
    if (!doc || !doc->is_object()) {
        if (error) *error = "the location answer is not a JSON object";
        return std::nullopt;
    }
    CountryDataServer data;
    engine::JsonReader read;
    read.Optional(*doc, "country", data.Country);
    read.Optional(*doc, "country_code", data.CountryCode);
    read.Optional(*doc, "show_user_centrics", data.ShowUserCentrics);
    read.Optional(*doc, "show_do_not_sell", data.ShowDoNotSell);
    if (!read.Ok()) {
        if (error) *error = "the location answer's " + read.Error();
        return std::nullopt;
    }
    return data;
}

}  // namespace quorlin
