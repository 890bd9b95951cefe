// The menu hub's operations: what each changes in the profile and which events it raises, in order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HubTestKit.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "profile/AssetGameManager.h"

namespace {

// Every event of the hub, written down as "name(args)" in the order raised.
class EventLog {
public:
    // The list is written by hand: an event that is not named here leaves no line, and a test
    // cannot notice it. The two quest count events are not watched, which is why spending a ticket
    // or buying an upgrade shows no line for them below; QuestCountEventsTest listens to those.
    EventLog() {
        Watch(MainController::openPopupEvent, "openPopupEvent");
        Watch(MainController::closePopupEvent, "closePopupEvent");
        Watch(MainController::onUpdateMainUi, "onUpdateMainUi");
        Watch(MainController::onUpdateGiftsEvent, "onUpdateGiftsEvent");
        Watch(MainController::onUpdateUpgradeBoosterEvent, "onUpdateUpgradeBoosterEvent");
        Watch(MainController::updateCoinEvent, "updateCoinEvent");
        Watch(MainController::onUpdateSkinEvent, "onUpdateSkinEvent");
        Watch(MainController::onUpdateFaceEvent, "onUpdateFaceEvent");
        Watch(MainController::onUpdateColorEvent, "onUpdateColorEvent");
        Watch(MainController::updateClearColorEvent, "updateClearColorEvent");
        Watch(MainController::updateSpinEvent, "updateSpinEvent");
        Watch(MainController::doLuckySpinEvent, "doLuckySpinEvent");
        Watch(MainController::onUpdatePiggyBank, "onUpdatePiggyBank");
        Watch(MainController::onUpdatePiggyBankUiEvent, "onUpdatePiggyBankUiEvent");
        Watch(MainController::updateMusicEvent, "updateMusicEvent");
        Watch(MainController::updateSoundEvent, "updateSoundEvent");
        Watch(MainController::noticeFreeCoins, "noticeFreeCoins");
        Watch(MainController::increaseLenghtEvent, "increaseLenghtEvent");
        Watch(MainController::updateSkinUiEvent, "updateSkinUiEvent");
        Watch(MainController::onBonusCoinEvent, "onBonusCoinEvent");
        Watch(MainController::onUpdateUiTutorialEvent, "onUpdateUiTutorialEvent");
        Watch(MainController::noticeEvent, "noticeEvent");
        Watch(MainController::onUpdateBoosterInfo, "onUpdateBoosterInfo");
        Watch(MainController::onUpdateNotifyCanSpin, "onUpdateNotifyCanSpin");
        Watch(MainController::onUpdateNotifyPiggyBank, "onUpdateNotifyPiggyBank");
        Watch(MainController::onUpdateNotifyDailyReward, "onUpdateNotifyDailyReward");
        Watch(MainController::onProgressUnlockThisSkinEvent, "onProgressUnlockThisSkinEvent");
        Watch(MainController::onPlayExplosionEffectEvent, "onPlayExplosionEffectEvent");
        Watch(MainController::onTransparentPieceForProgressEvent, "onTransparentPieceForProgressEvent");
        Watch(MainController::onUpdateTextCoinInMainEvent, "onUpdateTextCoinInMainEvent");
        Watch(MainController::onUpdateAvatarEvent, "onUpdateAvatarEvent");
    }

    // The handlers hold a pointer to this log, so a copy would have no handlers of its own and a
    // moved log would leave them pointing at the old place.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Grows until a test clears it. The table tests clear it just before each operation.
    std::vector<std::string> lines;

private:
    // Overload resolution on the event's argument type picks the text form. A class type without
    // an overload of its own would convert to std::any and be logged as a bare "any", so give a
    // new argument type its own overload here.
    static std::string Arg(int32_t v) { return std::to_string(v); }
    static std::string Arg(bool v) { return v ? "true" : "false"; }
    static std::string Arg(float v) {
        // std::to_string writes six decimals, so 0.5 arrives as "0.500000" and is cut to "0.5". A
        // whole number such as 2 is first cut to "2.", and then loses the point as well.
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }
    static std::string Arg(PopupType v) { return std::string(ToString(v)); }
    static std::string Arg(const std::string& v) { return "\"" + v + "\""; }
    static std::string Arg(const std::any& v) {
        // The pointer form of any_cast gives null on another type instead of throwing. An int
        // shows its value, as in "any 4"; a different content shows as "any" and an empty one as
        // "none".
        if (const auto* i = std::any_cast<int>(&v)) return "any " + std::to_string(*i);
        return v.has_value() ? "any" : "none";
    }
    // Only the name is written, so two sprites with the same name look alike in the log.
    static std::string Arg(const engine::Sprite& v) { return "sprite " + v.name; }

    template <class... A>
    void Watch(engine::Event<A...>& event, std::string name) {
        // The name is captured by value because the handler outlives this call. The separator is
        // empty for the first argument and ", " from then on, so false and 0.5 become
        // "onUpdateMainUi(false, 0.5)", and an event without arguments ends in "()".
        m_watching += event.Add([this, name](A... args) {
            std::string line = name + "(";
            std::string sep;
            ((line += sep + Arg(args), sep = ", "), ...);
            lines.push_back(line + ")");
        });
    }
    // Declared after lines and therefore destroyed before it, so no handler remains that could
    // write to a destroyed vector.
    engine::Subscriptions m_watching;  // dropped with the log
};

using Lines = std::vector<std::string>;

// Adds a loaded profile and a running event log to the hub fixture. Tests that need the hub
// without listeners reset the log themselves.
class MainControllerTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        MainModel::LoadConfig("{}");  // a loaded profile, so operations that save can
        // Created last, so nothing raised during set-up is in it.
        log = std::make_unique<EventLog>();
    }
    void TearDown() override {
        // The log takes its own handlers off the events before the base class clears the whole
        // hub.
        log.reset();
        // CatalogWithBundles may have installed a provider, which must not reach the next test.
        engine::ContentSystem::Reset();
        HubFixture::TearDown();
    }
    // A catalog whose daily-reward calendar has `bundles` bundles.
    void CatalogWithBundles(int bundles) {
        // Starts from a reset content system, so it can be called once per case with a different
        // count.
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        auto data = std::make_shared<DailyRewardData>();
        // The bundles stay default-constructed, since the progress test varies just their number.
        data->rewardBundlesData.resize(static_cast<size_t>(bundles));
        AssetGameManager::Instance()->dailyRewards = data;
    }
    // The profile keeps its times as text, so tests compare and assign them in this form.
    static std::string Ticks(int64_t ticks) { return TimeText::ToText(ticks); }

    std::unique_ptr<EventLog> log;
};

// Runs each operation against a prepared profile and compares both the profile and the complete
// event log. All cases share one profile and one log, and what a case changes is still there for
// the next. A case must therefore set in its before step each field whose starting value matters
// to its check.
TEST_F(MainControllerTest, OperationsChangeTheProfileAndRaiseTheirEvents) {
    struct Case {
        const char* name;
        std::function<void()> before;  // the profile as the case starts
        std::function<void()> op;
        std::function<void()> check;  // the profile afterwards
        // Compared as a whole, so a missing, extra or reordered event fails the case. An empty
        // list asserts that the operation raises no watched event.
        Lines events;
    };
    // In the first case 10 + 50 x 2 gives 110: the coin event carries the new total, while the
    // bonus event carries the 50 before the ratio is applied.
    const std::vector<Case> cases{
        {"BonusCoin adds coin x ratio; the animation gets coin",
         [] { MainModel::totalCoin = 10; },
         [] { MainController::BonusCoin(50, 2); },
         [] { EXPECT_EQ(MainModel::totalCoin, 110); },
         {"updateCoinEvent(110)", "onBonusCoinEvent(50)"}},
        {"UpdateCoin only redraws",
         [] { MainModel::totalCoin = 10; },
         [] { MainController::UpdateCoin(7); },
         [] { EXPECT_EQ(MainModel::totalCoin, 10); },
         {"updateCoinEvent(7)"}},
        {"BuyUpgradeBooster",
         [] {
             // The price of 100 leaves 50 coins, and the level goes up by one, from 3 to 4. The
             // booster event is raised before the coin event.
             MainModel::totalCoin = 150;
             MainModel::levelBoosterMagnet = 3;
         },
         [] { MainController::BuyUpgradeBooster(BoosterType::Magnet, 100); },
         [] {
             EXPECT_EQ(MainModel::totalCoin, 50);
             EXPECT_EQ(MainModel::levelBoosterMagnet, 4);
         },
         {"onUpdateUpgradeBoosterEvent()", "updateCoinEvent(50)"}},
        {"BuyCoinSkin unlocks once and wears it",
         [] {
             // Skin 5 is in the list already. The price is still taken, 500 - 200 = 300, but the
             // list must not get a second 5.
             MainModel::totalCoin = 500;
             MainModel::unlockSkin = {1, 5};
         },
         [] { MainController::BuyCoinSkin(5, 200); },
         [] {
             EXPECT_EQ(MainModel::totalCoin, 300);
             EXPECT_EQ(MainModel::unlockSkin, (std::vector<int32_t>{1, 5}));
             EXPECT_EQ(MainModel::currentSkin, 5);
         },
         {"updateCoinEvent(300)", "updateSkinUiEvent()"}},
        {"BuyCustomizeSkin stores the colours and wears skin 0",
         [] {
             // Starts on skin 9 so that the change to skin 0 shows. The coins equal the price,
             // which leaves exactly 0.
             MainModel::totalCoin = 300;
             MainModel::currentSkin = 9;
         },
         [] {
             MainController::BuyCustomizeSkin({3, 4, 5}, 300);
         },
         [] {
             EXPECT_EQ(MainModel::totalCoin, 0);
             EXPECT_EQ(MainModel::customizeSkin, (std::vector<int32_t>{3, 4, 5}));
             EXPECT_EQ(MainModel::currentSkin, 0);
         },
         {"updateCoinEvent(0)", "updateSkinUiEvent()"}},
        {"BuyFaceSkin",
         [] { MainModel::totalCoin = 60; },
         [] {
             MainController::BuyFaceSkin({2, 3}, 50);
         },
         [] {
             // The pair is stored in the order given, 2 first and 3 second; unequal numbers would
             // expose a swap.
             EXPECT_EQ(MainModel::totalCoin, 10);
             EXPECT_EQ(MainModel::currentFace, (std::pair<int32_t, int32_t>{2, 3}));
         },
         {"updateCoinEvent(10)", "updateSkinUiEvent()"}},
        {"UpdateSkin previews only",
         [] { MainModel::currentSkin = 2; },
         [] { MainController::UpdateSkin(7); },
         [] { EXPECT_EQ(MainModel::currentSkin, 2); },
         {"onUpdateSkinEvent(7)"}},
        {"ChangedSkin wears it",
         [] { MainModel::currentSkin = 2; },
         [] { MainController::ChangedSkin(7); },
         [] { EXPECT_EQ(MainModel::currentSkin, 7); },
         {"onUpdateSkinEvent(7)", "updateSkinUiEvent()"}},
        {"UpdateSpin",
         [] { MainModel::spinQuantity = 1; },
         [] { MainController::UpdateSpin(2); },
         [] { EXPECT_EQ(MainModel::spinQuantity, 3); },
         {"updateSpinEvent()"}},
        {"UpdateMusic",
         [] { MainModel::isMusic = false; },
         [] { MainController::UpdateMusic(true); },
         [] { EXPECT_TRUE(MainModel::isMusic); },
         {"updateMusicEvent(true)"}},
        {"UpdateSound",
         [] { MainModel::isSound = true; },
         [] { MainController::UpdateSound(false); },
         [] { EXPECT_FALSE(MainModel::isSound); },
         {"updateSoundEvent(false)"}},
        {"UpdateThemes, UpdateFood, UpdateListFoodCheckBox, UpdateControl",
         [] {},
         [] {
             // Four plain setters in one case, as none of them raises a watched event.
             // UpdateControl takes the hand first and the control second, and the values 1 and 2
             // differ so that a swap would fail.
             MainController::UpdateThemes(3);
             MainController::UpdateFood(4);
             MainController::UpdateListFoodCheckBox({1, 0, 1});
             MainController::UpdateControl(1, 2);
         },
         [] {
             EXPECT_EQ(MainModel::currentThemes, 3);
             EXPECT_EQ(MainModel::currentFood, 4);
             EXPECT_EQ(MainModel::listFoodCheckBox, (std::vector<int32_t>{1, 0, 1}));
             EXPECT_EQ(MainModel::currentHandControl, 1);
             EXPECT_EQ(MainModel::currentControl, 2);
         },
         {}},
        {"UpdateDirectionSelect",
         [] {},
         [] { MainController::UpdateDirectionSelect(TabSelect::Faces); },
         [] { EXPECT_EQ(MainModel::firstTabSelect, TabSelect::Faces); },
         {}},
        {"UpdateLoseCount",
         [] { MainModel::loseCount = 2; },
         [] { MainController::UpdateLoseCount(1); },
         [] { EXPECT_EQ(MainModel::loseCount, 3); },
         {}},
        {"UpdateIsShowNoThankOnFinish",
         [] { MainModel::isShowNoThankOnFinish = false; },
         [] { MainController::UpdateIsShowNoThankOnFinish(true); },
         [] { EXPECT_TRUE(MainModel::isShowNoThankOnFinish); },
         {}},
        {"UpdatePiggyBank raises the game event, then the popup's",
         [] { MainModel::piggyBank = 40; },
         [] { MainController::UpdatePiggyBank(5); },
         [] { EXPECT_EQ(MainModel::piggyBank, 40); },
         {"onUpdatePiggyBank(5)", "onUpdatePiggyBankUiEvent()"}},
        {"OpenSceneInAppOpen spends a ticket and sets the mode",
         [] {
             // One ticket turns 100 into 200 and is used up; the mode is set in the same call.
             // IncreaseSizeTicketsDoubleTheStartingPoints covers the other starting values.
             MainModel::increaseSizeQuantity = 1;
             MainModel::increaseSnake = 100;
         },
         [] { MainController::OpenSceneInAppOpen(SceneType::Treasure); },
         [] {
             EXPECT_EQ(MainModel::sceneType, SceneType::Treasure);
             EXPECT_EQ(MainModel::increaseSnake, 200);
             EXPECT_EQ(MainModel::increaseSizeQuantity, 0);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Cleared after the before step, so the log holds what the operation itself raised.
        log->lines.clear();
        c.op();
        c.check();
        EXPECT_EQ(log->lines, c.events);
    }
}

// These operations are checked by their events alone: each must raise exactly one, with its
// arguments in the same order. The profile is not looked at here.
TEST_F(MainControllerTest, OperationsThatOnlyRaiseForwardTheirArguments) {
    struct Case {
        std::function<void()> op;
        Lines events;
    };
    // The log writes a sprite by its name, so the name is all this one needs.
    engine::Sprite icon;
    icon.name = "icon_magnet";
    const std::vector<Case> cases{
        {[] { MainController::OpenPopup(PopupType::Gifts); }, {"openPopupEvent(Gifts, none)"}},
        {[] { MainController::OpenPopup(PopupType::Gifts, 4); }, {"openPopupEvent(Gifts, any 4)"}},
        {[] { MainController::ClosePopup(PopupType::Setting); }, {"closePopupEvent(Setting)"}},
        {[] { MainController::ShowNotice("hi"); }, {"noticeEvent(\"hi\")"}},
        {[] { MainController::ShowMainSceneUi(false, 0.5f); }, {"onUpdateMainUi(false, 0.5)"}},
        {[] { MainController::UpdateTextCoinInMain(); }, {"onUpdateTextCoinInMainEvent()"}},
        {[] { MainController::NoticeFreeCoin(true); }, {"noticeFreeCoins(true)"}},
        {[] {
             MainController::UpdateFaces({4, 6});
         },
         {"onUpdateFaceEvent(4, 6)"}},
        {[] { MainController::UpdateColorCustomize(3); }, {"onUpdateColorEvent(any 3)"}},
        {[] { MainController::ClearColorCustomize(true); }, {"updateClearColorEvent(true)"}},
        {[] { MainController::UpdateSkinUi(); }, {"updateSkinUiEvent()"}},
        {[] { MainController::IncreaseLenghtUi(100); }, {"increaseLenghtEvent(100)"}},
        {[] { MainController::UpdateAvatar(); }, {"onUpdateAvatarEvent()"}},
        {[] { MainController::ProgressUnlockThisSkin(12); }, {"onProgressUnlockThisSkinEvent(12)"}},
        {[] { MainController::TransparentPieceForProgress(40); }, {"onTransparentPieceForProgressEvent(40)"}},
        {[] { MainController::PlayExplosionEffect(1.5f); }, {"onPlayExplosionEffectEvent(1.5)"}},
        {[] { MainController::DoLuckySpin(); }, {"doLuckySpinEvent()"}},
        {[] { MainController::UpdateUiTutorial(false); }, {"onUpdateUiTutorialEvent(false)"}},
        {[icon] { MainController::UpdateBoosterInfo(icon, "Pulls food"); },
         {"onUpdateBoosterInfo(sprite icon_magnet, \"Pulls food\")"}},
        {[] { MainController::UpdateNotifyCanSpin(true); }, {"onUpdateNotifyCanSpin(true)"}},
        {[] { MainController::UpdateNotifyPiggyBank(false); }, {"onUpdateNotifyPiggyBank(false)"}},
        {[] { MainController::UpdateNotifyDailyReward(true); }, {"onUpdateNotifyDailyReward(true)"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Names the case after its first expected event, so each case here needs at least one;
        // front() on an empty list is undefined.
        SCOPED_TRACE(cases[i].events.front());
        log->lines.clear();
        cases[i].op();
        EXPECT_EQ(log->lines, cases[i].events);
    }
}

// Tries the four kinds of purchase with one coin too few, then one at exactly the price. It relies
// on the empty profile from SetUp for the booster level, which is expected to be 0 without being
// set here.
TEST_F(MainControllerTest, APurchaseBelowThePriceChangesNothingAndRaisesNothing) {
    MainModel::totalCoin = 99;
    // These starting values differ from what the purchases below would write, so a partly applied
    // purchase would show: skin 4 against 1, colours {2, 2} against {-1}, face {3, 3} against {1,
    // 1}.
    MainModel::unlockSkin = {1};
    MainModel::currentSkin = 1;
    MainModel::customizeSkin = {-1};
    MainModel::currentFace = {1, 1};
    MainController::BuyUpgradeBooster(BoosterType::SpeedUp, 100);
    MainController::BuyCoinSkin(4, 100);
    MainController::BuyCustomizeSkin({2, 2}, 100);
    MainController::BuyFaceSkin({3, 3}, 100);
    EXPECT_EQ(MainModel::totalCoin, 99);
    EXPECT_EQ(MainModel::levelBoosterSpeedUp, 0);
    EXPECT_EQ(MainModel::unlockSkin, std::vector<int32_t>{1});
    EXPECT_EQ(MainModel::currentSkin, 1);
    EXPECT_EQ(MainModel::customizeSkin, std::vector<int32_t>{-1});
    EXPECT_EQ(MainModel::currentFace, (std::pair<int32_t, int32_t>{1, 1}));
    // Not even a coin redraw may be raised for a refused purchase.
    EXPECT_TRUE(log->lines.empty());
    // Exactly the price is enough.
    MainController::BuyCoinSkin(4, 99);
    EXPECT_EQ(MainModel::totalCoin, 0);
}

// A handler of the gift event must still find the old stamp, because it is renewed after the
// raise. Swapping these two steps in UpdateGiftsUi would hand the handler the current time.
TEST_F(MainControllerTest, TheGiftTimerIsTriggeredBeforeTheStampIsRenewed) {
    MainModel::timeGifts = Ticks(kNow - kHour);
    std::string seen;
    // Declared after seen, so the handler is gone before the string it refers to.
    engine::Subscription gifts =
        MainController::onUpdateGiftsEvent.Add([&seen] { seen = MainModel::timeGifts; });
    MainController::UpdateGiftsUi();
    // The handler copied the stamp from one hour before the fixed clock; after the call the
    // profile holds the clock's own time.
    EXPECT_EQ(seen, Ticks(kNow - kHour));
    EXPECT_EQ(MainModel::timeGifts, Ticks(kNow));
}

// With a ticket, a positive increaseSnake is doubled, and zero or a negative value becomes 100.
// Without a ticket nothing changes.
TEST_F(MainControllerTest, IncreaseSizeTicketsDoubleTheStartingPoints) {
    struct Case {
        int32_t tickets, increaseSnake;
        int32_t increaseAfter, ticketsAfter;
    };
    // For example, two tickets and -5 give 100 and leave one ticket: a single call spends one
    // ticket, however many there are. With no ticket, 100 stays 100 and the count does not drop
    // below 0.
    const Case cases[] = {{1, 100, 200, 0}, {1, 0, 100, 0}, {2, -5, 100, 1}, {0, 100, 100, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tickets << " tickets, " << c.increaseSnake);
        MainModel::increaseSizeQuantity = c.tickets;
        MainModel::increaseSnake = c.increaseSnake;
        MainController::UpdateWeightSnake();
        EXPECT_EQ(MainModel::increaseSnake, c.increaseAfter);
        EXPECT_EQ(MainModel::increaseSizeQuantity, c.ticketsAfter);
    }
}

// OpenScene still applies the ticket and stores the mode when there is no catalog, and reports
// that once in the log.
TEST_F(MainControllerTest, OpeningAPlaySceneWithoutACatalogStillSetsTheModeAndSaysSo) {
    // Must exist before OpenScene is called, or the line would not be captured.
    uitest::LogCapture capture;
    MainModel::increaseSizeQuantity = 1;
    MainController::OpenScene(SceneType::Collection);
    EXPECT_EQ(MainModel::sceneType, SceneType::Collection);
    EXPECT_EQ(MainModel::increaseSnake, 100);
    EXPECT_EQ(capture.Count("no content catalog"), 1);
}

// Registers two empty scenes, starts in the main one and expects CheckConfig to lead to the
// loading scene.
TEST_F(MainControllerTest, CheckConfigGoesBackToTheLoadingScene) {
    // The scene manager's state is static, so scenes are cleared here and again at the end.
    engine::SceneManager::Clear();
    engine::SceneManager::Install();
    engine::SceneManager::RegisterScene("LoadScene", [](engine::Scene&) {});
    engine::SceneManager::RegisterScene("MainScene", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneImmediate("MainScene");
    MainController::CheckConfig();
    // The active scene is checked after one frame has run, not straight after the call.
    Frame();
    // An assertion that ends the test, because the next line dereferences the pointer.
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LoadScene");
    engine::SceneManager::Clear();
}

// A bundle has seven days. While progress + quantity is at most 7, the bundle stays and the
// previous progress is the old value. Above 7, progress returns to 0, the sum is kept as the
// previous progress, and the next bundle begins, wrapping to 0 after the last.
TEST_F(MainControllerTest, DailyRewardProgressMovesToTheNextBundlePastTheLastDay) {
    struct Case {
        const char* name;
        int bundles;  // in the catalog; -1: no catalog at all
        int32_t progress, bundle, quantity;
        // What the profile must hold after the call. prevBundle is compared only in cases where
        // claimedLast is true.
        int32_t progressAfter, prevProgress, bundleAfter, prevBundle;
        bool claimedLast;
    };
    // Traced: 5 + 2 = 7 stays in bundle 0 with previous progress 5. 6 + 2 = 8 passes the last day,
    // so progress is 0, previous progress 8 and the bundle 1. The same step from bundle 2 of three
    // wraps to bundle 0.
    const Case cases[] = {
        {"5 + 2 is the last day", 3, 5, 0, 2, 7, 5, 0, 0, false},
        {"6 + 2 starts the next bundle", 3, 6, 0, 2, 0, 8, 1, 0, true},
        {"after the last bundle, back to the first", 3, 6, 2, 2, 0, 8, 0, 2, true},
        {"7 + 1", 2, 7, 0, 1, 0, 8, 1, 0, true},
        {"no catalog: always the first bundle", -1, 7, 1, 1, 0, 8, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before put into the world; the last case installs no catalog and
        // must not find an earlier one.
        engine::World::Get().Reset();
        if (c.bundles >= 0) CatalogWithBundles(c.bundles);
        MainModel::dailyRewardProgress = c.progress;
        MainModel::dailyRewardBundleUsing = c.bundle;
        MainModel::isClaimTheLastDailyReward = false;
        // Not a valid bundle index, so a roll-over that forgets to store the old bundle cannot
        // pass by chance.
        MainModel::prevDailyRewardBundleUsing = -9;
        MainController::UpdateDailyRewardProgress(c.quantity);
        EXPECT_EQ(MainModel::dailyRewardProgress, c.progressAfter);
        EXPECT_EQ(MainModel::prevDailyRewardProgress, c.prevProgress);
        EXPECT_EQ(MainModel::dailyRewardBundleUsing, c.bundleAfter);
        if (c.claimedLast) {
            EXPECT_EQ(MainModel::prevDailyRewardBundleUsing, c.prevBundle);
        }
        EXPECT_EQ(MainModel::isClaimTheLastDailyReward, c.claimedLast);
    }
}

// The difference counts calendar dates, not spans of 24 hours, and is 0 when the visit began
// before the last claim. The first time is the last daily claim, the second the start of the
// visit.
TEST_F(MainControllerTest, CalculateTimeDiffIsPositiveOnANewCalendarDay) {
    constexpr int64_t day = TimeText::TICKS_PER_DAY;
    const int64_t jan1 = kNewYear2024;
    struct Case {
        const char* name;
        int64_t last, online;
        int32_t expected;
    };
    // The pairs cross midnight, a month end and a year end, where comparing only the hours passed
    // or the day of the month would go wrong. 2024 is a leap year, so 31 + 29 + 31 = 91 days after
    // 1 January is 1 April. There kHour / 12 is 00:05, later than a visit begun at 23:50 on 31
    // March, which gives 0.
    const Case cases[] = {
        {"the same day", jan1 + 1 * kHour, jan1 + 20 * kHour, 0},
        {"three whole days", jan1, jan1 + 3 * day + kHour, 3},
        {"31st to the 1st, two hours apart", jan1 + 30 * day + 23 * kHour, jan1 + 31 * day + 1 * kHour, 1},
        {"midnight of the next day, one hour apart", jan1 + 23 * kHour, jan1 + day, 1},
        {"new year's eve to new year's day", jan1 - kHour, jan1 + kHour, 1},
        {"clock set back within the day", jan1 + 10 * kHour, jan1 + 9 * kHour, 0},
        {"clock set back two days in a month", jan1 + 4 * day, jan1 + 2 * day, 0},
        // 31 March 2024 is day 90 of the year (from 0).
        {"claimed after midnight in a visit begun at 23:50 on the 31st", jan1 + 91 * day + kHour / 12,
         jan1 + 90 * day + 23 * kHour + 50 * kHour / 60, 0},
        {"clock set back across a month", jan1 + 91 * day + 10 * kHour, jan1 + 89 * day + 10 * kHour, 0},
        {"clock set back across a year", jan1 + kHour, jan1 - 2 * day, 0},
        {"the next date after a claim after midnight", jan1 + 91 * day + kHour / 12, jan1 + 92 * day, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainModel::lastTimeGetDailyReward = Ticks(c.last);
        MainModel::timeStartOnline = Ticks(c.online);
        EXPECT_EQ(MainController::CalculateTimeDiff(), c.expected);
    }
    uitest::LogCapture capture;
    MainModel::lastTimeGetDailyReward = "garbage";
    // Equal to the fixed clock, so a claim time that falls back to now lands on the same date and
    // gives 0. The bad text must also leave at least one log line.
    MainModel::timeStartOnline = Ticks(kNow);
    EXPECT_EQ(MainController::CalculateTimeDiff(), 0);  // read as now
    EXPECT_GE(capture.lines.size(), 1u);
}

// The chest's counters survive within one UTC date and are cleared when the stored start lies on
// another date or cannot be read.
TEST_F(MainControllerTest, TheIdleChestStartsAgainOnANewUtcDate) {
    struct Case {
        const char* name;
        int64_t now;
        std::string start;
        bool reset;
    };
    // 00:30 on 1 January, so one hour earlier is 23:30 on 31 December: a short time but another
    // date.
    const int64_t justAfterMidnight = kNewYear2024 + kHour / 2;
    // kNow is 10:00, so nine hours earlier is 01:00 on the same date. The 365 days lead to 1
    // January 2023, which shares day and month, so the year has to count too.
    const Case cases[] = {
        {"earlier the same day", kNow, Ticks(kNow - 9 * kHour), false},
        {"the previous date, an hour ago", justAfterMidnight, Ticks(justAfterMidnight - kHour), true},
        {"a year ago on the same day", kNow, Ticks(kNow - 365 * TimeText::TICKS_PER_DAY), true},
        {"unreadable", kNow, "not a time", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::LogCapture capture;
        m_now = c.now;
        MainModel::timeStartCountingIdleChest = c.start;
        // Non-zero counters and a true flag make both outcomes visible: a reset turns them into 0,
        // 0 and false, otherwise they stay as they are.
        MainModel::onlineTimeIdleChest = 600;
        MainModel::idleChestRewardProgress = 2;
        MainModel::isIdleChestComplete = true;
        MainController::OnUpdateTimeStartCountingIdleChest();
        // A reset stamps the current clock; without one the stored text must stay exactly the
        // same.
        EXPECT_EQ(MainModel::timeStartCountingIdleChest, c.reset ? Ticks(c.now) : c.start);
        EXPECT_EQ(MainModel::onlineTimeIdleChest, c.reset ? 0 : 600);
        EXPECT_EQ(MainModel::idleChestRewardProgress, c.reset ? 0 : 2);
        EXPECT_EQ(MainModel::isIdleChestComplete, !c.reset);
    }
}

// Operations must work when no screen is listening, and their profile changes must still happen.
TEST_F(MainControllerTest, RaisingWithNoHandlerDoesNothing) {
    log.reset();
    // Zero after dropping the log shows that nothing else is subscribed to the hub in this
    // fixture.
    EXPECT_EQ(MainController::HandlerCount(), 0u);
    MainController::ShowNotice("nobody");
    MainController::OpenPopup(PopupType::Gifts);
    MainController::BonusCoin(5, 1);
    // 0 + 5 x 1 from the empty profile, though nobody hears the coin events.
    EXPECT_EQ(MainModel::totalCoin, 5);
}

}  // namespace

namespace {
// Declared here only: no list anywhere names it, yet the hub counts and clears it.
MainController::HubEvent<const std::string&> testOnlyNotice;
}  // namespace

// Declaring a HubEvent is enough for the hub to count and clear it; no list has to be extended.
// The event above is used to prove that from outside the hub.
TEST_F(MainControllerTest, ANewlyDeclaredHubEventIsCountedAndClearedWithTheOthers) {
    // Removes the log's many handlers, so the counts below concern the test's own handler alone.
    log.reset();
    EXPECT_EQ(MainController::HandlerCount(), 0u);
    std::vector<std::string> heard;
    // Kept alive past ClearAllForTests on purpose: it is the clearing, not the end of this
    // subscription, that must silence the event.
    engine::Subscription listening =
        testOnlyNotice.Add([&heard](const std::string& m) { heard.push_back(m); });
    EXPECT_EQ(MainController::HandlerCount(), 1u);
    testOnlyNotice.Raise("one");
    MainController::ClearAllForTests();
    EXPECT_EQ(MainController::HandlerCount(), 0u);
    // Raised with the subscription object still in scope; heard must keep just "one".
    testOnlyNotice.Raise("two");
    EXPECT_EQ(heard, std::vector<std::string>{"one"});
}
