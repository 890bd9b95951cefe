// A profile file that is empty (cut to nothing by a full disk or a kill) or damaged: the start goes on
// as a first start, the bad bytes are kept aside for a look later, and the new profile is saved whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MainModelFixture.h"
#include "engine/ContentLogCapture.h"
#include "engine/storage/KeyValueStore.h"
#include "profile/GameConstant.h"

namespace fs = std::filesystem;
using K = GameConstant;
using M = MainModel;

namespace {

// Runs each test against a store file in a temp folder named after the process id, so test
// processes running at the same time do not share files.
class DamagedProfileStoreTest : public MainModelTest {
protected:
    void SetUp() override {
        MainModelTest::SetUp();
        m_folder = fs::temp_directory_path() / ("snake-damaged-profile-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        M::SetStore(nullptr);
        MainModelTest::TearDown();
        fs::remove_all(m_folder);
    }
    // The prefix must match at position 0, so "profile.db" itself is not counted. The order of the
    // result is unspecified.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder))
            if (entry.path().filename().string().rfind("profile.db.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }
    fs::path m_folder;
};

TEST_F(DamagedProfileStoreTest, AnEmptyOrDamagedProfileIsKeptAsideAndTheStartIsAFirstStart) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"zero length", ""},
        {"not a database", "SQLite format 3 but only the first words of it"},
    };
    const std::string path = (m_folder / "profile.db").string();
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Both cases share one folder. An aside file left from the first would make the second
        // count two and fail the size check.
        for (const fs::path& aside : AsideFiles()) fs::remove(aside);
        fs::remove(path);
        { std::ofstream(path, std::ios::binary) << bytes; }
        M::ResetToProcessStart();
        {
            // The capture must exist before the store, because the move is expected while the
            // store's constructor opens the file.
            ContentLogCapture log;
            engine::KeyValueStore store(path);
            EXPECT_EQ(log.Count("moved it to"), 1u) << "the damaged profile is logged";
            M::SetStore(&store);
            M::LoadConfig("{}");
            EXPECT_EQ(M::totalCoin, 0);
            EXPECT_EQ(M::spinQuantity, 1);
            EXPECT_EQ(M::currentSkin, 1);
            // The store is local to this block, so the model lets go of its address before it is
            // destroyed.
            M::SetStore(nullptr);
        }
        const std::vector<fs::path> aside = AsideFiles();
        // An assert, because aside[0] below needs an element.
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "kept as it was";
        // The first store is gone by now, so this one can only show what reached the disk.
        engine::KeyValueStore reopened(path);
        EXPECT_TRUE(reopened.HasKey(K::PLAYER_PREF_TOTAL_COIN)) << "the first start's full save is on disk";
        EXPECT_EQ(reopened.GetInt(K::PLAYER_PREF_SPIN_QUANTITY), 1);
    }
}

}  // namespace
