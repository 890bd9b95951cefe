// How a run ends when something goes wrong in the middle of it: a frame that throws (running out of
// memory included) and a profile store that cannot be written. The exit code says what happened,
// and whatever could be saved is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "BootKit.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "scenes/Scenes.h"

using namespace engine;

namespace {

int g_faultOwner;

class FatalFrameTest : public BootFixture {
protected:
    FatalFrameTest() : BootFixture("snake-fatal-frame-test") {}

    // Boots the game headless; once the player is in a game with coins in memory, `fault` runs inside
    // a frame (it may throw).
    int RunWith(std::function<void()> fault) {
        RunnerOptions options;
        options.headless = true;
        options.frames = Frames(40.0);
        static std::function<void()> s_fault;
        static bool s_faulted;
        s_fault = std::move(fault);
        s_faulted = false;
        const int code = Runner::Run(options, [] {
            Scenes::Bootstrap();
            World::Get().AddSystem(FramePhase::EndOfFrame, &g_faultOwner, [] {
                if (s_faulted || !PlayerSnake() || !PlayerSnake()->started()) return;
                s_faulted = true;
                MainModel::totalCoin = 777;  // won this game, in memory only
                s_fault();
            });
        });
        EXPECT_TRUE(s_faulted) << "the game never started";
        return code;
    }
    int64_t StoredCoins() {
        KeyValueStore::CloseMain();  // as the next run finds the file
        KeyValueStore::OpenMain((m_folder / "profile.db").string());
        return KeyValueStore::Main().GetInt(GameConstant::PLAYER_PREF_TOTAL_COIN, -1);
    }
};

TEST_F(FatalFrameTest, AFrameThatThrowsEndsTheRunWithAFailureAfterSavingTheProfile) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        int code;
    };
    const std::vector<Case> cases = {
        {"out of memory", [] { throw std::bad_alloc(); }, 1},
        {"an error", [] { throw std::runtime_error("broken"); }, 1},
        {"a quit asked for", [] { Runner::RequestQuit(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::CloseMain();
        std::filesystem::remove(m_folder / "profile.db");
        KeyValueStore::OpenMain((m_folder / "profile.db").string());
        EXPECT_EQ(RunWith(c.fault), c.code);
        EXPECT_EQ(StoredCoins(), 777);
        Scenes::Shutdown();
    }
}

TEST_F(FatalFrameTest, AStoreThatCannotBeWrittenFailsTheRun) {
    // A folder where the database should be: the store keeps values in memory only.
    const std::filesystem::path blocked = m_folder / "blocked.db";
    std::filesystem::create_directories(blocked);
    KeyValueStore::CloseMain();
    KeyValueStore::OpenMain(blocked.string());
    EXPECT_EQ(RunWith([] { Runner::RequestQuit(); }), 1);
    EXPECT_TRUE(Runner::failureReported());
}

}  // namespace
