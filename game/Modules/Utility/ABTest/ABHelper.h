#pragma once
#include <optional>
#include <string>

#include "game/Modules/Utility/Config/ConfigKey.h"
#include "game/Modules/Utility/Persistence/PersistedItem.h"

namespace quorlin {

class ABTestData;
class ABTestItem;

// The studio's A/B tests from the remote document "new_ab_system_2". At
// start-up the player is enrolled in at most one new test (a fixed random
// number per test decides participation, the test's conditions must pass, a
// weighted draw picks the variant, whose id is kept for good). The A/B
// provider, first of the configuration chain, answers a key from the
// containers of every variant the player holds, in document order.
class ABHelper {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "new_ab_system_2";
    static constexpr const char* ABDataFileName = "ABTestData";

    struct PersistedTypes {
        // Unique name of the test the player was enrolled in.
        static inline const PersistedItem<std::string> ActiveABTestName{"active_ab_test_name", ""};
    };

    // Start-up hook before the first scene: registers the item ABTesting
    // (awaits RemoteConfig, Attribution and RemoteContent; the mode of late
    // items) and subscribes the common event parameters.
    static void InitBeforeLoad();

    // The A/B provider of the configuration chain.
    static std::optional<std::string> GetABValue(ConfigKey key);
    // "{UniqueKey}:{Name}:{Version}:{DataVersion}:{id}" per test holding an
    // id, joined by "$"; "-1:-1:-1:{DataVersion}:-1" with none, and
    // "-2:-2:-2:{DataVersion}:-2" without a document.
    static std::string GetABStatusString();
    // "-2" without a document; the stored id of the first test holding one;
    // "-1" when none does.
    static std::string GetActiveABVariant();

    static bool IsValueAssignedForAB(const std::string& uniqueName);
    static int GetVariantId(const std::string& uniqueName);
    static int GetPersistedABValue(const std::string& uniqueName) { return GetVariantId(uniqueName); }
    static void SetABVariantId(const std::string& uniqueName, int id);
    // The active test's stored id (-1 without an active test); setting it
    // without an active test does nothing.
    static int GetABVariant();
    static void SetABVariant(int id);

    static std::string GetABPersistenceKey(const std::string& name) { return "abtest_" + name; }
    static std::string GetFixedRandomValueKey(const std::string& name) { return "abtest_" + name + "_random_value"; }
    static std::string GetABStatusPersistenceKey(const std::string& name, int id);

    // The enrolment of this start.
    static void ProcessABTests();
    // The variant that a draw of x in [0, sum of weights] picks; 0 when none.
    static int GetWeightedRandomVariant(const ABTestItem& test, float x);

    // Debug console option (category "Config System").
    static void DebugAbTests();

private:
    static bool TryProcessABItem(const ABTestItem& test);
    static bool CanParticipate(const ABTestItem& test);
};

}  // namespace quorlin
