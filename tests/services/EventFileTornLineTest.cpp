// An events file whose last line was cut (a full disk, a kill mid-write) is read by the next start:
// the new events must land on lines of their own, and the whole lines before stay as they were.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/core/World.h"
#include "services/AnalyticsSender.h"

using nlohmann::json;

namespace {

class EventFileTornLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        AnalyticsSender::CloseAll();
    }
    void TearDown() override {
        AnalyticsSender::CloseAll();
        engine::World::Get().Reset();
    }
    servicetest::TempDataFolder m_folder;
};

TEST_F(EventFileTornLineTest, TheNextStartDropsTheTornTailAndWritesWholeLines) {
    const std::string whole = R"({"name":"level_start","params":{"i":0},"time":"t0"})";
    struct Case {
        const char* stream;
        std::string left;  // what the previous run left in the file
        size_t wholeLinesKept;
    };
    const std::vector<Case> cases = {
        {"analytics", whole + "\n" + R"({"name":"level_end","par)", 1},
        {"attribution", whole + "\n" + whole + "\n" + R"({"name":"af_)", 2},
        {"analytics", R"({"name":"cut before any newline)", 0},
        {"attribution", whole + "\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stream) + " left " + c.left);
        const std::string path = m_folder.File(std::string(c.stream) + ".jsonl");
        { std::ofstream(path, std::ios::binary | std::ios::trunc) << c.left; }
        const bool torn = c.left.back() != '\n';

        servicetest::QuietLog log;
        AnalyticsSender sender(c.stream, m_folder.path(), "");
        sender.Send("after_restart", json{{"i", 1}});
        sender.Send("second", json{{"i", 2}});

        const std::string text = servicetest::ReadFile(path);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        const auto lines = servicetest::ReadJsonLines(path);  // every line parses
        ASSERT_EQ(lines.size(), c.wholeLinesKept + 2);
        for (size_t i = 0; i < c.wholeLinesKept; ++i) EXPECT_EQ(lines[i], json::parse(whole));
        EXPECT_EQ(lines[c.wholeLinesKept]["name"], "after_restart");
        EXPECT_EQ(lines[c.wholeLinesKept + 1]["name"], "second");
        EXPECT_EQ(log.Contains("torn line"), torn) << "the cut is logged once it is dropped";
    }
}

}  // namespace
