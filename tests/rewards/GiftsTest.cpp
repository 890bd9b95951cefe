// The gift box and its cooldown, and the free-coins offer: what each pays, the video rule (no video:
// nothing), and no second payment from one box, one video or a new showing.
#include <gtest/gtest.h>

#include <string>

#include "IdleRewardsTestKit.h"
#include "engine/core/World.h"
#include "profile/GameConstant.h"

namespace {

// Plays the gift box and the free-coins offer through their buttons, then reads the coin total,
// gift count, store and notices to see what was paid. A gift test fixes the draw, opens the box
// and either waits for the no-thanks button or presses the video button, which pays only when
// WatchVideo delivers the reward. m_now is the wall clock behind stamps and cooldown, while
// StepSeconds plays the frames that reveal buttons and finish slides. Ad tests set up the ads and
// network.rewardedAvailable before the press, since the press is what asks for a video.
class GiftsTest : public IdleRewardsFixture {
protected:
    // The draw is replaced before the popup opens, because the box takes its piece on opening.
    PopupGifts* OpenGifts(int32_t piece = 150) {
        PopupGifts::draw = [piece] { return piece; };
        return Open<PopupGifts>(PopupType::Gifts);
    }
    // A popup playing its closing animation is still active in the scene, so isClosing is checked
    // too; callers can then test right after a press without stepping frames.
    bool GiftsOpen() {
        engine::GameObject* object = manager->PopupObject(PopupType::Gifts);
        auto* popup = object ? object->GetComponent<PopupGifts>() : nullptr;
        return popup && object->activeInHierarchy() && !popup->isClosing();
    }
    // Whole seconds as an integer, so the product with TICKS_PER_SECOND stays exact.
    static constexpr int64_t kCooldown = static_cast<int64_t>(GameConstant::COUNT_DOWN_TIME_GIFTS);
};

TEST_F(GiftsTest, AFirstStartHoldsAGift) {
    EXPECT_EQ(MainModel::giftQuantity, 1);
    // With a gift already held the check answers true and adds none.
    EXPECT_TRUE(PopupGifts::UpdateGiftReady());
    EXPECT_EQ(MainModel::giftQuantity, 1);
}

TEST_F(GiftsTest, TheBoxShowsItsDrawAndOffersNoThanksAfterThreeSeconds) {
    PopupGifts* popup = OpenGifts(150);
    EXPECT_EQ(popup->piece(), 150);
    EXPECT_EQ(TextOf(popup->m_textReward), "150");
    EXPECT_EQ(TextOf(popup->m_textVideoReward), "300");
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    EXPECT_TRUE(Shown(popup->m_buttonVideo));
    // The two steps straddle the three-second delay: 2.8 s is too early, 2.8 + 0.4 = 3.2 s is past
    // it.
    StepSeconds(2.8f);
    EXPECT_FALSE(Shown(popup->m_buttonNoThanks));
    StepSeconds(0.4f);
    EXPECT_TRUE(Shown(popup->m_buttonNoThanks));

    // Without a replacement the popup uses its own random draw, from MIN_COIN up to but not
    // including MAX_COIN; twenty openings sample that range.
    PopupGifts::draw = nullptr;
    for (int i = 0; i < 20; ++i) {
        CloseAndWait(popup);
        popup = Open<PopupGifts>(PopupType::Gifts);
        EXPECT_GE(popup->piece(), PopupGifts::MIN_COIN);
        EXPECT_LT(popup->piece(), PopupGifts::MAX_COIN);
    }
}

TEST_F(GiftsTest, NoThanksTakesTheBoxOnceAndStartsTheCooldown) {
    PopupGifts* popup = OpenGifts(150);
    StepSeconds(3.5f);
    // Moves the clock off the opening time, so the stamp checked below can only come from the
    // claim.
    m_now += 20 * TimeText::TICKS_PER_SECOND;
    int opened = 0;
    m_listening += MainController::onUpdateGiftsEvent.Add([&opened] { ++opened; });
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 150);
    EXPECT_EQ(MainModel::giftQuantity, 0);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(MainModel::timeGifts, TimeText::ToText(m_now));
    EXPECT_TRUE(popup->claimed());
    EXPECT_FALSE(GiftsOpen());
    // Nothing here calls SaveConfig, so these reads show that the claim itself writes coins, count
    // and stamp.
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), 150);
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_QUANTITY_GIFTS), 0);
    EXPECT_EQ(m_store->store().GetString(GameConstant::PLAYER_PREF_TIME_GIFTS), TimeText::ToText(m_now));

    // Direct calls bypass the buttons, so it is the popup's own claimed state that must refuse
    // them.
    popup->NoThanksOnclick();
    popup->GetGiftRewardOnclick(2);
    EXPECT_EQ(MainModel::totalCoin, 150);
    EXPECT_EQ(opened, 1);

    // Opened again with no gift held, the box pays nothing.
    StepSeconds(0.5f);
    // A different piece makes a wrong payment visible: the total would become 150 + 120 = 270.
    popup = OpenGifts(120);
    StepSeconds(3.5f);
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 150);
    EXPECT_EQ(MainModel::giftQuantity, 0);
}

TEST_F(GiftsTest, TheNextGiftIsReadyThreeHundredSecondsAfterTheStamp) {
    MainModel::giftQuantity = 0;
    MainModel::UpdateTimeGifts();
    const int64_t stamp = m_now;
    struct Case {
        int64_t secondsLater;
        double left;
        bool ready;
    };
    // Each row is measured from the same stamp, so the times do not add up. The ready row has to
    // be last: it grants a gift, and a held gift makes the check true whatever time is left.
    const Case cases[] = {{0, 300.0, false}, {1, 299.0, false}, {299, 1.0, false}, {300, 0.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLater);
        m_now = stamp + c.secondsLater * TimeText::TICKS_PER_SECOND;
        EXPECT_DOUBLE_EQ(PopupGifts::SecondsToNextGift(), c.left);
        EXPECT_EQ(PopupGifts::UpdateGiftReady(), c.ready);
    }
    EXPECT_EQ(MainModel::giftQuantity, 1);
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_QUANTITY_GIFTS), 1);
    // An hour covers twelve cooldowns of 300 s, yet the count stays at one.
    m_now += 3600 * TimeText::TICKS_PER_SECOND;
    EXPECT_TRUE(PopupGifts::UpdateGiftReady());
    EXPECT_EQ(MainModel::giftQuantity, 1);  // one gift at a time, however long it waited

    // A stamp that cannot be parsed counts as no time left, so a damaged save does not lock the
    // box.
    MainModel::timeGifts = "not a stamp";
    MainModel::giftQuantity = 0;
    EXPECT_DOUBLE_EQ(PopupGifts::SecondsToNextGift(), 0.0);
}

TEST_F(GiftsTest, AGiftOpenedLongAfterTheStampMakesTheNextReadyAtOnceAndTheOneAfterWaits) {
    // The main screen's gift timer restarts on the notification, reading the stamp as it was.
    m_listening += MainController::onUpdateGiftsEvent.Add([] { PopupGifts::UpdateGiftReady(); });
    // 300 + 100 = 400 s past the first stamp, so the cooldown has already run out when the box is
    // taken.
    m_now += (kCooldown + 100) * TimeText::TICKS_PER_SECOND;
    PopupGifts* popup = OpenGifts(100);
    StepSeconds(3.5f);
    popup->m_buttonNoThanks->Press();
    // The claim takes the gift, notifies, and only then writes the new stamp. The listener
    // therefore still sees the old one, 400 s back, and grants the next gift.
    EXPECT_EQ(MainModel::giftQuantity, 1);
    EXPECT_EQ(MainModel::totalCoin, 100);

    StepSeconds(0.5f);
    popup = OpenGifts(90);
    StepSeconds(3.5f);
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 190);
    // This time the listener reads the stamp left by the first claim, which is too recent, so no
    // gift is added and a full cooldown starts.
    EXPECT_EQ(MainModel::giftQuantity, 0);
    EXPECT_DOUBLE_EQ(PopupGifts::SecondsToNextGift(), GameConstant::COUNT_DOWN_TIME_GIFTS);
}

TEST_F(GiftsTest, TheVideoPaysTwiceTheBoxOnceItsRewardComes) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupGifts* popup = OpenGifts(150);
    popup->m_buttonVideo->Press();
    // A second press while the first video is pending must not lead to a second payment.
    popup->m_buttonVideo->Press();
    EXPECT_EQ(MainModel::totalCoin, 0);
    EXPECT_TRUE(GiftsOpen());
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 300);
    EXPECT_EQ(MainModel::giftQuantity, 0);
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), 300);
    EXPECT_FALSE(GiftsOpen());
    // Would deliver a reward left over from the second press; the total stays at 2 * 150 = 300.
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 300);
}

TEST_F(GiftsTest, NoVideoPaysNothingAndTheBoxStaysOpen) {
    MakeReadyAds();
    network.rewardedAvailable = false;
    PopupGifts* popup = OpenGifts(150);
    popup->m_buttonVideo->Press();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameConstant::MESSAGE_NO_ADS);
    EXPECT_EQ(MainModel::totalCoin, 0);
    // The gift is not used up by the failed request, which is why no thanks can still pay 150
    // below.
    EXPECT_EQ(MainModel::giftQuantity, 1);
    EXPECT_TRUE(GiftsOpen());
    StepSeconds(3.5f);
    popup->m_buttonNoThanks->Press();
    EXPECT_EQ(MainModel::totalCoin, 150);
}

TEST_F(GiftsTest, AVideoThatPaysAfterNoThanksGrantsNothingMore) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    PopupGifts* popup = OpenGifts(150);
    popup->m_buttonVideo->Press();
    StepSeconds(3.5f);
    // Takes the box while the video is still pending; its late reward would otherwise bring the
    // total to 150 + 300 = 450.
    popup->NoThanksOnclick();
    EXPECT_EQ(MainModel::totalCoin, 150);
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, 150);
    EXPECT_EQ(MainModel::giftQuantity, 0);
}

// ---- Free coins ----

class FreeCoinsTest : public IdleRewardsFixture {
protected:
    // The offer is built straight onto a canvas of its own, not opened through the popup manager
    // as the gift box is.
    void SetUp() override {
        IdleRewardsFixture::SetUp();
        engine::Canvas* canvas = Widgets::MakeCanvas("Canvas", 0);
        offer = PopupFreeCoins::Build(*canvas->transform());
        Frame();
    }
    // The two conditions part while sliding out: isShown turns false at once, but the panel object
    // stays active until the slide ends.
    bool PanelUp() const { return offer->isShown() && offer->m_popup->activeInHierarchy(); }
    PopupFreeCoins* offer = nullptr;
};

TEST_F(FreeCoinsTest, TheNoticeSlidesThePanelInAndOut) {
    EXPECT_FALSE(offer->m_popup->activeInHierarchy());
    MainController::NoticeFreeCoin(true);
    EXPECT_TRUE(PanelUp());
    EXPECT_EQ(TextOf(offer->m_textFreeCoin), "+500");
    EXPECT_TRUE(offer->m_buttonClose->IsPlaying(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE));
    // Lets the slide in finish before the opposite notice starts the slide out.
    StepSeconds(0.6f);
    MainController::NoticeFreeCoin(false);
    EXPECT_FALSE(offer->isShown());
    EXPECT_TRUE(offer->m_buttonClose->IsPlaying(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE));
    StepSeconds(0.6f);
    EXPECT_FALSE(offer->m_popup->activeInHierarchy());
}

TEST_F(FreeCoinsTest, TheVideoPaysFiveHundredAndSlidesOut) {
    MakeReadyAds();
    network.rewardedAvailable = true;
    MainController::NoticeFreeCoin(true);
    offer->m_buttonGet->Press();
    offer->m_buttonGet->Press();
    EXPECT_EQ(MainModel::totalCoin, 0);
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, GameConstant::WATCH_ADS_FREE_COINS);
    EXPECT_EQ(StoredInt(GameConstant::PLAYER_PREF_TOTAL_COIN), GameConstant::WATCH_ADS_FREE_COINS);
    EXPECT_FALSE(offer->isShown());
    WatchVideo();
    EXPECT_EQ(MainModel::totalCoin, GameConstant::WATCH_ADS_FREE_COINS);
    StepSeconds(0.6f);
    EXPECT_FALSE(offer->m_popup->activeInHierarchy());
}

TEST_F(FreeCoinsTest, NoVideoOrCloseGrantsNothing) {
    MakeReadyAds();
    network.rewardedAvailable = false;
    MainController::NoticeFreeCoin(true);
    offer->m_buttonGet->Press();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], GameConstant::MESSAGE_NO_ADS);
    EXPECT_TRUE(PanelUp());
    offer->m_buttonCloseButton->Press();
    EXPECT_FALSE(offer->isShown());
    offer->GetOnclick();  // a hidden offer asks for nothing
    // With no video available a request would have added a second notice, so an unchanged count
    // shows that none was made.
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(MainModel::totalCoin, 0);
}

}  // namespace
