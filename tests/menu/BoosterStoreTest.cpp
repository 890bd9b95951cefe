// The store's SKILL tab: rows drawn from the stored levels, the coin and video buttons' rules, upgrades
// by coins and by video with their analytics, and the booster information popup.
#include <memory>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "look/Widgets.h"
#include "menu/ItemBoosterUi.h"
#include "menu/PopupBoosterInfo.h"
#include "menu/TabSelectCultivate.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"
#include "services/AdsManager.h"
#include "services/AdsTestKit.h"
#include "services/GlobalsTestKit.h"
#include "services/IAdNetwork.h"
#include "services/IAnalyticsService.h"
#include "services/IAttributionService.h"
#include "services/TrackingManager.h"

using uitest::At;

namespace {

// At 60 frames a second 0.25 s is 15 frames. The popup tests wait this long after opening and
// after closing.
constexpr int kTweenFrames = 16;  // a popup's 0.25 s tween and one frame more

// A sprite known by its name and size alone. The tests compare names, so no picture has to be
// loaded.
engine::Sprite Named(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = 64;
    s.height = 64;
    return s;
}

// Prices from each level: 100 x (level + 1); videos may pay below level 5.
std::vector<StoreBoosterUpgradeCondition> PriceTable(int entries) {
    // The index is the level being paid from and the second number is adsCount, where 0 means
    // coins only. PriceTable(4) gives 100, 200, 300 and 400, all open to videos; in a longer table
    // level 5 costs 600 and takes coins only.
    std::vector<StoreBoosterUpgradeCondition> table;
    for (int level = 0; level < entries; ++level) table.push_back({100 * (level + 1), level < 5 ? 1 : 0});
    return table;
}

// Runs the real tab against a price table built here and against fake ad, analytics and
// attribution services. A test usually sets levels and coins in MainModel, calls BuildTab, presses
// a row's buttons, then checks the row, the model, the recorded notices and the events from
// Sent(). Levels and coins are static, so a test that depends on one sets it itself.
class BoosterStoreTest : public MenuFixture {
protected:
    void SetUp() override {
        ResetServiceGlobalsForTests();
        MenuFixture::SetUp();
        // The services are handed the addresses of this fixture's members, so these pointers must
        // not outlive the fixture; TearDown ends by resetting the service globals.
        IAdNetwork::SetCurrent(&network);
        IAnalyticsService::SetCurrent(&analytics);
        IAttributionService::SetCurrent(&attribution);
        SystemVariable::analyticsReady = true;
        MainModel::LoadConfig("{}");
        // The catalog loads nothing: its records are the ones the test puts in.
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        // One entry more than the cap, so even the top level has a price. A row at the cap is then
        // at its top because of the cap and not because an entry is missing.
        InstallCatalog(PriceTable(GameConstant::MAX_LEVEL_UPGRADE_BOOSTER + 1));
        // Both handlers capture this fixture, so m_listening has to be cleared in TearDown before
        // the vectors they fill are gone.
        m_listening +=
            MainController::noticeEvent.Add([this](const std::string& m) { notices.push_back(m); });
        m_listening += MainController::noticeFreeCoins.Add([this](bool show) { freeCoins.push_back(show); });
    }
    void TearDown() override {
        engine::ContentSystem::Reset();
        m_listening.Clear();
        MenuFixture::TearDown();
        ResetServiceGlobalsForTests();
    }

    // Every booster described but Rada (its row keeps the template's picture).
    void InstallCatalog(std::vector<StoreBoosterUpgradeCondition> prices) {
        // Replaces the whole catalog object. A test that wants other prices calls this again
        // before BuildTab, so that the rows are created from the new table.
        auto data = std::make_shared<AssetDataObject>();
        for (int i = 0; i < GameConstant::TOTAL_ITEM_BOOSTER; ++i) {
            const auto type = static_cast<BoosterType>(i);
            if (type == BoosterType::Rada) continue;
            const std::string name(ToString(type));
            data->boosterData.push_back({type, Named("booster_" + name), "What " + name + " does"});
        }
        data->storeBoosterUpgradeConditions = std::move(prices);
        AssetGameManager::Instance()->dataObjects = std::move(data);
    }
    // Levels and coins should be set before this call, because the rows read them when they
    // appear. A test that changes them later sends MainController::UpdateCoin to have the rows
    // redrawn.
    TabSelectCultivate* BuildTab() {
        engine::Canvas* canvas = MakeCanvas(0, "StoreCanvas");
        engine::RectTransform* page =
            MakeRect(canvas, "page", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1700, 700});
        TabSelectCultivate* tab = TabSelectCultivate::Build(*page);
        Frame();  // the rows come on the tab's first frame
        return tab;
    }
    // Brings the ad service up in its working order: the manager component, then InitAds, then the
    // network's report that it is done. A video is still not on offer until the test sets
    // network.rewardedAvailable.
    AdsManager* MakeReadyAds() {
        auto* ads = engine::GameObject::Create("ads")->AddComponent<AdsManager>();
        SystemController::InitAds();
        network.CompleteInit();
        return ads;
    }
    void DrainEvents() {
        // Events leave the queue as frames run. The limit of 200 frames makes a queue that never
        // empties end in a failed comparison instead of an endless loop.
        for (int i = 0; i < 200 && TrackingManager::Instance()->analyticsQueueCount() > 0; ++i) Frame();
    }
    // A missing button counts as not shown, and so does one whose parent is hidden, because
    // activeInHierarchy takes the parents into account.
    static bool Shown(const engine::Button* button) {
        return button && button->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Text* text) { return text && text->gameObject()->activeInHierarchy(); }
    // The analytics events sent, as "NAME name=X level=Y".
    std::vector<std::string> Sent() {
        // The queue is emptied first, or events still waiting would be missed. The list covers the
        // whole test and not just the time since the last call, so later counts include earlier
        // purchases.
        DrainEvents();
        std::vector<std::string> out;
        for (size_t i = 0; i < analytics.names.size(); ++i) {
            std::string line = analytics.names[i];
            // Only parameters holding text are added to the line; get_if gives null for the other
            // kinds. The level therefore has to be sent as text for the expected lines to match.
            for (const AnalyticsParameter& p : analytics.parameters[i])
                if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *text;
            // Keeps names that start with COIN_, which takes in both COIN_BOOSTER and
            // COIN_ADS_BOOSTER and leaves out events that are not about a purchase.
            if (line.rfind("COIN_", 0) == 0) out.push_back(line);
        }
        return out;
    }

    adstest::FakeAdNetwork network;
    adstest::RecordingAnalytics analytics;
    adstest::SilentAttribution attribution;
    std::vector<std::string> notices;
    std::vector<bool> freeCoins;
    engine::Subscriptions m_listening;
};

TEST_F(BoosterStoreTest, RowsShowEveryBoosterInOrderAtItsStoredLevel) {
    MainModel::levelBoosterSpeedUp = 3;
    MainModel::levelBoosterZoom = 10;
    MainModel::levelBoosterAccelerate = 7;
    TabSelectCultivate* tab = BuildTab();
    const std::vector<ItemBoosterUi*> rows = tab->rows();
    ASSERT_EQ(rows.size(), 7u);
    const BoosterType order[] = {
        BoosterType::SpeedUp,         BoosterType::Magnet, BoosterType::Multipliper, BoosterType::Zoom,
        BoosterType::Maneuverability, BoosterType::Rada,   BoosterType::Accelerate};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->boosterType(), order[i]);

    struct Case {
        BoosterType type;
        const char* process;
        float bar;
    };
    // The bar is the level over the cap of 10, so level 3 gives 0.3. Magnet is left unset and
    // stands for a booster never upgraded.
    const Case cases[] = {{BoosterType::SpeedUp, "3/10", 0.3f},
                          {BoosterType::Magnet, "0/10", 0.0f},
                          {BoosterType::Zoom, "10/10", 1.0f},
                          {BoosterType::Accelerate, "7/10", 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        ItemBoosterUi* row = tab->row(c.type);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->textProcess()->text, c.process);
        EXPECT_FLOAT_EQ(row->slider()->value(), c.bar);
        EXPECT_EQ(row->icon()->sprite.name, "booster_" + std::string(ToString(c.type)));
    }
    // The name on the row is a display text and need not match the enum's own name.
    EXPECT_EQ(tab->row(BoosterType::Maneuverability)->textName()->text, "Agility");
    // Rada has no description: the template's picture stays.
    EXPECT_EQ(tab->row(BoosterType::Rada)->icon()->sprite.name, Widgets::SpriteNamed("booster_SpeedUp").name);
}

TEST_F(BoosterStoreTest, TheButtonsFollowThePriceTheCoinsAndTheVideoEntry) {
    // The field coin says whether the coin button is shown, coinGray whether it is in its grey
    // state, and video and max whether the video button and the top label are shown. The grey
    // state is tracked even while the button is hidden: at 299 coins the video button has taken
    // its place, yet coinGray is true.
    struct Case {
        const char* what;
        int32_t level, coins;
        bool coin, coinGray, video, max;
        const char* price;
    };
    // Level 2 costs 300 and a video may pay; level 6 costs 700, coins only.
    const Case cases[] = {
        {"affordable, video allowed", 2, 300, true, false, false, false, "300"},
        {"short, video allowed", 2, 299, false, true, true, false, "300"},
        {"affordable, coins only", 6, 5000, true, false, false, false, "700"},
        {"short, coins only", 6, 699, true, true, false, false, "700"},
        {"top level, rich", 10, 100000, false, true, false, true, "0"},
        {"top level, poor", 10, 0, false, true, false, true, "0"},
    };
    TabSelectCultivate* tab = BuildTab();
    // One tab serves all the cases, so each also checks that a row leaves the state of the case
    // before it, such as the top label going away again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainModel::levelBoosterMagnet = c.level;
        MainModel::totalCoin = c.coins;
        MainController::UpdateCoin(c.coins);  // every row redraws on a coin change
        ItemBoosterUi* row = tab->row(BoosterType::Magnet);
        EXPECT_EQ(Shown(row->buttonUpgrade()), c.coin);
        EXPECT_EQ(row->coinButtonGray(), c.coinGray);
        EXPECT_EQ(Shown(row->buttonAdsUpgrade()), c.video);
        EXPECT_EQ(Shown(row->textMax()), c.max);
        EXPECT_EQ(row->isTopLevel(), c.max);
        // At the top there is nothing to buy, so the price text is not compared and the "0" in
        // those cases is never read.
        if (!c.max) {
            EXPECT_EQ(row->textPrice()->text, c.price);
        }
    }
}

TEST_F(BoosterStoreTest, ALevelWithoutAPriceEntryIsTheTopLevel) {
    // The table ends at index 3, so level 4 has no entry and is treated as the top although the
    // cap is 10. Level 3 still has its price of 400 and can be upgraded.
    InstallCatalog(PriceTable(4));  // prices from levels 0 to 3 only
    MainModel::levelBoosterSpeedUp = 4;
    MainModel::levelBoosterMagnet = 3;
    MainModel::totalCoin = 100000;
    TabSelectCultivate* tab = BuildTab();
    ItemBoosterUi* top = tab->row(BoosterType::SpeedUp);
    EXPECT_TRUE(top->isTopLevel());
    EXPECT_FALSE(Shown(top->buttonUpgrade()));
    EXPECT_FALSE(Shown(top->buttonAdsUpgrade()));
    EXPECT_TRUE(Shown(top->textMax()));
    // The handler is called directly because the buttons are hidden. The purchase itself has to
    // refuse, whichever way of paying is asked for; 0 is the one that pays with coins.
    top->UpdateBoosterOnclick(0);
    top->UpdateBoosterOnclick(1);
    EXPECT_EQ(MainModel::levelBoosterSpeedUp, 4);
    EXPECT_EQ(MainModel::totalCoin, 100000);
    EXPECT_FALSE(tab->row(BoosterType::Magnet)->isTopLevel());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoosterStoreTest, CoinsUpgradeToTheCapSavingEachLevelAndSendingIt) {
    MainModel::levelBoosterMagnet = 4;
    // 1100 coins are exactly enough for two upgrades: 1100 - 500 leaves 600, and the price of 600
    // from level 5 leaves 0.
    MainModel::totalCoin = 500 + 600;  // from level 4, then from 5
    TabSelectCultivate* tab = BuildTab();
    ItemBoosterUi* row = tab->row(BoosterType::Magnet);
    row->buttonUpgrade()->Press();
    EXPECT_EQ(MainModel::levelBoosterMagnet, 5);
    EXPECT_EQ(MainModel::totalCoin, 600);
    EXPECT_EQ(row->textProcess()->text, "5/10");
    // Saved at once: what the store holds has the new level and coins.
    MainModel::levelBoosterMagnet = 0;
    MainModel::totalCoin = 0;
    // The model was set to 0 just before, so the values checked next can only have come from the
    // saved data.
    MainModel::LoadUserInfo();
    EXPECT_EQ(MainModel::levelBoosterMagnet, 5);
    EXPECT_EQ(MainModel::totalCoin, 600);
    // The model was changed behind the rows' backs, so they are redrawn before the next press.
    MainController::UpdateCoin(MainModel::totalCoin);

    row->buttonUpgrade()->Press();
    EXPECT_EQ(MainModel::levelBoosterMagnet, 6);
    EXPECT_EQ(MainModel::totalCoin, 0);
    // Every row followed the new total: level 0 costs 100 now out of reach, a video may pay.
    ItemBoosterUi* other = tab->row(BoosterType::Zoom);
    EXPECT_FALSE(Shown(other->buttonUpgrade()));
    EXPECT_TRUE(Shown(other->buttonAdsUpgrade()));
    // The event carries the level reached and not the one paid from: going from 4 to 5 sends
    // level=5.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"COIN_BOOSTER name=Magnet level=5",
                                                "COIN_BOOSTER name=Magnet level=6"}));

    // Up to the cap, then nothing more is sold.
    MainModel::totalCoin = 100000;
    // Six tries, of which four succeed: 700, 800, 900 and 1000 take the level from 6 to 10 and
    // leave 96600 coins. The last two find the cap and must neither charge nor send anything, so
    // the events end at 2 + 4 = 6.
    for (int i = 0; i < 6; ++i) row->UpdateBoosterOnclick(0);
    EXPECT_EQ(MainModel::levelBoosterMagnet, 10);
    EXPECT_EQ(MainModel::totalCoin, 100000 - (700 + 800 + 900 + 1000));
    EXPECT_TRUE(row->isTopLevel());
    EXPECT_FALSE(Shown(row->buttonUpgrade()));
    EXPECT_EQ(Sent().size(), 6u);
}

TEST_F(BoosterStoreTest, TooFewCoinsOnTheCoinButtonOffersFreeCoinsAndBuysNothing) {
    MainModel::levelBoosterSpeedUp = 6;  // 700, coins only: the grey coin button stays
    MainModel::totalCoin = 650;
    TabSelectCultivate* tab = BuildTab();
    // A grey coin button still takes the press. It answers with the free coins offer in place of a
    // purchase.
    tab->row(BoosterType::SpeedUp)->buttonUpgrade()->Press();
    EXPECT_EQ(freeCoins, std::vector<bool>{true});
    EXPECT_EQ(MainModel::levelBoosterSpeedUp, 6);
    EXPECT_EQ(MainModel::totalCoin, 650);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoosterStoreTest, AWatchedVideoPaysOneLevelAndAMissingOneNothing) {
    MainModel::levelBoosterZoom = 2;
    MainModel::totalCoin = 10;
    TabSelectCultivate* tab = BuildTab();
    ItemBoosterUi* row = tab->row(BoosterType::Zoom);
    ASSERT_TRUE(Shown(row->buttonAdsUpgrade()));

    // No ad service at all, then one with no video: the toast, nothing bought.
    row->buttonAdsUpgrade()->Press();
    MakeReadyAds();
    Frame();
    row->buttonAdsUpgrade()->Press();
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(MainModel::levelBoosterZoom, 2);

    network.rewardedAvailable = true;
    row->buttonAdsUpgrade()->Press();
    EXPECT_EQ(MainModel::levelBoosterZoom, 2);  // not before the reward
    // The network reports the reward and the closing as two separate calls, and the test looks for
    // the new level after both.
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::levelBoosterZoom, 3);
    // The price from level 2 is 300 coins, but a video pays for the whole level, so the 10 coins
    // stay untouched.
    EXPECT_EQ(MainModel::totalCoin, 10);
    EXPECT_EQ(row->textProcess()->text, "3/10");
    EXPECT_EQ(Sent(), std::vector<std::string>{"COIN_ADS_BOOSTER name=Zoom level=3"});

    // A video closed before its reward pays nothing.
    network.rewardedAvailable = true;
    row->buttonAdsUpgrade()->Press();
    // Closed with no Rewarded() before it, as when the player leaves the video early.
    network.CloseRewarded();
    EXPECT_EQ(MainModel::levelBoosterZoom, 3);
}

TEST_F(BoosterStoreTest, AVideoThatPaysAfterTheTopWasReachedBuysNothing) {
    // Level 4 is the last one a video may pay from in this price table, so the button is there to
    // be pressed.
    MainModel::levelBoosterZoom = 4;
    MainModel::totalCoin = 0;
    TabSelectCultivate* tab = BuildTab();
    MakeReadyAds();
    Frame();
    network.rewardedAvailable = true;
    std::vector<int32_t> counted;
    // The handler writes to counted by reference. The subscription is declared after the vector
    // and is therefore destroyed before it.
    engine::Subscription quests =
        MainController::onQuestUpgradeTimesEvent.Add([&counted](int32_t n) { counted.push_back(n); });
    tab->row(BoosterType::Zoom)->buttonAdsUpgrade()->Press();
    MainModel::levelBoosterZoom = 10;  // reached some other way while the video played
    // The level must be looked at again when the reward arrives: the check made at the press still
    // saw level 4, and trusting it would lift the booster past the cap.
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::levelBoosterZoom, 10);
    EXPECT_TRUE(counted.empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(BoosterStoreTest, TheInfoPopupShowsTheBoostersPictureAndTextAndClosesOnATapBeside) {
    // The template is registered before the manager is made, and the popup object is asked for a
    // frame later, when it exists but is hidden.
    PopupBoosterInfo::RegisterTemplate();
    PopupManager* manager = MakeManager();
    TabSelectCultivate* tab = BuildTab();
    Frame();
    engine::GameObject* popupObject = manager->PopupObject(PopupType::BoosterInfo);
    ASSERT_NE(popupObject, nullptr);
    EXPECT_FALSE(popupObject->activeSelf());  // woken once, hidden

    tab->row(BoosterType::Magnet)->buttonInfo()->Press();
    Frames(kTweenFrames);
    // The same object and component serve both openings below, so these pointers stay good for the
    // whole test.
    auto* popup = popupObject->GetComponent<PopupBoosterInfo>();
    ASSERT_TRUE(popupObject->activeSelf());
    EXPECT_EQ(popup->iconImage()->sprite.name, "booster_Magnet");
    EXPECT_EQ(popup->boosterContentText()->text, "What Magnet does");
    // Despite its name, opened() is false while the popup stands open and turns true when it is
    // dismissed.
    EXPECT_FALSE(popup->opened());

    // Positions are given from the middle of the screen, so this lands far out to the upper left,
    // clear of the panel.
    Tap(At(-900.0f, 500.0f));  // the dim beside the panel
    EXPECT_TRUE(popup->opened());
    // The tap only starts the closing. The object is hidden and leaves openPopups once the tween
    // has run.
    Frames(kTweenFrames);
    EXPECT_FALSE(popupObject->activeSelf());
    EXPECT_TRUE(manager->openPopups().empty());

    // Another booster next time, and a tap on the panel itself does not close it.
    tab->row(BoosterType::Accelerate)->buttonInfo()->Press();
    Frames(kTweenFrames);
    // The popup was already filled once for Magnet, so this shows that picture and text are set
    // again at each opening.
    EXPECT_EQ(popup->iconImage()->sprite.name, "booster_Accelerate");
    EXPECT_EQ(popup->boosterContentText()->text, "What Accelerate does");
    Tap(At(0.0f, 0.0f));
    Frames(kTweenFrames);
    EXPECT_TRUE(popupObject->activeSelf());
    EXPECT_FALSE(popup->opened());
}

TEST_F(BoosterStoreTest, ABoosterWithoutADescriptionOpensNoPopup) {
    PopupBoosterInfo::RegisterTemplate();
    PopupManager* manager = MakeManager();
    TabSelectCultivate* tab = BuildTab();
    // InstallCatalog leaves Rada out of boosterData, so its info button has nothing to show and
    // must do nothing.
    tab->row(BoosterType::Rada)->buttonInfo()->Press();
    Frames(kTweenFrames);
    EXPECT_TRUE(manager->openPopups().empty());
}

TEST_F(BoosterStoreTest, WithoutACatalogEveryRowIsAtItsTopAndNothingIsSold) {
    // Removed before the tab is built, so the rows are created with no catalog at all. They must
    // still appear, each without a price and therefore at its top.
    AssetGameManager::Instance()->dataObjects = nullptr;
    MainModel::totalCoin = 100000;
    TabSelectCultivate* tab = BuildTab();
    ASSERT_EQ(tab->rows().size(), 7u);
    for (ItemBoosterUi* row : tab->rows()) {
        EXPECT_TRUE(row->isTopLevel());
        row->UpdateBoosterOnclick(0);
    }
    EXPECT_EQ(MainModel::totalCoin, 100000);
}

TEST_F(BoosterStoreTest, TheRowsGoWithTheTabAndLeaveNoHandlerBehind) {
    // Taken before the tab exists, so the final comparison finds any handler a row or the tab has
    // left registered.
    const size_t before = MainController::HandlerCount();
    TabSelectCultivate* tab = BuildTab();
    EXPECT_GT(MainController::HandlerCount(), before);
    // The tab sits under the page and the page under the canvas, hence the two steps up. The frame
    // that follows gives the destruction time to run before the count is read.
    engine::Destroy(tab->transform()->parent()->parent()->gameObject());  // the canvas
    Frame();
    EXPECT_EQ(MainController::HandlerCount(), before);
}

}  // namespace
