/*
 * Keeps processors by product type in one engine-held map, handed out by reference so that what a
 * caller adds is what later lookups find.
 */
#include "game/Modules/Monetization/InAppPurchasing/IAPCustomProcessors.h"

#include "engine/Statics.h"

namespace quorlin {
namespace {
struct State {
    std::map<IAPItemType, IAPCustomProcessors::Processor> processors;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::map<IAPItemType, IAPCustomProcessors::Processor>& IAPCustomProcessors::CustomProcessorDict() {
    return S().processors;
}

IAPCustomProcessors::Processor IAPCustomProcessors::GetCustomProcessor(IAPItemType type) {
    // Unlike operator[], find adds no entry for an unregistered type.
    const auto it = S().processors.find(type);
    return it == S().processors.end() ? Processor{} : it->second;
}

}  // namespace quorlin
