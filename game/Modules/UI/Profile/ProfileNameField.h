#pragma once
#include <functional>
#include <string>

#include "engine/ChildRef.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/InputField.h"

namespace quorlin {

// The name entry of the profile: only letters and digits are typed in; the
// end of an edit hands on the whole text (an empty one too).
//   {"type": "ProfileNameField", "inputField": "."}
class ProfileNameField : public engine::Component {
public:
    // `onNameChanged` gets the text at the end of each edit, then `onEndEdit`
    // runs; `onFocus` runs when an edit starts.
    void Init(std::function<void(const std::string&)> nameChanged, std::function<void()> endEdit,
              std::function<void()> focus);
    engine::InputField* InputField() const { return inputField.Get(*this); }

    void Deserialize(const nlohmann::json& data) override;
    void Serialize(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::ChildRef<engine::InputField> inputField;
    std::function<void(const std::string&)> onNameChanged;
    std::function<void()> onEndEdit;
    std::function<void()> onFocus;
    engine::Event<const std::string&>::Handle _endEdit;
    bool _wasFocused = false;
};

}  // namespace quorlin
