// The daily quests: every quest counted from the place the game reports it, the UTC day reset, the
// go-to actions and the hand, the popup's order, claiming one by one and all at once, the reward
// surviving a restart, and the main screen's badge.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "IdleRewardsTestKit.h"
#include "hubs/DailyQuestController.h"
#include "hubs/DailyQuestManager.h"
#include "menu/PopupPiggyBank.h"
#include "menu/PopupSelect.h"
#include "rewards/PopupDailyQuest.h"

namespace {

// Fills the catalog with ten quests of known targets and rewards and records each badge signal in
// questBadges, so that the tests can work out payouts by hand and check the latest signal.
class DailyQuestTest : public IdleRewardsFixture {
protected:
    void SetUp() override {
        IdleRewardsFixture::SetUp();
        DailyQuestController::ClearAllForTests();
        PopupDailyQuest::RegisterTemplate();
        PopupPiggyBank::RegisterTemplate();
        auto data = std::make_shared<DailyQuestData>();
        for (int32_t i = 0; i < 10; ++i) {
            Quest q;
            q.questType = static_cast<QuestType>(i);
            // The amount is the type's number plus one and the kind repeats every three: type 3
            // pays 4 of kind 0, type 5 pays 6 of kind 2.
            q.questReward = {static_cast<RewardType>(i % 3), i + 1};  // Magnet, SpeedUp, Zoom in turn
            // Online needs 5 and type 8 needs 20; the rest need 1, so one report finishes them.
            // Play2Mode is raised to 2 after the loop.
            q.process = i == static_cast<int32_t>(QuestType::Online) ? 5 : (i == 8 ? 20 : 1);
            q.condition = q.process;
            q.description = "quest " + std::to_string(i);
            data->questData.push_back(q);
        }
        // GetQuest hands out a const pointer. The cast edits the data built just above, before the
        // catalog shares it.
        if (auto* q = const_cast<Quest*>(data->GetQuest(QuestType::Play2Mode))) q->process = q->condition = 2;
        catalog->dailyQuests = data;
        m_listening += DailyQuestController::onUpdateNotifyDailyQuestCanClaim.Add(
            [this](bool on) { questBadges.push_back(on); });
    }
    void TearDown() override {
        // The handler writes to questBadges, which is destroyed before the base class member
        // m_listening, so the subscriptions must end while the vector still exists.
        m_listening.Clear();
        DailyQuestController::ClearAllForTests();
        IdleRewardsFixture::TearDown();
    }
    DailyQuestManager* MakeQuestManager() {
        DailyQuestManager* quests = DailyQuestManager::Instance();
        // The manager marks the login quest during its first frame, so callers get it back with
        // that already done.
        Frame();
        return quests;
    }
    // Makes the quest of that type collectable by reporting its whole condition.
    static void Finish(QuestType type) { MainModel::UpdateDailyQuest(type, 1); }
    // The profile as a new process reads it from storage.
    void Restart() {
        // Forgets the values in memory, then loads with an empty config, so whatever a test still
        // finds afterwards came from storage.
        MainModel::ResetToProcessStart();
        MainModel::LoadConfig("{}");
    }
    static std::vector<QuestType> Order(const PopupDailyQuest& popup) {
        std::vector<QuestType> order;
        for (const auto& row : popup.quests()) order.push_back(row->questType);
        return order;
    }

    std::vector<bool> questBadges;
};

TEST_F(DailyQuestTest, EveryQuestIsCountedFromWhereTheGameReportsIt) {
    // Eight equal slices of 12.5 add up to 100. The prize does not matter here, only that a spin
    // took place.
    Wheel({10, 20, 30, 40, 50, 60, 70, 80}, {12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f});
    struct Case {
        QuestType quest;
        std::function<void()> act;
        int32_t progress;
    };
    const std::vector<Case> cases = {
        {QuestType::Login, [this] { MakeQuestManager(); }, 1},
        {QuestType::Online,
         [this] {
             MakeQuestManager();
             // Half a second past two minutes, so that rounding in the frame steps cannot leave
             // the count at 1.
             StepSeconds(2 * 60.0f + 0.5f);
         },
         2},
        {QuestType::Spin,
         [this] {
             auto* spin = Open<PopupLuckySpin>(PopupType::LuckySpin);
             spin->SpinOnclick();
             StepSeconds(PopupLuckySpin::kSpinSeconds + 0.2f);
         },
         1},
        {QuestType::Recive1IdleChest,
         [this] {
             PopupGifts::draw = [] { return 120; };
             auto* gifts = Open<PopupGifts>(PopupType::Gifts);
             StepSeconds(3.5f);
             gifts->m_buttonNoThanks->Press();
         },
         1},
        {QuestType::X2Lenght,
         [this] {
             MakeQuestManager();
             MainModel::increaseSizeQuantity = 1;
             MainController::UpdateWeightSnake();
         },
         1},
        {QuestType::Upgrade,
         [this] {
             MakeQuestManager();
             // Enough coins for the price of 100, so that the purchase goes through and is
             // counted.
             MainModel::totalCoin = 500;
             MainController::BuyUpgradeBooster(BoosterType::Magnet, 100);
         },
         1},
        {QuestType::Play2Mode, [] { PopupSelect::StartMode(SceneType::Treasure); }, 1},
        {QuestType::RecivePiggyBank,
         [this] {
             MainModel::piggyBank = 130;
             auto* piggy = Open<PopupPiggyBank>(PopupType::PiggyBank);
             StepSeconds(3.1f);
             piggy->m_buttonNoThanks->Press();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int32_t>(c.quest));
        // Each case starts from zero, so progress made by an earlier one, such as the login mark,
        // cannot be mistaken for its own.
        MainModel::ClearDailyQuest();
        c.act();
        EXPECT_EQ(MainModel::GetQuantityQuest(c.quest), c.progress);
        StepSeconds(1.0f);
        // Closes what a case left open before the next one starts. The object is null for a popup
        // that was not created and inactive for one already closed.
        for (auto* obj : {manager->PopupObject(PopupType::LuckySpin), manager->PopupObject(PopupType::Gifts)})
            if (obj && obj->activeSelf()) obj->GetComponent<PopupBase>()->Close();
        StepSeconds(0.5f);
    }
}

TEST_F(DailyQuestTest, TheGameResultReportsReplaceKillsAndKeepATopFinish) {
    struct Step {
        int32_t rank, kills;
        int32_t top, killProgress;
    };
    // Rank 4 does not count and rank 2 does; the later rank 5 leaves that 1 in place. Kills go 12,
    // 3, 0 because each report overwrites the one before.
    const Step steps[] = {{4, 12, 0, 12}, {2, 3, 1, 3}, {5, 0, 1, 0}};
    for (const Step& s : steps) {
        DailyQuestController::TopPlayer(s.rank);
        DailyQuestController::KillSnake(s.kills);
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Top), s.top) << s.rank;
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Kill20Snake), s.killProgress) << s.rank;
    }
}

TEST_F(DailyQuestTest, ANewUtcDayClearsTheQuestsAndTheLoginIsMarkedAgain) {
    m_now = kNewYear2024 + 23 * kHour + 59 * 60 * kSecond;  // 23:59 UTC
    MainModel::ClearDailyQuest();
    Finish(QuestType::Spin);
    // Marks the login quest as claimed, so that the new day has a claim to clear as well as
    // progress.
    MainModel::UpdateStatDailyQuest(QuestType::Login);
    DailyQuestController::InitDailyQuest();  // the same day: kept
    EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Spin), 1);

    m_now += 2 * 60 * kSecond;  // 00:01 the next day, a new start
    Restart();
    DailyQuestManager* quests = DailyQuestManager::Instance();
    // Called directly, ahead of the first frame, so that the cleared state can be seen before the
    // frame below marks the login again.
    quests->Initialized();
    EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Spin), 0);
    EXPECT_FALSE(MainModel::IsCompleteDailyQuest(QuestType::Login));
    Frame();
    EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Login), 1);
}

TEST_F(DailyQuestTest, OnlineProgressIsWholeMinutes) {
    // Seconds are divided by 60 and rounded down: 299 gives 4, 300 gives 5. The final 59 gives 0,
    // so a report replaces the stored value even when it is lower.
    for (auto [seconds, minutes] : {std::pair{299, 4}, {300, 5}, {59, 0}}) {
        DailyQuestController::OnlineIn5Minute(seconds);
        EXPECT_EQ(MainModel::GetQuantityQuest(QuestType::Online), minutes) << seconds;
    }
}

TEST_F(DailyQuestTest, ThePopupListsFinishedFirstThenOpenThenClaimed) {
    MainModel::ClearDailyQuest();
    Finish(QuestType::Login);
    Finish(QuestType::X2Lenght);
    // These two are marked as claimed without any progress, so the claimed mark alone must send
    // them to the end.
    MainModel::UpdateStatDailyQuest(QuestType::Online);
    MainModel::UpdateStatDailyQuest(QuestType::Play2Mode);
    auto* popup = Open<PopupDailyQuest>(PopupType::DailyQuest);
    ASSERT_NE(popup, nullptr);
    using Q = QuestType;
    // Finished quests come in reverse order of type, X2Lenght (5) before Login (2), while open and
    // claimed ones keep ascending order.
    EXPECT_EQ(Order(*popup),
              (std::vector<Q>{Q::X2Lenght, Q::Login, Q::Top, Q::Spin, Q::Recive1IdleChest, Q::Upgrade,
                              Q::Kill20Snake, Q::RecivePiggyBank, Q::Online, Q::Play2Mode}));
    ItemQuest* login = popup->Row(Q::Login);
    EXPECT_TRUE(Shown(login->m_buttonClaim));
    EXPECT_FALSE(Shown(login->m_buttonGoNow));
    ItemQuest* top = popup->Row(Q::Top);
    EXPECT_FALSE(Shown(top->m_buttonClaim));
    EXPECT_TRUE(Shown(top->m_buttonGoNow));
    ItemQuest* online = popup->Row(Q::Online);
    // A claimed row keeps its claim button visible but disabled, under the check mask, and does
    // not return to the go button.
    EXPECT_TRUE(Shown(online->m_buttonClaim));
    EXPECT_FALSE(online->m_buttonClaim->IsInteractable());
    EXPECT_TRUE(Shown(online->m_checkMask));
    EXPECT_TRUE(popup->m_buttonClaimAll->IsInteractable());
}

TEST_F(DailyQuestTest, ProgressAboveTheTargetShowsAFullBar) {
    const auto cases = {std::tuple{7, 5, "5/5", 1.0f}, {2, 5, "2/5", 0.4f}, {-3, 5, "0/5", 0.0f}};
    // Progress is limited to the range from 0 to the target before both the text and the fill are
    // made: 7 of 5 gives "5/5" and 1.0, 2 of 5 gives 0.4, and -3 gives "0/5".
    for (auto [progress, process, text, fill] : cases) {
        const auto shown = ItemQuest::ProcessText(progress, process);
        EXPECT_EQ(shown.first, text);
        EXPECT_FLOAT_EQ(shown.second, fill);
    }
}

TEST_F(DailyQuestTest, ClaimingOnePaysItMovesItDownAndSavesBoth) {
    MainModel::ClearDailyQuest();
    Finish(QuestType::Spin);  // pays 4 Magnet
    const int32_t magnets = MainModel::magnetQuantity;
    auto* popup = Open<PopupDailyQuest>(PopupType::DailyQuest);
    ASSERT_EQ(Order(*popup).front(), QuestType::Spin);
    popup->Row(QuestType::Spin)->m_buttonClaim->Press();
    EXPECT_EQ(MainModel::magnetQuantity, magnets + 4);
    EXPECT_TRUE(MainModel::IsCompleteDailyQuest(QuestType::Spin));
    EXPECT_EQ(Order(*popup).back(), QuestType::Spin);
    // Spin was the only finished quest, so after its claim nothing is left for the claim-all
    // button.
    EXPECT_FALSE(popup->m_buttonClaimAll->IsInteractable());
    ASSERT_FALSE(questBadges.empty());
    EXPECT_FALSE(questBadges.back());
    popup->Row(QuestType::Spin)->m_buttonClaim->Press();  // claimed: nothing more
    EXPECT_EQ(MainModel::magnetQuantity, magnets + 4);

    // Nothing is saved explicitly between the claim and this restart, so the claim itself must
    // have stored both the reward and the claimed mark. Storing only one would lose the reward or
    // let it be paid twice.
    Restart();  // the app closed right after the claim
    EXPECT_EQ(MainModel::magnetQuantity, magnets + 4);
    EXPECT_TRUE(MainModel::IsCompleteDailyQuest(QuestType::Spin));
}

TEST_F(DailyQuestTest, ClaimAllPaysEveryFinishedQuestOnce) {
    MainModel::ClearDailyQuest();
    Finish(QuestType::Login);     // 3 Zoom
    Finish(QuestType::X2Lenght);  // 6 Zoom
    Finish(QuestType::Upgrade);   // 7 Magnet
    const int32_t zooms = MainModel::zoomQuantity;
    const int32_t magnets = MainModel::magnetQuantity;
    auto* popup = Open<PopupDailyQuest>(PopupType::DailyQuest);
    popup->m_buttonClaimAll->Press();
    // 3 from Login and 6 from X2Lenght make 9 Zoom; the 7 Magnet from Upgrade are counted
    // separately.
    EXPECT_EQ(MainModel::zoomQuantity, zooms + 9);
    EXPECT_EQ(MainModel::magnetQuantity, magnets + 7);
    for (QuestType q : {QuestType::Login, QuestType::X2Lenght, QuestType::Upgrade})
        EXPECT_TRUE(MainModel::IsCompleteDailyQuest(q));
    EXPECT_FALSE(questBadges.back());

    // Emptied so that the comparison below sees exactly the signals sent by the second claim.
    questBadges.clear();
    // Calls the handler directly, so that a disabled button cannot keep the call from happening.
    popup->ClaimAllOnclick();  // nothing left: only the badge again
    EXPECT_EQ(MainModel::zoomQuantity, zooms + 9);
    EXPECT_EQ(questBadges, std::vector<bool>{false});
    Restart();
    EXPECT_EQ(MainModel::zoomQuantity, zooms + 9);
}

TEST_F(DailyQuestTest, GoingToAQuestClosesThePopupAndPointsTheHandThere) {
    // Made before the quests are cleared, because its first frame marks the login quest.
    MakeQuestManager();
    MainModel::ClearDailyQuest();
    std::vector<QuestType> hands;
    int upgrades = 0;
    m_listening += DailyQuestController::onShowHandTutorialEvent.Add(
        [&hands](QuestType q, std::any) { hands.push_back(q); });
    m_listening += DailyQuestController::onUpgradeTimesEvent.Add([&upgrades] { ++upgrades; });
    auto* popup = Open<PopupDailyQuest>(PopupType::DailyQuest);
    popup->Row(QuestType::Upgrade)->m_buttonGoNow->Press();
    EXPECT_EQ(upgrades, 1);
    EXPECT_TRUE(popup->isClosing());
    // The tutorial state is set at once, although the hand event follows only after the delay.
    EXPECT_TRUE(DailyQuestManager::Instance()->IsTutorial());
    popup->Row(QuestType::Spin)->m_buttonGoNow->Press();  // closing: ignored
    StepSeconds(0.4f);
    EXPECT_TRUE(hands.empty());  // the upgrade hand waits 0.55 s
    // 0.4 + 0.3 = 0.7 s, past the delay of 0.55 s. A single entry in hands also shows that the
    // press on Spin had no effect.
    StepSeconds(0.3f);
    EXPECT_EQ(hands, std::vector<QuestType>{QuestType::Upgrade});
    // Taking the hand uses it up: the call returns true and the tutorial state ends.
    EXPECT_TRUE(DailyQuestManager::Instance()->TakeHandTutorial());
    EXPECT_FALSE(DailyQuestManager::Instance()->IsTutorial());
}

TEST_F(DailyQuestTest, ThePlayQuestsOpenTheModeSelection) {
    MakeQuestManager();
    std::vector<PopupType> opened;
    m_listening +=
        MainController::openPopupEvent.Add([&opened](PopupType t, std::any) { opened.push_back(t); });
    // The first three lead to the mode selection. Spin is the control that opens no popup, so four
    // calls give three entries.
    for (QuestType q : {QuestType::Top, QuestType::Play2Mode, QuestType::Kill20Snake, QuestType::Spin})
        DailyQuestController::GoToQuest(q);
    EXPECT_EQ(opened, (std::vector<PopupType>{PopupType::Select, PopupType::Select, PopupType::Select}));
}

TEST_F(DailyQuestTest, TheBadgeFollowsWhatCanBeClaimed) {
    MainModel::ClearDailyQuest();
    // Drops signals sent while the quests were being cleared, so that the next entry must come
    // from SpinTimes.
    questBadges.clear();
    DailyQuestController::SpinTimes(1);
    ASSERT_FALSE(questBadges.empty());
    EXPECT_TRUE(questBadges.back());
    EXPECT_TRUE(DailyQuestController::ClaimQuest(QuestType::Spin));
    // Has the badge worked out again after the claim; with Spin claimed and no other quest
    // finished, it turns off.
    DailyQuestController::RefreshNotify();
    EXPECT_FALSE(questBadges.back());
    EXPECT_FALSE(DailyQuestController::ClaimQuest(QuestType::Spin));
    EXPECT_FALSE(DailyQuestController::ClaimQuest(QuestType::Top));  // unfinished
}

}  // namespace
