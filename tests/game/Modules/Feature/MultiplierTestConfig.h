#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelsInfoData.h"

namespace quorlin::test {

// Configuration values and level types of a multiplier test: every key it
// does not name keeps its built-in value.
class MultiplierTestConfig {
public:
    void Install() {
        ConfigSystem::AddConfigValueProvider([this](ConfigKey key) -> std::optional<std::string> {
            const auto it = _values.find(key);
            if (it == _values.end()) return std::nullopt;
            return it->second;
        });
        ConfigCacheSystem::Clear();
    }
    void Set(ConfigKey key, std::string value) {
        _values[key] = std::move(value);
        ConfigCacheSystem::Clear();
    }
    // Levels 1..types.size() with these types, each worth 10 coins.
    static void SetLevelTypes(const std::vector<LevelType>& types) {
        LevelsInfoData info;
        info.LevelCount = static_cast<int>(types.size());
        info.LoopStartLevel = 1;
        for (size_t i = 0; i < types.size(); ++i)
            info.LevelsInfo.push_back(
                {static_cast<int>(i) + 1, 1, types[i], {RewardData(InventoryItemType::Currency1, 10)}});
        LevelAddressableHelper::SetLevelsInfo(std::move(info));
    }

private:
    std::map<ConfigKey, std::string> _values;
};

}  // namespace quorlin::test
