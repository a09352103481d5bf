#pragma once
#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "game/Modules/Utility/Inventory/RewardData.h"

namespace quorlin {

// One row of the reward tooltip: the reward's picture, its amount and the
// plus sign that joins it to the next row.
//   {"type": "RewardTooltipItem", "_image": "Icon", "_sumImage": "Plus", "text": "Amount", "cornerText": "Corner"}
class RewardTooltipItem : public engine::Component {
public:
    void Fill(const RewardData& reward, bool showSum);

    engine::Image* Image() const { return _image.Get(*this); }
    engine::Text* AmountText() const { return text.Get(*this); }
    bool IsSumShown() const;

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

private:
    engine::ChildRef<engine::Image> _image;
    engine::ChildRef<engine::Image> _sumImage;
    engine::ChildRef<engine::Text> text;
    engine::ChildRef<engine::Text> cornerText;
};

}  // namespace quorlin
