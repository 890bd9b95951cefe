// The main screen's piggy bank: what it shows below and above 100 coins, the late plain claim, the
// claims (at once and by video) and what they pay and leave, and closing by a tap beside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "hubs/MainController.h"
#include "menu/MenuTestKit.h"
#include "menu/PopupPiggyBank.h"
#include "profile/MainModel.h"
#include "profile/SystemController.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/IAdNetwork.h"

namespace {

// Opens the piggy bank popup through the manager at a chosen balance, works its buttons and checks
// the widgets, the coins paid and what stays in the bank. The balance and the coin total are
// statics of MainModel, so a test sets them itself before it opens or claims. Notices and bonus
// payments reach the vectors through the listeners added in SetUp. Time passes only when a test
// steps frames, and a video claim needs ReadyAds first.
class PopupPiggyBankTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        IAdNetwork::SetCurrent(&network);
        MainModel::LoadConfig("{}");
        PopupPiggyBank::RegisterTemplate();
        m_listening +=
            MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        m_listening +=
            MainController::onBonusCoinEvent.Add([this](int32_t coin) { bonuses.push_back(coin); });
        manager = MakeManager();
    }
    void TearDown() override {
        // The registered network is a member of this fixture, so the global pointer is cleared
        // while that object still exists.
        IAdNetwork::SetCurrent(nullptr);
        MenuFixture::TearDown();
    }
    // The balance is written before the popup opens, so the first drawing already shows it. The
    // result is null when the manager has no such popup, hence the ASSERT_NE after each call.
    PopupPiggyBank* Open(int32_t piggyBank) {
        MainModel::piggyBank = piggyBank;
        MainController::OpenPopup(PopupType::PiggyBank);
        Frames(2);
        engine::GameObject* object = manager->PopupObject(PopupType::PiggyBank);
        return object ? object->GetComponent<PopupPiggyBank>() : nullptr;
    }
    bool IsOpen() {
        engine::GameObject* object = manager->PopupObject(PopupType::PiggyBank);
        for (const auto& open : manager->openPopups())
            if (open.get() == object) return true;
        return false;
    }
    void ReadyAds() {
        engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
    }
    // A button under a hidden parent counts as not shown, and so does an empty reference.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.get() && button->gameObject()->activeInHierarchy();
    }
    // Adding 0.5 before the cast rounds to the nearest frame: a quotient of 19.99 gives 20 frames,
    // where plain truncation would give 19.
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }

    adstest::FakeAdNetwork network;
    PopupManager* manager = nullptr;
    std::vector<std::string> notices;
    std::vector<int32_t> bonuses;
    // Declared last and therefore destroyed first, before the vectors its listeners write to.
    engine::Subscriptions m_listening;
};

TEST_F(PopupPiggyBankTest, BelowOneHundredItShowsTheAmountAndOnlyTheCloseButton) {
    PopupPiggyBank* popup = Open(99);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_textProcess->text, "99/100");
    EXPECT_NEAR(popup->m_sliderProcess->value(), 0.99f, 1e-5f);
    EXPECT_TRUE(Shown(popup->m_buttonClose));
    EXPECT_FALSE(Shown(popup->m_buttonReward));
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    // Four seconds is past the three-second delay of a full bank, so the plain claim is withheld
    // here and not merely late.
    StepSeconds(4.0f);
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
}

TEST_F(PopupPiggyBankTest, AtOneHundredThirtyTheBarIsFullTheClaimShowsAndThePlainClaimThreeSecondsLater) {
    PopupPiggyBank* popup = Open(130);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->m_textProcess->text, "130/100");
    // 130/100 would be 1.3; the bar stops at 1 while the text keeps the real amount.
    EXPECT_FLOAT_EQ(popup->m_sliderProcess->value(), 1.0f);
    EXPECT_FALSE(Shown(popup->m_buttonClose));
    EXPECT_TRUE(Shown(popup->m_buttonReward));
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    // 2.8 s and then 0.3 s more make 3.1 s, which brackets the three-second mark from both sides.
    StepSeconds(2.8f);
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    StepSeconds(0.3f);
    EXPECT_TRUE(Shown(popup->m_buttonNoThanks));
}

TEST_F(PopupPiggyBankTest, ItRedrawsOnEveryPiggyBankChangeWhileOpen) {
    PopupPiggyBank* popup = Open(90);
    ASSERT_NE(popup, nullptr);
    MainModel::piggyBank = 105;
    MainController::UpdatePiggyBank(0);  // no mode scene listens here: the display event alone
    EXPECT_EQ(popup->m_textProcess->text, "105/100");
    // Going from 90 to 105 crosses 100, so the redraw must swap the close button for the claim as
    // well as change the text.
    EXPECT_TRUE(Shown(popup->m_buttonReward));
    EXPECT_FALSE(Shown(popup->m_buttonClose));
}

TEST_F(PopupPiggyBankTest, ClaimingOneHundredThirtyAtRatioOnePaysItAllAndEmptiesTheBank) {
    MainModel::totalCoin = 1000;
    PopupPiggyBank* popup = Open(130);
    ASSERT_NE(popup, nullptr);
    // The plain claim button appears only after three seconds.
    StepSeconds(3.1f);
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 1130);
    EXPECT_EQ(MainModel::piggyBank, 0);
    EXPECT_EQ(bonuses, std::vector<int32_t>{130});
    popup->m_buttonNoThanks->Press();  // one claim per showing
    EXPECT_EQ(MainModel::totalCoin, 1130);
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupPiggyBankTest, TheVideoClaimPaysDoubleOnlyFromItsRewardAndKeepsWhatCameInMeanwhile) {
    ReadyAds();
    network.rewardedAvailable = true;
    MainModel::totalCoin = 0;
    PopupPiggyBank* popup = Open(130);
    ASSERT_NE(popup, nullptr);
    popup->m_buttonReward->Press();
    EXPECT_EQ(network.showRewardedCalls, 1);
    EXPECT_EQ(MainModel::totalCoin, 0);
    MainModel::piggyBank += 7;  // a game's share arriving while the video plays
    network.Rewarded();
    network.CloseRewarded();
    // The payment is 2 x 130 = 260, not 2 x 137, and the claim takes 130 from the 137 now in the
    // bank, leaving 7. Setting the bank to zero would lose the late share.
    EXPECT_EQ(MainModel::totalCoin, 260);
    EXPECT_EQ(MainModel::piggyBank, 7);
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupPiggyBankTest, WithoutAVideoNothingIsPaidAndThePopupStays) {
    ReadyAds();
    network.rewardedAvailable = false;
    MainModel::totalCoin = 50;
    PopupPiggyBank* popup = Open(130);
    ASSERT_NE(popup, nullptr);
    popup->m_buttonReward->Press();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "No Video ads are available at the moment");
    // A paid claim closes the popup within 0.4 s, so a full second shows that no close was
    // started.
    StepSeconds(1.0f);
    EXPECT_EQ(MainModel::totalCoin, 50);
    EXPECT_EQ(MainModel::piggyBank, 130);
    EXPECT_TRUE(IsOpen());
}

TEST_F(PopupPiggyBankTest, ATapBesideThePanelClosesItOnce) {
    PopupPiggyBank* popup = Open(40);
    ASSERT_NE(popup, nullptr);
    popup->CloseOnclick();
    EXPECT_TRUE(popup->opened());
    // The popup still reports itself open after the first call, so this second call lands while it
    // is closing and must do no harm.
    popup->CloseOnclick();
    StepSeconds(0.4f);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(MainModel::piggyBank, 40);
}

}  // namespace
