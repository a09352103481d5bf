#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "game/Modules/Utility/Collectible/CollectibleBase.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace quorlin {

// A collectible that shows the amount won and flies copies of its template
// to its bar.
//   {..., "_cooldown": 0.05, "_count": 5, "collectibleTextAnimation": child path, "collectibleAmountText":
//   child path}
class CurrencyCollectible : public CollectibleBase {
public:
    using Callback = std::function<void()>;

    void RegisterToSingleComplete(Callback callback);
    void RegisterToSequenceComplete(Callback callback);
    void SetCollectibleAmount(int amount) { _collectibleAmount = amount; }
    void GoToTarget() override;
    float GetTotalTime() override;

    void Deserialize(const nlohmann::json& data) override;

    float _cooldown = 0;
    int _count = 1;
    std::vector<Callback> onSingleComplete;
    std::vector<Callback> onSequenceComplete;
    engine::Tracked<engine::Animation> collectibleTextAnimation;
    engine::Tracked<engine::Text> collectibleAmountText;
    int _collectibleAmount = 0;

protected:
    void Awake() override;

private:
    std::string _textAnimationPath;
    std::string _amountTextPath;
};

}  // namespace quorlin
