// The first game's control hint: shown in the first game of a new profile, gone after the first
// steer (a joystick drag or a steering key), and never again for that profile, in the next game or
// after the app starts again on the same store.
#include <SDL_keycode.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "play/ControlHint.h"
#include "play/UIControl.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

class ControlHintTest : public GamePlayTest {
protected:
    void TearDown() override {
        engine::Input::Reset();
        GamePlayTest::TearDown();
    }
    bool HintShown() const {
        const ControlHint* hint = m_hud.controlHint;
        return hint && hint->gameObject()->activeInHierarchy();
    }
    // The joystick the mode scene showed for the stored control.
    engine::Joystick* ShownStick() const {
        for (UIControl* control : m_hud.controlLayouts)
            for (engine::GameObject* hand : {control->handerLeft.get(), control->handerRight.get()})
                if (hand && hand->activeInHierarchy()) return hand->GetComponent<engine::Joystick>();
        return nullptr;
    }
    // A key held for a few frames, then let go.
    static void HoldKey(int key) {
        engine::Input::SetKey(key, true);
        GamePlayTest::Step(5);
        engine::Input::SetKey(key, false);
        engine::Input::BeginFrame();
    }
    // A finger on the stick pulled out to the right, then lifted.
    void DragStick() {
        engine::Joystick* stick = ShownStick();
        ASSERT_NE(stick, nullptr);
        const engine::RectF ring = stick->background->screenRect();
        engine::PointerEventData touch;
        touch.position = touch.pressPosition = {ring.x + ring.w * 0.5f, ring.y + ring.h * 0.5f};
        stick->OnPointerDown(touch);
        touch.position.x += ring.w;
        touch.dragging = true;
        stick->OnDrag(touch);
        Step(5);
        stick->OnPointerUp(touch);
    }
    // The app starts again: nothing in memory, the profile read back from the same file.
    void RestartApp() {
        engine::World::Get().Reset();
        Clean();
        MainModel::SetStore(&m_store->Reopen());
        MainModel::LoadConfig("{}");
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        SnakeTemplates::RegisterDefaults();
    }
};

TEST_F(ControlHintTest, TheFirstGameShowsTheHintUntilTheFirstSteerOfAnyKind) {
    struct Case {
        const char* name;
        std::function<void()> steer;
    };
    const Case cases[] = {
        {"a joystick drag", [this] { DragStick(); }},
        {"the D key", [] { HoldKey(SDLK_d); }},
        {"the up arrow", [] { HoldKey(SDLK_UP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_FALSE(MainModel::isControlHintSeen) << "a new profile";
        BuildGame();
        Step();
        ASSERT_NE(m_hud.controlHint, nullptr);
        EXPECT_TRUE(HintShown());
        EXPECT_EQ(m_hud.controlHint->gameObject()->GetComponentsInChildren<engine::Text>().size(), 2u);
        StepSeconds(3.0f);
        EXPECT_TRUE(HintShown()) << "it waits for the player";
        EXPECT_FALSE(MainModel::isControlHintSeen);

        c.steer();
        EXPECT_TRUE(MainModel::isControlHintSeen);
        StepSeconds(ControlHint::FADE_SECONDS + 0.1f);
        EXPECT_FALSE(HintShown()) << "gone after the first steer";
    }
}

TEST_F(ControlHintTest, ASteerBehindThePausePopupLeavesTheHintForLater) {
    BuildGame();
    Step();
    MainModel::isStop = true;
    HoldKey(SDLK_a);
    StepSeconds(1.0f);
    EXPECT_TRUE(HintShown());
    EXPECT_FALSE(MainModel::isControlHintSeen);
    MainModel::isStop = false;
    HoldKey(SDLK_a);
    StepSeconds(1.0f);
    EXPECT_FALSE(HintShown());
}

TEST_F(ControlHintTest, OnceSteeredTheHintStaysAwayInTheNextGameAndAfterARestart) {
    BuildGame();
    Step();
    HoldKey(SDLK_w);
    StepSeconds(1.0f);
    ASSERT_FALSE(HintShown());

    // The next game: the mode tree goes (saving the profile) and a new one is built.
    engine::Destroy(m_tree);
    Step();
    BuildGame();
    Step();
    EXPECT_FALSE(HintShown()) << "the next game";
    StepSeconds(2.0f);
    EXPECT_FALSE(HintShown());

    engine::Destroy(m_tree);
    Step();
    RestartApp();
    EXPECT_TRUE(MainModel::isControlHintSeen) << "read back from the store";
    BuildGame();
    Step();
    EXPECT_FALSE(HintShown()) << "after a restart of the app";
}

TEST_F(ControlHintTest, AGameLeftWithoutSteeringShowsTheHintAgainNextTime) {
    BuildGame();
    StepSeconds(2.0f);
    engine::Destroy(m_tree);
    Step();
    RestartApp();
    EXPECT_FALSE(MainModel::isControlHintSeen);
    BuildGame();
    Step();
    EXPECT_TRUE(HintShown());
}

}  // namespace
