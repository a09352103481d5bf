#pragma once
#include <functional>
#include <optional>
#include <string>

#include "game/Modules/Utility/Initializer/IInitializable.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

// What the attribution SDK reports about where the player came from: the
// campaign, the media source and the raw conversion data. The start-up item
// Attribution waits for the first conversion result: at most 10 s of game
// time for players past the first levels (and then holding the loading
// screen), without a limit and without holding it for new players, whose
// wait ends at the latest with the win of level 4. Whatever ends the wait,
// the item completes once.
class AttributionHelper : public IInitializable {
public:
    struct PersistedTypes {
        static inline const PersistedItem<std::optional<std::string>> CONVERSION_DATA_CAMPAIGN_KEY{
            "conversion_data_af_campaign", std::nullopt};
        static inline const PersistedItem<std::string> CONVERSION_DATA_KEY{"conversion_data_af", ""};
        static inline const PersistedItem<std::string> CONVERSION_MEDIA_SOURCE_KEY{"conversion_media_source_af", ""};
        // The level index of builds before the level system; read, never written.
        static inline const PersistedItem<int> LegacyLevelIndex{"levelIndex", 1};
    };
    static constexpr float ConversionDataTimeout = 10;
    static constexpr int ConversionDataLevelLimit = 4;
    // Written into all three keys when no attribution came in time; counts as set.
    static constexpr const char* EmptyValue = "empty";

    // Start-up hook before the first scene: registers the item Attribution
    // (awaits AnalyticsCore) and, while the attribution is not set, the
    // level-4 end of the wait.
    static void Init();
    void Initialize(std::function<void(InitializableType)> callback) override;

    static void OnConversionDataSuccess(const std::string& conversionData);
    static void OnConversionDataFail(const std::string& error);

    // Both the conversion data and the media source are stored (also as "empty").
    static bool IsValueSet();
    static std::string GetConversionData();
    // "" while none is stored.
    static std::string GetConversionDataCampaign();
    static std::string GetConversionMediaSource();
    static void SetConversionDataToEmpty();
};

}  // namespace quorlin
