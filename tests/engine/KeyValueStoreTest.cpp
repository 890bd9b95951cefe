/*
 * Drives a SQLite-backed key-value store through real files in a temporary folder made for each
 * test. Most tests write through one store, flush it, let it go out of scope and read the same
 * path through a second store, so the values checked come from disk and not from the first
 * object's memory. Others damage the file, block the path or hold a database lock from a second
 * connection, and catch the store's log lines through a sink. The fixture closes the main store
 * before it deletes the folder.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// Registers its own address as the sink's user pointer, so it must stay where it was built. The
// destructor clears the sink instead of restoring an earlier one, so keep only one alive at a
// time.
struct LogCapture {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    LogCapture() {
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view message, void* user) {
                // The message arrives as a view, so it is copied to stay readable after the
                // callback returns.
                static_cast<LogCapture*>(user)->lines.emplace_back(level, std::string(message));
            },
            this);
    }
    ~LogCapture() { engine::Log::SetSink(nullptr, nullptr); }
    bool Has(engine::LogLevel level, const std::string& part) const {
        for (const auto& [lineLevel, text] : lines) {
            if (lineLevel == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel test processes apart and the test name keeps tests apart.
        // A leftover folder with the same name is wiped first, so every test starts without a
        // database.
        m_folder = fs::temp_directory_path() / ("snake-kv-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_path = (m_folder / "profile.db").string();
    }
    void TearDown() override {
        // Must come before the folder is removed, so that no open main store still uses a file in
        // it.
        KeyValueStore::CloseMain();
        engine::AppInfo::SetDataFolder("");
        fs::remove_all(m_folder);
    }

    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; profile.db itself does not match.
            if (entry.path().filename().string().rfind("profile.db.corrupt-", 0) == 0)
                found.push_back(entry.path());
        }
        return found;
    }

    fs::path m_folder;
    std::string m_path;
};

// How many of this process's open file descriptors point at `file`.
int OpenDescriptorsTo(const fs::path& file) {
    std::error_code ec;
    // The links under /proc/self/fd hold resolved paths, so the target is resolved too; a temp
    // folder reached through a symlink would otherwise never compare equal.
    const fs::path target = fs::weakly_canonical(file, ec);
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
        // A descriptor whose link cannot be read is skipped through its own error code and does
        // not end the count.
        std::error_code linkEc;
        const fs::path points = fs::read_symlink(entry.path(), linkEc);
        if (!linkEc && points == target) ++count;
    }
    return count;
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
    // Both ends of the 64-bit range would show a narrowing, and the key with quotes would break
    // SQL pasted together from text.
    const std::vector<std::pair<std::string, int64_t>> ints = {
        {"zero", 0},
        {"negative", -1},
        {"max", std::numeric_limits<int64_t>::max()},
        {"min", std::numeric_limits<int64_t>::min()},
        {"it's \"quoted\"", 42},
    };
    // The value with a nul byte is built with an explicit length of 3; built from the bare literal
    // it would end after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"unicode", "Xin chào 🐍"},
        {"embedded nul", std::string("a\0b", 3)},
        {"list", "1,2,3|4"},
    };
    {
        KeyValueStore store(m_path);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : texts) store.SetString(key, value);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_path);
    // The fallbacks 7 and "fallback" equal none of the stored values, so a lost key cannot pass.
    // This also tells the stored empty text from a missing one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.GetInt(key, 7), value) << key;
    for (const auto& [key, value] : texts) EXPECT_EQ(reopened.GetString(key, "fallback"), value) << key;
    EXPECT_EQ(reopened.GetInt("never set", 99), 99);
    EXPECT_EQ(reopened.GetString("never set", "none"), "none");
}

TEST_F(KeyValueStoreTest, WritesReachTheFileOnlyOnFlush) {
    KeyValueStore writer(m_path);
    writer.SetInt("coins", 150);
    writer.SetString("name", "player");
    {
        // A second store on the same path has no access to the writer's pending values, so it
        // shows what the file holds at this moment.
        KeyValueStore reader(m_path);
        EXPECT_FALSE(reader.HasKey("coins"));
        EXPECT_FALSE(reader.HasKey("name"));
    }
    EXPECT_EQ(writer.GetInt("coins"), 150);  // reads see pending writes at once
    ASSERT_TRUE(writer.Flush());
    KeyValueStore reader(m_path);
    EXPECT_EQ(reader.GetInt("coins"), 150);
    EXPECT_EQ(reader.GetString("name"), "player");
}

TEST_F(KeyValueStoreTest, ClosingWithoutFlushDropsPendingWrites) {
    {
        KeyValueStore store(m_path);
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Flush());
        // One pending write adds a key and the other overwrites a flushed one; both must vanish,
        // so "kept" reads 1 again and not 3.
        store.SetInt("dropped", 2);
        store.SetInt("kept", 3);
    }
    KeyValueStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_FALSE(reopened.HasKey("dropped"));
}

TEST_F(KeyValueStoreTest, DeleteKeyAndHasKey) {
    {
        KeyValueStore store(m_path);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        ASSERT_TRUE(store.Flush());
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_TRUE(store.HasKey("b"));
        // The delete shows in this store at once, but it reaches the file only with the flush
        // below, which the reopened store then confirms.
        store.DeleteKey("a");
        store.DeleteKey("missing");  // harmless
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("a", -5), -5);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_path);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetString("b"), "two");
}

TEST_F(KeyValueStoreTest, DeleteAllThenWriteKeepsOnlyNewKeys) {
    {
        KeyValueStore store(m_path);
        store.SetInt("old1", 1);
        store.SetString("old2", "x");
        ASSERT_TRUE(store.Flush());
        // The clear and the write after it go out in one flush, and their order matters: clearing
        // last would lose "new", and skipping the clear would bring the old keys back.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("old1"));
        store.SetInt("new", 5);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_path);
    EXPECT_FALSE(reopened.HasKey("old1"));
    EXPECT_FALSE(reopened.HasKey("old2"));
    EXPECT_EQ(reopened.GetInt("new"), 5);
}

TEST_F(KeyValueStoreTest, IntegersAndTextsAreSeparateKinds) {
    {
        KeyValueStore store(m_path);
        store.SetInt("number", 12);
        store.SetString("text", "12");
        store.SetString("changed", "was text");
        // A key holds one value of one kind: the integer replaces the text, so reading "changed"
        // as text gives the fallback.
        store.SetInt("changed", 8);
        // Neither getter converts: 12 is not readable as "12" nor the other way round, though
        // HasKey is true for both kinds.
        EXPECT_EQ(store.GetString("number", "fb"), "fb");
        EXPECT_EQ(store.GetInt("text", -1), -1);
        EXPECT_EQ(store.GetInt("changed"), 8);
        EXPECT_EQ(store.GetString("changed", "fb"), "fb");
        EXPECT_TRUE(store.HasKey("number"));
        EXPECT_TRUE(store.HasKey("text"));
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("number"), 12);
    EXPECT_EQ(reopened.GetString("number", "fb"), "fb");
    EXPECT_EQ(reopened.GetString("text"), "12");
    EXPECT_EQ(reopened.GetInt("text", -1), -1);
    EXPECT_EQ(reopened.GetInt("changed"), 8);
}

TEST_F(KeyValueStoreTest, CorruptFileIsMovedAsideAndAFreshStoreUsed) {
    std::string validPrefix;
    {
        KeyValueStore store(m_path);
        // The long value makes the file run past its first 4096 bytes, which the wrecked data case
        // needs.
        store.SetString("filler", std::string(20000, 'x'));
        ASSERT_TRUE(store.Flush());
    }
    {
        std::ifstream in(m_path, std::ios::binary);
        validPrefix.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Guards the unsigned subtractions below: a file shorter than the intact part would wrap the
    // fill length to a huge number.
    ASSERT_GT(validPrefix.size(), 4096u);
    // A real header followed by wrecked pages, and bytes that were never a database.
    std::string wreckedPages = validPrefix.substr(0, 100) + std::string(validPrefix.size() - 100, '\xA5');
    // The schema page intact and the data pages wrecked: the file opens and fails its integrity check.
    std::string wreckedData = validPrefix.substr(0, 4096) + std::string(validPrefix.size() - 4096, '\xA5');
    // SQLite itself takes a zero-length file for a new, empty database, yet the store is expected
    // to move that one aside like the others.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", "this is not a database at all, just some garbage bytes\x01\x02\x03"},
        {"wrecked pages", wreckedPages},
        {"wrecked data pages", wreckedData},
        {"zero length", ""},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears what the previous case left, so the count of exactly one aside file holds for
        // each case.
        for (const auto& aside : AsideFiles()) fs::remove(aside);
        {
            std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        // Installed before the store is built, because the warning is expected from the
        // constructor.
        LogCapture log;
        {
            KeyValueStore store(m_path);
            EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "moved it to")) << "no warning logged";
            const auto movedAside = AsideFiles();
            ASSERT_EQ(movedAside.size(), 1u);
            // Checked while the new store is still open, so a connection leaked to the damaged
            // file would show up here.
            EXPECT_EQ(OpenDescriptorsTo(movedAside[0]), 0) << "the damaged file's connection stays open";
            EXPECT_FALSE(store.HasKey("filler"));
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Flush());
        }
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        std::ifstream in(aside[0], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, bytes) << "the bad file must be kept as it was";
        KeyValueStore reopened(m_path);
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
    }
}

TEST_F(KeyValueStoreTest, UnusablePathKeepsValuesInMemoryAndFlushFails) {
    fs::path blocker = m_folder / "blocker";
    { std::ofstream(blocker) << "a file where a folder should be"; }
    fs::path folderInTheWay = m_folder / "folder.db";
    fs::create_directories(folderInTheWay);
    // The first path has a regular file as its parent, the second is itself a folder; neither can
    // be opened as a database.
    const std::vector<std::string> paths = {(blocker / "profile.db").string(), folderInTheWay.string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        KeyValueStore store(path);
        store.SetInt("coins", 3);
        EXPECT_EQ(store.GetInt("coins"), 3);
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "cannot")) << "no error logged";
    }
    EXPECT_TRUE(fs::is_directory(folderInTheWay)) << "a folder is never moved aside";
    EXPECT_TRUE(fs::is_regular_file(blocker));
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsWritesPendingForTheNextFlush) {
    KeyValueStore store(m_path);
    store.SetInt("coins", 10);
    ASSERT_TRUE(store.Flush());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_path.c_str(), &other), SQLITE_OK);
    // The exclusive transaction holds the lock from a second connection, so the store's flush
    // cannot write until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("coins", 20);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "saving"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again between the two flushes, so the 20 read back can come only from the
    // write that stayed pending.
    EXPECT_TRUE(store.Flush());
    KeyValueStore reopened(m_path);
    EXPECT_EQ(reopened.GetInt("coins"), 20);
}

TEST_F(KeyValueStoreTest, MainStoreLivesInTheDataFolderAndCloseMainFlushes) {
    // Has to precede the first Main() call, which finds its file through the data folder.
    engine::AppInfo::SetDataFolder(m_folder.string());
    KeyValueStore::Main().SetInt("coins", 77);
    EXPECT_EQ(KeyValueStore::Main().path(), m_path);
    // No Flush is called here, so the 77 read below was written by CloseMain.
    KeyValueStore::CloseMain();
    {
        KeyValueStore check(m_path);
        EXPECT_EQ(check.GetInt("coins"), 77);
    }
    std::string other = (m_folder / "other.db").string();
    KeyValueStore::OpenMain(other);
    EXPECT_EQ(KeyValueStore::Main().path(), other);
    // The main store now uses another file, so "coins" must not carry over from the one just
    // closed.
    EXPECT_FALSE(KeyValueStore::Main().HasKey("coins"));
}

}  // namespace
