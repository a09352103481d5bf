/*
 * Checks how a scene load replaces what is in the world and when it reports back. A scene is a
 * name with a builder function; LoadScene accepts the request and returns, and the swap, the load
 * event and the completion callback follow when the frame is ticked. Objects marked with
 * DontDestroyOnLoad outlive the swap, children included.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::GameObject;
using engine::Scene;
using engine::SceneManager;
using quorlin::test::AppFixture;

class Scenes : public AppFixture {};

TEST_F(Scenes, SingleLoadReplacesTheSceneKeepsKeptObjectsAndCompletesOnce) {
    SceneManager::RegisterScene("Initial", [] { GameObject::Create("Boot"); });
    SceneManager::RegisterScene("Menu", [] { GameObject::Create("MenuRoot"); });
    // No registered scene has been loaded yet, so the active one has no index; Initial and Menu
    // take 0 and 1 in order of registration.
    EXPECT_EQ(SceneManager::GetActiveScene().GetBuildIndex(), -1);

    GameObject* kept = GameObject::Create("Services");
    // Not marked itself: it survives only through its parent.
    GameObject::Create("Child", kept->GetTransform());
    GameObject::DontDestroyOnLoad(kept);
    GameObject::Create("Temporary");

    int completions = 0, loadedEvents = 0;
    Scene loaded;
    auto h = SceneManager::SceneLoaded().Subscribe([&](Scene) { ++loadedEvents; });
    ASSERT_TRUE(SceneManager::LoadScene("Menu", [&](Scene s) {
        ++completions;
        loaded = s;
    }));
    EXPECT_TRUE(SceneManager::IsLoading());
    EXPECT_EQ(completions, 0);  // at the end of the frame
    TickFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_FALSE(SceneManager::IsLoading());
    EXPECT_EQ(loaded.GetName(), "Menu");
    EXPECT_EQ(loaded.GetBuildIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), loaded);
    EXPECT_EQ(GameObject::Find("Temporary"), nullptr);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot")->GetScene(), loaded);
    EXPECT_NE(GameObject::Find("Services/Child"), nullptr);

    // Further frames must not repeat the callback.
    TickFrames(3);
    EXPECT_EQ(completions, 1);

    ASSERT_TRUE(SceneManager::LoadScene(0));
    TickFrames(1);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("Boot"), nullptr);
    EXPECT_NE(GameObject::Find("Services"), nullptr);
    EXPECT_EQ(SceneManager::LoadedSceneCount(), 1);

    // An unknown name is refused at once with false and an error in the log.
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_TRUE(Logs().Contains("no scene named \"Nowhere\"", engine::LogLevel::Error));
}

}  // namespace
