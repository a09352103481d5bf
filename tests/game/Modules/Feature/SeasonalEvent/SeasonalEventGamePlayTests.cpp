#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "game/Game/GameManager.h"
#include "game/Game/LevelBoard.h"
#include "game/Modules/Audio/AudioType.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventData.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayCombo.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventGamePlayManager.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventHelper.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalEventTimeLimitedGamePlay.h"
#include "game/Modules/Feature/SeasonalEvent/SeasonalPanelVisualUpdater.h"
#include "game/Modules/StartupHookRunner.h"
#include "game/Modules/UI/BaseScreen.h"
#include "game/Modules/Utility/Config/ConfigCacheSystem.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/GameEventHub/GameEventHubHelper.h"
#include "game/Modules/Utility/Initializer/Initializer.h"
#include "game/Modules/Utility/Level/LevelAddressableHelper.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/Persistence/PersistenceManagerOld.h"
#include "game/Modules/Utility/SceneHandler/SceneType.h"
#include "tests/support/AppFixture.h"
#include "tests/support/BoardHost.h"
#include "tests/support/QuietFirstScene.h"
#include "tests/support/RecordingAnalyticsPlatform.h"

namespace quorlin {
namespace {

using Combo = SeasonalEventGamePlayCombo;
using Cell = Level::GridPos;
constexpr int kHour = 3600;

// The sound of each combo step and the particles of every tenth.
TEST(SeasonalEventComboRules, SoundsAndParticlesByComboLength) {
    struct Case {
        int combo;
        AudioType type;
        float pitch;
    };
    const Case sounds[] = {
        {1, AudioType::ComboOne, 0.9f},  {2, AudioType::ComboOne, 1.0f},   {3, AudioType::ComboTwo, 1.0f},
        {5, AudioType::ComboFour, 1.0f}, {10, AudioType::ComboNine, 1.0f}, {11, AudioType::ComboOne, 1.0f},
        {12, AudioType::ComboOne, 1.1f}, {13, AudioType::ComboTwo, 1.1f},  {20, AudioType::ComboNine, 1.1f},
        {21, AudioType::ComboOne, 1.1f}, {22, AudioType::ComboOne, 1.2f},  {31, AudioType::ComboOne, 1.2f},
    };
    for (const Case& c : sounds) {
        const Combo::ComboSound sound = Combo::SoundForCombo(c.combo);
        EXPECT_EQ(sound.type, c.type) << c.combo;
        EXPECT_NEAR(sound.pitch, c.pitch, 1e-5) << c.combo;
    }
    const std::pair<int, std::optional<float>> particles[] = {
        {1, std::nullopt}, {9, std::nullopt}, {10, 500.0f},  {11, std::nullopt},
        {20, 1000.0f},     {50, 2500.0f},     {60, 3000.0f}, {90, 3000.0f},
    };
    for (const auto& [combo, rate] : particles) EXPECT_EQ(Combo::ParticleRateForCombo(combo), rate) << combo;
    EXPECT_EQ(SeasonalPanelVisualUpdater::MappingFor(0), VisualTypes::Snowy);
    EXPECT_EQ(SeasonalPanelVisualUpdater::MappingFor(1), VisualTypes::Lovely);
}

// Levels of the test's own played through taps in game scenes built as the
// Game scene builds them, the event configured around the manual clock's now.
class SeasonalEventGamePlayTest : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        StartupHookRunner::RunBeforeFirstScene({test::kStartupRoadHook, "AdManager.AddSelf"});
        Initializer::Initialize([] {});
        for (int i = 0; i < 30 && !Initializer::IsInitCompleted(InitializableType::Config); ++i) TickFrames(1);
        ASSERT_TRUE(Initializer::IsInitCompleted(InitializableType::Config));
        analytics = test::AddRecordingPlatform();
        test::LoadQuietFirstScene();
        TickFrames(1);
        StartupHookRunner::RunAfterFirstScene();
        const int now = static_cast<int>(engine::Clock::UtcNowSeconds());
        ConfigSystem::AddConfigValueProvider([this, now](ConfigKey key) -> std::optional<std::string> {
            switch (key) {
                case ConfigKey::SeasonalEventEnabled: return enabled ? "true" : "false";
                case ConfigKey::SeasonalEventEndTime: return std::to_string(now + 48 * kHour);
                case ConfigKey::SeasonalEventType: return std::to_string(type);
                case ConfigKey::SeasonalEventGamePlayDurations:
                    return limit ? R"({"LevelData": [{"Level": 14, "Duration": )" + std::to_string(limit) + "}]}"
                                 : R"({"LevelData": []})";
                default: return std::nullopt;
            }
        });
        success = GameEventHubHelper::Register(GameEventType::LevelSuccess, nullptr,
                                               [this](ParameterDictionary& p) { lastSuccess = p; });
    }

    // A fresh game scene on level 14 with the event's record as a scene
    // change leaves it.
    GameManager& Play(const std::string& levelText) {
        // The last level's complete screen goes first, so the new board takes taps.
        for (BaseScreen* screen : engine::GameObject::FindObjectsOfType<BaseScreen>())
            if (screen->isScreenActive) screen->HideScreen();
        Tick(1);
        Refresh();
        PersistenceManagerOld::SetTutorialShown(1);
        LevelAddressableHelper::SetLevelDataString(levelText);
        lastSuccess.Clear();
        engine::SceneManager::LoadScene(std::string(SceneTypeName(SceneType::Game)));
        for (int i = 0; i < 60 && engine::SceneManager::IsLoading(); ++i) TickFrames(1);
        TickFrames(2);
        GameManager* gm = GameManager::instance();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }
    // What a scene change does to the event's record.
    void Refresh() {
        ConfigCacheSystem::Clear();
        LevelHelper::SetLevelIndex(levelIndex);
        SeasonalEventHelper::UpdateEventStatus();
    }
    static LevelBoard& Board() { return *GameManager::instance()->Board(); }
    void Tap(Cell cell) {
        test::TapCell(Board(), cell, [this] { TickFrames(1); });
    }
    static SeasonalEventGamePlayBase* EventObject() {
        SeasonalEventGamePlayManager* manager = SeasonalEventGamePlayManager::Instance();
        return manager ? manager->ActiveObject() : nullptr;
    }
    static float Amount(const ParameterDictionary& p, const char* key) {
        const ParamValue* v = p.TryGet(key);
        const float* f = v ? v->TryGet<float>() : nullptr;
        return f ? *f : -1.0f;
    }
    static float Multiplier(const ParameterDictionary& p) {
        double m = 0;
        if (const ParamValue* v = p.TryGet("multiplier_amount")) v->TryGetNumber(m);
        return static_cast<float>(m);
    }

    // Two passengers a step from their seats: the first walk starts the
    // countdown, `waitFrames` frames later the second walk wins. Answers the
    // countdown's ticks at the win.
    int WinTwoWalks(int waitFrames) {
        GameManager& gm = Play(test::LevelText({"S.S", "...", "..."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}));
        auto* countdown = dynamic_cast<SeasonalEventTimeLimitedGamePlay*>(EventObject());
        Tap({1, 0});
        Tap({0, 0});
        TickFrames(120 + waitFrames);
        Tap({1, 2});
        Tap({0, 2});
        Tick(3);
        EXPECT_TRUE(gm.IsLevelWon());
        return countdown ? static_cast<int>(std::lround(countdown->EventDuration() * 10)) : -1;
    }

    std::shared_ptr<test::RecordingAnalyticsPlatform> analytics;
    GameEventRegistration success;
    ParameterDictionary lastSuccess;
    bool enabled = true;
    int type = 0;
    int limit = 0;
    int levelIndex = 14;
};

// Hats: a win 0.1 s inside the level's limit collects 10 x the level's
// multiplier, a win one tick after it nothing; the countdown runs on game
// time from the first walk and stops at the win.
TEST_F(SeasonalEventGamePlayTest, ATimeLimitedWinInsideTheLimitCollectsAndOneTickLateNothing) {
    limit = 30;
    const int ticksAtWin = WinTwoWalks(0);
    ASSERT_GT(ticksAtWin, 10) << "the countdown ran from the first walk";
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleAmount), 10.0f);
    const float multiplier = Multiplier(lastSuccess);
    ASSERT_GT(multiplier, 0);
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleMultipliedAmount), 10 * multiplier);
    const int collected = static_cast<int>(10 * multiplier);
    EXPECT_EQ(SeasonalEventData::GetPersistedData().Progress, collected);
    Tick(2);
    EXPECT_EQ(static_cast<int>(
                  std::lround(dynamic_cast<SeasonalEventTimeLimitedGamePlay*>(EventObject())->EventDuration() * 10)),
              ticksAtWin)
        << "stopped at the win";

    // The same level with a limit a little above that win: each tick of
    // waiting (six frames) before the last walk moves the win one tick later.
    limit = ticksAtWin / 10 + 2;
    const int inside = limit * 10 - 1 - ticksAtWin;
    ASSERT_EQ(WinTwoWalks(0), ticksAtWin) << "the same schedule, the same ticks";
    ASSERT_EQ(WinTwoWalks(inside * 6), limit * 10 - 1);
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleAmount), 10.0f) << "0.1 s inside";
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleMultipliedAmount),
                    10 * Multiplier(lastSuccess));
    const int progress = SeasonalEventData::GetPersistedData().Progress;
    EXPECT_GT(progress, collected);

    ASSERT_EQ(WinTwoWalks((inside + 1) * 6), limit * 10);
    EXPECT_TRUE(dynamic_cast<SeasonalEventTimeLimitedGamePlay*>(EventObject())->IsDurationCompleted());
    EXPECT_EQ(lastSuccess.TryGet(SeasonalEventHelper::EventActiveKey)->ToString(), "True");
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleAmount), 0.0f) << "one tick late";
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleMultipliedAmount), 0.0f);
    EXPECT_EQ(SeasonalEventData::GetPersistedData().Progress, progress);
    EXPECT_FLOAT_EQ(SeasonalEventHelper::LastProgress(), 0.0f);
    const auto* report = analytics->Last("seasonal_event");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->parameters.TryGet("item_collected")->ToString(), "0");
}

// A level in neither duration list has no countdown; its win collects as in time.
TEST_F(SeasonalEventGamePlayTest, ALevelWithoutATimeLimitCollectsAsInTime) {
    limit = 0;
    levelIndex = 99;  // its own number, which the built-in list (levels 1 to 45) does not hold
    WinTwoWalks(0);
    auto* countdown = dynamic_cast<SeasonalEventTimeLimitedGamePlay*>(EventObject());
    ASSERT_NE(countdown, nullptr);
    EXPECT_FALSE(countdown->IsCounting());
    EXPECT_FLOAT_EQ(countdown->EventDuration(), 0.0f);
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleAmount), 10.0f);
}

// Bought or switched off, the level has no event object and the win no seasonal entries.
TEST_F(SeasonalEventGamePlayTest, NoEventObjectWhileTheEventIsBoughtOrOff) {
    limit = 30;
    Refresh();
    SeasonalEventPersistedData d = SeasonalEventData::GetPersistedData();
    d.IsPurchased = true;
    SeasonalEventData::UpdatePersistedData(d);
    WinTwoWalks(0);
    EXPECT_EQ(EventObject(), nullptr);
    EXPECT_FALSE(lastSuccess.ContainsKey(SeasonalEventHelper::EventActiveKey));
    EXPECT_FALSE(lastSuccess.ContainsKey(SeasonalEventHelper::EventCollectibleAmount));
    enabled = false;
    d.IsPurchased = false;
    SeasonalEventData::UpdatePersistedData(d);
    WinTwoWalks(0);
    EXPECT_EQ(EventObject(), nullptr);
    EXPECT_FALSE(lastSuccess.ContainsKey(SeasonalEventHelper::EventActiveKey));
}

// Hearts: seatings each within the waiting time build a combo; a wait past
// it ends the combo; the win collects the constant progress x the highest
// combo, unscaled, and reports the combos.
TEST_F(SeasonalEventGamePlayTest, AComboOfSeatingsCollectsItsPeak) {
    type = 1;
    GameManager& gm =
        Play(test::LevelText({"S.S.S", ".....", "....."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}, {{1, 4}, {0, 4}}}));
    auto* combo = dynamic_cast<Combo*>(EventObject());
    ASSERT_NE(combo, nullptr);
    const float wait = ConfigSystem::GetFloat(ConfigKey::SeasonalEventLevelDuration);
    ASSERT_GT(wait, 1.5f);
    // A walk that seats nobody on its own seat is no step of a combo.
    Tap({1, 0});
    Tap({2, 0});
    Tick(1.5);
    EXPECT_EQ(combo->ComboIndex(), 0);
    Tap({2, 0});
    Tap({0, 0});
    Tick(1.5);
    EXPECT_EQ(combo->ComboIndex(), 1);
    Tap({1, 2});
    Tap({0, 2});
    Tick(1.5);
    EXPECT_EQ(combo->ComboIndex(), 2);
    EXPECT_TRUE(combo->IsCounterActive());
    Tick(wait);
    EXPECT_EQ(combo->ComboIndex(), 0) << "timed out";
    EXPECT_EQ(combo->HighestCombo(), 2);
    Tap({1, 4});
    Tap({0, 4});
    Tick(3);
    ASSERT_TRUE(gm.IsLevelWon());
    const float progress = ConfigSystem::GetFloat(ConfigKey::SeasonalEventConstantProgress);
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleAmount), progress * 2);
    EXPECT_FLOAT_EQ(Amount(lastSuccess, SeasonalEventHelper::EventCollectibleMultipliedAmount), progress * 2)
        << "the reward multiplier does not scale hearts";
    const auto* won = analytics->Last("level_success");
    ASSERT_NE(won, nullptr);
    const ParamValue* details = won->parameters.TryGet("combo_details");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->ToString().substr(0, 6), "2|2|1|") << details->ToString();
    EXPECT_EQ(details->ToString().substr(details->ToString().size() - 2), "2|");
}

// A level lost without a seating: its details have a mean of 0, not 0 / 0.
TEST_F(SeasonalEventGamePlayTest, ComboDetailsOfALevelWithoutSteps) {
    type = 1;
    Play(test::LevelText({"S.S", "...", "..."}, {{{1, 0}, {0, 0}}, {{1, 2}, {0, 2}}}, R"({"moveCount": 1})"));
    auto* combo = dynamic_cast<Combo*>(EventObject());
    ASSERT_NE(combo, nullptr);
    Tap({1, 0});
    Tap({2, 0});
    Tick(3);
    EXPECT_EQ(combo->ComboDetails(), "0|0|0|0|");
    const auto* lost = analytics->Last("level_fail");
    ASSERT_NE(lost, nullptr);
    ASSERT_NE(lost->parameters.TryGet("combo_details"), nullptr);
    EXPECT_EQ(lost->parameters.TryGet("combo_details")->ToString(), "0|0|0|0|");
}

}  // namespace
}  // namespace quorlin
