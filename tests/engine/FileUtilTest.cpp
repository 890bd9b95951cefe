/*
 * Runs the text file helpers against real files in the temporary folder: atomic writes, whole
 * reads, and cutting off an unfinished last line. The fixture gives each test an empty folder of
 * its own, so counting its entries shows whether a temporary file was left. Failing paths are
 * tested as well, for their return value, what they log and what they leave untouched.
 */
#include "engine/core/FileUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ContentLogCapture.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name make the folder unique, so test processes running side by
        // side do not delete each other's files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("snake-file-" + std::to_string(getpid()) + "-" + info->name());
        // A run that ended before TearDown may have left a folder of the same name.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }
    fs::path m_folder;
};

TEST_F(FileUtilTest, WriteThenReadGivesTheSameBytes) {
    // Neither "new" nor "folder" exists yet, so the first write has to make both; the later ones
    // replace the file.
    const std::string path = (m_folder / "new" / "folder" / "data.json").string();
    for (const std::string& text :
         {std::string("{\"a\": 1}\n"), std::string(), std::string("x\0y\r\n", 5), std::string(100000, 'z')}) {
        ASSERT_TRUE(engine::WriteTextFileAtomic(path, text));
        // A non-empty start value shows that reading the empty text really clears the output.
        std::string back = "stale";
        ASSERT_TRUE(engine::ReadTextFile(path, back));
        EXPECT_EQ(back, text);
    }
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST_F(FileUtilTest, ReadingAMissingFileFailsQuietlyAndLeavesTheOutputAlone) {
    std::string out = "kept";
    EXPECT_FALSE(engine::ReadTextFile((m_folder / "absent.txt").string(), out));
    EXPECT_EQ(out, "kept");
}

TEST_F(FileUtilTest, AFailedWriteKeepsTheOldFile) {
    // A plain file, so a path that treats it as a folder cannot be written.
    const fs::path blocker = m_folder / "blocker";
    { std::ofstream(blocker) << "old"; }
    std::vector<std::string> errors;
    engine::Log::SetSink(
        [](engine::LogLevel level, std::string_view message, void* user) {
            if (level == engine::LogLevel::Error)
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
        },
        &errors);
    EXPECT_FALSE(engine::WriteTextFileAtomic((blocker / "inside.txt").string(), "new"));
    // Renaming a file over a folder fails too, and the folder is untouched.
    fs::create_directories(m_folder / "folder" / "child");
    EXPECT_FALSE(engine::WriteTextFileAtomic((m_folder / "folder").string(), "new"));
    // The sink points at the local errors, so it has to go before that vector does.
    engine::Log::SetSink(nullptr, nullptr);
    EXPECT_EQ(errors.size(), 2u);
    std::string old;
    ASSERT_TRUE(engine::ReadTextFile(blocker.string(), old));
    EXPECT_EQ(old, "old");
    EXPECT_TRUE(fs::is_directory(m_folder / "folder" / "child"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder)) ++entries;
    // The blocker and the folder; child is not counted since the iterator does not descend.
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";
}

TEST_F(FileUtilTest, ATornLastLineIsCutOffAndWholeLinesStay) {
    const std::string longTorn(10000, 't');  // longer than one read block
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"whole lines", "{\"a\":1}\n{\"b\":2}\n", "{\"a\":1}\n{\"b\":2}\n"},
        {"empty file", "", ""},
        {"torn after whole lines", "{\"a\":1}\n{\"b\":2}\n{\"c\":", "{\"a\":1}\n{\"b\":2}\n"},
        {"one torn line only", "{\"a\":1", ""},
        {"torn line longer than a block", "{\"a\":1}\n" + longTorn, "{\"a\":1}\n"},
        {"torn line with nothing before over blocks", longTorn, ""},
    };
    const std::string path = (m_folder / "events.jsonl").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.before; }
        ContentLogCapture log;
        // The result is the number of bytes cut: the third case goes from 21 bytes to 16 and
        // returns 5.
        EXPECT_EQ(engine::DropTornLastLine(path), c.before.size() - c.after.size());
        std::string back;
        ASSERT_TRUE(engine::ReadTextFile(path, back));
        EXPECT_EQ(back, c.after);
        EXPECT_EQ(log.Count("torn line"), c.before == c.after ? 0u : 1u) << "a cut is logged, nothing else";
    }
    EXPECT_EQ(engine::DropTornLastLine((m_folder / "absent.jsonl").string()), 0u);
    EXPECT_FALSE(fs::exists(m_folder / "absent.jsonl")) << "a missing file is not made";
}

}  // namespace
