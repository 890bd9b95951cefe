// Design note: the whole table lives in memory; reads never touch SQLite. Writes only record which keys
// changed, and Flush replays those keys (or a full wipe) inside one BEGIN IMMEDIATE transaction, so a
// crash leaves either the old profile or the new one, never half of each. SQLite's default rollback
// journal with synchronous=FULL gives that guarantee with a single file to move aside when it is bad.
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/app/AppInfo.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// These numbers are written to the kind column, so changing them would misread existing files.
enum class Kind : int { Int = 0, String = 1 };

// Only the member that matches kind carries the value; the other keeps its default.
struct Value {
    Kind kind = Kind::Int;
    int64_t ival = 0;
    std::string sval;
};

// This runs at each Open and leaves an existing table alone. ival and sval may be NULL because a
// row fills just the one its kind uses.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, "
    "sval TEXT)";

std::string SqliteMessage(sqlite3* db) {
    // When SQLite cannot allocate the connection it leaves a null handle, which has no message to
    // ask for.
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The text is copied before sqlite3_free releases it. Callers that do not need the reason
        // pass a null error.
        if (error) *error = message ? message : sqlite3_errstr(rc);
    }
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Statement that finalizes itself on every exit path.
class Statement {
public:
    // A failed prepare does not throw: it leaves m_stmt null, so callers must test ok() before
    // stepping.
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

std::string AsideName(const std::string& path) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string base =
        path + ".corrupt-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::string candidate = base;
    std::error_code ec;
    // Two files set aside within one second would share a name, so the later one gets "-1", then
    // "-2" and so on.
    for (int n = 1; fs::exists(candidate, ec) && n < 1000; ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}
}  // namespace

// values is what the getters see; dirtyKeys and wipeOnFlush record how the database differs from
// it.
struct KeyValueStore::Impl {
    // Null means memory only: getters and setters still work, but Flush fails once something is
    // pending.
    sqlite3* db = nullptr;
    std::unordered_map<std::string, Value> values;
    // Only names are kept. The value is looked up at flush time, so ten writes to one key cost one
    // row, and a key no longer in values means a deletion.
    std::unordered_set<std::string> dirtyKeys;
    // Set by DeleteAll: the next flush empties the table and writes all of values, which makes
    // single dirty keys needless.
    bool wipeOnFlush = false;

    ~Impl() { Close(); }

    // close_v2: a failed Open may still hold a statement; the connection (and its file) goes as soon
    // as that statement is finalised instead of staying open for the whole run.
    void Close() {
        if (db) sqlite3_close_v2(db);
        // Cleared so that the destructor does not close the connection again after a failed Open.
        db = nullptr;
    }

    // Opens, checks and loads the file in one go. On false, db is null, values is empty and error
    // holds the reason, so the caller can move the file away or go on in memory.
    bool Open(const std::string& path, std::string& error) {
        values.clear();
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands out a connection even when opening fails; it carries the
            // message and still has to be closed.
            error = SqliteMessage(db);
            Close();
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
        sqlite3_busy_timeout(db, 1000);
        // integrity_check is the first statement that reads the file, so garbage shows up here as
        // SQLITE_NOTADB, and a damaged b-tree shows up as a result row other than "ok".
        {
            // The inner block finalizes this statement before the setup statements below run.
            Statement check(db, "PRAGMA integrity_check");
            if (!check.ok()) {
                error = SqliteMessage(db);
                Close();
                return false;
            }
            rc = sqlite3_step(check.get());
            if (rc != SQLITE_ROW) {
                error = SqliteMessage(db);
                Close();
                return false;
            }
            // The text belongs to the statement, so it is compared and copied into error before
            // the block ends.
            const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
            if (!verdict || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
                error = std::string("integrity check failed: ") +
                        (verdict ? reinterpret_cast<const char*>(verdict) : "no answer");
                Close();
                return false;
            }
        }
        // The synchronous setting belongs to the connection and is not stored in the file, so each
        // Open sets it again.
        if (!Exec(db, "PRAGMA synchronous=FULL", &error) || !Exec(db, kCreateTable, &error)) {
            Close();
            return false;
        }
        Statement select(db, "SELECT key, kind, ival, sval FROM kv");
        if (!select.ok()) {
            error = SqliteMessage(db);
            Close();
            return false;
        }
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(select.get(), 0);
            if (!key) continue;
            Value value;
            // A number other than the one for String is read as Int.
            value.kind = sqlite3_column_int(select.get(), 1) == static_cast<int>(Kind::String) ? Kind::String
                                                                                               : Kind::Int;
            if (value.kind == Kind::Int) {
                value.ival = sqlite3_column_int64(select.get(), 2);
            } else {
                const unsigned char* text = sqlite3_column_text(select.get(), 3);
                // Asked after sqlite3_column_text, this is the length of that UTF-8 text.
                // Assigning by length keeps zero bytes inside the value; a NULL column leaves an
                // empty string.
                int bytes = sqlite3_column_bytes(select.get(), 3);
                if (text) value.sval.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
            }
            values[reinterpret_cast<const char*>(key)] = std::move(value);
        }
        // The loop also ends on a read error. The rows loaded so far are thrown away, so that a
        // partial table does not pass for the whole profile.
        if (rc != SQLITE_DONE) {
            error = SqliteMessage(db);
            values.clear();
            Close();
            return false;
        }
        return true;
    }

    void MarkDirty(const std::string& key) {
        // With a wipe pending, the flush writes all of values anyway.
        if (!wipeOnFlush) dirtyKeys.insert(key);
    }

    // Writes the pending changes but does not clear their marks; Flush does that once this returns
    // true.
    bool WritePending(std::string& error) {
        // IMMEDIATE takes the write lock up front, so a lock conflict shows here, before any row
        // has changed. On failure there is no transaction to roll back.
        if (!Exec(db, "BEGIN IMMEDIATE", &error)) return false;
        bool good = true;
        // The wipe is part of the transaction, so a later failure brings the old rows back.
        if (wipeOnFlush) good = Exec(db, "DELETE FROM kv", &error);
        Statement upsert(db, "INSERT OR REPLACE INTO kv (key, kind, ival, sval) VALUES (?1, ?2, ?3, ?4)");
        Statement erase(db, "DELETE FROM kv WHERE key = ?1");
        // Testing good first keeps the message of a failed wipe from being overwritten.
        if (good && (!upsert.ok() || !erase.ok())) {
            error = SqliteMessage(db);
            good = false;
        }
        auto writeKey = [&](const std::string& key) {
            auto it = values.find(key);
            // A dirty key that is missing from values was deleted since the last flush, so its row
            // goes.
            sqlite3_stmt* stmt = it == values.end() ? erase.get() : upsert.get();
            sqlite3_reset(stmt);
            // sqlite3_reset keeps the old bindings. Without this, a text written after the integer
            // 5 would still carry 5 in ival.
            sqlite3_clear_bindings(stmt);
            // SQLITE_STATIC makes SQLite use the buffer without copying it. The key and value live
            // in containers that do not change during the flush, so they outlast the step.
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values.end()) {
                const Value& value = it->second;
                sqlite3_bind_int(stmt, 2, static_cast<int>(value.kind));
                if (value.kind == Kind::Int) {
                    sqlite3_bind_int64(stmt, 3, value.ival);
                } else {
                    sqlite3_bind_text(stmt, 4, value.sval.data(), static_cast<int>(value.sval.size()),
                                      SQLITE_STATIC);
                }
            }
            // Neither statement returns rows, so SQLITE_DONE is the only success.
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                error = SqliteMessage(db);
                return false;
            }
            return true;
        };
        if (good) {
            // After DeleteAll and SetInt("a", 1), the table is emptied and the single row "a" is
            // inserted.
            if (wipeOnFlush) {
                for (const auto& [key, value] : values) {
                    if (!(good = writeKey(key))) break;
                }
            } else {
                for (const std::string& key : dirtyKeys) {
                    if (!(good = writeKey(key))) break;
                }
            }
        }
        if (good) good = Exec(db, "COMMIT", &error);
        // The null error keeps the first failure's message. The result is ignored because SQLite
        // may already have rolled back by itself after some errors.
        if (!good) Exec(db, "ROLLBACK", nullptr);
        return good;
    }
};

KeyValueStore::KeyValueStore(const std::string& path) : m_impl(std::make_unique<Impl>()), m_path(path) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder.
    if (!parent.empty() && !fs::exists(parent, ec)) {
        fs::create_directories(parent, ec);
        if (ec) {
            Log::Error("KeyValueStore: cannot create folder '" + parent.string() + "' (" + ec.message() +
                       "); keeping values in memory only");
            // Returning here leaves db null, which is the memory-only state.
            return;
        }
    }
    std::string error;
    // SQLite reads an empty file as a new database; here it is a profile cut to nothing (a full disk, a
    // kill mid-write), so it is kept aside like any other damaged one.
    if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        error = "the file is empty";
    } else if (m_impl->Open(path, error)) {
        return;
    }

    // Nothing can be moved aside when the path is a folder or no file was created.
    if (!fs::is_regular_file(path, ec)) {
        Log::Error("KeyValueStore: cannot open '" + path + "' (" + error +
                   "); keeping values in memory only");
        return;
    }
    std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    // If the rename fails, the file stays where it is and no fresh store is opened over it.
    if (ec) {
        Log::Error("KeyValueStore: '" + path + "' is unreadable (" + error +
                   ") and could not be moved aside (" + ec.message() + "); keeping values in memory only");
        return;
    }
    // A journal left beside a bad file belongs to it, not to the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // SQLite finds a journal by the database's name, so a stale one could be replayed into the
        // new file. Giving it the aside name keeps it paired with the file it belongs to.
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    Log::Warning("KeyValueStore: '" + path + "' is unreadable (" + error + "); moved it to '" + aside +
                 "' and started a fresh store");
    // The path is free now, so this creates a new database there.
    if (!m_impl->Open(path, error)) {
        Log::Error("KeyValueStore: cannot create a fresh store at '" + path + "' (" + error +
                   "); keeping values in memory only");
    }
}

KeyValueStore::~KeyValueStore() {
    // Only reports the loss; the connection is closed by Impl's destructor.
    if (m_impl && (m_impl->wipeOnFlush || !m_impl->dirtyKeys.empty())) {
        Log::Debug("KeyValueStore: closing '" + m_path + "' with unflushed writes; they are dropped");
    }
}

int64_t KeyValueStore::GetInt(const std::string& key, int64_t fallback) const {
    auto it = m_impl->values.find(key);
    return it != m_impl->values.end() && it->second.kind == Kind::Int ? it->second.ival : fallback;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = m_impl->values.find(key);
    return it != m_impl->values.end() && it->second.kind == Kind::String ? it->second.sval : fallback;
}

void KeyValueStore::SetInt(const std::string& key, int64_t value) {
    // Replacing the whole Value lets a key change from text to integer and drops the old text.
    m_impl->values[key] = Value{Kind::Int, value, {}};
    m_impl->MarkDirty(key);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    m_impl->values[key] = Value{Kind::String, 0, value};
    m_impl->MarkDirty(key);
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return m_impl->values.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // A key that was not present leaves nothing to flush. One set and deleted between flushes is
    // still marked, and deleting its absent row does no harm.
    if (m_impl->values.erase(key) != 0) m_impl->MarkDirty(key);
}

void KeyValueStore::DeleteAll() {
    m_impl->values.clear();
    // The pending wipe covers these keys, and later writes are not marked until a flush succeeds.
    m_impl->dirtyKeys.clear();
    m_impl->wipeOnFlush = true;
}

bool KeyValueStore::Flush() {
    // With nothing pending this succeeds even when no database is open.
    if (!m_impl->wipeOnFlush && m_impl->dirtyKeys.empty()) return true;
    if (!m_impl->db) {
        Log::Error("KeyValueStore: cannot save '" + m_path + "': no database is open");
        return false;
    }
    std::string error;
    if (!m_impl->WritePending(error)) {
        // Pending keys stay marked so the next Flush tries again.
        Log::Error("KeyValueStore: saving '" + m_path + "' failed (" + error + ")");
        return false;
    }
    // Cleared only after the commit, when values and the table agree again.
    m_impl->dirtyKeys.clear();
    m_impl->wipeOnFlush = false;
    return true;
}

namespace {
// Null until Main or OpenMain creates it, and again after CloseMain.
std::unique_ptr<KeyValueStore> g_main;
}

KeyValueStore& KeyValueStore::Main() {
    if (!g_main) g_main = std::make_unique<KeyValueStore>(AppInfo::DataFolder() + "/profile.db");
    return *g_main;
}

void KeyValueStore::OpenMain(const std::string& path) {
    // The earlier store is flushed and destroyed first, so references obtained from Main() before
    // this call are no longer valid.
    CloseMain();
    g_main = std::make_unique<KeyValueStore>(path);
}

void KeyValueStore::CloseMain() {
    if (!g_main) return;
    // This must come before reset, since the destructor drops pending writes.
    g_main->Flush();
    g_main.reset();
}

}  // namespace engine
