// The review prompt's flow outcomes and its store-page fallback: the page address is built only from
// a checked host and app identifier, and it reaches the URL opener as one argument. No browser is
// started: the opener records what it is given.
#include "services/InAppReviewManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EnvKit.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "profile/MainModel.h"
#include "profile/TempStore.h"
#include "services/GlobalsTestKit.h"
#include "services/IInAppReviewService.h"
#include "services/ReviewKit.h"

namespace {

using reviewkit::ScriptedReview;

// Records every outside effect of a rating so the tests can read it afterwards: the review service
// is scripted, page launches land in `opened`, and log messages land in `lines`. The flag that
// decides whether to ask again is kept in a temporary store, which StoredFlag reopens to imitate a
// restart.
class InAppReviewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        ResetServiceGlobalsForTests();
        // With these three variables unset, the tests can expect the default host, app identifier
        // and opener, whatever the shell running them has exported.
        m_env.Set("SNAKE_STORE_HOST", std::nullopt);
        m_env.Set("SNAKE_APP_ID", std::nullopt);
        m_env.Set("SNAKE_URL_OPENER", std::nullopt);
        m_temp = std::make_unique<TempStore>();
        MainModel::SetStore(&m_temp->store());
        MainModel::LoadConfig("{}");
        // This and the launcher below must follow ResetServiceGlobalsForTests, which clears both.
        IInAppReviewService::SetCurrent(&review);
        // Returning true reports a successful launch although no process is started.
        engine::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
        // The lambda captures nothing; the list to fill travels through the user pointer. The sink
        // must therefore be removed before `lines` is destroyed.
        engine::Log::SetSink(
            [](engine::LogLevel, std::string_view message, void* user) {
                static_cast<std::vector<std::string>*>(user)->emplace_back(message);
            },
            &lines);
    }
    void TearDown() override {
        // The sink goes first, so nothing the resets below may log is written into `lines`.
        engine::Log::SetSink(nullptr, nullptr);
        engine::World::Get().Reset();
        ResetServiceGlobalsForTests();
        MainModel::SetStore(nullptr);
    }
    // What a later start of the game reads back.
    bool StoredFlag() {
        // Reloading overwrites the live model as well, so a test that wants the flag as Rate left
        // it in memory must read it before calling this.
        MainModel::SetStore(&m_temp->Reopen());
        MainModel::LoadConfig("{}");
        return MainModel::canShowInAppReview;
    }
    // Compares whole messages, so a line that merely contains the text does not count.
    bool Logged(const std::string& text) const {
        for (const std::string& line : lines)
            if (line == text) return true;
        return false;
    }

    ScriptedReview review;
    std::vector<std::vector<std::string>> opened;
    std::vector<std::string> lines;
    EnvGuard m_env;

private:
    std::unique_ptr<TempStore> m_temp;
};

// The flag follows the request and the store page follows any failure. With a good request and a
// NetworkError at launch, the flow is launched once, the page opens and the flag goes up. With
// PlayStoreNotFound at the request, nothing is launched, the page still opens and the flag stays
// down.
TEST_F(InAppReviewManagerTest, EachOutcomeOfTheFlow) {
    struct Case {
        ReviewErrorCode request;
        ReviewErrorCode launch;
        int launches;
        bool storePage;
        // Expected MainModel::canShowInAppReview, both in memory and after reopening the store.
        // Despite its name, true means the flow has already run.
        bool flag;
        const char* log;
    };
    // In the last two rows the launch code is never reached, so the logged error is the one from
    // the request.
    const Case cases[] = {
        {ReviewErrorCode::NoError, ReviewErrorCode::NoError, 1, false, true,
         "InAppReviewManager - Android review success"},
        {ReviewErrorCode::NoError, ReviewErrorCode::NetworkError, 1, true, true,
         "InAppReviewManager - Android review fail:NetworkError"},
        {ReviewErrorCode::NoError, ReviewErrorCode::Unknown, 1, true, true,
         "InAppReviewManager - Android review fail:Unknown"},
        {ReviewErrorCode::PlayStoreNotFound, ReviewErrorCode::NoError, 0, true, false,
         "InAppReviewManager - Android review fail:PlayStoreNotFound"},
        {ReviewErrorCode::InvalidRequest, ReviewErrorCode::NoError, 0, true, false,
         "InAppReviewManager - Android review fail:InvalidRequest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.request)) + " / " + ToString(c.launch));
        // Earlier rows leave the flag raised and stored; without lowering it, the rows that expect
        // false would fail.
        MainModel::UpdateShowRate(false);
        // Assigning a new value clears the call counters while keeping the object at the address
        // registered in SetUp.
        review = ScriptedReview{};
        review.request = c.request;
        review.launch = c.launch;
        opened.clear();
        lines.clear();
        InAppReviewManager::Rate();
        EXPECT_EQ(review.requests, 1);
        EXPECT_EQ(review.launches, c.launches);
        EXPECT_TRUE(Logged(c.log)) << c.log;
        EXPECT_EQ(MainModel::canShowInAppReview, c.flag);
        EXPECT_EQ(StoredFlag(), c.flag);
        // Stops the test here on a mismatch, so `opened[0]` is never read from an empty list.
        ASSERT_EQ(opened.size(), c.storePage ? 1u : 0u);
        if (c.storePage) {
            EXPECT_EQ(opened[0],
                      (std::vector<std::string>{
                          "xdg-open", "https://play.google.com/store/apps/details?id=com.studio.snake"}));
        }
    }
}

// A rejected host or identifier is replaced by its default and costs one warning, so the last row,
// with both wrong, expects two.
TEST_F(InAppReviewManagerTest, TheStorePageIsBuiltFromACheckedHostAndIdentifier) {
    struct Case {
        std::optional<std::string> host;
        std::optional<std::string> id;
        std::string url;
        size_t warnings;
    };
    // The rejected hosts cover a path, user info, a space, a leading hyphen, an empty label and
    // bad ports: 0 and 65536 lie just outside the range 1 to 65535. The rejected identifiers cover
    // an added query parameter, a part starting with a digit, and empty parts in the middle or at
    // the end.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 0},
        {"store.example.org", "org.example.game_2",
         "https://store.example.org/store/apps/details?id=org.example.game_2", 0},
        {"localhost:8080", std::nullopt, "https://localhost:8080/store/apps/details?id=com.studio.snake", 0},
        {"my-store.test", "a.b", "https://my-store.test/store/apps/details?id=a.b", 0},
        {"evil.com/phish?x=", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake",
         1},
        {"user@evil.com", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"host name", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"host:0", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"host:65536", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"host:", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"-host", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"a..b", std::nullopt, "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {std::nullopt, "com.studio.snake&x=1",
         "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {std::nullopt, "1com.x", "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {std::nullopt, "com..x", "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {std::nullopt, "com.x.", "https://play.google.com/store/apps/details?id=com.studio.snake", 1},
        {"bad host", "bad id", "https://play.google.com/store/apps/details?id=com.studio.snake", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host.value_or("(no host)") + " / " + c.id.value_or("(no id)"));
        m_env.Set("SNAKE_STORE_HOST", c.host);
        m_env.Set("SNAKE_APP_ID", c.id);
        // Every logged line counts as a warning here, so StorePageUrl may log nothing else.
        lines.clear();
        EXPECT_EQ(InAppReviewManager::StorePageUrl(), c.url);
        EXPECT_EQ(lines.size(), c.warnings);
    }
}

TEST_F(InAppReviewManagerTest, DirectlyOpenHandsThePageToTheOpenerAsOneArgument) {
    m_env.Set("SNAKE_URL_OPENER", "/usr/local/bin/my-browser");
    m_env.Set("SNAKE_STORE_HOST", "store.example.org:8443");
    InAppReviewManager::DirectlyOpen();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{
                             "/usr/local/bin/my-browser",
                             "https://store.example.org:8443/store/apps/details?id=com.studio.snake"}));
}

// A launch that fails still counts as a flow that has run, because its request succeeded.
TEST_F(InAppReviewManagerTest, OnceTheFlowHasRunThePromptIsNotAskedAgainAfterARestart) {
    review.launch = ReviewErrorCode::NetworkError;
    InAppReviewManager::Rate();
    // StoredFlag reloads the model, so the check after it sees the value a restarted game would
    // have.
    EXPECT_TRUE(StoredFlag());
    // The result popup asks only while the flag is down; a restarted game reads it back up.
    EXPECT_TRUE(MainModel::canShowInAppReview);
}

TEST_F(InAppReviewManagerTest, TheManagerIsKeptAcrossScenesOnce) {
    auto* first = engine::GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
    // The duplicate must neither take over as the instance nor displace the first one from the
    // persistent scene.
    engine::GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
    EXPECT_EQ(InAppReviewManager::InstanceIfAny(), first);
    EXPECT_EQ(first->gameObject()->scene(), engine::World::Get().persistentScene());
}

}  // namespace
