#include "game/Modules/Utility/Config/IConfigValidation.h"

#include "engine/Log.h"

namespace quorlin {

bool IConfigValidation::TryValidate(const std::string&, bool) const {
    engine::Log::Error("TryValidate not implemented");
    return false;
}

}  // namespace quorlin
