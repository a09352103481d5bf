/*
 * Checks that an atomic write either replaces a file completely or fails and leaves the old
 * content, by writing into the fixture's data folder and reading the result back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/AtomicFile.h"
#include "tests/support/AppFixture.h"

namespace {
using quorlin::test::AppFixture;

// A file that cannot be opened reads as an empty string, so a missing and an empty file look alike
// here.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public AppFixture {};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const auto file = DataDir() / "IAPData.json";
    // The longer text goes first, so an overwrite without truncation would leave its tail behind.
    ASSERT_TRUE(engine::AtomicFile::Write(file, "first, and longer than the second"));
    ASSERT_TRUE(engine::AtomicFile::Write(file, "second"));
    EXPECT_EQ(Read(file), "second");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(file).concat(".tmp")));
}

TEST_F(AtomicFileTest, AFileThatCannotBeWrittenKeepsItsOldContent) {
    const auto file = DataDir() / "kept.json";
    ASSERT_TRUE(engine::AtomicFile::Write(file, "old"));
    // A folder in the temporary file's place: the write fails before the file is touched.
    std::filesystem::create_directory(std::filesystem::path(file).concat(".tmp"));
    std::string error;
    EXPECT_FALSE(engine::AtomicFile::Write(file, "new", &error));
    EXPECT_NE(error.find("kept.json.tmp"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "old");
    // Missing parent folders are not created: the write fails.
    EXPECT_FALSE(engine::AtomicFile::Write(DataDir() / "no" / "such" / "folder.json", "x", &error));
}

}  // namespace
