// The game event hub: every operation raises its event with its arguments, the handler-list rules,
// and the state each operation writes.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "profile/MainModel.h"

namespace {

using GC = GameController;

// These overloads turn event arguments into journal text. to_string writes six decimals, so
// trailing zeros go first and then a bare point: 1.25 passes from "1.250000" to "1.25", and 120
// from "120.000000" through "120." to "120". The point stops the search, so zeros before it are
// kept.
std::string Text(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
std::string Text(int32_t v) {
    return std::to_string(v);
}
std::string Text(bool v) {
    return v ? "true" : "false";
}
// Enums are written as their numbers, so the expected texts also pin the values:
// SceneType::Collection has to be 2 to read "scene2".
std::string Text(SceneType v) {
    return "scene" + std::to_string(static_cast<int>(v));
}
std::string Text(PopupType v) {
    return "popup" + std::to_string(static_cast<int>(v));
}
// Tells only null from non-null and never follows the pointer, which is what allows a made-up
// Snake address in the tests.
std::string Text(Snake* v) {
    return v ? "snake" : "null";
}
// Only an int is unpacked, so 7 reads "any:7". Another type gives "any:?" and an empty value
// "any:empty", so a wrongly wrapped argument shows up as a mismatch.
std::string Text(const std::any& v) {
    if (const auto* i = std::any_cast<int>(&v)) return "any:" + std::to_string(*i);
    return v.has_value() ? "any:?" : "any:empty";
}
// Builds "name(a,b)". The fold runs from left to right, and first keeps the comma away from the
// first argument; with no arguments the result is "name()". The Text overloads for built-in types
// must stay above this template, because the calls inside it would not find ones declared later.
template <class... A>
std::string Join(const char* name, const A&... args) {
    std::string s = name;
    s += "(";
    bool first = true;
    ((s += (first ? "" : ","), s += Text(args), first = false), ...);
    return s + ")";
}

// The hub's events and MainModel are static and outlive a test, so both are reset before and after
// each one. The recording members are public because the table of cases calls Record through a
// plain GameControllerTest reference, which protected access would not allow.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GC::ClearAllForTests();
        MainModel::ResetToProcessStart();
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the subscriptions below are
        // still alive when their handlers are cleared and must cope with finding them gone.
        GC::ClearAllForTests();
        MainModel::ResetToProcessStart();
    }

public:
    // Subscribes a recorder to `event` that writes "name(args)" into the journal, for the test.
    template <class... A>
    engine::Subscription& Record(engine::Event<A...>& event, const char* name) {
        // The handler keeps the name pointer and not a copy, so name has to outlive the
        // subscription, as a string literal does.
        m_recorders.push_back(event.Add([this, name](A... args) { journal.push_back(Join(name, args...)); }));
        return m_recorders.back();
    }

    std::vector<std::string> journal;
    // A deque, because push_back leaves references to its elements valid. Record returns such a
    // reference, and in a vector a later Record could leave it dangling.
    std::deque<engine::Subscription> m_recorders;
    // Keeps alive the subscriptions of handlers that a test adds itself, without Record.
    engine::Subscriptions listening;
};

// One row of the table: the journal line expected, how to listen to the event, and the operation
// that should raise it. The expected text also names the row when it fails.
struct RaiseCase {
    const char* expected;
    std::function<void(GameControllerTest&)> subscribe;
    std::function<void()> raise;
};

TEST_F(GameControllerTest, EveryOperationRaisesItsEventWithItsArguments) {
    static Snake* const kSnake = reinterpret_cast<Snake*>(std::uintptr_t{64});  // identity only, never used
    // The arguments differ from row to row so that a swapped or dropped one changes the text.
    // Plain ints given to operations with a std::any argument must arrive still holding an int, as
    // in "any:7".
    const RaiseCase cases[] = {
        {"openScene(scene2)", [](auto& t) { t.Record(GC::openSceneEvent, "openScene"); },
         [] { GC::OpenScene(SceneType::Collection); }},
        {"openPopup(popup3,any:7)", [](auto& t) { t.Record(GC::openPopupEvent, "openPopup"); },
         [] { GC::OpenPopup(PopupType::Revival, 7); }},
        {"closePopup(popup19)", [](auto& t) { t.Record(GC::closePopupEvent, "closePopup"); },
         [] { GC::ClosePopup(PopupType::Pause); }},
        {"init()", [](auto& t) { t.Record(GC::onInitEvent, "init"); }, [] { GC::Init(); }},
        {"ready()", [](auto& t) { t.Record(GC::onReadyEvent, "ready"); }, [] { GC::Ready(); }},
        {"finish()", [](auto& t) { t.Record(GC::onFinishEvent, "finish"); }, [] { GC::Finish(); }},
        {"sprint(true)", [](auto& t) { t.Record(GC::onSprintEvent, "sprint"); }, [] { GC::Sprint(true); }},
        {"restart()", [](auto& t) { t.Record(GC::onRestartEvent, "restart"); }, [] { GC::Restart(); }},
        {"camera(1.25,0.5,true)", [](auto& t) { t.Record(GC::onUpdateCameraEvent, "camera"); },
         [] { GC::UpdateCamera(1.25f, 0.5f, true); }},
        {"view(snake,2,10)", [](auto& t) { t.Record(GC::onViewBoosterEvent, "view"); },
         [] { GC::ViewCamera(kSnake, 2.0f, 10.0f); }},
        {"speedUp(snake,1.5,10)", [](auto& t) { t.Record(GC::onSpeedUpBoosterEvent, "speedUp"); },
         [] { GC::SpeedUp(kSnake, 1.5f, 10.0f); }},
        {"magnet(snake,15)", [](auto& t) { t.Record(GC::onMagnetBoosterEvent, "magnet"); },
         [] { GC::ActiveMagnet(kSnake, 15.0f); }},
        {"multiplier(snake,5,10)", [](auto& t) { t.Record(GC::onMultiplierBoosterEvent, "multiplier"); },
         [] { GC::MultiplierPoint(kSnake, 5.0f, 10.0f); }},
        {"maneuver(snake,5,20)", [](auto& t) { t.Record(GC::onManeuverabilityBoosterEvent, "maneuver"); },
         [] { GC::Maneuverability(kSnake, 5.0f, 20.0f); }},
        {"rada(snake,10)", [](auto& t) { t.Record(GC::onRadaBoosterEvent, "rada"); },
         [] { GC::Rada(kSnake, 10.0f); }},
        {"accelerate(snake,10)", [](auto& t) { t.Record(GC::onAccelerateBoosterEvent, "accelerate"); },
         [] { GC::Accelerate(kSnake, 10.0f); }},
        {"resetBooster(snake)", [](auto& t) { t.Record(GC::onResetBoosterEvent, "resetBooster"); },
         [] { GC::ResetBooster(kSnake); }},
        {"rewardTime(120)", [](auto& t) { t.Record(GC::onRewardTimeEvent, "rewardTime"); },
         [] { GC::RewardTimeModeCoin(120.0f); }},
        {"revival()", [](auto& t) { t.Record(GC::onRevivalEvent, "revival"); }, [] { GC::Revival(); }},
        {"coin(12)", [](auto& t) { t.Record(GC::onUpdateCoinEvent, "coin"); }, [] { GC::UpdateCoin(12); }},
        {"smart(4)", [](auto& t) { t.Record(GC::smartSnakeEvent, "smart"); }, [] { GC::SmartSnake(4); }},
        {"target(any:3)", [](auto& t) { t.Record(GC::targetKillEnemyEvent, "target"); },
         [] { GC::TargetEnemyModeCollection(3); }},
        {"initAlphabet(any:9)", [](auto& t) { t.Record(GC::initUIAlphabetEvent, "initAlphabet"); },
         [] { GC::InitUIAlphabet(9); }},
        {"alphabetIngame(2,true)",
         [](auto& t) { t.Record(GC::onUpdateAlphabetIngameEvent, "alphabetIngame"); },
         [] { GC::UpdateAlphabetIngame(2, true); }},
        {"alphabetSnake(snake,1)", [](auto& t) { t.Record(GC::onUpdateAlphabetSnakeEvent, "alphabetSnake"); },
         [] { GC::UpdateAlphabetAtSnake(kSnake, 1); }},
        {"killTarget(snake,false)", [](auto& t) { t.Record(GC::onActiveKillTargetEvent, "killTarget"); },
         [] { GC::ActiveCountDownKillTarget(kSnake, false); }},
        {"rank(3)", [](auto& t) { t.Record(GC::onUpdateProcessRankEvent, "rank"); },
         [] { GC::UpdateProcessRank(3); }},
        {"superStar()", [](auto& t) { t.Record(GC::onClickSuperStartEvent, "superStar"); },
         [] { GC::ClickSuperStart(); }},
    };
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.expected);
        // Drops the recorder of the row before, so that the first raise really has no handler.
        GC::ClearAllForTests();
        journal.clear();
        c.raise();  // no handler: nothing happens
        EXPECT_TRUE(journal.empty());
        // The raise without handlers still did its work on the model. Without this reset the
        // second UpdateCoin(12) would report 24 and the row would fail.
        MainModel::levelResult = LevelResult{};  // UpdateCoin above added to it
        c.subscribe(*this);
        c.raise();
        // The whole journal is compared, so an event raised twice fails as well as one not raised.
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
    }
    // Catches a row lost from the table. Adding a row means raising this number too.
    EXPECT_EQ(std::size(cases), 28u) << "one row per event";
}

TEST_F(GameControllerTest, HandlersRunInSubscriptionOrderAndAResetSubscriptionTakesOnlyItsOwn) {
    Record(GC::onReadyEvent, "a");
    Record(GC::onReadyEvent, "b");
    // Both "a" recorders write the same text, so only their place in the journal tells them apart.
    engine::Subscription& again = Record(GC::onReadyEvent, "a");  // the same handler again
    GC::Ready();
    EXPECT_EQ(journal, (std::vector<std::string>{"a()", "b()", "a()"}));

    journal.clear();
    // What remains must be "a" then "b". Had the first "a" been removed instead, the journal would
    // read "b" then "a".
    again.Reset();  // the later "a" goes, the first stays
    GC::Ready();
    EXPECT_EQ(journal, (std::vector<std::string>{"a()", "b()"}));

    journal.clear();
    again.Reset();  // gone already: unchanged
    GC::Ready();
    EXPECT_EQ(journal, (std::vector<std::string>{"a()", "b()"}));
    // The count covers the handlers still subscribed, so the one that was reset is no longer in
    // it.
    EXPECT_EQ(GC::HandlerCount(), 2u);
}

namespace {
// Declared here only: no list anywhere names it, yet the hub counts and clears it.
GameController::HubEvent<int32_t> testOnlyEvent;
}  // namespace

TEST_F(GameControllerTest, ANewlyDeclaredHubEventIsCountedAndClearedWithTheOthers) {
    EXPECT_EQ(GC::HandlerCount(), 0u);
    int hits = 0;
    listening += testOnlyEvent.Add([&hits](int32_t) { ++hits; });
    EXPECT_EQ(GC::HandlerCount(), 1u);
    // The subscription is still held in listening, yet its handler is gone: clearing the hub does
    // not depend on the subscriber letting go.
    GC::ClearAllForTests();
    EXPECT_EQ(GC::HandlerCount(), 0u);
    testOnlyEvent.Raise(1);
    EXPECT_EQ(hits, 0);
}

// Raising is synchronous. The reset handler runs to its end inside ResetBooster, before the
// revival handler goes on, which puts "reset" between its two entries.
TEST_F(GameControllerTest, HandlersMayRaiseFurtherEventsWhichNest) {
    listening += GC::onRevivalEvent.Add([this] {
        journal.push_back("revival");
        GC::ResetBooster(nullptr);
        journal.push_back("revival done");
    });
    listening += GC::onResetBoosterEvent.Add([this](Snake*) { journal.push_back("reset"); });
    GC::Revival();
    EXPECT_EQ(journal, (std::vector<std::string>{"revival", "reset", "revival done"}));
}

TEST_F(GameControllerTest, InitRaisesBeforeResettingTheGameState) {
    // Each field gets a value unlike the one Init should leave, so an assignment missing from Init
    // shows up below.
    MainModel::levelResult.levelCoin = 42;
    MainModel::isStop = true;
    MainModel::isShield = true;
    MainModel::smartSnake = 7;
    MainModel::ratioPoint = 3.0f;
    MainModel::coinProcessRank = {5, 6};
    MainModel::currentRankWhenLose = 9;
    int seen = -1;
    // Reads the model from inside the handler, which is the only way to see whether the event
    // comes before the reset.
    listening += GC::onInitEvent.Add([&seen] { seen = MainModel::levelResult.levelCoin; });
    GC::Init();
    EXPECT_EQ(seen, 42) << "listeners still see the previous game's record";
    EXPECT_EQ(MainModel::levelResult.levelCoin, 0);
    EXPECT_EQ(MainModel::levelResult.ratioCoin, 1);
    EXPECT_FLOAT_EQ(MainModel::levelResult.ratioZoom, 1.0f);
    EXPECT_FALSE(MainModel::isStop);
    EXPECT_FALSE(MainModel::isShield);
    // Not everything goes back to zero: this field starts a game at 2, and the ratios start at 1.
    EXPECT_EQ(MainModel::smartSnake, 2);
    EXPECT_FLOAT_EQ(MainModel::ratioPoint, 1.0f);
    EXPECT_EQ(MainModel::coinProcessRank, std::make_pair(0, 0));
    EXPECT_EQ(MainModel::currentRankWhenLose, 0);
}

TEST_F(GameControllerTest, FinishClearsTheStartBonusEvenWithoutListeners) {
    // No handler is subscribed for this first round, so the clearing cannot depend on someone
    // listening.
    MainModel::increaseSnake = 400;
    GC::Finish();
    EXPECT_EQ(MainModel::increaseSnake, 0);

    MainModel::increaseSnake = 100;
    int seen = -1;
    listening += GC::onFinishEvent.Add([&seen] { seen = MainModel::increaseSnake; });
    GC::Finish();
    EXPECT_EQ(seen, 0) << "cleared before raising";
}

TEST_F(GameControllerTest, UpdateCoinAddsThenRaisesTheNewTotal) {
    Record(GC::onUpdateCoinEvent, "coin");
    // The argument is the amount to add, while the event carries the total: 0, 5, 3 and 0 give 0,
    // 5, 8 and 8. Adding zero still raises the event.
    GC::UpdateCoin(0);
    GC::UpdateCoin(5);
    GC::UpdateCoin(3);
    GC::UpdateCoin(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"coin(0)", "coin(5)", "coin(8)", "coin(8)"}));
    EXPECT_EQ(MainModel::levelResult.levelCoin, 8);
}

TEST_F(GameControllerTest, SmartSnakeStoresBeforeRaising) {
    int seen = -1;
    // Ignores its argument and reads the model instead, so a value stored only after the raise
    // would leave seen at the old number.
    listening += GC::smartSnakeEvent.Add([&seen](int32_t) { seen = MainModel::smartSnake; });
    GC::SmartSnake(6);
    EXPECT_EQ(seen, 6);
    EXPECT_EQ(MainModel::smartSnake, 6);
}

TEST_F(GameControllerTest, StateOnlyOperationsWriteTheirFieldAndRaiseNothing) {
    // Recorded only as a witness. None of the operations below may raise it.
    Record(GC::onUpdateCameraEvent, "camera");
    GC::ActiveRada(true);
    EXPECT_TRUE(MainModel::levelResult.usedRada);
    EXPECT_TRUE(MainModel::ActiveRade());
    GC::ActiveRada(false);
    EXPECT_FALSE(MainModel::levelResult.usedRada);

    GC::GoToMain(true, GoToType::StoreFace);
    EXPECT_EQ(MainModel::goToInMain, std::make_pair(true, GoToType::StoreFace));

    GC::ActiveShield(true);  // no player snake: only the flag
    EXPECT_TRUE(MainModel::isShield);
    GC::ActiveShield(false);
    EXPECT_FALSE(MainModel::isShield);
    // The witness is still subscribed, so the empty journal means that nothing was raised and not
    // that the handler was lost.
    EXPECT_EQ(GC::HandlerCount(), 1u);
    EXPECT_TRUE(journal.empty());
}

// A booster and the change to its stock, followed by the three quantities expected when all of
// them start at zero.
struct StockCase {
    BoosterType booster;
    int32_t quantity;
    int32_t speedUp, magnet, zoom;
};

TEST_F(GameControllerTest, UpdateChooseBoosterChangesTheStockOfThreeBoostersOnly) {
    // Each of the first three rows moves its own quantity and leaves the other two alone. The
    // remaining boosters, and a value cast from 42, must leave all three at zero.
    const StockCase cases[] = {
        {BoosterType::SpeedUp, 2, 2, 0, 0},
        {BoosterType::Magnet, -1, 0, -1, 0},  // not clamped: the caller checks stock first
        {BoosterType::Zoom, 3, 0, 0, 3},
        {BoosterType::Multipliper, 5, 0, 0, 0},
        {BoosterType::Maneuverability, 5, 0, 0, 0},
        {BoosterType::Rada, 5, 0, 0, 0},
        {BoosterType::Accelerate, 5, 0, 0, 0},
        {static_cast<BoosterType>(42), 5, 0, 0, 0},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.booster));
        // Back to zero for each row, because the operation adds to the stock and earlier rows
        // would otherwise carry over.
        MainModel::speedUpQuantity = MainModel::magnetQuantity = MainModel::zoomQuantity = 0;
        GC::UpdateChooseBooster(c.booster, c.quantity);
        EXPECT_EQ(MainModel::speedUpQuantity, c.speedUp);
        EXPECT_EQ(MainModel::magnetQuantity, c.magnet);
        EXPECT_EQ(MainModel::zoomQuantity, c.zoom);
    }
}

}  // namespace
