/*
 * Checks how remote values become typed ones and how they travel from a server to the getters. The
 * reading tests call the static converters directly, while the others run a service against a
 * loopback HTTP server that serves a settable body and counts requests. A fetch only brings values
 * in; the getters keep giving the defaults or the earlier active values until an activation
 * follows. Callbacks arrive on later frames, so the tests must step the world before reading their
 * results. The server answers on another thread, which is why the body is locked and the counter
 * atomic.
 */
#include "services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServiceTestKit.h"
#include "engine/core/World.h"

using nlohmann::json;
using servicetest::LoopbackServer;
using servicetest::Step;
using servicetest::StepUntil;

namespace {

// A text must be a number from end to end, apart from surrounding spaces, and must fit 64 signed
// bits. Fractions are cut off, so both 7.9 and "7.9" give 7.
TEST(RemoteValueReadingTest, IntegersReadFromNumbersTextsAndFlags) {
    struct Case {
        json value;
        std::optional<int64_t> expected;
    };
    // The largest 64-bit value must come back exactly. A double would round it up by one, out of
    // range, so such texts cannot be read through floating point alone.
    const std::vector<Case> cases = {
        {7, 7},
        {-3, -3},
        {"7", 7},
        {" 12 ", 12},
        {"+4", 4},
        {"-9", -9},
        {"7.9", 7},
        {7.9, 7},
        {"1e3", 1000},
        {true, 1},
        {false, 0},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {1e300, std::nullopt},
        {"seven", std::nullopt},
        {"", std::nullopt},
        {"7 apples", std::nullopt},
        {"0x10", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {json::array({1}), std::nullopt},
        {json::object(), std::nullopt},
        {json(nullptr), std::nullopt},
        {json(18446744073709551615ull), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // No row expects 42, so a reader that writes to the output before failing is noticed.
        int64_t out = 42;
        EXPECT_EQ(RemoteConfigService::ReadLong(c.value, out), c.expected.has_value());
        EXPECT_EQ(out, c.expected.value_or(42));
    }
}

// Numbers count only when they are 0 or 1, so 2 is refused. Words are matched without regard to
// case or surrounding spaces.
TEST(RemoteValueReadingTest, BooleansReadFromFlagsOnesZerosAndWords) {
    struct Case {
        json value;
        std::optional<bool> expected;
    };
    const std::vector<Case> cases = {
        {true, true},
        {false, false},
        {1, true},
        {0, false},
        {1.0, true},
        {"true", true},
        {"FALSE", false},
        {"false", false},
        {" yes ", true},
        {"no", false},
        {"1", true},
        {"0", false},
        {"on", true},
        {"off", false},
        {"t", true},
        {"f", false},
        {"y", true},
        {"n", false},
        {2, std::nullopt},
        {"maybe", std::nullopt},
        {"", std::nullopt},
        {json::object(), std::nullopt},
        {json(nullptr), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        bool out = false;
        bool ok = RemoteConfigService::ReadBoolean(c.value, out);
        EXPECT_EQ(ok, c.expected.has_value());
        // The output is compared only on success; this test leaves open what a failed read does to
        // it.
        if (ok) {
            EXPECT_EQ(out, *c.expected);
        }
    }
}

// A text comes back without its JSON quotes, and other values come back as their JSON text. Null
// fails and leaves the output alone.
TEST(RemoteValueReadingTest, TextsReadFromEveryValueButNull) {
    struct Case {
        json value;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"10,20", "10,20"},
        {"", ""},
        {7, "7"},
        {-7, "-7"},
        {0.5, "0.5"},
        {true, "true"},
        {false, "false"},
        {json::parse(R"({"data":[{"rank":3}]})"), R"({"data":[{"rank":3}]})"},
        {json::array({1, 2}), "[1,2]"},
        {json(nullptr), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        std::string out = "unchanged";
        EXPECT_EQ(RemoteConfigService::ReadString(c.value, out), c.expected.has_value());
        EXPECT_EQ(out, c.expected.value_or("unchanged"));
    }
}

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        m_service = std::make_unique<RemoteConfigService>();
        m_service->SetUrl("");
        // Runs on the server's thread while the test may be calling SetBody.
        m_server.server().Get("/config", [this](const httplib::Request&, httplib::Response& res) {
            ++m_hits;
            std::lock_guard lock(m_mutex);
            res.set_content(m_body, "application/json");
        });
        m_server.Start();
    }
    void TearDown() override {
        // Dropping the service first silences answers still pending, whose callbacks may refer to
        // locals of the finished test.
        m_service.reset();
        engine::World::Get().Reset();
    }
    void SetBody(const std::string& body) {
        std::lock_guard lock(m_mutex);
        m_body = body;
    }
    // Fetches and activates; returns the fetch result.
    bool FetchAndActivate() {
        std::optional<bool> fetched;
        m_service->FetchAsync(0, [&](bool ok) { fetched = ok; });
        // Steps frames until the answer arrives, since it comes from a real request of unknown
        // length.
        EXPECT_TRUE(StepUntil([&] { return fetched.has_value(); }));
        bool activated = false;
        // Activation runs even after a failed fetch, which lets a test show that the active values
        // survive one. It is answered on the next frame, so one step is enough.
        m_service->ActivateAsync([&](bool) { activated = true; });
        Step();
        EXPECT_TRUE(activated);
        // A fetch that never answered counts as failed.
        return fetched.value_or(false);
    }

    servicetest::TempDataFolder m_folder;
    LoopbackServer m_server;
    std::unique_ptr<RemoteConfigService> m_service;
    std::mutex m_mutex;
    std::string m_body = "{}";
    std::atomic<int> m_hits{0};
};

TEST_F(RemoteConfigServiceTest, DefaultsAnswerUntilValuesAreActivated) {
    // A goes from its default 5 to the fetched 7, but only after activation, and the text "7" is
    // converted when it is read.
    m_service->SetDefaults({{"A", 5}, {"B", true}, {"C", ""}});
    SetBody(R"({"A":"7","B":"false","C":"x"})");
    m_service->SetUrl(m_server.Url("/config"));

    std::optional<bool> fetched;
    m_service->FetchAsync(0, [&](bool ok) { fetched = ok; });
    EXPECT_FALSE(fetched.has_value()) << "never answered inside the call";
    ASSERT_TRUE(StepUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
    EXPECT_EQ(m_service->GetLong("A"), 5) << "fetched but not active yet";

    std::optional<bool> activated;
    m_service->ActivateAsync([&](bool changed) { activated = changed; });
    EXPECT_FALSE(activated.has_value());
    Step();
    ASSERT_TRUE(activated.has_value());
    EXPECT_TRUE(*activated);
    EXPECT_EQ(m_service->GetLong("A"), 7);
    EXPECT_FALSE(m_service->GetBoolean("B"));
    EXPECT_EQ(m_service->GetString("C"), "x");
    // A key with neither a default nor a remote value gives zero, false or an empty text.
    EXPECT_EQ(m_service->GetLong("NONE"), 0);
    EXPECT_FALSE(m_service->GetBoolean("NONE"));
    EXPECT_EQ(m_service->GetString("NONE"), "");

    activated.reset();
    m_service->ActivateAsync([&](bool changed) { activated = changed; });
    Step();
    EXPECT_FALSE(activated.value_or(true)) << "nothing new to activate";
    EXPECT_EQ(m_service->GetLong("A"), 7) << "the active values stay";
}

TEST_F(RemoteConfigServiceTest, UnreadableRemoteValueFallsBackToItsDefault) {
    servicetest::QuietLog quiet;
    m_service->SetDefaults({{"A", 5}, {"B", true}});
    SetBody(R"({"A":"five","B":"perhaps","C":"seven"})");
    m_service->SetUrl(m_server.Url("/config"));
    // The fetch succeeds because the body is valid JSON; unreadable single values matter only when
    // they are read.
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(m_service->GetLong("A"), 5);
    EXPECT_TRUE(m_service->GetBoolean("B"));
    EXPECT_EQ(m_service->GetLong("C"), 0) << "no default: zero";
    EXPECT_TRUE(quiet.Contains("'A'"));
}

TEST_F(RemoteConfigServiceTest, WithoutAddressTheFetchFailsOnALaterFrame) {
    servicetest::QuietLog quiet;
    m_service->SetDefaults({{"A", 5}});
    std::optional<bool> fetched;
    // The failure needs no request, yet it still waits for a frame, so callers see the same order
    // as with a real answer.
    m_service->FetchAsync(0, [&](bool ok) { fetched = ok; });
    EXPECT_FALSE(fetched.has_value());
    Step();
    ASSERT_TRUE(fetched.has_value());
    EXPECT_FALSE(*fetched);
    EXPECT_EQ(m_service->GetLong("A"), 5);
}

TEST_F(RemoteConfigServiceTest, MalformedAnswersFailTheFetchAndKeepTheActiveValues) {
    m_service->SetUrl(m_server.Url("/config"));
    SetBody(R"({"A":1})");
    // Makes 1 the active value, which every broken reply below must leave in place.
    ASSERT_TRUE(FetchAndActivate());
    // Well-formed but past the reply limit: cut off, so it fails like the broken ones.
    const std::string oversized = R"({"A":2,"pad":")" +
                                  std::string(static_cast<size_t>(RemoteConfigService::kMaxReplyBytes), 'p') +
                                  "\"}";
    // Valid JSON is not enough: a list, a text and null are refused because the reply must be an
    // object.
    for (const std::string& body :
         std::vector<std::string>{"{", "[1]", "\"text\"", "", "null", "{\"A\":2,}", oversized}) {
        // Shortened because the oversized body would flood the trace.
        SCOPED_TRACE(body.substr(0, 40));
        servicetest::QuietLog quiet;
        SetBody(body);
        EXPECT_FALSE(FetchAndActivate());
        EXPECT_EQ(m_service->GetLong("A"), 1);
    }
}

TEST_F(RemoteConfigServiceTest, CacheExpirationZeroAlwaysAsksTheServer) {
    m_service->SetUrl(m_server.Url("/config"));
    ASSERT_TRUE(FetchAndActivate());
    ASSERT_TRUE(FetchAndActivate());
    EXPECT_EQ(m_hits.load(), 2);

    std::optional<bool> fetched;
    // The last fetch is far younger than 3600 seconds, so this one succeeds without a request.
    m_service->FetchAsync(3600, [&](bool ok) { fetched = ok; });
    ASSERT_TRUE(StepUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
    EXPECT_EQ(m_hits.load(), 2) << "a recent fetch stands for an hour-long cache";
}

TEST_F(RemoteConfigServiceTest, FetchesAskedTogetherShareOneRequest) {
    m_service->SetUrl(m_server.Url("/config"));
    int answers = 0;
    m_service->FetchAsync(0, [&](bool ok) { answers += ok; });
    // Asked before any frame is stepped, so the first fetch is still unanswered and this one joins
    // it. Each success adds one, so reaching 2 needs both callbacks to report true.
    m_service->FetchAsync(0, [&](bool ok) { answers += ok; });
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    EXPECT_EQ(m_hits.load(), 1);
}

TEST_F(RemoteConfigServiceTest, DroppedServiceNeverAnswers) {
    m_service->SetUrl(m_server.Url("/config"));
    bool answered = false;
    m_service->FetchAsync(0, [&](bool) { answered = true; });
    m_service->CheckAndFixDependenciesAsync([&](DependencyStatus) { answered = true; });
    m_service.reset();
    // The request is allowed to finish and frames are stepped, so a late answer would have its
    // chance. Otherwise the test could pass merely by ending too early.
    ASSERT_TRUE(engine::WebRequests::WaitAll(servicetest::kPatienceSeconds));
    Step(3);
    EXPECT_FALSE(answered);
}

TEST_F(RemoteConfigServiceTest, DependencyCheckFollowsTheDataFolder) {
    std::optional<DependencyStatus> status;
    m_service->CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    EXPECT_FALSE(status.has_value()) << "answered on a later frame";
    Step();
    EXPECT_EQ(status, DependencyStatus::Available);

    // A data folder that cannot exist: its parent is a file.
    servicetest::QuietLog quiet;
    const std::string blocker = m_folder.File("blocker");
    std::ofstream(blocker) << "x";
    // The data folder is set for the whole process, so the real one is put back at the end.
    engine::AppInfo::SetDataFolder(blocker + "/data");
    status.reset();
    m_service->CheckAndFixDependenciesAsync([&](DependencyStatus s) { status = s; });
    Step();
    // Comparing the optional directly also fails when no answer came.
    EXPECT_EQ(status, DependencyStatus::UnavailableOther);
    engine::AppInfo::SetDataFolder(m_folder.path());
}

}  // namespace
