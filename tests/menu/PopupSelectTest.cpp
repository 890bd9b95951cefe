// The mode selection: the "play" interstitial rule, Collection by video, the tried-mode flags, the
// played-from-here mark, and the house ads' calls to action that start a mode the same way.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hubs/DailyQuestController.h"
#include "hubs/DailyQuestManager.h"
#include "menu/PopupSelect.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/GlobalsTestKit.h"
#include "services/HouseAdView.h"
#include "services/HousePromo.h"
#include "services/PromoActions.h"
#include "services/TrackingManager.h"

namespace {

// Stands for "no mode opened yet": every start below sets another one.
constexpr SceneType kUnset = static_cast<SceneType>(99);

// Puts the mode selection under a real popup manager, with fakes for the ad network, analytics and
// attribution. A started mode is seen as a change of MainModel::sceneType, which SetUp sets to
// kUnset. Tests that start several modes put it back themselves between rounds.
class PopupSelectTest : public MenuFixture {
protected:
    void SetUp() override {
        // Comes before the fakes are installed and again at the end of TearDown, so that service
        // state does not pass from one test to the next.
        ResetServiceGlobalsForTests();
        MenuFixture::SetUp();
        IAdNetwork::SetCurrent(&network);
        IAnalyticsService::SetCurrent(&analytics);
        IAttributionService::SetCurrent(&attribution);
        SystemVariable::analyticsReady = true;
        MainModel::LoadConfig("{}");
        PopupSelect::RegisterTemplate();
        m_notices = MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        manager = MakeManager();
        auto* ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        (void)ads;
        // The AdsManager component exists before InitAds is called, and CompleteInit then plays
        // the network's answer that its start-up is done. Only after this can the tests ask for
        // ads.
        SystemController::InitAds();
        network.CompleteInit();
        RemoteConfig::intertitialTimes = 0;
        MainModel::sceneType = kUnset;
    }
    // The menu objects go first, then the service globals, all while the fakes are still alive as
    // members of the fixture.
    void TearDown() override {
        MenuFixture::TearDown();
        ResetServiceGlobalsForTests();
    }

    PopupSelect* Open() {
        MainController::OpenPopup(PopupType::Select);
        Frames(20);
        engine::GameObject* object = manager->PopupObject(PopupType::Select);
        return object ? object->GetComponent<PopupSelect>() : nullptr;
    }
    // Whether the popup is up is decided by the manager's open list. A popup object that exists
    // but is not in that list counts as closed.
    bool IsOpen() {
        engine::GameObject* object = manager->PopupObject(PopupType::Select);
        if (!object) return false;
        for (const auto& open : manager->openPopups())
            if (open.get() == object) return true;
        return false;
    }
    // Queued events leave over several frames, so a test drains the queue before it counts names.
    // The limit of 200 frames keeps a stuck queue from hanging the run; the count after it then
    // shows what is absent.
    void DrainEvents() {
        for (int i = 0; i < 200 && TrackingManager::Instance()->analyticsQueueCount() > 0; ++i) Frame();
    }
    // A failed ASSERT here leaves only this helper, not the test that called it, so the checks
    // after a failed press still run. The check for visibility matters because calling Press
    // directly does not involve a real tap on the screen.
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button.get() != nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy());
        button->Press();
    }

    adstest::FakeAdNetwork network;
    adstest::RecordingAnalytics analytics;
    adstest::SilentAttribution attribution;
    adstest::LogLines log;
    PopupManager* manager = nullptr;
    std::vector<std::string> notices;
    // Declared after notices and so destroyed before it, because its listener writes into that
    // vector.
    engine::Subscription m_notices;
};

TEST_F(PopupSelectTest, TheManagerBuildsItFromItsTemplateWithThreeModeCards) {
    PopupSelect* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsOpen());
    for (const auto* button : {&popup->buttonInfinity, &popup->buttonTreasure, &popup->buttonCollection})
        EXPECT_TRUE(button->get() && (*button)->gameObject()->activeInHierarchy());
    // Only these two cards have an anchor for the tutorial hand; Collection is not a target of the
    // quests tested below.
    EXPECT_TRUE(popup->m_tutorialInfinity.get() && popup->m_tutorialTreasure.get());

    popup->CloseOnclick();
    Frames(5);
    EXPECT_FALSE(IsOpen()) << "closed at once, without a tween";
    EXPECT_EQ(MainModel::sceneType, kUnset);
    EXPECT_FALSE(MainModel::isPlayGameMode) << "closing chooses nothing";
}

TEST_F(PopupSelectTest, InfinityAndTreasureWaitForThePlayInterstitialOnlyPastTheThreshold) {
    struct Row {
        int32_t startAfter;
        int32_t started;
        bool treasure;
        bool interstitial;
    };
    // The ad is due when started is greater than startAfter, not when they are equal: 3 against 3
    // gives none, 4 against 3 gives one, and 1 against 0 gives one. The mode makes no difference
    // to the rule.
    const Row rows[] = {{3, 3, false, false},
                        {3, 4, false, true},
                        {3, 2, true, false},
                        {3, 4, true, true},
                        {0, 1, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.startAfter) + " / " + std::to_string(row.started) +
                     (row.treasure ? " treasure" : " infinity"));
        RemoteConfig::intertitialStartAfter = row.startAfter;
        MainModel::countStartGamePlay = row.started;
        // All rows share one fixture, so the scene, the placements and the event names are reset
        // here. Otherwise the mode or the ad of an earlier row could answer for this one.
        MainModel::sceneType = kUnset;
        network.interstitialReady = true;
        network.interstitialPlacements.clear();
        analytics.names.clear();
        PopupSelect* popup = Open();
        ASSERT_NE(popup, nullptr);
        Press(row.treasure ? popup->buttonTreasure : popup->buttonInfinity);
        const SceneType mode = row.treasure ? SceneType::Treasure : SceneType::Infinity;
        // The queue is drained before the interstitial closes. Done after the close, the count
        // could no longer tell an event sent at the tap from one sent at the start.
        DrainEvents();
        EXPECT_EQ(analytics.Count(row.treasure ? "PLAY_MODE_TREASURE" : "PLAY_MODE_INFINITY"), 1)
            << "sent at the tap, even while the start waits";
        if (row.interstitial) {
            ASSERT_EQ(network.interstitialPlacements, std::vector<std::string>{"play"});
            EXPECT_EQ(MainModel::sceneType, kUnset) << "the start waits for the ad";
            EXPECT_TRUE(IsOpen());
            // The close is what releases the start: the scene is checked right after it, with no
            // frame in between.
            network.CloseInterstitial();
        } else {
            EXPECT_TRUE(network.interstitialPlacements.empty());
        }
        EXPECT_EQ(MainModel::sceneType, mode);
        Frames(5);
        EXPECT_FALSE(IsOpen());
    }
}

TEST_F(PopupSelectTest, NoInterstitialToShowStartsTheModeAtOnce) {
    // With 10 games started against a threshold of 0 the ad is due, so only its absence can
    // explain the immediate start.
    RemoteConfig::intertitialStartAfter = 0;
    MainModel::countStartGamePlay = 10;
    network.interstitialReady = false;
    PopupSelect* popup = Open();
    ASSERT_NE(popup, nullptr);
    Press(popup->buttonTreasure);
    EXPECT_EQ(MainModel::sceneType, SceneType::Treasure);
}

TEST_F(PopupSelectTest, CollectionStartsOnlyFromTheVideosReward) {
    PopupSelect* popup = Open();
    ASSERT_NE(popup, nullptr);

    // No video: the toast, the popup stays, nothing starts; the marks are set all the same.
    network.rewardedAvailable = false;
    // The popup stays usable after a failed try: the same button is pressed three times in this
    // test, and only the last press leads to a start.
    Press(popup->buttonCollection);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No Video ads are available at the moment");
    EXPECT_EQ(MainModel::sceneType, kUnset);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(MainModel::isPlayCollectionMode);
    EXPECT_TRUE(MainModel::isPlayGameMode);

    // A video closed before its reward: still nothing.
    network.rewardedAvailable = true;
    Press(popup->buttonCollection);
    network.CloseRewarded();
    EXPECT_EQ(MainModel::sceneType, kUnset);
    EXPECT_TRUE(IsOpen());

    // Watched to its reward: the mode opens and both events go out.
    Press(popup->buttonCollection);
    network.Rewarded();
    EXPECT_EQ(MainModel::sceneType, kUnset) << "the grant waits for the close";
    network.CloseRewarded();
    EXPECT_EQ(MainModel::sceneType, SceneType::Collection);
    DrainEvents();
    // Three taps give one event, so Collection reports its start when the reward is granted, while
    // Infinity and Treasure report at the tap.
    EXPECT_EQ(analytics.Count("PLAY_MODE_ABC"), 1);
    EXPECT_EQ(analytics.Count("WATCH_AD_PLAY_MODE_COLLECT_ALPHABET"), 1);
    Frames(5);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(MainModel::play2Mode(), (std::pair<bool, bool>{false, false}))
        << "Collection is no part of the pair";
}

TEST_F(PopupSelectTest, TheTriedModeFlagsMarkEachInstantModeOnce) {
    // A threshold this high keeps the interstitial out, so each press starts its mode without
    // waiting.
    RemoteConfig::intertitialStartAfter = 999;
    struct Step {
        bool treasure;
        std::pair<bool, bool> after;
    };
    // The first flag of the pair is Infinity and the second Treasure. Infinity twice stays at
    // {true, false}, and Treasure then adds its own flag without clearing the other.
    const Step steps[] = {
        {false, {true, false}}, {false, {true, false}}, {true, {true, true}}, {true, {true, true}}};
    for (const Step& step : steps) {
        PopupSelect* popup = Open();
        ASSERT_NE(popup, nullptr);
        Press(step.treasure ? popup->buttonTreasure : popup->buttonInfinity);
        Frames(5);
        EXPECT_EQ(MainModel::play2Mode(), step.after);
        // The quest's progress is the number of flags set, as the bools add up as integers: {true,
        // false} gives 1 and {true, true} gives 2. Playing the same mode again adds nothing.
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Play2Mode), step.after.first + step.after.second);
    }

    // Treasure first keeps Infinity unplayed.
    MainModel::UpdateDailyQuest(QuestType::Play2Mode, std::pair<bool, bool>{false, false});
    // The start action is called without any popup or button, so the flag has to come from the
    // start itself. The pair was put back to {false, false} just before, because the steps above
    // had set both.
    PopupSelect::StartMode(SceneType::Treasure);
    EXPECT_EQ(MainModel::play2Mode(), (std::pair<bool, bool>{false, true}));
}

TEST_F(PopupSelectTest, EveryChoiceMarksThePlayedFromHereFlag) {
    RemoteConfig::intertitialStartAfter = 999;
    network.rewardedAvailable = true;
    struct Row {
        const char* button;
        bool collection;
    };
    for (const Row& row : {Row{"infinity", false}, Row{"treasure", false}, Row{"collection", true}}) {
        SCOPED_TRACE(row.button);
        // Both marks start at the opposite of what is expected, so a choice that left them alone
        // would fail. For Infinity and Treasure this also proves that an old Collection mark is
        // cleared.
        MainModel::isPlayGameMode = false;
        MainModel::isPlayCollectionMode = !row.collection;
        PopupSelect* popup = Open();
        ASSERT_NE(popup, nullptr);
        const std::string name = row.button;
        Press(name == "infinity"   ? popup->buttonInfinity
              : name == "treasure" ? popup->buttonTreasure
                                   : popup->buttonCollection);
        EXPECT_TRUE(MainModel::isPlayGameMode);
        EXPECT_EQ(MainModel::isPlayCollectionMode, row.collection);
        // The marks are checked before this point, while the video still runs. Collection then
        // needs the reward and the close, or the popup would stay open and fail the check below.
        if (row.collection) {
            network.Rewarded();
            network.CloseRewarded();
        }
        Frames(5);
        EXPECT_FALSE(IsOpen());
    }
}

// ---------------- house ads' calls to action ----------------

class PromoCallToActionTest : public PopupSelectTest {
protected:
    // ASSERT cannot be used in a function that returns a value, so a missing card is recorded with
    // ADD_FAILURE and an empty promo is returned.
    static HousePromo PromoFor(PromoAction action) {
        for (const HousePromo& promo : HousePromo::All())
            if (promo.action == action) return promo;
        ADD_FAILURE() << "no card for " << ToString(action);
        return {};
    }
    // The close callback writes through closedWithReward, so the caller's variable must live until
    // the card has closed.
    HouseAdView* OpenCard(PromoAction action, HouseAdView::Kind kind, bool* closedWithReward) {
        HouseAdView::Options options;
        options.kind = kind;
        options.promo = PromoFor(action);
        options.closeAfterSeconds = 3.0f;
        HouseAdView::Callbacks callbacks;
        callbacks.onClosed = [closedWithReward](bool earned) { *closedWithReward = earned; };
        return HouseAdView::Open(options, std::move(callbacks));
    }
};

TEST_F(PromoCallToActionTest, PlayTreasureAndTheCollectionCardStartTheirModesThroughTheStartAction) {
    struct Row {
        PromoAction action;
        SceneType mode;
        HouseAdView::Kind kind;
    };
    const Row rows[] = {
        {PromoAction::PlayTreasure, SceneType::Treasure, HouseAdView::Kind::Interstitial},
        {PromoAction::PlayCollection, SceneType::Collection, HouseAdView::Kind::RewardedVideo}};
    for (const Row& row : rows) {
        SCOPED_TRACE(ToString(row.action));
        MainModel::sceneType = kUnset;
        MainModel::isPlayGameMode = false;
        MainController::OpenPopup(PopupType::Select);  // the popup may be up under the ad
        Frames(20);
        // Starts as true so that the false expected below can only come from the close callback.
        bool earned = true;
        HouseAdView* view = OpenCard(row.action, row.kind, &earned);
        Frame();
        ASSERT_TRUE(view->callToActionButton() &&
                    view->callToActionButton()->gameObject()->activeInHierarchy());
        view->callToActionButton()->Press();
        // The Collection card is a rewarded video here, yet its button starts the mode without the
        // reward being earned. The rule that Collection waits for the reward belongs to the
        // selection popup's own button.
        EXPECT_EQ(MainModel::sceneType, row.mode);
        EXPECT_FALSE(earned) << "the ad closed at once, before any reward";
        EXPECT_EQ(HouseAdView::Current(), nullptr);
        EXPECT_TRUE(MainModel::isPlayGameMode);
        EXPECT_EQ(MainModel::isPlayCollectionMode, row.mode == SceneType::Collection);
        Frames(5);
        EXPECT_FALSE(IsOpen()) << "the start action closes the mode selection";
    }
    // Only Treasure is marked: Infinity was not started, and the Collection start leaves the pair
    // alone.
    EXPECT_EQ(MainModel::play2Mode(), (std::pair<bool, bool>{false, true}));
    DrainEvents();
    // One event for each mode, although the start came from an ad card and not from the popup's
    // buttons.
    EXPECT_EQ(analytics.Count("PLAY_MODE_TREASURE"), 1);
    EXPECT_EQ(analytics.Count("PLAY_MODE_ABC"), 1);
}

TEST_F(PromoCallToActionTest, CardsWhoseScreenIsNotServedHideTheirButtonAndDoNothing) {
    for (PromoAction action : {PromoAction::OpenStore, PromoAction::UpgradeBooster, PromoAction::LuckySpin}) {
        SCOPED_TRACE(ToString(action));
        bool earned = false;
        HouseAdView* view = OpenCard(action, HouseAdView::Kind::Interstitial, &earned);
        Frame();
        ASSERT_NE(view->callToActionButton(), nullptr);
        // The button object exists but is switched off itself, which activeSelf tells apart from a
        // hidden parent.
        EXPECT_FALSE(view->callToActionButton()->gameObject()->activeSelf());
        // Called directly because the hidden button cannot be tapped. This shows that the action
        // itself does nothing, not just that its button is out of reach.
        view->CallToAction();
        EXPECT_EQ(HouseAdView::Current(), view) << "an unserved action leaves the ad up";
        EXPECT_EQ(MainModel::sceneType, kUnset);
        Frames(200);
        // Each turn opens a card of its own, so this one is closed before the next action is
        // tried.
        view->Close();
        Frame();
    }
}

// The daily quests' go-to while the selection is up: the play quests point the hand at a mode button,
// the one Play2Mode still needs; other quests are not this popup's, and the hand is taken once.
TEST_F(PopupSelectTest, ThePlayQuestsPointTheHandAtAModeButton) {
    PopupSelect* popup = Open();
    auto* quests = engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
    std::vector<engine::RectTransform*> anchors;
    engine::Subscriptions listening;
    // The listener holds a reference to anchors; listening is declared after that vector, so it is
    // destroyed first.
    listening += DailyQuestController::onUpdateHandTutorialEvent.Add(
        [&anchors](engine::RectTransform* anchor) { anchors.push_back(anchor); });
    engine::RectTransform* infinity = popup->m_tutorialInfinity.get();
    engine::RectTransform* treasure = popup->m_tutorialTreasure.get();
    // Data carries the pair of tried modes for Play2Mode and is empty for the other quests, whose
    // target does not depend on it.
    struct Case {
        QuestType quest;
        std::any data;
        engine::RectTransform* anchor;  // nullptr: no hand
    };
    // Play2Mode points at the mode not yet tried: {false, false} gives Infinity and {true, false}
    // gives Treasure. Spin has no button on this popup, so no anchor is expected.
    const std::vector<Case> cases = {
        {QuestType::Top, {}, infinity},
        {QuestType::Kill20Snake, {}, infinity},
        {QuestType::Play2Mode, std::pair<bool, bool>{false, false}, infinity},
        {QuestType::Play2Mode, std::pair<bool, bool>{true, false}, treasure},
        {QuestType::Spin, {}, nullptr},
    };
    for (const Case& c : cases) {
        anchors.clear();
        // Raises the flag anew for each case, because a case that finds its anchor uses it up.
        quests->UpdateHandTutorial(true);
        DailyQuestController::onShowHandTutorialEvent.Raise(c.quest, c.data);
        if (c.anchor) {
            // Exactly one anchor is announced, and the lowered flag shows that the hand was taken
            // along with it.
            ASSERT_EQ(anchors.size(), 1u) << static_cast<int>(c.quest);
            EXPECT_EQ(anchors.front(), c.anchor);
            EXPECT_FALSE(quests->IsTutorial());
        } else {
            EXPECT_TRUE(anchors.empty());
            EXPECT_TRUE(quests->IsTutorial()) << "left for the screen it belongs to";
        }
    }
    // Without the flag (the spin's hand taken by its own screen) nothing points.
    EXPECT_TRUE(quests->TakeHandTutorial());
    // Spin came last and left the flag up, which is why TakeHandTutorial returned true. That call
    // lowered it, so the Top quest, which pointed at Infinity in the first case, now announces
    // nothing.
    anchors.clear();
    DailyQuestController::onShowHandTutorialEvent.Raise(QuestType::Top, {});
    EXPECT_TRUE(anchors.empty());
}

}  // namespace
