// The back key (Escape, and Android's back button) and the pause key (P) as a player presses them:
// SDL key events through the engine's event pump, in the real scenes after a real start-up.
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BootKit.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/app/AppInfo.h"
#include "engine/app/AssetPath.h"
#include "engine/app/Runner.h"
#include "engine/app/RunnerOptions.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "hubs/MainController.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupMessageBox.h"
#include "menu/PopupQuestion.h"
#include "play/GameSceneManager.h"
#include "play/PopupPause.h"
#include "profile/GameConstant.h"
#include "scenes/AutoplayBot.h"
#include "scenes/Scenes.h"
#include "services/AnalyticsSender.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Key presses for the next frame, fed as the runner feeds SDL's events: after the frame's BeginFrame.
struct KeyFeed {
    SdlEventPump pump;
    std::vector<SDL_Event> pending;

    void Press(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            pending.push_back(e);
        }
    }
    void Feed() {
        Input::BeginFrame();
        for (const SDL_Event& e : pending) pump.Handle(e);
        pending.clear();
    }
};
KeyFeed* g_feed = nullptr;
int g_feedOwner;

void InstallFeed(KeyFeed& feed) {
    g_feed = &feed;
    World::Get().AddSystem(FramePhase::Input, &g_feedOwner, [] { g_feed->Feed(); });
}

// A popup of the manager is up or waiting (what a visit to the main screen may open by itself).
bool VisitPopupsUp() {
    PopupManager* manager = FindInScene<PopupManager>();
    return manager && (!manager->openPopups().empty() || !manager->queue().empty());
}

// A stand-in popup with no close button: only its own buttons (none here) close it.
void RegisterPopupWithoutClose(PopupType type) {
    Templates::Register(PopupManager::TemplateName(type), [type](GameObject& root) {
        PopupFrameOptions options;
        options.closeButton = false;
        PopupFrame frame = PopupLook::MakePopupFrame(root, "NO WAY OUT", {800.0f, 500.0f}, options);
        auto* popup = root.AddComponent<PopupBase>();
        popup->popupType = type;
        PopupLook::BindPopup(popup, frame);
    });
}

class BackKeyTest : public BootFixture {
protected:
    static constexpr int kSettle = 40;  // frames for a popup's open or close animation

    BackKeyTest() : BootFixture("snake-back-key-test") {}

    void TearDown() override {
        AutoplayBot::Uninstall();
        World::Get().RemoveSystems(&g_feedOwner);
        g_feed = nullptr;
        BootFixture::TearDown();
    }

    void BootIntoPlay() {
        Scenes::Bootstrap();
        InstallFeed(m_keys);
        StepUntilPlaying(Frames(12.0));
        ASSERT_EQ(ActiveName(), Scenes::GAME_SCENE);
        Step(5);
    }
    void BootIntoMain() {
        BootIntoPlay();
        AssetGameManager::Instance()->OpenSceneMain();
        for (int i = 0; i < 30 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
        ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
        Step(5);
        // What the visit opened by itself (a fresh profile's daily reward) is put away first, as a
        // player does.
        for (int i = 0; i < 5 && !Manager()->openPopups().empty(); ++i) Press(SDLK_ESCAPE);
        ASSERT_TRUE(Manager()->openPopups().empty());
        ASSERT_TRUE(Manager()->queue().empty());
    }
    // One press, then the frames its animation takes.
    void Press(SDL_Keycode key) {
        m_keys.Press(key);
        Step(kSettle);
    }
    static PopupManager* Manager() { return FindInScene<PopupManager>(); }

    KeyFeed m_keys;
};

TEST_F(BackKeyTest, InPlayBackAndPPauseAndBackResumes) {
    BootIntoPlay();
    struct Case {
        SDL_Keycode key;
        bool pausedAfter;
        const char* what;
    };
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, true, "Escape pauses"},
        {SDLK_p, true, "P on the pause popup does nothing"},
        {SDLK_ESCAPE, false, "Escape on the pause popup resumes"},
        {SDLK_p, true, "P pauses"},
        {SDLK_AC_BACK, false, "Android's back resumes"},
        {SDLK_AC_BACK, true, "Android's back pauses"},
        {SDLK_a, true, "another key leaves the popup alone"},
        {SDLK_ESCAPE, false, "Escape resumes again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.key);
        PopupPause* pause = FindInScene<PopupPause>();
        EXPECT_EQ(Shown(pause), c.pausedAfter);
        EXPECT_EQ(MainModel::isStop, c.pausedAfter);
        EXPECT_EQ(Manager()->openPopups().size(), c.pausedAfter ? 1u : 0u);
    }
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
}

TEST_F(BackKeyTest, BackOnAPopupDoesWhatItsCloseButtonDoes) {
    BootIntoMain();
    PopupMessageBox::RegisterTemplate(PopupType::Setting, "NOTICE", "A popup with a close button");
    RegisterPopupWithoutClose(PopupType::Gifts);
    struct Case {
        PopupType type;
        bool openAfterBack;
        const char* what;
    };
    for (const Case& c : std::vector<Case>{{PopupType::Setting, false, "closed, as by its close button"},
                                           {PopupType::Gifts, true, "no close button: the key is ignored"}}) {
        SCOPED_TRACE(c.what);
        MainController::OpenPopup(c.type, {});
        Step(kSettle);
        GameObject* popup = Manager()->PopupObject(c.type);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->activeInHierarchy());

        Press(SDLK_ESCAPE);
        EXPECT_EQ(popup->activeInHierarchy(), c.openAfterBack);
        // The popup took the key: the screen behind it asks nothing.
        EXPECT_FALSE(FindInScene<PopupQuestion>()->isShown());
        if (c.openAfterBack) {
            MainController::ClosePopup(c.type);
            Step(kSettle);
        }
        EXPECT_TRUE(Manager()->openPopups().empty());
    }
    EXPECT_FALSE(Runner::quitRequested());
}

TEST_F(BackKeyTest, BackOnTheMainScreenAsksBeforeQuitting) {
    BootIntoMain();
    PopupQuestion* question = FindInScene<PopupQuestion>();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->isShown());
    ASSERT_TRUE(question->messageText);
    EXPECT_EQ(question->messageText->text, "Quit the game?");

    struct Case {
        SDL_Keycode key;  // 0: tap "No"
        bool shownAfter;
        const char* what;
    };
    const std::vector<Case> cases = {
        {SDLK_ESCAPE, true, "Escape asks"},
        {SDLK_ESCAPE, false, "Escape again closes the question"},
        {SDLK_p, false, "P does nothing on the main screen"},
        {SDLK_AC_BACK, true, "Android's back asks"},
        {0, false, "No closes it"},
        {SDLK_ESCAPE, true, "Escape asks again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.key) {
            Press(c.key);
        } else {
            ASSERT_TRUE(question->buttonNo);
            question->buttonNo->Press();
            Step(kSettle);
        }
        EXPECT_EQ(question->isShown(), c.shownAfter);
        EXPECT_EQ(Shown(question), c.shownAfter);
        EXPECT_TRUE(Manager()->openPopups().empty());  // no popup of the manager came up
        EXPECT_FALSE(Runner::quitRequested());
        EXPECT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    }
    ASSERT_TRUE(question->buttonYes);
    question->buttonYes->Press();
    EXPECT_TRUE(Runner::quitRequested());
}

// The autoplay bot never stays on either: it takes its breaks with the keys and comes back with back,
// and it answers No to the quit question it asks on the main screen, then plays on.
TEST_F(BackKeyTest, TheBotPausesAndResumesWithTheKeysAndDeclinesToQuit) {
    BootIntoPlay();
    AutoplayBot::Install(3);
    AutoplayBot::Habits habits;
    habits.pauseEverySeconds = 4.0f;
    AutoplayBot::SetHabits(habits);
    int pausedFrames = 0;
    for (int i = 0; i < Frames(20.0); ++i) {
        Step();
        if (Shown(FindInScene<PopupPause>())) ++pausedFrames;
    }
    EXPECT_GE(AutoplayBot::pausesMade(), 2);
    EXPECT_GT(pausedFrames, 0);
    EXPECT_LT(pausedFrames, Frames(10.0));  // every break ended
    AutoplayBot::Uninstall();

    AssetGameManager::Instance()->OpenSceneMain();
    for (int i = 0; i < 30 && ActiveName() != Scenes::MAIN_SCENE; ++i) Step();
    ASSERT_EQ(ActiveName(), Scenes::MAIN_SCENE);
    // (Another test of this program may have asked the runner to quit already; nothing resets that.)
    const bool quitBefore = Runner::quitRequested();
    AutoplayBot::Install(3);
    int questionFrames = 0;
    for (int i = 0; i < Frames(8.0) && ActiveName() == Scenes::MAIN_SCENE; ++i) {
        Step();
        if (PopupQuestion* q = FindInScene<PopupQuestion>(); q && q->isShown()) ++questionFrames;
    }
    EXPECT_EQ(AutoplayBot::quitQuestionsDeclined(), 1);
    EXPECT_GT(questionFrames, 0);
    EXPECT_EQ(Runner::quitRequested(), quitBefore);
    // Play after the No (and what the visit offers first: the day's reward, a look at the store).
    for (int i = 0; i < Frames(30.0) && ActiveName() != Scenes::GAME_SCENE; ++i) Step();
    EXPECT_EQ(ActiveName(), Scenes::GAME_SCENE);
}

// The whole run, as the snake program makes it: Yes on the quit question ends the run normally (exit
// code 0, long before its frame limit) and the profile is saved on the way out.
TEST_F(BackKeyTest, YesOnTheQuitQuestionEndsTheRunAndSavesTheProfile) {
    RunnerOptions options;
    options.headless = true;
    options.frames = Frames(60.0);
    static int frames = 0;
    static int mainFrames = 0;
    static bool answered = false;
    static bool asked = false;
    frames = mainFrames = 0;
    answered = asked = false;
    const int code = Runner::Run(options, [this] {
        Scenes::Bootstrap();
        InstallFeed(m_keys);
        World::Get().AddSystem(FramePhase::EndOfFrame, &g_feedOwner, [] {
            ++frames;
            const std::string scene = ActiveName();
            if (scene == Scenes::GAME_SCENE && PlayerSnake() && PlayerSnake()->started() && mainFrames == 0) {
                mainFrames = 1;
                AssetGameManager::Instance()->OpenSceneMain();
                return;
            }
            if (scene != Scenes::MAIN_SCENE) return;
            if (++mainFrames % 30 == 0 && !asked) {
                // The visit's own popups (a fresh profile's daily reward) go first, with back.
                if (VisitPopupsUp()) {
                    g_feed->Press(SDLK_ESCAPE);
                    return;
                }
                asked = true;
                MainModel::totalCoin = 4321;  // won earlier, in memory only
                g_feed->Press(SDLK_ESCAPE);
            }
            PopupQuestion* question = FindInScene<PopupQuestion>();
            if (!answered && mainFrames > 60 && question && question->isShown()) {
                answered = true;
                question->buttonYes->Press();
            }
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(answered);
    EXPECT_LT(frames, *options.frames - 1);
    KeyValueStore::CloseMain();  // as a later run finds the file
    KeyValueStore::OpenMain((m_folder / "profile.db").string());
    EXPECT_EQ(KeyValueStore::Main().GetInt(GameConstant::PLAYER_PREF_TOTAL_COIN, -1), 4321);
}

// The question as a player sees it, over the real main screen: <temp>/snake-quit-question.png.
// Skipped when the art has not been built.
TEST_F(BackKeyTest, TheQuitQuestionShot) {
    if (!fs::exists(AssetPath("sprites"))) GTEST_SKIP() << "no generated art under " << AssetPath("sprites");
    SpriteCatalog::Get().SetLoadTextures(true);
    RunnerOptions options;
    options.headless = true;
    options.frames = Frames(60.0);
    options.screenshotPath = (fs::temp_directory_path() / "snake-quit-question.png").string();
    fs::remove(options.screenshotPath);
    static int mainFrames = 0;
    static int questionFrames = 0;
    static bool asked = false;
    mainFrames = questionFrames = 0;
    asked = false;
    const int code = Runner::Run(options, [this] {
        Scenes::Bootstrap();
        InstallFeed(m_keys);
        World::Get().AddSystem(FramePhase::EndOfFrame, &g_feedOwner, [] {
            const std::string scene = ActiveName();
            if (scene == Scenes::GAME_SCENE && PlayerSnake() && PlayerSnake()->started() && mainFrames == 0) {
                mainFrames = 1;
                AssetGameManager::Instance()->OpenSceneMain();
                return;
            }
            if (scene != Scenes::MAIN_SCENE) return;
            if (++mainFrames % 30 == 0 && !asked) {
                if (!VisitPopupsUp()) asked = true;
                g_feed->Press(SDLK_ESCAPE);
            }
            PopupQuestion* question = FindInScene<PopupQuestion>();
            if (question && question->isShown() && ++questionFrames == 40) Runner::RequestQuit();
        });
    });
    SpriteCatalog::Get().SetLoadTextures(false);
    EXPECT_EQ(code, 0);
    EXPECT_GE(questionFrames, 40);  // the shot is one drawn frame after the quit
    ASSERT_TRUE(fs::exists(options.screenshotPath));
    EXPECT_GT(fs::file_size(options.screenshotPath), 1000u);
}

}  // namespace
