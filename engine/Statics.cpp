#include "engine/Statics.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void Statics::Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Statics::ResetAll() {
    // Later states may refer to earlier ones while they are torn down.
    auto& resets = Resets();
    for (size_t i = resets.size(); i-- > 0;) resets[i]();
}

}  // namespace engine
