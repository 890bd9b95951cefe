#pragma once
// A MainModel on a temporary store file with the clock pinned; everything is put back afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "TempStore.h"
#include "profile/GlobalsTestKit.h"
#include "profile/MainModel.h"
#include "profile/TimeText.h"

class MainModelTest : public ::testing::Test {
protected:
    // 10:00:00 UTC on 1 January 2024.
    static constexpr int64_t kNewYear2024 = 638396640000000000;
    static constexpr int64_t kNow = kNewYear2024 + 10 * 3600 * TimeText::TICKS_PER_SECOND;

    void SetUp() override {
        m_temp = std::make_unique<TempStore>();
        ResetProfileGlobalsForTests();
        MainModel::SetStore(&m_temp->store());
        TimeText::nowTicks = [this] { return m_now; };
    }
    void TearDown() override { ResetProfileGlobalsForTests(); }

    engine::KeyValueStore& store() { return m_temp->store(); }
    // The store as a later run of the game finds it on disk (unflushed writes are gone).
    engine::KeyValueStore& Reopen() {
        engine::KeyValueStore& reopened = m_temp->Reopen();
        MainModel::SetStore(&reopened);
        return reopened;
    }
    // A first start of the game on this store.
    void FirstStart(const std::string& storeConfig = "{}") { MainModel::LoadConfig(storeConfig); }
    // A later start: the process is fresh, the store is what is on disk.
    void Restart() {
        MainModel::ResetToProcessStart();
        Reopen();
        MainModel::LoadConfig("{}");
    }

    static std::string Text(int64_t ticks) { return TimeText::ToText(ticks); }
    static int64_t DaysBack(int64_t ticks, int64_t days) { return ticks - days * TimeText::TICKS_PER_DAY; }

    int64_t m_now = kNow;
    std::unique_ptr<TempStore> m_temp;
};

// Sets TZ for its lifetime (local time must never matter), then restores the previous zone.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) m_previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};
