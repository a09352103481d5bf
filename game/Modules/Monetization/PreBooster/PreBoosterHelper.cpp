/*
 * Serves two kinds of pre-booster state. The records are parsed from resources on first use and
 * then kept in a shared list. The choice for a level lives in the scene load parameters: the
 * selection methods read and rewrite the next scene's list, while the game scene reads the list it
 * was itself loaded with.
 */
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "game/Modules/Utility/SceneHandler/SceneLoadParametersKeys.h"

namespace quorlin {
namespace {
using Selection = std::vector<PreBoosterType>;

struct State {
    bool loaded = false;
    std::vector<PreBoosterData> _preBoosterData;
};
State& S() { return engine::StaticState<State>::Get(); }

const std::vector<PreBoosterData>& Data() {
    State& s = S();
    if (s.loaded) return s._preBoosterData;
    // Set before the loop, so a resource that fails is logged once and not tried again on later
    // calls.
    s.loaded = true;
    for (const char* name : {"PreBooster1", "PreBooster2", "PreBooster3"}) {
        const auto text = engine::Resources::LoadText(name);
        // Preset for the case where no text was loaded and the parser, which would give its own
        // reason, does not run.
        std::string error = "not found";
        auto data = text ? PreBoosterData::Parse(*text, error) : std::nullopt;
        if (!data) {
            engine::Log::Error(std::string("PreBoosterHelper: the pre-booster data ") + name + " is unusable (" +
                               error + "); its button stays locked");
            continue;
        }
        s._preBoosterData.push_back(std::move(*data));
    }
    return s._preBoosterData;
}
}  // namespace

const PersistedItem<bool>& PreBoosterHelper::PersistedTypes::PreBoosterScreenTutorialShowed(int index) {
    // The items are static, so the returned reference stays valid after the call.
    static const std::array<PersistedItem<bool>, TutorialCount> items{
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed0", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed1", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed2", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed3", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed4", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed5", false},
        PersistedItem<bool>{"PreBoosterScreenTutorialShowed6", false}};
    // An index out of range lands on the nearest lesson: -1 gives item 0 and 9 gives item 6.
    return items[static_cast<size_t>(std::clamp(index, 0, TutorialCount - 1))];
}

const std::map<PreBoosterType, InventoryItemType>& PreBoosterHelper::PreBoosterToInventoryType() {
    static const std::map<PreBoosterType, InventoryItemType> map{
        {PreBoosterType::PreBooster1, InventoryItemType::PreBooster1},
        {PreBoosterType::PreBooster2, InventoryItemType::PreBooster2},
        {PreBoosterType::PreBooster3, InventoryItemType::PreBooster3}};
    return map;
}

InventoryItemType PreBoosterHelper::PreBoosterTypeToInventoryType(PreBoosterType type) {
    // A type missing from the map makes at() throw, so a new pre-booster type needs an entry
    // there.
    return PreBoosterToInventoryType().at(type);
}

int PreBoosterHelper::OpenLevel() { return ConfigSystem::GetInt(ConfigKey::PreBoosterOpenLevel); }

std::vector<PreBoosterType> PreBoosterHelper::GetSelectedPreBoosters() {
    return SceneHandler::GetSceneLoadParameterNextScene<Selection>(SceneLoadParametersKeys::LevelStartPreBoosters, {});
}

bool PreBoosterHelper::IsPreBoosterSelected(PreBoosterType type) {
    const Selection selection = GetSelectedPreBoosters();
    return std::find(selection.begin(), selection.end(), type) != selection.end();
}

// Works on a copy and stores it back whole. With PreBooster1 chosen, selecting PreBooster3 gives a
// list of both in that order, and selecting PreBooster3 again leaves it unchanged. Deselecting a
// type that is not listed changes nothing either.
void PreBoosterHelper::UpdateSelectionPreBooster(PreBoosterType type, bool isSelected) {
    Selection selection = GetSelectedPreBoosters();
    const auto it = std::find(selection.begin(), selection.end(), type);
    if (isSelected && it == selection.end()) selection.push_back(type);
    if (!isSelected && it != selection.end()) selection.erase(it);
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelStartPreBoosters, selection);
}

void PreBoosterHelper::ResetSelectedPreBoosters() {
    // Stores an empty list for the next scene; the list the current scene was loaded with is read
    // separately.
    SceneHandler::SetSceneLoadParameter(SceneLoadParametersKeys::LevelStartPreBoosters, Selection{});
}

std::vector<PreBoosterType> PreBoosterHelper::GetSelectedPreBoostersInGameScene() {
    return SceneHandler::GetSceneLoadParameter<Selection>(SceneLoadParametersKeys::LevelStartPreBoosters, {});
}

const PreBoosterData* PreBoosterHelper::GetPreBoosterData(PreBoosterType type) {
    // The pointer refers into the shared list, which is filled completely before Data returns and
    // not added to afterwards, so later lookups do not move the records. If two records carried
    // the same type, the first loaded would be returned.
    for (const PreBoosterData& data : Data())
        if (data.Type == type) return &data;
    return nullptr;
}

}  // namespace quorlin
