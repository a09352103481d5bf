#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "tests/support/AppFixture.h"

namespace {
using engine::PlayerPrefs;
using quorlin::test::AppFixture;

class PlayerPrefsTest : public AppFixture {};

TEST_F(PlayerPrefsTest, TypedValuesSurviveReopening) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", std::string("a\0b", 3));
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string("a\0b", 3));
    ASSERT_TRUE(PlayerPrefs::GetStringOrNull("empty").has_value());
    EXPECT_FALSE(PlayerPrefs::GetStringOrNull("absent").has_value());
    EXPECT_TRUE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsTest, WrongTypeReadsDefaultAndSetReplacesType) {
    PlayerPrefs::SetString("k", "text");
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 7);
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("k", 7), 3);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreDurable) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, ValueSetByAKilledProcessIsThere) {
    PlayerPrefs::Close();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::SetInt("MainLevelIndex", 42);
        PlayerPrefs::SetString("record", "{\"a\":1}");
        char byte = 1;
        (void)!write(ready[1], &byte, 1);
        for (;;) pause();  // killed here, without any orderly shutdown
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(PlayerPrefs::GetInt("MainLevelIndex"), 42);
    EXPECT_EQ(PlayerPrefs::GetString("record"), "{\"a\":1}");
}

}  // namespace
