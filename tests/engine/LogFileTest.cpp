// The log file in the data folder: timed lines, a bounded size with one old generation, an opening
// line naming what ran, and a folder that cannot be written.
#include "engine/EnvKit.h"
#include "engine/app/LogFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::AppInfo;
using engine::Log;
using engine::LogFile;

namespace {

// Drops the newlines; a file that cannot be opened gives an empty list, so callers check the size
// before indexing.
std::vector<std::string> Lines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "2026-12-25 14:03:07.123 [level] message"
bool IsTimedLine(const std::string& line) {
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd [";
    // A line must be longer than the shape, which also keeps line[i] in range in the loop below.
    if (line.size() <= shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        // A 'd' accepts any digit and every other character must match itself. Only the form is
        // checked, so a month of 99 would pass.
        if (shape[i] == 'd' ? !digit : line[i] != shape[i]) return false;
    }
    // Compared exactly where the shape ends, just after the bracket, so a level name later in the
    // message does not count.
    for (const std::string level : {"debug] ", "info] ", "warning] ", "error] "})
        if (line.compare(shape.size(), level.size(), level) == 0) return true;
    return false;
}

// The number of a "line N xxx" message, -1 when the line is not one.
int LineNumber(const std::string& line) {
    const size_t at = line.find("[info] line ");
    if (at == std::string::npos) return -1;
    return std::atoi(line.c_str() + at + 12);
}

// Shared by the tests that install CountingSink; each sets it to 0 first, as the fixture does not.
int g_sinkLines = 0;
void CountingSink(engine::LogLevel, std::string_view, void*) {
    ++g_sinkLines;
}

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = fs::temp_directory_path() / ("snake-log-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        AppInfo::SetDataFolder(m_folder.string());
        // Lets debug lines through, which the first test expects to find in the file.
        Log::SetMinLevel(engine::LogLevel::Debug);
    }
    void TearDown() override {
        // Closes the log before its folder is deleted, also when an assertion ended the test
        // before its own Stop.
        LogFile::Stop();
        Log::SetSink(nullptr, nullptr);
        AppInfo::SetDataFolder("");
        fs::remove_all(m_folder);
    }
    fs::path m_folder;
};

TEST_F(LogFileTest, EveryLineInTheFileCarriesItsUtcTime) {
    ASSERT_TRUE(LogFile::Start());
    Log::Debug("a debug line");
    Log::Warning("a warning line");
    LogFile::Stop();
    Log::Info("after the file closed");

    const std::vector<std::string> lines = Lines(m_folder / "snake.log");
    // The opening line that Start writes plus the two logged; the line after Stop must not be
    // there.
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) EXPECT_TRUE(IsTimedLine(line)) << line;
    // Checks the helper itself, so that the loop above cannot pass by accepting anything.
    EXPECT_FALSE(IsTimedLine("[info] an untimed line"));
    EXPECT_NE(lines[1].find("[debug] a debug line"), std::string::npos);
    EXPECT_NE(lines[2].find("[warning] a warning line"), std::string::npos);
}

TEST_F(LogFileTest, TheFileRotatesAtItsBoundKeepingOneOldGeneration) {
    // Set before Start so that the whole run is written under this bound.
    ScopedEnv bound("SNAKE_LOG_MAX_BYTES", "4096");
    ASSERT_TRUE(LogFile::Start());
    const std::string padding(70, 'x');
    // From number 100 on, a line takes 110 characters and a newline, so 4096 bytes hold at most 36
    // of them. The 300 lines therefore force several rotations, not just one.
    for (int i = 0; i < 300; ++i) Log::Info("line " + std::to_string(i) + " " + padding);
    LogFile::Stop();

    EXPECT_TRUE(fs::exists(m_folder / "snake.log.1"));
    EXPECT_FALSE(fs::exists(m_folder / "snake.log.2"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder)) names.push_back(entry.path().filename());
    // Exactly the two log files: neither a third generation nor a stray temporary file may remain.
    EXPECT_EQ(names.size(), 2u);
    EXPECT_LE(fs::file_size(m_folder / "snake.log"), 4096u);
    EXPECT_LE(fs::file_size(m_folder / "snake.log.1"), 4096u);

    // The old generation runs straight on into the current file and that ends with the last line.
    std::vector<std::string> lines = Lines(m_folder / "snake.log.1");
    const std::vector<std::string> current = Lines(m_folder / "snake.log");
    ASSERT_FALSE(lines.empty());
    ASSERT_FALSE(current.empty());
    lines.insert(lines.end(), current.begin(), current.end());
    // The opening line has no number and would give -1, so a value above 0 also shows that it was
    // rotated away.
    int expected = LineNumber(lines.front());
    EXPECT_GT(expected, 0);  // the earliest lines went with the generation before
    for (const std::string& line : lines) {
        EXPECT_TRUE(IsTimedLine(line)) << line;
        EXPECT_EQ(LineNumber(line), expected++) << line;
    }
    EXPECT_EQ(expected, 300);
}

TEST_F(LogFileTest, AFileAlreadyPastTheBoundIsRotatedBeforeTheNextLine) {
    ScopedEnv bound("SNAKE_LOG_MAX_BYTES", "4096");
    {
        std::ofstream old(m_folder / "snake.log");
        old << std::string(5000, 'o') << "\n";
    }
    ASSERT_TRUE(LogFile::Start());
    LogFile::Stop();
    // The 5000 letters and their newline move over whole; nothing is cut to fit the bound of 4096.
    EXPECT_EQ(fs::file_size(m_folder / "snake.log.1"), 5001u);
    const std::vector<std::string> lines = Lines(m_folder / "snake.log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("starting"), std::string::npos);
}

TEST_F(LogFileTest, EachRunOpensWithTheVersionAndTheFoldersInUse) {
    const std::string content = (m_folder / "my-content").string();
    const std::string assets = (m_folder / "my-assets").string();
    ScopedEnv contentDir("SNAKE_CONTENT_DIR", content.c_str());
    ScopedEnv assetsDir("SNAKE_ASSETS_DIR", assets.c_str());
    // The second Start must append: two lines per run give four in all, with the opening lines at
    // 0 and 2.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(LogFile::Start());
        Log::Info("run " + std::to_string(run) + " played");
        LogFile::Stop();
    }
    const std::vector<std::string> lines = Lines(m_folder / "snake.log");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(AppInfo::Version(), "1.0.0");  // the project's version
    for (size_t first : {0u, 2u}) {
        const std::string& line = lines[first];
        EXPECT_NE(line.find("SNAKE 1.0.0 starting"), std::string::npos) << line;
        EXPECT_NE(line.find("data folder '" + m_folder.string() + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("content folder '" + content + "'"), std::string::npos) << line;
        EXPECT_NE(line.find("assets folder '" + assets + "'"), std::string::npos) << line;
    }
    EXPECT_NE(lines[3].find("run 1 played"), std::string::npos);
}

TEST_F(LogFileTest, AnUnwritableFolderGivesOneTerminalLineAndTheLogGoesOn) {
    // A regular file where the folder should be: no one, root included, can write below it.
    const fs::path blocker = m_folder / "blocker";
    std::ofstream(blocker) << "not a folder";
    AppInfo::SetDataFolder((blocker / "data").string());
    Log::SetSink(&CountingSink, nullptr);
    g_sinkLines = 0;

    // Capturing begins before Start because the complaint is printed there; fetching the text also
    // ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LogFile::Start());
    Log::Info("still logging");
    const std::string err = testing::internal::GetCapturedStderr();

    size_t mentions = 0;
    // Counts each occurrence by searching on from one past the last hit, since the complaint must
    // not repeat with every later log line.
    for (size_t at = err.find("cannot write the log file"); at != std::string::npos;
         at = err.find("cannot write the log file", at + 1))
        ++mentions;
    EXPECT_EQ(mentions, 1u) << err;
    EXPECT_NE(err.find("[info] still logging"), std::string::npos) << err;
    EXPECT_GE(g_sinkLines, 2);  // the opening line and ours still reach the tests' sink
}

TEST_F(LogFileTest, TheSinkStillSeesEveryLineWhileTheFileIsOpen) {
    Log::SetSink(&CountingSink, nullptr);
    g_sinkLines = 0;
    ASSERT_TRUE(LogFile::Start());
    Log::Info("one");
    Log::Error("two");
    // The opening line and the two logged here, the same three that the file must hold.
    EXPECT_EQ(g_sinkLines, 3);
    // Read before Stop, so each line must already have reached the file and not wait in a buffer
    // for the close.
    EXPECT_EQ(Lines(m_folder / "snake.log").size(), 3u);
}

TEST_F(LogFileTest, TheBoundSettingIsClampedAndABadValueGivesTheDefault) {
    struct Case {
        const char* value;
        int64_t bytes;
    };
    // Numbers outside the range are clamped, so 10 and -5 both give the minimum. Text that is no
    // whole number, such as "1MB", gives the default, and so does the longest row of nines, which
    // does not fit 64 bits; the shorter one fits and is cut to the maximum.
    for (const Case& c : std::vector<Case>{{nullptr, Log::MAX_FILE_BYTES},
                                           {"", Log::MAX_FILE_BYTES},
                                           {"200000", 200000},
                                           {"10", LogFile::MIN_BYTES},
                                           {"-5", LogFile::MIN_BYTES},
                                           {"99999999999999", LogFile::MAX_BYTES},
                                           {"99999999999999999999999", Log::MAX_FILE_BYTES},
                                           {"1MB", Log::MAX_FILE_BYTES},
                                           {"lots", Log::MAX_FILE_BYTES}}) {
        ScopedEnv bound("SNAKE_LOG_MAX_BYTES", c.value);
        // The setting changes with every row, so MaxBytes must read it afresh on each call and not
        // keep the first answer.
        EXPECT_EQ(LogFile::MaxBytes(), c.bytes) << (c.value ? c.value : "(unset)");
    }
}

}  // namespace
