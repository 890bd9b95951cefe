/*
 * Checks that each SystemController operation raises its own event and that the SystemVariable
 * flags change when they should. Events and flags are static and shared by the whole process, so
 * the fixture clears both before and after each test. AllNotifications pairs each event with the
 * operation that raises it, and several tests loop over that table to subscribe to or raise all of
 * them.
 */
#include "profile/SystemController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "profile/SystemVariable.h"

namespace {

class SystemControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
    }
    void TearDown() override {
        SystemController::ClearAllSubscribers();
        SystemVariable::ResetToProcessStart();
    }

    // Keeps the handles returned by Add, so the handlers stay subscribed for the whole test. The
    // handlers refer to locals of the test body, so nothing may be raised once that body has
    // ended.
    engine::Subscriptions listening;
};

struct Notification {
    const char* name;
    engine::Event<>* event;
    void (*raise)();
};

// A new event needs a row here: the first test compares the number of rows with the number of
// enlisted events.
std::vector<Notification> AllNotifications() {
    return {
        {"initAppOpenEvent", &SystemController::initAppOpenEvent, &SystemController::InitAppOpen},
        {"initBundleEvent", &SystemController::initBundleEvent, &SystemController::InitBundle},
        {"initAnalyticsEvent", &SystemController::initAnalyticsEvent, &SystemController::InitAnalytics},
        {"initAttributionEvent", &SystemController::initAttributionEvent, &SystemController::InitAttribution},
        {"initAdsEvent", &SystemController::initAdsEvent, &SystemController::InitAds},
        {"configLoadedEvt", &SystemController::configLoadedEvt, &SystemController::LoadConfigSuccess},
        {"lockShowAppOpenOnInitEvent", &SystemController::lockShowAppOpenOnInitEvent,
         &SystemController::LockShowAppOpenOnInit},
        {"loadingCompleteEvent", &SystemController::loadingCompleteEvent, &SystemController::LoadingComplete},
        {"doUpdateEvt", &SystemController::doUpdateEvt, &SystemController::DoUpdate},
    };
}

TEST_F(SystemControllerTest, EachOperationRaisesOnlyItsOwnNotification) {
    const auto all = AllNotifications();
    std::vector<std::string> heard;
    for (size_t i = 0; i < all.size(); ++i)
        listening += all[i].event->Add([&heard, name = all[i].name] { heard.push_back(name); });
    EXPECT_EQ(SystemController::Events().EventCount(), all.size()) << "every notification is enlisted";
    EXPECT_EQ(SystemController::Events().HandlerCount(), all.size());
    for (const Notification& n : all) {
        SCOPED_TRACE(n.name);
        heard.clear();
        n.raise();
        // Comparing the whole list fails both when another event fires as well and when the right
        // one fires twice.
        EXPECT_EQ(heard, std::vector<std::string>{n.name});
    }
}

TEST_F(SystemControllerTest, RaisingWithoutSubscribersDoesNothing) {
    for (const Notification& n : AllNotifications()) n.raise();
    // The loop also ran LoadingComplete, which sets the flag even when nobody listens.
    EXPECT_TRUE(SystemVariable::loadFinish);
}

TEST_F(SystemControllerTest, SubscribersRunInOrderAndRemovedOnesAreNotCalled) {
    std::vector<int> heard;
    listening += SystemController::initAdsEvent.Add([&] { heard.push_back(1); });
    engine::Subscription second = SystemController::initAdsEvent.Add([&] { heard.push_back(2); });
    listening += SystemController::initAdsEvent.Add([&] { heard.push_back(3); });
    // Removing the middle one of three shows that the gap neither stops the later handler nor
    // changes the order: 1, then 3.
    second.Reset();
    SystemController::InitAds();
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST_F(SystemControllerTest, LoadingCompleteSetsTheFlagBeforeTellingSubscribers) {
    bool flagSeen = false;
    // The handler copies the flag during the call. If the flag were set after the event, flagSeen
    // would stay false.
    listening += SystemController::loadingCompleteEvent.Add([&] { flagSeen = SystemVariable::loadFinish; });
    EXPECT_FALSE(SystemVariable::loadFinish);
    SystemController::LoadingComplete();
    EXPECT_TRUE(flagSeen);
    EXPECT_TRUE(SystemVariable::loadFinish);
}

TEST_F(SystemControllerTest, CancelUpdateOnlyClearsTheUpdateFlag) {
    int raised = 0;
    for (const Notification& n : AllNotifications()) listening += n.event->Add([&] { ++raised; });
    SystemVariable::updateReady = true;
    // Set as a control: it must still be true after CancelUpdate.
    SystemVariable::analyticsReady = true;
    SystemController::CancelUpdate();
    EXPECT_FALSE(SystemVariable::updateReady);
    EXPECT_TRUE(SystemVariable::analyticsReady);
    EXPECT_EQ(raised, 0);
}

TEST_F(SystemControllerTest, FlagsStartFalse) {
    // All four are raised first, so the reset has something to undo and the checks cannot pass on
    // initial values alone.
    SystemVariable::assetReady = SystemVariable::updateReady = SystemVariable::analyticsReady =
        SystemVariable::loadFinish = true;
    SystemVariable::ResetToProcessStart();
    EXPECT_FALSE(SystemVariable::assetReady);
    EXPECT_FALSE(SystemVariable::updateReady);
    EXPECT_FALSE(SystemVariable::analyticsReady);
    EXPECT_FALSE(SystemVariable::loadFinish);
}

}  // namespace
