// The popup manager: one popup at a time from both hubs, the queue, the open and close tweens, and
// popups that cannot be opened.
#include <functional>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "engine/core/World.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "menu/CloseUIClickingBg.h"
#include "menu/PopupBase.h"
#include "menu/PopupMessageBox.h"
#include "menu/PopupNotice.h"
#include "profile/GameConstant.h"

using engine::GameObject;
using uitest::At;

namespace {

// Drives the popup manager through the two hubs' open and close calls and reads back what it
// holds: the open list, the queue, the popup objects and their panel scale. ProbePopup templates
// stand in for real popups and count their hooks, while PopupCloseTest reuses the same fixture
// with a full PopupMessageBox to check the ways of closing it. Templates are registered before the
// request that needs them. Time moves by stepped frames, and since the panel's opening and closing
// tweens both last kTweenFrames, a test can check the frame before a tween ends and the frame it
// ends.
constexpr int kTweenFrames = 15;  // 0.25 s at 60 frames a second

// A popup that counts its hooks.
class ProbePopup : public PopupBase {
public:
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    // An override replaces the base's hook, so this one calls PopupBase::OnEnable itself to keep
    // the base's part of the showing.
    void OnEnable() override {
        ++enables;
        PopupBase::OnEnable();
    }
    void OnDisable() override { ++disables; }
};

// A bare popup: root and "panel", with a ProbePopup.
void RegisterProbe(PopupType type) {
    // TemplateName is the key the manager looks under, so a type registered here opens by a plain
    // request. The child has to be called "panel", the name PanelScale looks up.
    engine::Templates::Register(PopupManager::TemplateName(type), [](GameObject& root) {
        root.AddComponent<engine::RectTransform>()->StretchToParent();
        engine::RectTransform::Create("panel", root.transform());
        root.AddComponent<ProbePopup>();  // its type comes from the manager
    });
}

class PopupManagerTest : public MenuFixture {
protected:
    // Names of the open popups, in opening order.
    std::vector<std::string> Open(PopupManager* manager) {
        std::vector<std::string> names;
        // An entry can be null once its object has been destroyed, so those are passed over.
        for (const auto& popup : manager->openPopups())
            if (popup) names.push_back(popup->name);
        return names;
    }
    std::vector<PopupType> Queued(PopupManager* manager) {
        std::vector<PopupType> types;
        for (const auto& request : manager->queue()) types.push_back(request.pType);
        return types;
    }
    static std::string Name(PopupType type) { return PopupManager::TemplateName(type); }
    float PanelScale(PopupManager* manager, PopupType type) {
        GameObject* popup = manager->PopupObject(type);
        // -1 marks a popup that has not been built; the scales expected here are never negative,
        // so it cannot pass for one.
        return popup ? popup->transform()->Find("panel")->localScale().x : -1.0f;
    }
    bool Shown(PopupManager* manager, PopupType type) {
        GameObject* popup = manager->PopupObject(type);
        return popup && popup->activeSelf();
    }
};

// The name is "Popup" plus the type's own name. Templates are registered and looked up under it
// and the log of a missing template carries it, so changing the scheme touches all of these.
TEST_F(PopupManagerTest, TemplateNamesFollowThePopupTypes) {
    EXPECT_EQ(PopupManager::TemplateName(PopupType::LuckySpin), "PopupLuckySpin");
    EXPECT_EQ(PopupManager::TemplateName(PopupType::LoseUI), "PopupLoseUI");
    EXPECT_EQ(PopupManager::TemplateName(PopupType::Pause), "PopupPause");
}

TEST_F(PopupManagerTest, RequestsFromBothHubsOpenOneAtATimeInRequestOrder) {
    for (PopupType t : {PopupType::UnlockSkinProgress, PopupType::OfflineReward, PopupType::DailyReward})
        PopupMessageBox::RegisterTemplate(t, std::string(ToString(t)), "message");
    PopupManager* manager = MakeManager();

    // The main screen's start-of-visit burst, one request through the game hub.
    MainController::OpenPopup(PopupType::UnlockSkinProgress);
    GameController::OpenPopup(PopupType::OfflineReward);
    MainController::OpenPopup(PopupType::DailyReward);
    // The first request finds nothing open and opens within the call; the other two wait in the
    // order they came, whichever hub sent them.
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::UnlockSkinProgress)});
    EXPECT_EQ(Queued(manager), (std::vector<PopupType>{PopupType::OfflineReward, PopupType::DailyReward}));
    Frames(30);
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::UnlockSkinProgress)});

    // Each opens only once the previous one's closing tween has ended; either hub closes.
    const std::vector<std::pair<PopupType, std::function<void(PopupType)>>> closes{
        {PopupType::UnlockSkinProgress, MainController::ClosePopup},
        {PopupType::OfflineReward, GameController::ClosePopup},
        {PopupType::DailyReward, MainController::ClosePopup}};
    for (size_t i = 0; i < closes.size(); ++i) {
        const PopupType type = closes[i].first;
        SCOPED_TRACE(std::string(ToString(type)));
        closes[i].second(type);
        // After 14 of the 15 closing frames the popup is still shown and listed; the 15th hides it
        // and opens the next in the same step.
        Frames(kTweenFrames - 1);
        EXPECT_TRUE(Shown(manager, type));
        EXPECT_EQ(Open(manager), std::vector<std::string>{Name(type)});  // still open while it shrinks
        Frame();
        EXPECT_FALSE(Shown(manager, type));
        if (i + 1 < closes.size()) {
            EXPECT_EQ(Open(manager), std::vector<std::string>{Name(closes[i + 1].first)});
            // One popup is now open and i + 1 are done: of three, 3 - 0 - 2 = 1 waits after the
            // first close and 3 - 1 - 2 = 0 after the second. The condition above keeps this
            // unsigned sum from wrapping at the last one.
            EXPECT_EQ(manager->queue().size(), closes.size() - i - 2);
        } else {
            EXPECT_TRUE(Open(manager).empty());
        }
        // Lets the new popup finish opening before the next round closes it.
        Frames(30);
    }
}

TEST_F(PopupManagerTest, ARequestWhileAPopupClosesWaitsForTheClosingToEnd) {
    RegisterProbe(PopupType::Pause);
    RegisterProbe(PopupType::LoseUI);
    PopupManager* manager = MakeManager();
    GameController::OpenPopup(PopupType::Pause);
    Frames(20);
    GameController::ClosePopup(PopupType::Pause);
    Frames(5);
    GameController::OpenPopup(PopupType::LoseUI);
    // Five frames into the closing, Pause still counts as open, so the request has to wait.
    EXPECT_EQ(Queued(manager), std::vector<PopupType>{PopupType::LoseUI});
    Frames(kTweenFrames - 5);
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::LoseUI)});
    EXPECT_FALSE(Shown(manager, PopupType::Pause));
}

TEST_F(PopupManagerTest, PanelsGrowFromTheirStartScaleAndShrinkToNothing) {
    struct Case {
        PopupType type;
        float from, to;
    };
    // Start and end scale depend on the type: LuckySpin ends at 0.8, not at full size.
    const Case cases[] = {{PopupType::LuckySpin, 0.6f, 0.8f},
                          {PopupType::Setting, 0.8f, 1.0f},
                          {PopupType::Revival, 0.8f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.type)));
        RegisterProbe(c.type);
        PopupManager* manager = MakeManager();
        MainController::OpenPopup(c.type);
        EXPECT_FLOAT_EQ(PanelScale(manager, c.type), c.from);
        Frames(7);
        EXPECT_GT(PanelScale(manager, c.type), c.from);
        Frames(kTweenFrames - 7);
        EXPECT_NEAR(PanelScale(manager, c.type), c.to, 1e-4f);
        MainController::ClosePopup(c.type);
        Frames(kTweenFrames);
        EXPECT_NEAR(PanelScale(manager, c.type), 0.0f, 1e-4f);
        EXPECT_FALSE(Shown(manager, c.type));
        // Each case makes its own manager, so this one has to be gone first, or both would answer
        // the next request. The frame after it lets the destruction happen.
        engine::World::Get().Destroy(manager->gameObject());
        Frame();
    }
}

TEST_F(PopupManagerTest, ClosingSelectHidesItAtOnce) {
    RegisterProbe(PopupType::Select);
    RegisterProbe(PopupType::Gifts);
    PopupManager* manager = MakeManager();
    MainController::OpenPopup(PopupType::Select);
    MainController::OpenPopup(PopupType::Gifts);
    Frames(20);
    // No frames are stepped after this: Select skips the closing tween, and Gifts leaves the queue
    // within the same call.
    MainController::ClosePopup(PopupType::Select);
    EXPECT_FALSE(Shown(manager, PopupType::Select));
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::Gifts)});
}

TEST_F(PopupManagerTest, AQueuedPopupThatCannotBeOpenedIsSkipped) {
    RegisterProbe(PopupType::Gifts);
    RegisterProbe(PopupType::DailyQuest);
    PopupManager* manager = MakeManager();
    uitest::LogCapture log;
    MainController::OpenPopup(PopupType::Gifts);
    MainController::OpenPopup(PopupType::PiggyBank);  // no template in this scene
    MainController::OpenPopup(PopupType::FreeCoins);  // never a popup of its own
    MainController::OpenPopup(PopupType::DailyQuest);
    // Requests are queued unchecked while a popup is open; whether they can be opened is found out
    // when their turn comes.
    EXPECT_EQ(manager->queue().size(), 3u);
    MainController::ClosePopup(PopupType::Gifts);
    // One closing is enough to get past both: PiggyBank and FreeCoins are dropped and DailyQuest
    // opens without a further close.
    Frames(kTweenFrames);
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::DailyQuest)});
    EXPECT_TRUE(manager->queue().empty());
    EXPECT_EQ(log.Count("PopupPiggyBank"), 1);
    EXPECT_EQ(log.Count("FreeCoins"), 0);  // ignored without a word
}

TEST_F(PopupManagerTest, ARequestThatCannotBeOpenedLeavesNothingOpen) {
    PopupManager* manager = MakeManager();
    uitest::LogCapture log;
    // Here nothing is open, so both requests are tried at once. A failed one must not stay
    // recorded as open, or later requests would queue behind it.
    MainController::OpenPopup(PopupType::Setting);
    MainController::OpenPopup(PopupType::FreeCoins);
    EXPECT_TRUE(manager->openPopups().empty());
    EXPECT_TRUE(manager->queue().empty());
    MainController::ClosePopup(PopupType::Setting);  // nothing to close either
    EXPECT_TRUE(manager->openPopups().empty());
}

TEST_F(PopupManagerTest, APopupDestroyedWhileOpenDoesNotStallTheQueue) {
    RegisterProbe(PopupType::OfflineReward);
    RegisterProbe(PopupType::DailyReward);
    PopupManager* manager = MakeManager();
    MainController::OpenPopup(PopupType::OfflineReward);
    MainController::OpenPopup(PopupType::DailyReward);
    // Destroyed without a close request, so no closing tween ends to bring on the next popup; the
    // manager has to get past the loss within two frames.
    engine::World::Get().Destroy(manager->PopupObject(PopupType::OfflineReward));
    Frames(2);
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::DailyReward)});
}

TEST_F(PopupManagerTest, TemplatePopupsAreBuiltOnceAndWakeWhenFirstShown) {
    RegisterProbe(PopupType::Setting);
    PopupManager* manager = MakeManager();
    EXPECT_EQ(manager->PopupObject(PopupType::Setting), nullptr);
    // The object is built by the first request and kept when hidden: awakes stays 1 through both
    // rounds, enables and disables follow the round number, and the manager ends with one child.
    for (int round = 1; round <= 2; ++round) {
        MainController::OpenPopup(PopupType::Setting);
        auto* probe = manager->PopupObject(PopupType::Setting)->GetComponent<ProbePopup>();
        EXPECT_EQ(probe->awakes, 1);
        EXPECT_EQ(probe->enables, round);
        EXPECT_EQ(probe->popupType, PopupType::Setting);
        // Recorded as open before its own hooks ran: a request from them would queue.
        EXPECT_EQ(manager->openPopups().size(), 1u);
        MainController::ClosePopup(PopupType::Setting);
        Frames(kTweenFrames);
        EXPECT_EQ(probe->disables, round);
    }
    EXPECT_EQ(manager->transform()->childCount(), 1);
}

TEST_F(PopupManagerTest, PopupsSetByTheSceneAreUsedAsTheyAre) {
    // An authored popup, not from a template: hidden in the scene until asked for.
    PopupManager* manager = nullptr;
    GameObject* authored = nullptr;
    engine::Instantiate(
        [&](GameObject& root) {
            root.AddComponent<engine::Canvas>();
            authored = GameObject::Create("MyPause", root.transform());
            engine::RectTransform::Create("panel", authored->transform());
            authored->SetActive(false);
            manager = root.AddComponent<PopupManager>();
            manager->pausePanel = authored;
        },
        "scene-canvas");
    RegisterProbe(PopupType::Pause);  // the scene's own popup wins over the template
    GameController::OpenPopup(PopupType::Pause);
    EXPECT_TRUE(authored->activeSelf());
    // The name tells which popup was used: the template would have given "PopupPause".
    EXPECT_EQ(Open(manager), std::vector<std::string>{"MyPause"});
}

TEST_F(PopupManagerTest, TheBoosterInfoPopupWakesHiddenWithTheManager) {
    RegisterProbe(PopupType::BoosterInfo);
    PopupManager* manager = MakeManager();
    // Unlike Setting above, this popup exists before a request, so its template has to be
    // registered before MakeManager. It is awake but hidden and does not count as open, so it
    // holds up no queue.
    GameObject* info = manager->PopupObject(PopupType::BoosterInfo);
    ASSERT_NE(info, nullptr);
    auto* probe = info->GetComponent<ProbePopup>();
    EXPECT_EQ(probe->awakes, 1);
    EXPECT_FALSE(info->activeSelf());
    EXPECT_TRUE(manager->openPopups().empty());
}

TEST_F(PopupManagerTest, TheManagerLeavesNoHandlerBehind) {
    PopupManager* manager = MakeManager();
    // One handler for opening and one for closing on each hub.
    EXPECT_EQ(MainController::HandlerCount(), 2u);
    EXPECT_EQ(GameController::HandlerCount(), 2u);
    engine::World::Get().Destroy(manager->gameObject());
    Frame();
    EXPECT_EQ(MainController::HandlerCount(), 0u);
    EXPECT_EQ(GameController::HandlerCount(), 0u);
}

TEST_F(PopupManagerTest, PopupsAnimateWhileTheGameIsPaused) {
    RegisterProbe(PopupType::Pause);
    RegisterProbe(PopupType::Revival);
    PopupManager* manager = MakeManager();
    // Both tweens have to run on unscaled time: if the closing stood still while paused, Revival
    // would stay in the queue.
    engine::Time::timeScale = 0.0f;
    GameController::OpenPopup(PopupType::Pause);
    GameController::OpenPopup(PopupType::Revival);
    Frames(kTweenFrames);
    EXPECT_NEAR(PanelScale(manager, PopupType::Pause), 1.0f, 1e-4f);
    GameController::ClosePopup(PopupType::Pause);
    Frames(kTweenFrames);
    EXPECT_EQ(Open(manager), std::vector<std::string>{Name(PopupType::Revival)});
}

// ---------------- Popup look and close behaviour ----------------

class PopupCloseTest : public PopupManagerTest {
protected:
    // Every test of this fixture starts with the popup fully open, its opening tween over, and no
    // close request counted.
    void SetUp() override {
        PopupManagerTest::SetUp();
        PopupMessageBox::RegisterTemplate(PopupType::DailyQuest, "Daily quests", "Come back tomorrow");
        manager = MakeManager();
        // Counts close requests on the main hub only; the popup's own buttons send theirs there,
        // while GameController::ClosePopup leaves the count alone.
        m_closeListening = MainController::closePopupEvent.Add([this](PopupType) { ++closeRequests; });
        MainController::OpenPopup(PopupType::DailyQuest);
        Frames(kTweenFrames);
        popup = manager->PopupObject(PopupType::DailyQuest)->GetComponent<PopupMessageBox>();
    }
    engine::Button* ButtonAt(const char* path) {
        return popup->transform()->Find(path)->gameObject()->GetComponent<engine::Button>();
    }
    engine::Animation* CloseClips() { return popup->closeButtonAnimation.get(); }

    PopupManager* manager = nullptr;
    PopupMessageBox* popup = nullptr;
    int closeRequests = 0;
    engine::Subscription m_closeListening;
};

TEST_F(PopupCloseTest, TheFrameHasTheNamedPartsAndAMarkedNotice) {
    for (const char* path :
         {"background", "panel", "panel/body", "panel/content", "panel/footer", "panel/ribbon/title",
          "panel/close", "panel/footer/button_OK", "panel/content/message"})
        EXPECT_NE(popup->transform()->Find(path), nullptr) << path;
    EXPECT_NE(popup->GetComponent<PopupNotice>(), nullptr);
    EXPECT_EQ(popup->titleText->text, "Daily quests");
    EXPECT_EQ(popup->messageText->text, "Come back tomorrow");
    EXPECT_NEAR(popup->dimBackground->color.a, PopupBase::kDimAlpha, 1e-4f);
}

TEST_F(PopupCloseTest, TheCloseButtonComesInWhenShownAndLeavesWhenClosing) {
    EXPECT_EQ(CloseClips()->clipName(), GameConstant::ANIMATION_SHOW_BUTTON_CLOSE);
    ButtonAt("panel/close")->Press();
    EXPECT_TRUE(CloseClips()->IsPlaying(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE));
    EXPECT_EQ(closeRequests, 1);
    Frames(kTweenFrames);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // Shown again: the button comes back in and the popup can be closed again.
    MainController::OpenPopup(PopupType::DailyQuest);
    EXPECT_TRUE(CloseClips()->IsPlaying(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE));
    // The object is reused, so the closing state has to be cleared on showing; left set, it would
    // refuse every later close.
    EXPECT_FALSE(popup->isClosing());
}

TEST_F(PopupCloseTest, OnlyTheFirstCloseActs) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Each of these comes while the OK button's close is still running and must add no request;
    // from code the refusal shows as Close returning false.
    const std::vector<Case> seconds{{"close button", [this] { ButtonAt("panel/close")->Press(); }},
                                    {"OK button", [this] { ButtonAt("panel/footer/button_OK")->Press(); }},
                                    {"background tap", [this] { popup->CloseOnclick(); }},
                                    {"from code", [this] { EXPECT_FALSE(popup->Close()); }}};
    for (const Case& second : seconds) {
        SCOPED_TRACE(second.name);
        closeRequests = 0;
        ButtonAt("panel/footer/button_OK")->Press();
        Frames(3);
        second.close();
        EXPECT_EQ(closeRequests, 1);
        Frames(kTweenFrames);
        MainController::OpenPopup(PopupType::DailyQuest);
        Frames(kTweenFrames);
    }
}

TEST_F(PopupCloseTest, AHubCloseAlsoSendsTheCloseButtonOutAndBlocksItsTap) {
    GameController::ClosePopup(PopupType::DailyQuest);  // a time-out, say
    EXPECT_TRUE(popup->isClosing());
    EXPECT_TRUE(CloseClips()->IsPlaying(GameConstant::ANIMATION_HIDE_BUTTON_CLOSE));
    // The close came through the game hub, so the count is still 0, and a tap let through would
    // make it 1.
    ButtonAt("panel/close")->Press();
    EXPECT_EQ(closeRequests, 0);
}

TEST_F(PopupCloseTest, ATapBesideThePanelClosesButATapOnItDoesNot) {
    Tap(At(0, 0));  // the middle of the panel
    EXPECT_EQ(closeRequests, 0);
    // Positions count from the screen's middle with y up; half the design is 960 x 540, so this is
    // 80 from the left edge and 120 below the top.
    Tap(At(-880, 420));  // the dim, top-left
    EXPECT_EQ(closeRequests, 1);
    Frames(kTweenFrames);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PopupCloseTest, TheDimFadesInAndOut) {
    MainController::ClosePopup(PopupType::DailyQuest);
    Frames(kTweenFrames - 1);
    EXPECT_LT(popup->dimBackground->color.a, 0.1f);
    Frames(1);
    MainController::OpenPopup(PopupType::DailyQuest);
    // The fade starts again from 0 on showing, whatever the last closing left.
    EXPECT_FLOAT_EQ(popup->dimBackground->color.a, 0.0f);
    Frames(4);
    EXPECT_GT(popup->dimBackground->color.a, 0.0f);
    EXPECT_LT(popup->dimBackground->color.a, PopupBase::kDimAlpha);
    // At 4 + 10 = 14 frames the fade has to be within 1e-4 of its end, one frame before the
    // panel's tween is over.
    Frames(10);
    EXPECT_NEAR(popup->dimBackground->color.a, PopupBase::kDimAlpha, 1e-4f);
}

// A background without a closable popup above it logs and does nothing.
TEST_F(PopupManagerTest, ABackgroundWithoutAClosablePopupDoesNothing) {
    uitest::LogCapture log;
    auto* bg = engine::RectTransform::Create("background")->gameObject()->AddComponent<CloseUIClickingBg>();
    EXPECT_EQ(bg->closingByClick(), nullptr);
    // The failed lookup is logged without any click; the click that follows has to cope with the
    // null target.
    EXPECT_EQ(log.Count("IClosingByClick"), 1);
    bg->OnPointerClick(engine::PointerEventData{});
}

}  // namespace
