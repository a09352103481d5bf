// The backend's location answer (country and consent switches).
#include "fuzz/FuzzSupport.h"
#include "game/Modules/Utility/Backend/CountryDataServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto answer = quorlin::CountryDataServer::FromJson(quorlin::fuzz::Text(data, size), &error);
    if (!answer && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
