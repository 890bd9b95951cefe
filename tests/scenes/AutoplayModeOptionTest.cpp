// --mode for the autoplay bot: taken out of the command line before the runner reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/RunnerOptions.h"
#include "scenes/AutoplayBot.h"

namespace {

// TakeModeOption edits the list it is given, so each row works on its own copy. A row passes when
// the mode matches, no "--mode" is left among the arguments and RunnerOptions::Parse accepts what
// remains.
TEST(AutoplayModeOption, GoodValuesPickTheirModeAndLeaveTheRestToTheRunner) {
    struct Row {
        std::vector<std::string> args;
        std::optional<SceneType> mode;
    };
    const Row rows[] = {
        {{"--headless", "--autoplay", "--mode", "treasure", "--seconds", "5"}, SceneType::Treasure},
        {{"--mode", "infinity", "--autoplay"}, SceneType::Infinity},
        {{"--autoplay", "--mode", "Collection"}, SceneType::Collection},
        {{"--mode", "treasure", "--mode", "collection"}, SceneType::Collection},  // the last one counts
        {{"--headless", "--autoplay"}, std::nullopt},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = row.args;
        // Starts non-empty so that the check below proves a good or absent option clears the
        // warning; an empty start would also pass if the call never touched it.
        std::string warning = "stale";
        EXPECT_EQ(AutoplayBot::TakeModeOption(args, warning), row.mode) << row.args.size();
        EXPECT_TRUE(warning.empty()) << warning;
        // Matters most for the row with two "--mode" pairs: both must be taken out, not just the
        // one that counts.
        for (const std::string& arg : args) EXPECT_NE(arg, "--mode");
        std::string error;
        EXPECT_TRUE(engine::RunnerOptions::Parse(args, error).has_value()) << error;
    }
}

TEST(AutoplayModeOption, ABadOrMissingValueIsNamedAndChoosesNoMode) {
    struct Row {
        std::vector<std::string> args;
        std::string named;
    };
    // The third row has no value to quote, so the warning must name the option itself. In the last
    // row the valid "treasure" comes first, yet the result is still no mode: a later bad value
    // cancels an earlier good one.
    const Row rows[] = {
        {{"--autoplay", "--mode", "arcade"}, "'arcade'"},
        {{"--autoplay", "--mode", ""}, "''"},
        {{"--autoplay", "--mode"}, "--mode expects"},
        {{"--mode", "treasure", "--mode", "bogus", "--headless"}, "'bogus'"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> args = row.args;
        std::string warning;
        EXPECT_EQ(AutoplayBot::TakeModeOption(args, warning), std::nullopt) << row.named;
        EXPECT_NE(warning.find(row.named), std::string::npos) << warning;
        EXPECT_NE(warning.find("infinity, treasure or collection"), std::string::npos) << warning;
        std::string error;
        // A bad mode must not spoil the rest of the command line, so the remaining arguments still
        // have to parse.
        EXPECT_TRUE(engine::RunnerOptions::Parse(args, error).has_value())
            << "the runner reads the rest: " << error;
    }
}

TEST(AutoplayModeOption, TheChosenModeOutlivesAReinstalledBot) {
    AutoplayBot::SetMode(SceneType::Treasure);
    AutoplayBot::Install(3);
    EXPECT_EQ(AutoplayBot::mode(), SceneType::Treasure);
    AutoplayBot::Uninstall();
    // The mode is static state that outlives the bot, so it is cleared here or later tests in the
    // same program would start with Treasure.
    AutoplayBot::SetMode(std::nullopt);
    EXPECT_EQ(AutoplayBot::mode(), std::nullopt);
}

}  // namespace
