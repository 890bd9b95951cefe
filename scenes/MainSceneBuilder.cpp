// The main screen, kept minimal until the real one arrives: the title, the coin count and a Play
// button that starts an Infinity game. It follows the two rules every main screen keeps: without a
// loaded profile it goes back to the loading screen, and leaving it saves the profile. The back key
// asks "Quit the game?" first; Yes ends the run as closing the window does (the profile is saved).
#include "engine/app/Runner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/BackKeyRouter.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupQuestion.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "scenes/Scenes.h"
#include "services/SoundManager.h"

namespace {

constexpr engine::Color kBackdrop = engine::Color::Hex(0x1D4A5E);
constexpr engine::Color kBackdropLow = engine::Color::Hex(0x0B1B26);

class MainScreen : public engine::Component {
public:
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Button> playButton;
    engine::Ref<PopupQuestion> quitQuestion;

    void Awake() override {
        if (!MainModel::isConfig) {
            engine::SceneManager::LoadScene(GameConstant::SCENE_LOAD_SCENE);
            return;
        }
        m_ready = true;
        if (SoundManager* sound = SoundManager::InstanceIfAny()) {
            sound->StopMusic();
            sound->PlayMusic(SoundType::MusicMenu);
        }
        if (engine::Button* play = playButton.get())
            m_subscriptions += play->onClick.Add(this, &MainScreen::PlayOnclick);
        m_subscriptions += BackKeyRouter::onBackEvent.Add(this, &MainScreen::OnBackKey);
        RefreshCoin();
    }
    void Update() override {
        if (m_ready) RefreshCoin();
    }
    void OnDestroy() override { MainModel::SaveIfLoaded(); }

private:
    void RefreshCoin() {
        if (engine::Text* text = textCoin.get())
            text->SetText(GameExtension::CoinToString(MainModel::totalCoin));
    }
    void PlayOnclick() { MainController::OpenScene(SceneType::Infinity); }
    // Back with no popup of the manager up: the quit question, or away with it when it is up.
    void OnBackKey() {
        PopupQuestion* question = quitQuestion.get();
        if (!question) return;
        if (question->isShown()) {
            question->NoOnclick();
            return;
        }
        question->onYes = [] { engine::Runner::RequestQuit(); };
        question->Show();
    }

    bool m_ready = false;
    engine::Subscriptions m_subscriptions;
};

}  // namespace

void Scenes::BuildMainScene(engine::Scene&) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = kBackdropLow;

    engine::Canvas* canvas = Widgets::MakeCanvas("Canvas", 0);
    engine::Transform* root = canvas->transform();
    Widgets::Gradient(root, "Background", kBackdropLow, kBackdrop);

    engine::RectTransform* title =
        Widgets::Rect(root, "Title", {0.5f, 0.66f}, {0.0f, 0.0f}, {1024.0f * 0.7f, 420.0f * 0.7f});
    Widgets::SpriteImage(title, "logo")->preserveAspect = true;

    engine::RectTransform* coins =
        Widgets::Rect(root, "Coins", {1.0f, 1.0f}, {-40.0f, -40.0f}, {380.0f, 96.0f}, {1.0f, 1.0f});
    Widgets::SpriteImage(coins, "panel_inset");
    engine::RectTransform* icon =
        Widgets::Rect(coins->transform(), "Icon", {0.0f, 0.5f}, {56.0f, 0.0f}, {64.0f, 64.0f});
    Widgets::SpriteImage(icon, "icon_coin");
    engine::RectTransform* coinText = Widgets::Rect(coins->transform(), "TextCoin", {0.0f, 0.5f},
                                                    {100.0f, 0.0f}, {250.0f, 70.0f}, {0.0f, 0.5f});
    engine::Text* text = Widgets::DropShadow(Widgets::Label(
        coinText, "0", 44.0f, engine::Text::Alignment::MiddleLeft, engine::Color::White(), true));

    engine::RectTransform* play =
        Widgets::Rect(root, "PlayButton", {0.5f, 0.25f}, {0.0f, 0.0f}, {480.0f, 160.0f});
    engine::Image* playImage = Widgets::SpriteImage(play, "button_green", engine::Color::White(), true);
    auto* button = play->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = playImage;
    engine::RectTransform* label = Widgets::Stretch(play->transform(), "Text", {0.0f, 12.0f});
    Widgets::DropShadow(Widgets::Label(label, "PLAY", 64.0f, engine::Text::Alignment::MiddleCenter,
                                       engine::Color::White(), true));

    auto* screen = engine::GameObject::Create("MainScreen")->AddComponent<MainScreen>();
    screen->textCoin = text;
    screen->playButton = button;

    // Popups and then the toast on their own canvas, drawn over the HUD and the field.
    engine::GameObject* popupCanvas = PopupLook::MakePopupCanvas();
    PopupManager* popups = PopupLook::MakePopupLayer(popupCanvas->transform());
    screen->quitQuestion = PopupQuestion::Make(popups->transform(), "QuitQuestion", "QUIT", "Quit the game?");
    PopupLook::MakeMessageUI(popupCanvas->transform());
}
