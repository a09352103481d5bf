#pragma once
#include <optional>
#include <string>

namespace quorlin {

// The backend's location answer: where the player is and which consent
// choices the player must be offered there.
struct CountryDataServer {
    std::string Country;            // "country"
    std::string CountryCode;        // "country_code"
    bool ShowUserCentrics = false;  // "show_user_centrics": the consent step shows the consent banner
    bool ShowDoNotSell = false;     // "show_do_not_sell": the privacy settings show the do-not-sell button

    // Reads the answer's JSON text; missing keys (and null values) keep their
    // defaults. None with a reason when the text is not a JSON object or a
    // key holds a value of another type.
    static std::optional<CountryDataServer> FromJson(const std::string& text, std::string* error = nullptr);
};

}  // namespace quorlin
