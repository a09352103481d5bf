/*
 * Puts an empty catalogue in the configuration, then starts the content item and runs frames until
 * its callback reports completion.
 */
#include "tests/support/ShippedContent.h"

#include <optional>
#include <string>

#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/RemoteContent/RemoteContentSystem.h"

namespace quorlin::test {

bool StartShippedContent(const std::function<void()>& tickFrame) {
    ConfigSystem::AddConfigValueProvider([](ConfigKey key) -> std::optional<std::string> {
        if (key == ConfigKey::CatalogVersion) return R"({"CatalogDictionary": {}})";
        return std::nullopt;
    });
    bool ready = false;
    RemoteContentSystem item;
    item.Initialize([&ready](InitializableType) { ready = true; });
    // `ready` is tested before each frame, so completion inside Initialize itself costs no frame.
    for (int i = 0; i < 10 && !ready; ++i) tickFrame();
    return ready;
}

}  // namespace quorlin::test
