// The store panel: buying, trying and wearing skins, the colour mix, faces, and what survives a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestKit.h"
#include "engine/core/GameObject.h"
#include "hubs/DailyQuestController.h"
#include "hubs/DailyQuestManager.h"
#include "hubs/MainController.h"
#include "menu/ItemColorUi.h"
#include "profile/GameConstant.h"

namespace {

// Works the store panel through its buttons and checks labels, visibility and the profile in
// MainModel, which holds the coins, the owned skins, the colour mix and the face. A test sets the
// profile first and then calls OpenStore, because the panel takes its tab and choices from the
// profile when it opens. The panel is kept between openings, so loops over cases hide it before
// they open it again. Each Press also runs one frame. ReloadProfile throws the values in memory
// away and reads them back from the store, which proves that a purchase was written.
bool Has(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

class StoreTest : public StoreFixture {
protected:
    // Presses the colour button of id `id`.
    void PressColor(int32_t id) {
        // Items are found by the id they carry, not by their position. A match returns from the
        // helper, so FAIL is reached only when no item has the id; it ends the helper, not the
        // calling test.
        for (ItemColorUi* item : Colors().items())
            if (item->skin == id) return Press(item->button.get());
        FAIL() << "no colour " << id;
    }
    void PressEye(int32_t id) {
        for (ItemEyesUi* item : Faces().eyes())
            if (item->skin == id) return Press(item->button.get());
        FAIL() << "no eye " << id;
    }
    void PressMouth(int32_t id) {
        for (ItemMouthsUi* item : Faces().mouths())
            if (item->skin == id) return Press(item->button.get());
        FAIL() << "no mouth " << id;
    }
    int freeCoinOffers = 0;
    // Declared after freeCoinOffers and so destroyed before it: the listener that writes to the
    // counter goes first.
    engine::Subscriptions subs;
    // Call this before the press under test, as earlier offers are not counted. Only a raise with
    // show = true adds one; a raise that hides the offer leaves the count alone.
    void CountFreeCoinOffers() {
        subs += MainController::noticeFreeCoins.Add([this](bool show) { freeCoinOffers += show ? 1 : 0; });
    }
};

TEST_F(StoreTest, BuyingASkinTakesItsPriceWearsItReportsItAndSurvivesARestart) {
    MainModel::totalCoin = 1000;
    OpenStore();
    BrowseTo(3);
    ASSERT_TRUE(Shown(Skins().m_buttonBuy.get()));
    EXPECT_EQ(Skins().m_textPrice.get()->text, "200");
    Press(Skins().m_buttonBuy.get());

    // Skin 3 costs 200 in the kit's configuration: 1000 - 200 = 800.
    EXPECT_EQ(MainModel::totalCoin, 800);
    EXPECT_TRUE(Has(MainModel::unlockSkin, 3));
    EXPECT_EQ(MainModel::currentSkin, 3);
    EXPECT_FALSE(Shown(Skins().m_buttonBuy.get()));
    // Buying also puts the skin on, so there is nothing left to select and the state text takes
    // the place of both buttons.
    EXPECT_FALSE(Shown(Skins().m_buttonSelect.get()));
    EXPECT_EQ(Skins().m_textState.get()->text, "IN USE");
    // Events reach the service over later frames, so step until four are in. The name is searched
    // for in the whole list because browsing to the skin logs events of its own.
    DrainAnalytics(4);
    EXPECT_TRUE(std::find(m_analytics.names.begin(), m_analytics.names.end(), "COIN_SKIN_BUY_INDEX_3") !=
                m_analytics.names.end());

    // The process dies right after: the next start reads the purchase back.
    ReloadProfile();
    // From here the values can come only from the store, since the reload has reset the ones in
    // memory.
    EXPECT_EQ(MainModel::totalCoin, 800);
    EXPECT_TRUE(Has(MainModel::unlockSkin, 3));
    EXPECT_EQ(MainModel::currentSkin, 3);
}

TEST_F(StoreTest, AnUnaffordableSkinOffersFreeCoinsAndBuysNothing) {
    // One coin short of skin 2's price of 150, the closest amount that must still be refused.
    MainModel::totalCoin = 149;
    CountFreeCoinOffers();
    OpenStore();
    BrowseTo(2);
    Press(Skins().m_buttonBuy.get());
    EXPECT_EQ(freeCoinOffers, 1);
    EXPECT_EQ(MainModel::totalCoin, 149);
    EXPECT_FALSE(Has(MainModel::unlockSkin, 2));
    EXPECT_EQ(MainModel::currentSkin, 1);
}

TEST_F(StoreTest, ASkinWithoutAStoreEntryShowsNoPriceAndCannotBeBought) {
    MainModel::totalCoin = 100000;
    OpenStore();
    BrowseTo(5);
    // The preview follows a change two frames late, so wait before checking that the level label
    // is hidden.
    Frames(3);
    EXPECT_FALSE(Shown(Skins().m_buttonBuy.get()));
    EXPECT_FALSE(Shown(Skins().m_buttonSelect.get()));
    EXPECT_EQ(Skins().m_textState.get()->text, "NOT FOR SALE");
    EXPECT_FALSE(Shown(m_popup->m_textLevelUnlock.get()));
    // Calls the handler directly, as the button is hidden: the purchase itself must refuse a skin
    // without an entry. With 100000 coins, lack of money cannot be the reason.
    Skins().BuySkinOnclick();
    EXPECT_EQ(MainModel::totalCoin, 100000);
    EXPECT_FALSE(Has(MainModel::unlockSkin, 5));
}

TEST_F(StoreTest, TheCarouselWrapsAtBothEndsAndCountsEverySwap) {
    struct Case {
        bool ownsColorMix;
        int32_t lowest;
    };
    // An owned colour mix is skin 0 and adds one place at the low end, so the carousel runs from 0
    // instead of 1.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.ownsColorMix);
        MainModel::customizeSkin = c.ownsColorMix ? std::vector<int32_t>{2, 3} : std::vector<int32_t>{};
        MainModel::currentSkin = 1;
        if (m_popup) m_popup->gameObject()->SetActive(false);
        OpenStore();
        EXPECT_EQ(Skins().minValue(), c.lowest);
        BrowseTo(GameConstant::MAX_SKIN_STORE);
        // One step past the last skin lands on the lowest, and one step back from there returns to
        // the last.
        Press(m_popup->m_buttonNext.get());
        EXPECT_EQ(Skins().indexSkin(), c.lowest);
        Press(m_popup->m_buttonPreview.get());
        EXPECT_EQ(Skins().indexSkin(), GameConstant::MAX_SKIN_STORE);
    }
    DrainAnalytics(3);
    // At least three, not exactly three, because the presses made by BrowseTo swap skins too.
    EXPECT_GE(std::count(m_analytics.names.begin(), m_analytics.names.end(), "COIN_SKIN_SWAP"), 3);
}

TEST_F(StoreTest, WearingAnOwnedSkinIsStoredAtOnceAndTheColorMixIsNeverForSale) {
    MainModel::unlockSkin = {2, 3};
    MainModel::currentSkin = 2;
    MainModel::customizeSkin = {4, 5};
    OpenStore();
    BrowseTo(3);
    ASSERT_TRUE(Shown(Skins().m_buttonSelect.get()));
    EXPECT_FALSE(Shown(Skins().m_buttonBuy.get()));
    Press(Skins().m_buttonSelect.get());
    EXPECT_EQ(MainModel::currentSkin, 3);

    // BrowseTo only presses next, so it gets from 3 to 0 by running past the last skin. Skin 0 is
    // there because customizeSkin is not empty; having colours in the mix is what owning it means,
    // so it offers Select and no price.
    BrowseTo(0);
    EXPECT_FALSE(Shown(Skins().m_buttonBuy.get()));
    EXPECT_TRUE(Shown(Skins().m_buttonSelect.get()));
    Press(Skins().m_buttonSelect.get());
    EXPECT_EQ(MainModel::currentSkin, 0);
    EXPECT_FALSE(Shown(Skins().m_buttonSelect.get()));

    // Nothing was closed or saved by hand before this, so reading 0 back shows that the press on
    // Select stored the choice.
    ReloadProfile();
    EXPECT_EQ(MainModel::currentSkin, 0);
}

TEST_F(StoreTest, ThePreviewShowsTheTriedSkinTwoFramesAfterTheChange) {
    OpenStore();
    BrowseTo(3);
    // The press has already run one frame; three more take the preview past its delay of two.
    Frames(3);
    EXPECT_EQ(Preview().config(), 3);
    ASSERT_EQ(Preview().partCount(), MiniSkinUi::MAX_PIECE_SNAKE_SKIN);
    // Two bones alternate down the body: piece 1 wears the second.
    EXPECT_EQ(Preview().piece(1)->m_piece.get()->sprite.name, "bone3b");
    EXPECT_EQ(Preview().piece(2)->m_piece.get()->sprite.name, "bone3a");
    // The 2 is skin 3's level_unlock in the kit's configuration.
    EXPECT_EQ(m_popup->m_textLevelUnlock.get()->text, "Required Level: 2");
    // Skin 6 has no colour or face tabs in the store.
    BrowseTo(6);
    Frames(3);
    // Both flags are false for skin 6 in the configuration, which hides the two tab buttons while
    // the wardrobe's own stays.
    EXPECT_FALSE(Shown(m_popup->m_buttonCustomize.get()));
    EXPECT_FALSE(Shown(m_popup->m_buttonFaces.get()));
    EXPECT_TRUE(Shown(m_popup->m_buttonSkins.get()));
}

TEST_F(StoreTest, TheStoreOpensOnTheTabTheProfileAsksForAndWardrobeForSkill) {
    struct Case {
        TabSelect asked;
        TabSelect shown;
        const char* title;
    };
    // The last case is the exception: a profile that asks for Cultivate gets the wardrobe. The
    // other three open on the tab asked for.
    for (const Case& c : {Case{TabSelect::Skins, TabSelect::Skins, "WARDROBE"},
                          Case{TabSelect::Customizes, TabSelect::Customizes, "COLOR"},
                          Case{TabSelect::Faces, TabSelect::Faces, "FACE"},
                          Case{TabSelect::Cultivate, TabSelect::Skins, "WARDROBE"}}) {
        MainModel::firstTabSelect = c.asked;
        // The panel from the case before is still open, and it has to be opened anew to take up
        // the new firstTabSelect.
        if (m_popup) m_popup->gameObject()->SetActive(false);
        OpenStore();
        EXPECT_EQ(m_popup->selectedTab(), c.shown);
        EXPECT_EQ(m_popup->m_titleText.get()->text, c.title);
        // The carousel arrow belongs to the wardrobe alone.
        EXPECT_EQ(Shown(m_popup->m_buttonNext.get()), c.shown == TabSelect::Skins);
    }
    // Only opening on this tab falls back to the wardrobe; its button still leads there, and the
    // skin board makes way for it.
    Press(m_popup->m_buttonCultivate.get());
    EXPECT_EQ(m_popup->m_titleText.get()->text, "SKILL");
    EXPECT_FALSE(Shown(m_popup->m_skinBoard.get()));
}

TEST_F(StoreTest, ColorsFillSlotsInOrderRepeatAndRefuseATwentyFirst) {
    MainModel::firstTabSelect = TabSelect::Customizes;
    OpenStore();
    EXPECT_FALSE(Shown(Colors().m_buttonBuy.get()));  // nothing chosen, nothing to buy
    // Color 2 costs 20, so three of them make 60.
    for (int i = 0; i < 3; ++i) PressColor(2);
    EXPECT_EQ(Colors().chosen(), (std::vector<int32_t>{2, 2, 2}));
    EXPECT_EQ(Colors().price(), 60);  // chosen three times, charged three times
    EXPECT_TRUE(Shown(Colors().m_buttonBuy.get()));
    // Three of the 20 slots are taken, so 17 of these presses fill the rest and the other 13
    // change nothing.
    for (int i = 0; i < 30; ++i) PressColor(1);
    EXPECT_EQ(Colors().chosen().size(), 20u);
    // Takes away the newest color. The slots then hold three of color 2 and sixteen of color 1, so
    // the last one is still 1.
    Press(Colors().m_buttonRemove.get());
    EXPECT_EQ(Colors().chosen().size(), 19u);
    EXPECT_EQ(Colors().chosen().back(), 1);
    // The preview wears the mix as it is made.
    EXPECT_EQ(Preview().piece(1)->m_piece.get()->sprite.name, "color2");
}

TEST_F(StoreTest, FreeColorsLowerThePriceAndAreUsedUpByThePurchase) {
    struct Case {
        std::vector<int32_t> colors;
        int32_t free;
        int32_t price;
        int32_t freeLeft;
    };
    // A color costs ten times its id, and each free color takes one off the bill. {6, 4, 3} is 60
    // + 40 + 30 = 130; with two free, 30 is left to pay. {3} needs only one of its two free
    // colors, so one remains for the next purchase.
    for (const Case& c :
         {Case{{2, 6}, 2, 0, 0}, Case{{6, 4, 3}, 2, 30, 0}, Case{{3}, 2, 0, 1}, Case{{6, 4, 3}, 0, 130, 0}}) {
        SCOPED_TRACE(c.price);
        MainModel::freeColor = c.free;
        MainModel::totalCoin = 1000;
        MainModel::firstTabSelect = TabSelect::Customizes;
        if (m_popup) m_popup->gameObject()->SetActive(false);
        OpenStore();
        // Back to an empty mix (the owned one fills the slots; unchanged, it offers no undo button).
        for (int i = 0; i < 20 && !Colors().chosen().empty(); ++i) Colors().RemoveColorOnclick();
        for (int32_t id : c.colors) PressColor(id);
        EXPECT_EQ(Colors().price(), c.price);
        // Pressed even when the price is 0: a mix paid for with free colors still has to be bought
        // to become the owned one.
        Press(Colors().m_buttonBuy.get());
        EXPECT_EQ(MainModel::totalCoin, 1000 - c.price);
        EXPECT_EQ(MainModel::freeColor, c.freeLeft);
        // The mix is kept in the order in which it was chosen, since that order is the pattern on
        // the body.
        EXPECT_EQ(MainModel::customizeSkin, c.colors);
        // Buying a mix also wears it, as skin 0.
        EXPECT_EQ(MainModel::currentSkin, 0);
        EXPECT_FALSE(Shown(Colors().m_buttonBuy.get()));

        ReloadProfile();
        EXPECT_EQ(MainModel::customizeSkin, c.colors);
        EXPECT_EQ(MainModel::freeColor, c.freeLeft);
        EXPECT_EQ(MainModel::totalCoin, 1000 - c.price);
    }
}

TEST_F(StoreTest, TheOwnedMixFillsTheSlotsAndCostsNothingUntilChanged) {
    MainModel::customizeSkin = {3, 1};
    MainModel::firstTabSelect = TabSelect::Customizes;
    OpenStore();
    EXPECT_EQ(Colors().chosen(), (std::vector<int32_t>{3, 1}));
    EXPECT_FALSE(Shown(Colors().m_buttonBuy.get()));
    // An item is marked when its id is somewhere in the mix, whatever its slot.
    for (ItemColorUi* item : Colors().items())
        EXPECT_EQ(item->selected(), item->skin == 3 || item->skin == 1);
    PressColor(4);
    // A changed mix is charged as a whole, not just for the added color: 30 + 10 + 40 = 80.
    EXPECT_EQ(Colors().price(), 80);
}

TEST_F(StoreTest, AnUnaffordableMixOrFaceOffersFreeCoinsAndBuysNothing) {
    MainModel::totalCoin = 40;
    CountFreeCoinOffers();
    MainModel::firstTabSelect = TabSelect::Customizes;
    OpenStore();
    // Color 6 costs 60, more than the 40 coins at hand.
    PressColor(6);
    Press(Colors().m_buttonBuy.get());
    EXPECT_EQ(freeCoinOffers, 1);
    EXPECT_TRUE(MainModel::customizeSkin.empty());

    Press(m_popup->m_buttonFaces.get());
    // One changed part costs 50, again above 40. The counter runs on from the color offer, so it
    // should now read 2.
    PressEye(2);
    Press(Faces().m_buttonBuy.get());
    EXPECT_EQ(freeCoinOffers, 2);
    // The tried eye stays a trial: the profile keeps the face it had.
    EXPECT_EQ(MainModel::currentFace, (std::pair<int32_t, int32_t>{1, 1}));
    EXPECT_EQ(MainModel::totalCoin, 40);
}

TEST_F(StoreTest, AFaceCostsFiftyAPartLessFiftyAFreeFace) {
    struct Case {
        int32_t free;
        int32_t price;
    };
    // Both parts are changed, so the full price is 2 * 50 = 100 and each free face takes 50 off.
    // Three free faces would give -50, but the price stops at 0.
    for (const Case& c : {Case{0, 100}, Case{1, 50}, Case{3, 0}}) {
        MainModel::freeFace = c.free;
        MainModel::firstTabSelect = TabSelect::Faces;
        if (m_popup) m_popup->gameObject()->SetActive(false);
        OpenStore();
        PressEye(2);
        PressMouth(3);
        EXPECT_EQ(Faces().price(), c.price);
        // The button has to show at price 0 too, because a free face is also taken by buying it.
        EXPECT_TRUE(Shown(Faces().m_buttonBuy.get()));
    }
}

TEST_F(StoreTest, RemoveOnFaceRestoresTheEyeFirstThenTheMouth) {
    MainModel::firstTabSelect = TabSelect::Faces;
    OpenStore();
    PressEye(2);
    PressMouth(3);
    // The order is fixed and does not follow the presses: the mouth was chosen last, yet the eye
    // goes back first.
    Press(Faces().m_buttonRemove.get());
    EXPECT_EQ(Faces().currentFaces(), (std::pair<int32_t, int32_t>{1, 3}));
    Press(Faces().m_buttonRemove.get());
    EXPECT_EQ(Faces().currentFaces(), (std::pair<int32_t, int32_t>{1, 1}));
    // Both parts match the owned face again, so nothing is left to buy.
    EXPECT_FALSE(Shown(Faces().m_buttonBuy.get()));
}

TEST_F(StoreTest, BuyingAFaceStoresItUsesUpFreeFacesAndSurvivesARestart) {
    MainModel::totalCoin = 500;
    MainModel::freeFace = 1;
    MainModel::firstTabSelect = TabSelect::Faces;
    OpenStore();
    PressEye(3);
    PressMouth(2);
    // Two changed parts cost 100, less 50 for the one free face. The purchase therefore takes 500
    // coins down to 450 and the free faces to 0.
    EXPECT_EQ(Faces().price(), 50);
    Press(Faces().m_buttonBuy.get());
    EXPECT_EQ(MainModel::totalCoin, 450);
    EXPECT_EQ(MainModel::freeFace, 0);
    EXPECT_EQ(MainModel::currentFace, (std::pair<int32_t, int32_t>{3, 2}));
    EXPECT_FALSE(Shown(Faces().m_buttonBuy.get()));

    ReloadProfile();
    EXPECT_EQ(MainModel::currentFace, (std::pair<int32_t, int32_t>{3, 2}));
    EXPECT_EQ(MainModel::freeFace, 0);
    EXPECT_EQ(MainModel::totalCoin, 450);
}

TEST_F(StoreTest, FadingForTheUnlockProgressFadesPartsFromTheTail) {
    struct Case {
        int32_t percent;
        int firstFaded;  // 20: none
    };
    OpenStore();
    // At 50 percent pieces 1 to 9 stay solid and 10 to 19 fade. Both 0 and 100 fade nothing, so
    // their 20 lies one past the last index.
    for (const Case& c : {Case{50, 10}, Case{0, 20}, Case{100, 20}}) {
        SCOPED_TRACE(c.percent);
        // The snake is set up again for each case, so that the fade is put on a fresh preview and
        // not on the one before.
        Preview().UpdateSnake(2, 1, 1);
        Preview().TransparentPiece(c.percent);
        for (int i = 1; i < MiniSkinUi::MAX_PIECE_SNAKE_SKIN; ++i)
            EXPECT_EQ(Preview().piece(i)->m_piece.get()->color.a < 0.5f, i >= c.firstFaded) << i;
    }
}

TEST_F(StoreTest, ThePreviewSwaysInAChainWhileTheStoreIsOpen) {
    OpenStore();
    Frames(30);
    ASSERT_TRUE(Preview().playing());
    // Both ends are read in the same frame. If the body moved as one block the two would be equal,
    // so a difference shows that the sway passes along the chain.
    const float head = Preview().part(0)->anchoredPosition().x;
    const float tail = Preview().part(19)->anchoredPosition().x;
    EXPECT_NE(head, tail);
    // Heights never change.
    EXPECT_FLOAT_EQ(Preview().part(19)->anchoredPosition().y - Preview().part(0)->anchoredPosition().y,
                    19 * MiniSkinUi::PIECE_DISTANCE_OFFSET);
}

TEST_F(StoreTest, ClosingBringsTheMainUiBackAndHidesThePanel) {
    std::vector<std::pair<bool, float>> calls;
    // Listening starts before OpenStore because opening raises the first call, {false, 0}, which
    // hides the main UI. Closing adds {true, 1}, which brings it back after a delay.
    subs += MainController::onUpdateMainUi.Add([&](bool active, float delay) {
        calls.push_back({active, delay});
    });
    OpenStore();
    Press(m_popup->m_buttonClose.get());
    Press(m_popup->m_buttonClose.get());  // a second press while closing does nothing more
    EXPECT_EQ(calls, (std::vector<std::pair<bool, float>>{{false, 0.0f}, {true, 1.0f}}));
    // Closing takes time, so the panel is given 40 frames before it must be inactive.
    Frames(40);
    EXPECT_FALSE(m_popup->gameObject()->activeSelf());
}

// An upgrade quest's go-to: the store hands its SKILL upgrade point to the hand, once; other quests
// belong to other screens.
TEST_F(StoreTest, AnUpgradeQuestsHandPointsAtTheSkillTabOnce) {
    PopupStore* store = OpenStore();
    auto* quests = engine::GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>();
    std::vector<engine::RectTransform*> anchors;
    // Declared after anchors, so the listener is gone before the list it fills.
    engine::Subscriptions listening;
    listening += DailyQuestController::onUpdateHandTutorialEvent.Add(
        [&anchors](engine::RectTransform* anchor) { anchors.push_back(anchor); });
    // The last field is the running total of anchors received, not the number for that case: it
    // goes 0, 0, 1 and stays at 1.
    struct Case {
        QuestType quest;
        bool tutorial;
        size_t anchorsAfter;
    };
    // No hand asked for; a spin quest's hand (another screen's, left for it); that hand taken by the
    // next upgrade go-to; and no second time.
    for (const Case& c : {Case{QuestType::Upgrade, false, 0}, Case{QuestType::Spin, true, 0},
                          Case{QuestType::Upgrade, false, 1}, Case{QuestType::Upgrade, false, 1}}) {
        // Asks for a hand in the spin case alone. The request stays open through that go-to and is
        // used up by the upgrade that follows.
        if (c.tutorial) quests->UpdateHandTutorial(true);
        DailyQuestController::onShowHandTutorialEvent.Raise(c.quest, {});
        EXPECT_EQ(anchors.size(), c.anchorsAfter);
    }
    // Must stop the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors.front(), store->m_tutorialUpgrade.get());
}

}  // namespace
