/*
 * Checks which player id GetID settles on from the two preference keys present at start, and that
 * the answer then holds. Stored preferences survive Restart while the id held in memory does not,
 * so the tests use Restart to tell the two apart. An id under the old key wins over one under the
 * newer key and is moved there.
 */
#include "game/Modules/Utility/Backend/NuboIdHelper.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/PlayerPrefs.h"
#include "tests/support/AppFixture.h"

namespace quorlin {
namespace {
using engine::PlayerPrefs;

class NuboIdHelperTest : public test::AppFixture {};

TEST_F(NuboIdHelperTest, StoredIdsAndMigration) {
    // A version 4 UUID in lower case: the third group begins with 4 and the fourth with 8, 9, a or
    // b.
    const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    const struct {
        const char* name;
        std::optional<std::string> userID;      // "userID" before
        std::optional<std::string> nuboUserId;  // "NuboUserId" before
        std::optional<std::string> expected;    // none: a new id
        bool userIDKept;
    } cases[] = {
        {"new player", std::nullopt, std::nullopt, std::nullopt, false},
        {"stored id", std::nullopt, "kept-id", "kept-id", false},
        {"empty stored id", std::nullopt, "", std::nullopt, false},
        {"old id replaces newer", "old-id", "newer-id", "old-id", false},
        {"old id alone", "old-id", std::nullopt, "old-id", false},
        {"empty old id left alone", "", "kept-id", "kept-id", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // GetID keeps its first answer for the run, so without a restart the second case would
        // still get the first case's id.
        Restart();
        PlayerPrefs::DeleteAll();
        if (c.userID) PlayerPrefs::SetString("userID", *c.userID);
        if (c.nuboUserId) PlayerPrefs::SetString("NuboUserId", *c.nuboUserId);

        const std::string id = NuboIdHelper::GetID();
        if (c.expected)
            EXPECT_EQ(id, *c.expected);
        else
            EXPECT_TRUE(std::regex_match(id, v4)) << id;
        EXPECT_EQ(PlayerPrefs::GetString("NuboUserId"), id);
        EXPECT_EQ(PlayerPrefs::HasKey("userID"), c.userIDKept);
    }
}

TEST_F(NuboIdHelperTest, FixedForTheRunAndTheInstallation) {
    const std::string id = NuboIdHelper::GetID();
    PlayerPrefs::SetString("NuboUserId", "changed-behind-its-back");
    PlayerPrefs::SetString("userID", "late-old-id");
    EXPECT_EQ(NuboIdHelper::GetID(), id);

    // Undoes both edits before the restart; otherwise the new run would pick up late-old-id, since
    // the old key wins.
    PlayerPrefs::SetString("NuboUserId", id);
    PlayerPrefs::DeleteKey("userID");
    Restart();
    EXPECT_EQ(NuboIdHelper::GetID(), id);

    // Deleting the stored id makes a new one at the next start.
    PlayerPrefs::DeleteKey("NuboUserId");
    Restart();
    EXPECT_NE(NuboIdHelper::GetID(), id);
}

}  // namespace
}  // namespace quorlin
