// The levels index "LevelsInfo.json" of a downloaded level folder.
#include "fuzz/FuzzSupport.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto index = quorlin::LevelsInfoData::Parse(quorlin::fuzz::Text(data, size), error);
    if (!index && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
