#include "game/Modules/Monetization/SpecialOffer/SpecialOfferHelper.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Persistence/PersistenceManager.h"

namespace quorlin {
namespace {
struct State {
    engine::Event<> onUpdate;
};
State& S() { return engine::StaticState<State>::Get(); }
}  // namespace

std::array<bool, SpecialOfferHelper::StepCount> SpecialOfferHelper::GetBoughtSteps() {
    std::array<bool, StepCount> steps{};
    const std::string text = PersistenceManager::Get(PersistedTypes::BoughtSpecialOffers);
    if (text.empty()) return steps;
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array()) {
        engine::Log::Error("SpecialOfferHelper: \"BoughtSpecialOffers\" is not a list; no step counts as bought");
        return steps;
    }
    for (size_t i = 0; i < json.size() && i < steps.size(); ++i) steps[i] = json[i].is_boolean() && json[i].get<bool>();
    return steps;
}

void SpecialOfferHelper::SetSpecialOfferStep(int step) {
    const int index = step == 21 ? StepCount - 1 : step;
    if (index < 0 || index >= StepCount) {
        engine::Log::Error("SpecialOfferHelper: there is no special-offer step " + std::to_string(step));
        return;
    }
    std::array<bool, StepCount> steps = GetBoughtSteps();
    steps[static_cast<size_t>(index)] = true;
    PersistenceManager::Set(PersistedTypes::BoughtSpecialOffers, nlohmann::json(steps).dump());
}

void SpecialOfferHelper::SpecialOfferBought(SpecialOfferType type, int step) {
    if (type != SpecialOfferType::Normal) return;
    SetSpecialOfferStep(step);
    S().onUpdate.Invoke();
}

engine::Sink<> SpecialOfferHelper::OnSpecialOfferUpdate() { return S().onUpdate; }

}  // namespace quorlin
