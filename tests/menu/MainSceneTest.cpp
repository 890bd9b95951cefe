// The main screen: its start-of-visit checks and their order, the badges, the play button's rule, the
// store opened by the lose count, the gift timer, the coin flight, the hand tutorial and the x2
// length offer. The screen is built here from bare objects, as the scene's builder wires it.
#include <memory>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hubs/DailyQuestController.h"
#include "menu/MainScene.h"
#include "menu/PopupBase.h"
#include "menu/PopupStore.h"
#include "menu/UITutorial.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/RemoteConfig.h"
#include "services/AdsTestKit.h"

using engine::GameObject;

namespace {

// Frames in one second of game time; Seconds() turns its waits into frame counts with it.
constexpr int kFps = 60;

// A popup with no behaviour of its own. It stands in for the real ones where a test only needs to
// see which popup was asked for, opened or queued.
class ProbePopup : public PopupBase {};

// Registers a minimal popup under the type's template name. This also changes what the screen
// does: its buttons ask for a popup only when one is registered, and otherwise show a notice or
// start a game.
void RegisterProbe(PopupType type) {
    engine::Templates::Register(PopupManager::TemplateName(type), [](GameObject& root) {
        // The rect and the child named "panel" are made before the popup component is added, so
        // they are already there when it starts.
        root.AddComponent<engine::RectTransform>()->StretchToParent();
        engine::RectTransform::Create("panel", root.transform());
        root.AddComponent<ProbePopup>();
    });
}

// Builds the whole main screen from bare objects and watches what it sends out. The usual path is
// QuietVisit, which leaves no start-of-visit check a reason to act, then one or two profile values
// changed, then Build, then checks on the screen's objects and the recorded lists. Tests with
// several cases reset the world for each one and make a new canvas and manager, since the old ones
// belonged to the world that was reset.
class MainSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MainModel::LoadConfig("{}");
        m_canvas = MakeCanvas();
        m_manager = MakeManager();
        // Records what is asked for, whether or not the manager can show it at once, so a test can
        // see the order of requests that are still waiting in the queue.
        m_subscriptions += MainController::openPopupEvent.Add(
            [this](PopupType type, std::any) { m_requested.push_back(type); });
        m_subscriptions +=
            MainController::noticeEvent.Add([this](const std::string& text) { m_notices.push_back(text); });
        // Each badge message is stored and not just the latest, so a test can also tell that
        // exactly one was sent.
        m_subscriptions +=
            MainController::onUpdateNotifyCanSpin.Add([this](bool on) { m_spinBadge.push_back(on); });
        m_subscriptions +=
            MainController::onUpdateNotifyPiggyBank.Add([this](bool on) { m_piggyBadge.push_back(on); });
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are removed before the base class takes its
        // own state down.
        m_subscriptions.Clear();
        MenuFixture::TearDown();
    }

    // Without a parent the object goes directly under the canvas, beside MainUi and not inside it,
    // so hiding the main UI does not hide it.
    GameObject* Child(const std::string& name, engine::Transform* parent = nullptr) {
        return engine::RectTransform::Create(name, parent ? parent : m_canvas->transform())->gameObject();
    }
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        GameObject* go = Child(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    // The screen with every reference a test reads; its creation, display and first frame run here.
    MainScene* Build(bool firstFrame = true) {
        GameObject* mainUi = Child("MainUi");
        engine::Transform* ui = mainUi->transform();
        GameObject* object = GameObject::Create("MainScene");
        // Kept inactive while the references are filled in, because an active object would let the
        // component start with its fields still empty. The SetActive(true) near the end of this
        // method is what sets the screen going.
        object->SetActive(false);
        auto* s = object->AddComponent<MainScene>();
        s->m_mainUi = mainUi;
        // The real store and not a bare object, because one test presses its close button to get
        // back to the main UI.
        s->m_store = PopupStore::Build(*m_canvas->transform())->gameObject();
        s->m_giftsUi = Child("Gifts", ui);
        s->m_increaseLengthUi = Child("IncreaseLength", ui);
        GameObject* coin = Child("TextCoin", ui);
        s->m_textCoin = coin->AddComponent<engine::Text>();
        s->m_coinCompleteFinishPos = coin->GetComponent<engine::RectTransform>();
        // The panel for won coins starts hidden and is shown by the bonus itself. Its label is
        // looked up by the name "text-coin-value", so that name has to stay as it is.
        GameObject* bonus = Child("BonusCoin");
        GameObject* icon = Child("icon", bonus->transform());
        icon->GetComponent<engine::RectTransform>()->SetSize({80.0f, 80.0f});
        icon->AddComponent<engine::Image>();
        Child("text-coin-value", bonus->transform())->AddComponent<engine::Text>();
        bonus->SetActive(false);
        s->m_bonusCoin = bonus;
        auto* effects = engine::RectTransform::Create("LayerEffect", m_canvas->transform());
        effects->StretchToParent();
        s->m_layerEffect = effects;
        // The layer covers the whole screen with a fully transparent image, so a tap anywhere
        // lands on it and can put the tutorial away. It starts hidden.
        auto* layer = engine::RectTransform::Create("TutorialLayer", m_canvas->transform());
        layer->StretchToParent();
        layer->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
        layer->gameObject()->AddComponent<UITutorial>();
        s->m_handTutorial = engine::RectTransform::Create("Hand", layer->transform());
        layer->gameObject()->SetActive(false);
        m_tutorialLayer = layer->gameObject();
        // The four anchors stand at different places, so a hand that points at the wrong one is
        // off by far more than the one unit the tests allow.
        s->m_tutorialLuckySpin =
            engine::RectTransform::CreateAt("SpinAnchor", ui, {0.1f, 0.5f}, {}, {100, 100});
        s->m_tutorialX2LenghtSnake =
            engine::RectTransform::CreateAt("X2Anchor", ui, {0.3f, 0.2f}, {}, {100, 100});
        s->m_tutorialPiggyBank =
            engine::RectTransform::CreateAt("PiggyAnchor", ui, {0.9f, 0.5f}, {}, {100, 100});
        s->m_tutorialIdleChest =
            engine::RectTransform::CreateAt("ChestAnchor", ui, {0.9f, 0.3f}, {}, {100, 100});
        // The overlay that covers the screen during a change between main UI and store; the tests
        // read its alpha to see that it has cleared.
        GameObject* fading = Child("Fading");
        fading->GetComponent<engine::RectTransform>()->StretchToParent();
        s->m_fading = fading->AddComponent<engine::Image>();
        s->m_spinNotify = Child("SpinBadge", ui);
        s->m_piggyBankNotify = Child("PiggyBadge", ui);
        s->m_dailyRewardNotify = Child("DailyBadge", ui);
        s->m_dailyQuestNotify = Child("QuestBadge", ui);
        s->m_idleChest = Child("IdleChest", ui);
        s->popupManager = m_manager;
        s->playButton = MakeButton("PlayButton", ui);
        s->piggyBankButton = MakeButton("PiggyBank", ui);
        s->luckySpinButton = MakeButton("LuckySpin", ui);
        s->increaseLengthButton = MakeButton("IncreaseLengthButton", ui);
        // Takes the place of building the game field: it only notes that the call came and with
        // which small count, so a test can check that it came once.
        s->initField = [this](const PopulationConfig& config) { m_fieldSettings.push_back(config.small); };
        object->SetActive(true);
        if (firstFrame) Frame();
        return s;
    }

    // Each pair is a skin's id and its isSkinIP flag. The content system gets an empty provider
    // first, so the catalog holds the listed skins and nothing that was loaded.
    AssetGameManager* InstallSkins(const std::vector<std::pair<int32_t, bool>>& skins) {
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        auto data = std::make_shared<AssetDataObject>();
        for (auto [id, ip] : skins) {
            SkinDataObject skin;
            skin.skin = id;
            skin.isSkinIP = ip;
            data->skinsData.push_back(skin);
        }
        AssetGameManager* catalog = AssetGameManager::Instance();
        catalog->dataObjects = data;
        return catalog;
    }

    // Adding 0.5 rounds to the nearest frame. Without it a product such as 0.6 x 60, if it came
    // out just under 36, would be cut to 35.
    void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }
    // Makes the player's absence the given number of seconds: the online stamp is now, the offline
    // stamp that much earlier. Stamps count in ticks, hence the factor.
    void SetOnlineGap(int64_t seconds) {
        MainModel::timeStartOnline = TimeText::ToText(m_now);
        MainModel::timeStartOffline = TimeText::ToText(m_now - seconds * TimeText::TICKS_PER_SECOND);
    }
    // No popup of the start-of-visit checks: back today, a moment ago.
    void QuietVisit() {
        // Every value here sits on the quiet side of its limit: 5 s away is under the minute that
        // earns an offline reward, a spin taken now is under its hour, and the piggy bank is under
        // 100. Tests call this first and then override a value, since a later call would undo
        // their change.
        SetOnlineGap(5);
        MainModel::lastTimeGetDailyReward = TimeText::ToText(m_now);
        MainModel::timeLuckySpin = TimeText::ToText(m_now);
        MainModel::timeGifts = TimeText::ToText(m_now);
        MainModel::piggyBank = 0;
        MainModel::spinQuantity = 0;
        MainModel::loseCount = 0;
    }
    // An empty reference counts as not active. Only the object's own flag is read, so a badge
    // inside a hidden main UI can still be reported as active.
    static bool Active(const engine::Ref<GameObject>& go) { return go && go->activeSelf(); }

    engine::Canvas* m_canvas = nullptr;
    PopupManager* m_manager = nullptr;
    GameObject* m_tutorialLayer = nullptr;
    std::vector<PopupType> m_requested;
    std::vector<std::string> m_notices;
    std::vector<bool> m_spinBadge, m_piggyBadge;
    std::vector<int32_t> m_fieldSettings;
    engine::Subscriptions m_subscriptions;
};

TEST_F(MainSceneTest, StartOfVisitChecksQueueTheirPopupsInOrder) {
    // Skin 1 is not an isSkinIP one and skin 2 is set as owned below, so the first left to offer
    // is 3, ahead of 4.
    InstallSkins({{1, false}, {2, true}, {3, true}, {4, true}});
    for (PopupType type : {PopupType::UnlockSkinProgress, PopupType::OfflineReward, PopupType::DailyReward})
        RegisterProbe(type);
    QuietVisit();
    SetOnlineGap(10 * 60);
    // This and the values around it give three checks a reason at once: ten minutes away, five
    // days since the last daily reward, and a return from a game in play mode.
    MainModel::lastTimeGetDailyReward = TimeText::ToText(TimeText::AddDays(m_now, -5));
    MainModel::isPlayGameMode = true;
    MainModel::unlockSkin = {2};
    MainModel::isClaimTheLastDailyReward = true;
    int32_t offered = 0;
    // Subscribed before Build, because the offer is sent while the screen starts up.
    m_subscriptions +=
        MainController::onProgressUnlockThisSkinEvent.Add([&](int32_t skin) { offered = skin; });

    MainScene* screen = Build();
    EXPECT_EQ(m_requested, (std::vector<PopupType>{PopupType::UnlockSkinProgress, PopupType::OfflineReward,
                                                   PopupType::DailyReward}));
    EXPECT_EQ(offered, 3);  // the first progress skin not owned
    // Both flags were set above and must be used up by the visit, or the next one would act on
    // them again.
    EXPECT_FALSE(MainModel::isPlayGameMode);
    EXPECT_FALSE(MainModel::isClaimTheLastDailyReward);
    EXPECT_TRUE(Active(screen->m_dailyRewardNotify));
    EXPECT_TRUE(Active(screen->m_idleChest));
    EXPECT_EQ(m_fieldSettings.size(), 1u);
    // One at a time: the manager shows the first and holds the others in request order.
    ASSERT_EQ(m_manager->openPopups().size(), 1u);
    EXPECT_EQ(m_manager->openPopups()[0]->name, PopupManager::TemplateName(PopupType::UnlockSkinProgress));
    ASSERT_EQ(m_manager->queue().size(), 2u);
    EXPECT_EQ(m_manager->queue()[0].pType, PopupType::OfflineReward);
}

TEST_F(MainSceneTest, EachCheckStaysQuietWithoutItsReason) {
    struct Case {
        const char* what;
        std::function<void(int64_t now)> set;
        std::vector<PopupType> popups;
    };
    // 59 and 60 seconds stand on the two sides of the one-minute limit. The daily reward goes by
    // the last claim, which QuietVisit sets to now, so moving it back one day is enough to make it
    // due.
    const std::vector<Case> cases = {
        {"a quiet visit", [](int64_t) {}, {}},
        {"59 s away", [this](int64_t) { SetOnlineGap(59); }, {}},
        {"a minute away", [this](int64_t) { SetOnlineGap(60); }, {PopupType::OfflineReward}},
        {"claimed yesterday",
         [](int64_t now) {
             MainModel::lastTimeGetDailyReward = TimeText::ToText(TimeText::AddDays(now, -1));
         },
         {PopupType::DailyReward}},
        {"a game from the selection with nothing left to win",
         [this](int64_t) {
             InstallSkins({{1, true}});
             MainModel::isPlayGameMode = true;
             MainModel::unlockSkin = {1};
         },
         {}},
        {"a game started by the play button",
         [this](int64_t) {
             InstallSkins({{1, true}});
             MainModel::isPlayGameMode = false;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // QuietVisit does not touch this flag, so it is cleared here to keep a value set by one
        // case from reaching the next.
        MainModel::isPlayGameMode = false;
        m_canvas = MakeCanvas();
        m_manager = MakeManager();
        m_requested.clear();
        QuietVisit();
        c.set(m_now);
        Build();
        // No popup template is registered in this test; the list holds the requests themselves, so
        // it does not matter that nothing could be shown.
        EXPECT_EQ(m_requested, c.popups);
    }
}

TEST_F(MainSceneTest, BadgesFollowTheProfile) {
    struct Case {
        const char* what;
        int32_t spins;
        int64_t spinAgoSeconds;
        int32_t piggy;
        bool spinBadge, piggyBadge;
    };
    // Either a stored spin or a full hour since the last one lights the spin badge, with 3599 and
    // 3600 seconds on the two sides of the limit. The piggy bank lights at 100, not at 99.
    const std::vector<Case> cases = {
        {"nothing", 0, 10, 0, false, false},           {"a stored spin", 1, 10, 0, true, false},
        {"the hour is over", 0, 3600, 0, true, false}, {"3599 s since the spin", 0, 3599, 0, false, false},
        {"piggy at 99", 0, 10, 99, false, false},      {"piggy at 100", 0, 10, 100, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        m_canvas = MakeCanvas();
        m_manager = MakeManager();
        m_spinBadge.clear();
        m_piggyBadge.clear();
        QuietVisit();
        MainModel::spinQuantity = c.spins;
        MainModel::timeLuckySpin = TimeText::ToText(m_now - c.spinAgoSeconds * TimeText::TICKS_PER_SECOND);
        MainModel::piggyBank = c.piggy;
        MainScene* screen = Build();
        // A list of exactly one value means the state was announced once during the start, also
        // when it was false.
        EXPECT_EQ(m_spinBadge, std::vector<bool>{c.spinBadge});
        EXPECT_EQ(m_piggyBadge, std::vector<bool>{c.piggyBadge});
        EXPECT_EQ(Active(screen->m_spinNotify), c.spinBadge);
        EXPECT_EQ(Active(screen->m_piggyBankNotify), c.piggyBadge);
    }
}

TEST_F(MainSceneTest, PlayStartsTheEndlessModeBelowTheLoseCountElseAsksForTheMode) {
    // The selection popup has to be registered, or a press would start the endless mode whatever
    // the lose count is.
    RegisterProbe(PopupType::Select);
    RemoteConfig::openChooseModeByLoseTimes = 3;
    QuietVisit();
    MainScene* screen = Build();
    struct Case {
        int32_t loseCount;
        bool selection;
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{7, true}}) {
        SCOPED_TRACE(c.loseCount);
        m_requested.clear();
        MainModel::loseCount = c.loseCount;
        // Set to something other than Infinity, so that a press that starts the endless mode can
        // be told from one that changes nothing.
        MainModel::sceneType = SceneType::Collection;
        screen->playButton->Press();
        // Exactly one of the two must happen: with a limit of 3, counts 0 and 2 start the endless
        // mode and leave the list empty, while 3 and 7 ask for the mode and leave the scene type
        // alone.
        EXPECT_EQ(m_requested == std::vector<PopupType>{PopupType::Select}, c.selection);
        EXPECT_EQ(MainModel::sceneType == SceneType::Infinity, !c.selection);
    }
}

TEST_F(MainSceneTest, WithoutASelectionPopupPlayStillStartsAGame) {
    QuietVisit();
    MainScene* screen = Build();
    // A lose count of 10 would normally ask for the mode. With no popup registered for it, no
    // request goes out and the player still gets a game.
    MainModel::loseCount = 10;
    MainModel::sceneType = SceneType::Treasure;
    screen->playButton->Press();
    EXPECT_TRUE(m_requested.empty());
    EXPECT_EQ(MainModel::sceneType, SceneType::Infinity);
}

TEST_F(MainSceneTest, TheLoseCountOpensTheStoreHalfASecondIntoTheVisit) {
    RemoteConfig::openCustomizeByLoseTimes = 5;
    // One count below the limit, one on it and one above: 4 leaves the main UI up, while 5 and 9
    // open the store.
    for (int32_t loseCount : {4, 5, 9}) {
        SCOPED_TRACE(loseCount);
        engine::World::Get().Reset();
        m_canvas = MakeCanvas();
        m_manager = MakeManager();
        QuietVisit();
        MainModel::loseCount = loseCount;
        MainScene* screen = Build();
        const bool opens = loseCount >= 5;
        EXPECT_FALSE(Active(screen->m_store));
        // 0.6 s is 36 frames, just past the half second, so the switch has been made while the
        // overlay may still be fading.
        Seconds(0.6);
        EXPECT_EQ(Active(screen->m_store), opens);
        EXPECT_EQ(Active(screen->m_mainUi), !opens);
        Seconds(1.0);  // the overlay is clear again once the store is up
        EXPECT_NEAR(screen->m_fading->color.a, 0.0f, 1e-3f);
        // A visit that stays on the main UI has no store to close, so the rest applies to the
        // opening cases only.
        if (!opens) continue;
        // The store's close button brings the main UI back and hides the store.
        screen->m_store->GetComponent<PopupStore>()->m_buttonClose->Press();
        // Closing goes through a change of its own, so the main UI is looked for after a wait and
        // not right after the press.
        Seconds(0.6);
        EXPECT_FALSE(Active(screen->m_store));
        EXPECT_TRUE(Active(screen->m_mainUi));
    }
}

TEST_F(MainSceneTest, AGiftIsReady300SecondsAfterTheStampAndAPendingOneShowsAtOnce) {
    QuietVisit();
    MainModel::giftQuantity = 0;
    // 100 of the 300 seconds have already passed, so 200 are left when the screen starts. The two
    // waits look at 198.5 s and then at 200.5 s, one on each side.
    MainModel::timeGifts = TimeText::ToText(m_now - 100 * TimeText::TICKS_PER_SECOND);
    MainScene* screen = Build();
    EXPECT_FALSE(Active(screen->m_giftsUi));
    EXPECT_TRUE(screen->giftTimerRunning());
    // The order matters: had the stamp been renewed before the timer read it, the wait would have
    // been the full 300 seconds and the check at 200.5 s would fail.
    EXPECT_EQ(MainModel::timeGifts, TimeText::ToText(m_now));  // stamped anew after the timer read it
    Seconds(198.5);
    EXPECT_FALSE(Active(screen->m_giftsUi));
    Seconds(2.0);
    EXPECT_TRUE(Active(screen->m_giftsUi));
    EXPECT_EQ(MainModel::giftQuantity, 1);

    // A pending gift: the button at once, no timer.
    engine::World::Get().Reset();
    // The world was just reset, so the screen pointer from the first half must not be used again
    // until Build returns a new one.
    m_canvas = MakeCanvas();
    m_manager = MakeManager();
    MainModel::giftQuantity = 1;
    screen = Build();
    EXPECT_TRUE(Active(screen->m_giftsUi));
    EXPECT_FALSE(screen->giftTimerRunning());
    EXPECT_EQ(MainModel::giftQuantity, 1);
}

TEST_F(MainSceneTest, BonusCoinsFlyAtMostTenAndTheCounterEndsAtTheTotal) {
    struct Case {
        int32_t coin, ratio, flying;
    };
    // 50 x 2 makes 100 coins but only ten copies fly, while 3 x 1 stays under the limit and sends
    // one copy for each coin.
    for (const Case& c : {Case{50, 2, 10}, Case{3, 1, 3}}) {
        SCOPED_TRACE(c.coin);
        engine::World::Get().Reset();
        m_canvas = MakeCanvas();
        m_manager = MakeManager();
        QuietVisit();
        MainModel::totalCoin = 1000;
        MainScene* screen = Build();
        MainController::BonusCoin(c.coin, c.ratio);
        // The coins are credited at once, 1000 + 50 x 2 = 1100 in the first case. The flight only
        // brings the shown counter up to that total afterwards.
        EXPECT_EQ(MainModel::totalCoin, 1000 + c.coin * c.ratio);
        ASSERT_TRUE(Active(screen->m_bonusCoin));
        auto* label = screen->m_bonusCoin->transform()
                          ->Find("text-coin-value")
                          ->gameObject()
                          ->GetComponent<engine::Text>();
        // The label shows the amount before the ratio is applied: "+50" in the first case,
        // although 100 coins are credited.
        EXPECT_EQ(label->text, "+" + std::to_string(c.coin));
        // Long enough for the whole flight, after which the panel must be hidden and the counter
        // settled.
        Seconds(6.0);
        EXPECT_EQ(screen->coinsSpawned(), c.flying);
        EXPECT_FALSE(Active(screen->m_bonusCoin));
        EXPECT_EQ(screen->m_textCoin->text, GameExtension::CoinToString(MainModel::totalCoin));
        EXPECT_EQ(screen->m_layerEffect->transform()->childCount(), 0u);  // every copy is gone
    }
}

TEST_F(MainSceneTest, ButtonsWhosePopupIsMissingShowTheComingSoonToast) {
    QuietVisit();
    MainScene* screen = Build();
    // No template is registered for either popup, so each press ends in a notice and no request is
    // made.
    screen->piggyBankButton->Press();
    screen->luckySpinButton->Press();
    EXPECT_EQ(m_notices,
              (std::vector<std::string>{"Piggy bank is coming soon!", "Lucky spin is coming soon!"}));
    EXPECT_TRUE(m_requested.empty());

    // Registered after the screen was built, and the same button now asks for its popup. So the
    // check is made at each press and not once at the start.
    RegisterProbe(PopupType::PiggyBank);
    m_notices.clear();
    screen->piggyBankButton->Press();
    EXPECT_EQ(m_requested, std::vector<PopupType>{PopupType::PiggyBank});
    EXPECT_TRUE(m_notices.empty());
}

TEST_F(MainSceneTest, TheHandShowsForItsQuestsAndAnyTapHidesIt) {
    QuietVisit();
    MainScene* screen = Build();
    bool armed = true;
    // Stands in for the stored permission to show the hand: it answers whether the hand may still
    // be shown and uses the permission up in the same call. The variable armed therefore also
    // reveals whether the screen asked.
    screen->takeHandTutorial = [&] {
        const bool was = armed;
        armed = false;
        return was;
    };
    screen->OnHandTutorial(QuestType::Kill20Snake, {});
    EXPECT_FALSE(m_tutorialLayer->activeSelf());
    EXPECT_TRUE(armed);  // another quest leaves the tutorial for later

    screen->OnHandTutorial(QuestType::X2Lenght, {});
    // Gives the screen a frame to place the hand before its rect is read.
    Frame();
    EXPECT_TRUE(m_tutorialLayer->activeSelf());
    EXPECT_FALSE(armed);
    const engine::RectF hand = screen->m_handTutorial->screenRect();
    const engine::RectF anchor = screen->m_tutorialX2LenghtSnake->screenRect();
    // The centres are compared and not the corners, because the hand and its anchor need not be
    // the same size.
    EXPECT_NEAR(hand.x + hand.w / 2, anchor.x + anchor.w / 2, 1.0f);
    EXPECT_NEAR(hand.y + hand.h / 2, anchor.y + anchor.h / 2, 1.0f);

    // A point chosen without regard to the hand or its anchor, since the whole layer takes the
    // tap.
    Tap({100.0f, 100.0f});
    EXPECT_FALSE(m_tutorialLayer->activeSelf());
    screen->OnHandTutorial(QuestType::Spin, {});  // once only
    EXPECT_FALSE(m_tutorialLayer->activeSelf());
}

TEST_F(MainSceneTest, TheQuestHubLightsTheBadgeAndPointsTheHand) {
    QuietVisit();
    MainScene* screen = Build();
    // Always agrees, so the hand's position depends only on the quest that the hub names.
    screen->takeHandTutorial = [] { return true; };
    // Off and then on again, so the badge is seen to change in both directions.
    for (bool lit : {true, false, true}) {
        DailyQuestController::UpdateNotifyDailyQuestCanClaim(lit);
        EXPECT_EQ(Active(screen->m_dailyQuestNotify), lit);
    }
    // Goes through the hub and not through the screen's own method as in the test before, so it
    // also proves that the screen subscribed.
    DailyQuestController::ShowTutorialQuest(QuestType::RecivePiggyBank, {});
    Frame();
    EXPECT_TRUE(m_tutorialLayer->activeSelf());
    const engine::RectF hand = screen->m_handTutorial->screenRect();
    const engine::RectF anchor = screen->m_tutorialPiggyBank->screenRect();
    EXPECT_NEAR(hand.x + hand.w / 2, anchor.x + anchor.w / 2, 1.0f);
}

TEST_F(MainSceneTest, TheX2LengthNeedsAVideo) {
    QuietVisit();
    MainModel::increaseSnake = 0;
    MainScene* screen = Build();
    std::vector<int32_t> grown;
    m_subscriptions += MainController::increaseLenghtEvent.Add([&](int32_t p) { grown.push_back(p); });
    // Without an ad service the press must leave everything as it was, including the offer itself,
    // so the player can try again later.
    screen->increaseLengthButton->Press();  // no ad service: the toast, no grant
    EXPECT_EQ(m_notices, std::vector<std::string>{"No Video ads are available at the moment"});
    EXPECT_EQ(MainModel::increaseSnake, 0);
    EXPECT_TRUE(grown.empty());
    EXPECT_TRUE(Active(screen->m_increaseLengthUi));

    // With a video: nothing until it has paid, then 100 points and the offer goes.
    adstest::FakeAdNetwork network;
    IAdNetwork::SetCurrent(&network);
    engine::GameObject::Create("ads")->AddComponent<AdsManager>();
    SystemController::InitAds();
    network.CompleteInit();
    network.rewardedAvailable = true;
    screen->increaseLengthButton->Press();
    // The video has been shown but has not paid yet, so the points must still be 0 on the next
    // line.
    EXPECT_EQ(network.showRewardedCalls, 1);
    EXPECT_EQ(MainModel::increaseSnake, 0);
    network.Rewarded();
    network.CloseRewarded();
    EXPECT_EQ(MainModel::increaseSnake, MainScene::X2_LENGTH_POINTS);
    EXPECT_EQ(grown, std::vector<int32_t>{MainScene::X2_LENGTH_POINTS});
    EXPECT_FALSE(Active(screen->m_increaseLengthUi));
    // The fake network is a local of this test. The world with its AdsManager and the service
    // globals are reset here, before the network goes out of scope, so nothing is left pointing at
    // it when TearDown runs.
    engine::World::Get().Reset();
    ResetServiceGlobalsForTests();
}

}  // namespace
