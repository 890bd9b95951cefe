#include "engine/app/InstanceLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using engine::InstanceLock;
using Result = InstanceLock::Result;

namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder =
            fs::temp_directory_path() / ("snake-lock-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        InstanceLock::Release();
        fs::remove_all(m_folder);
    }
    // What a second process gets for the folder: it opens the lock file anew, as a second launch does.
    Result InAnotherProcess() const {
        const pid_t child = fork();
        if (child == 0) _exit(static_cast<int>(InstanceLock::Acquire(m_folder.string())));
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        return static_cast<Result>(WEXITSTATUS(status));
    }
    fs::path m_folder;
};

TEST_F(InstanceLockTest, ASecondProcessOnTheSameFolderIsTurnedAwayUntilTheFirstLetsGo) {
    EXPECT_EQ(InAnotherProcess(), Result::Held);  // a lock left by an ended process holds nothing
    ASSERT_EQ(InstanceLock::Acquire(m_folder.string()), Result::Held);
    EXPECT_TRUE(fs::exists(m_folder / InstanceLock::FILE_NAME));
    EXPECT_EQ(InstanceLock::Acquire(m_folder.string()), Result::Held);  // asking again is harmless
    EXPECT_EQ(InAnotherProcess(), Result::HeldElsewhere);
    InstanceLock::Release();
    EXPECT_EQ(InAnotherProcess(), Result::Held);
}

TEST_F(InstanceLockTest, AnotherFolderIsNotHeld) {
    ASSERT_EQ(InstanceLock::Acquire(m_folder.string()), Result::Held);
    const fs::path other = m_folder / "other";
    fs::create_directories(other);
    const pid_t child = fork();
    if (child == 0) _exit(static_cast<int>(InstanceLock::Acquire(other.string())));
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(static_cast<Result>(WEXITSTATUS(status)), Result::Held);
}

TEST_F(InstanceLockTest, AFolderWhereNoLockCanBeMadeLetsTheRunGoOn) {
    EXPECT_EQ(InstanceLock::Acquire((m_folder / "missing").string()), Result::Unavailable);
    // Nothing is held after that, so the real folder can still be locked.
    EXPECT_EQ(InstanceLock::Acquire(m_folder.string()), Result::Held);
}

}  // namespace
