/*
 * Boots the program with its shipped content and gives the pre-level screen tests their repeated
 * steps: switch scene, open the screen, then press or read one of its parts by path. The helpers
 * act on the running program, so SetUp has to succeed first. Switching and opening advance the
 * frames themselves, so a test can look at the result right after the call.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterHelper.h"
#include "game/Modules/Monetization/PreBooster/PreBoosterScreen.h"
#include "game/Modules/UI/ScreenManager.h"
#include "game/Modules/Utility/Config/ConfigSystem.h"
#include "game/Modules/Utility/Level/LevelHelper.h"
#include "game/Modules/Utility/SceneHandler/SceneHandler.h"
#include "tests/support/EconomyFixture.h"
#include "tests/support/ScreenProbe.h"
#include "tests/support/ShippedContent.h"

namespace quorlin::test {

// The whole program with the shipped configuration and content, for tests of
// the pre-level screen: screens are answered through their buttons, scenes
// switch as on the phone.
class PreBoosterScreenFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        ASSERT_TRUE(StartProgram()) << Logs().AllText();
        ASSERT_TRUE(StartShippedContent([this] { TickFrames(1); }));
        ASSERT_TRUE(ConfigSystem::GetBool(ConfigKey::PreBoosterEnabled)) << "shipped on";
        ASSERT_EQ(PreBoosterHelper::OpenLevel(), 8);
    }

    // The level is set before the load is requested, so it is already in place when the new scene
    // starts.
    void SwitchTo(SceneType type, int level) {
        LevelHelper::SetLevelIndex(level);
        SceneHandler::LoadScene(type, "test", false);
        WaitForSwitch();
        Tick(1.5);  // the menu flow releases input
    }
    // One frame runs before the flag is first read, so a load that begins on the next frame is not
    // taken for finished. After 900 more frames the wait fails instead of hanging.
    void WaitForSwitch() {
        TickFrames(1);
        for (int i = 0; i < 900 && SceneHandler::IsSceneLoadInProgress(); ++i) TickFrames(1);
        ASSERT_FALSE(SceneHandler::IsSceneLoadInProgress());
        TickFrames(2);
    }
    PreBoosterScreen* Open() {
        EXPECT_TRUE(ScreenManager::ShowScreen(ScreenType::PreBoosterScreen));
        TickFrames(1);  // the buttons start
        return OpenScreen<PreBoosterScreen>();
    }
    static bool Shown(const engine::Component& owner, const std::string& path) {
        engine::GameObject* part = PartOf(owner, path);
        return part && part->ActiveSelf();
    }
    // A path that leads nowhere yields "<missing>", which shows up as a text mismatch.
    static std::string TextOf(const engine::Component& owner, const std::string& path) {
        engine::GameObject* part = PartOf(owner, path);
        return part ? part->GetComponent<engine::Text>()->GetText() : "<missing>";
    }
    static void Press(const engine::Component& owner, const std::string& path) { PressButton(PartOf(owner, path)); }
};

}  // namespace quorlin::test
