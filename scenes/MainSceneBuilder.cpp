// The main screen as a scene editor would author it. Back to front:
//   the background field: walls, floor, food and a small crowd of AI snakes (ModeBuilder, field and
//   population only), with the home snake in the player's look that the camera follows;
//   "Canvas": "MainUi" (avatar, coins, logo, play, the meta-game buttons and their badges, the x2
//   length offer, the idle chest), the bonus-coin panel, the flying-coin layer, the store panel, the
//   hand-tutorial layer and the fading overlay on top;
//   "PopupCanvas": the popup manager, the quit question and the toast.
// The back key asks "Quit the game?" first; Yes ends the run as closing the window does.
#include <string>

#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "arena/SnakeHomeUi.h"
#include "arena/SnakeTemplates.h"
#include "engine/app/Runner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hubs/DailyQuestManager.h"
#include "look/Widgets.h"
#include "menu/AvatarUi.h"
#include "menu/BackKeyRouter.h"
#include "menu/MainScene.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupQuestion.h"
#include "menu/PopupStore.h"
#include "menu/UITutorial.h"
#include "profile/GameConstant.h"
#include "rewards/IdleChest.h"
#include "rewards/PopupFreeCoins.h"
#include "scenes/ModeBuilder.h"
#include "scenes/Scenes.h"

namespace {

// Assembles the main menu: a live snake field behind, the menu canvas over it and a popup canvas
// on top. Small factories make the repeated pieces (buttons, badges, the home snake), and
// BuildMainScene places them. Siblings draw in creation order, so the order of the calls is also
// the layering. The MainScene component stays inactive until its references and callbacks are
// filled in, and is then switched on as the last step. From there it works with the field through
// a callback and with the widgets through the pointers it was given.
constexpr engine::Color kShade{0.02f, 0.05f, 0.1f, 0.35f};  // keeps the UI readable over the field
constexpr engine::Color kLabelGold = engine::Color::Hex(0xFFE27A);
// Given to both the camera and the follow rig, so the view does not change size when the rig takes
// over.
constexpr float kMenuCameraSize = 24.0f;

// The background field: a lighter crowd than a game's on a smaller square, no pickups.
PopulationConfig MenuPopulation() {
    // Asks for 10 + 5 + 2 = 17 snakes. The home snake is not among these numbers, as MakeHomeSnake
    // creates it separately.
    PopulationConfig config;
    config.small = 10;
    config.medium = 5;
    config.big = 2;
    config.fake = 0;
    config.spawnCircleLenght = 90.0f;
    config.spawnFoodCircleLenght = 12.0f;
    return config;
}

FoodConfig MenuFood() {
    FoodConfig food;
    food.foodQuantity = 500;
    food.groupQuantity = 50;
    // Drops whatever pickups a default FoodConfig lists, which leaves plain food only.
    food.pickups.clear();
    return food;
}

// The back key with no popup of the manager up: the quit question, or away with it when it is up.
class MainBackKey : public engine::Component {
public:
    // Assigned after AddComponent, so it is still empty while Awake runs. Awake therefore only
    // subscribes, and the question is first read when a back event arrives.
    engine::Ref<PopupQuestion> quitQuestion;
    void Awake() override {
        // The subscription is stored in the component's own member, which has to live as long as
        // the handler should be called.
        m_subscriptions += BackKeyRouter::onBackEvent.Add(this, &MainBackKey::OnBackKey);
    }

private:
    // Works as a toggle: the first press shows the question and a second one answers No. If the
    // question was never set or is already destroyed, the press does nothing.
    void OnBackKey() {
        PopupQuestion* question = quitQuestion.get();
        if (!question) return;
        if (question->isShown()) {
            // Goes through the No button's own handler, so the key and the button close the
            // question in the same way.
            question->NoOnclick();
            return;
        }
        // Assigned, not added, so opening the question many times still leaves a single quit
        // request behind Yes. It is set before Show so that the answer is ready as soon as the
        // popup is visible.
        question->onYes = [] { engine::Runner::RequestQuit(); };
        question->Show();
    }
    engine::Subscriptions m_subscriptions;
};

// A red dot with "!" on a button's top-right corner, hidden until its badge event.
engine::GameObject* MakeBadge(engine::Transform* button) {
    // A child of the button, so it follows the button when that moves or scales. Its centre lies
    // 14 units in from the corner on both axes.
    engine::RectTransform* badge =
        Widgets::Rect(button, "badge", {1.0f, 1.0f}, {-14.0f, -14.0f}, {52.0f, 52.0f});
    Widgets::SpriteImage(badge, "badge_notify");
    Widgets::Label(Widgets::Stretch(badge->transform(), "mark"), "!", 34.0f,
                   engine::Text::Alignment::MiddleCenter, engine::Color::White(), true);
    // Hidden from the start. The caller keeps the returned object and hands it to MainScene.
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

// A round icon button with its caption below.
engine::Button* MakeRoundButton(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 position, const std::string& sprite, const std::string& icon,
                                const std::string& caption, float size = 150.0f) {
    // The button is square and its parts follow from `size`: the default 150 gives an icon of 93,
    // the coin counter's 76 one of about 47.
    engine::RectTransform* rect = Widgets::Rect(parent, name, anchor, position, {size, size});
    engine::Image* image = Widgets::SpriteImage(rect, sprite, engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    // The transition tints this image, which is the button's face. The icon and caption are
    // separate graphics.
    button->targetGraphic = image;
    engine::RectTransform* iconRect =
        Widgets::Rect(rect->transform(), "icon", {0.5f, 0.5f}, {0.0f, 4.0f}, {size * 0.62f, size * 0.62f});
    Widgets::SpriteImage(iconRect, icon)->preserveAspect = true;
    // An empty caption creates no label object at all, as for the settings and plus buttons.
    if (!caption.empty()) {
        // Hangs below the button's bottom edge and is wider than the button, so a word longer than
        // the face still fits on the line. Its height of 50 takes up most of the gap to the next
        // button in a column.
        engine::RectTransform* label =
            Widgets::Rect(rect->transform(), "caption", {0.5f, 0.0f}, {0.0f, -26.0f}, {260.0f, 50.0f});
        Widgets::DropShadow(Widgets::Label(label, caption, 30.0f, engine::Text::Alignment::MiddleCenter,
                                           engine::Color::White(), true));
    }
    return button;
}

// A wide 9-slice button with an icon and a label.
engine::Button* MakeWideButton(engine::Transform* parent, const std::string& name, glm::vec2 anchor,
                               glm::vec2 position, glm::vec2 size, const std::string& sprite,
                               const std::string& icon, const std::string& label, float fontSize) {
    engine::RectTransform* rect = Widgets::Rect(parent, name, anchor, position, size);
    engine::Image* image = Widgets::SpriteImage(rect, sprite, engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = image;
    // Icon size and text inset both scale with the height, so buttons of different heights keep
    // the same proportions. PLAY at 160 gets an icon of about 99, the 120 high buttons one of
    // about 74.
    const float iconSize = size.y * 0.62f;
    if (!icon.empty()) {
        engine::RectTransform* iconRect = Widgets::Rect(rect->transform(), "icon", {0.0f, 0.5f},
                                                        {size.y * 0.55f, 6.0f}, {iconSize, iconSize});
        Widgets::SpriteImage(iconRect, icon)->preserveAspect = true;
    }
    // With an icon the label is centred in what remains to its right: for PLAY the text starts 120
    // in, leaving 360 of 480. The bottom inset of 12 lifts the text's centre by 6, the same lift
    // the icon has.
    engine::RectTransform* text =
        Widgets::Stretch(rect->transform(), "Text", {icon.empty() ? 0.0f : size.y * 0.75f, 12.0f});
    Widgets::DropShadow(Widgets::Label(text, label, fontSize, engine::Text::Alignment::MiddleCenter,
                                       engine::Color::White(), true));
    return button;
}

// The home snake: an AI snake of the field in the player's look, the camera on its head.
Snake* MakeHomeSnake(engine::Transform* field) {
    // Placed at the origin without rotation, as a child of the field, so it goes away together
    // with the field.
    engine::GameObject* object =
        engine::Instantiate(SnakeTemplates::SNAKE, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), field);
    Snake* snake = object ? object->GetComponent<Snake>() : nullptr;
    // Covers both a failed instantiation and a template without a Snake. The caller has to cope
    // with null, and the menu is then built without a home snake.
    if (!snake) return nullptr;
    object->name = "HomeSnake";
    snake->isMainScene = true;
    snake->nameSnake = "You";
    object->AddComponent<SnakeHomeUi>();
    return snake;
}

}  // namespace

// Builds the field first, then the canvas from back to front, then the popup canvas, and wires
// MainScene at the end. Inserting a widget elsewhere in the sequence changes what it covers.
void Scenes::BuildMainScene(engine::Scene&) {
    engine::Camera* camera = ModeBuilder::MakeMainCamera();
    camera->orthographicSize = kMenuCameraSize;

    // ---- the live background field ----
    engine::GameObject* field = engine::GameObject::Create("Field");
    // Kept in a local because it is used twice: for building the field here and as MainScene's own
    // copy further down. Both must describe the same crowd.
    const PopulationConfig population = MenuPopulation();
    // The player and the camera rig are switched off because the home snake and the follow rig
    // just below take their places.
    ModeTree tree = ModeBuilder::Build(*field, {.population = population,
                                                .food = MenuFood(),
                                                .player = false,
                                                .cameraRig = false,
                                                .modeScene = false,
                                                .leaderBoard = true,
                                                .miniMap = false});
    Snake* home = MakeHomeSnake(field->transform());
    engine::GameObject* rigObject = engine::GameObject::Create("VirtualCamera", field->transform());
    // Lets code that looks the rig up by its tag find this one, since the builder was told not to
    // make its own.
    rigObject->SetTag(GameConstant::TAG_CAMERA);
    auto* rig = rigObject->AddComponent<engine::FollowCamera>();
    rig->SetOrthographicSize(kMenuCameraSize);
    // Without a home snake, or one without a head, the rig simply gets no target.
    if (home && home->snakeHead) rig->SetTarget(home->snakeHead->gameObject());

    // A child of the rig's object, so the burst appears wherever that object is, not at a fixed
    // spot in the field.
    engine::GameObject* explosion = engine::GameObject::Create("ExplosionEffect", rigObject->transform());
    auto* particles = explosion->AddComponent<engine::ParticleSystem>();
    // One burst of 60 particles. At speeds of 6 to 14 over 1.2 seconds, each travels between 7.2
    // and 16.8 units if nothing slows it.
    particles->burstCount = 60;
    particles->lifetime = 1.2f;
    particles->startSpeedMin = 6.0f;
    particles->startSpeedMax = 14.0f;
    particles->startSize = 0.9f;
    particles->startColor = engine::Color::Hex(0xFFD447);

    // ---- the main UI ----
    engine::Canvas* canvas = Widgets::MakeCanvas("Canvas", 0);
    engine::Transform* root = canvas->transform();
    // The first child of the canvas, so it dims the field but none of the widgets created after
    // it.
    Widgets::Flat(Widgets::Stretch(root, "Shade"), kShade);
    // A common parent for the regular menu widgets, so MainScene can address them as one object.
    // The bonus panel, store, tutorial and fade are its siblings and are not affected by it.
    engine::RectTransform* mainUi = Widgets::Stretch(root, "MainUi");
    engine::Transform* ui = mainUi->transform();

    // Avatar and name, top left.
    engine::RectTransform* avatarFrame =
        Widgets::Rect(ui, "Avatar", {0.0f, 1.0f}, {40.0f, -40.0f}, {150.0f, 150.0f}, {0.0f, 1.0f});
    Widgets::SpriteImage(avatarFrame, "button_round_blue");
    auto* avatar = avatarFrame->gameObject()->AddComponent<AvatarUi>();
    // The face is built from layers of one frame, created from back to front: head, eyes, mouth,
    // hair, extras and finally the ears.
    avatar->avatar = Widgets::MakeImage(avatarFrame->transform(), "avatar", "head_generic", {116.0f, 116.0f});
    avatar->eye = Widgets::MakeImage(avatarFrame->transform(), "eye", "eyes_happy", {100.0f, 100.0f});
    avatar->mouth = Widgets::MakeImage(avatarFrame->transform(), "mouth", "mouth_smile", {100.0f, 100.0f});
    avatar->hair = Widgets::MakeImage(avatarFrame->transform(), "hair", "", {116.0f, 116.0f});
    avatar->other = Widgets::MakeImage(avatarFrame->transform(), "other", "", {116.0f, 116.0f});
    for (int i = 0; i < 2; ++i)
        avatar->ears.emplace_back(
            Widgets::MakeImage(avatarFrame->transform(), "ear" + std::to_string(i), "", {116.0f, 116.0f}));
    // Starts at 210, which is the avatar's 40 margin plus its width of 150 and a gap of 20.
    engine::RectTransform* name =
        Widgets::Rect(ui, "PlayerName", {0.0f, 1.0f}, {210.0f, -80.0f}, {360.0f, 70.0f}, {0.0f, 0.5f});
    Widgets::DropShadow(Widgets::Label(name, "You", 46.0f, engine::Text::Alignment::MiddleLeft,
                                       engine::Color::White(), true));

    // Coins, top right, with the plus button; settings beside it.
    engine::RectTransform* coins =
        Widgets::Rect(ui, "Coins", {1.0f, 1.0f}, {-230.0f, -40.0f}, {400.0f, 96.0f}, {1.0f, 1.0f});
    Widgets::SpriteImage(coins, "panel_inset");
    engine::RectTransform* coinIcon =
        Widgets::Rect(coins->transform(), "Icon", {0.0f, 0.5f}, {56.0f, 0.0f}, {64.0f, 64.0f});
    Widgets::SpriteImage(coinIcon, "icon_coin");
    // Runs from 100 to 310 inside the panel. The plus button begins at 400 - 44 - 38 = 318, so
    // even a long number stays clear of it.
    engine::RectTransform* coinText = Widgets::Rect(coins->transform(), "TextCoin", {0.0f, 0.5f},
                                                    {100.0f, 0.0f}, {210.0f, 70.0f}, {0.0f, 0.5f});
    engine::Text* coinLabel = Widgets::DropShadow(
        Widgets::Label(coinText, "0", 44.0f, engine::Text::Alignment::MiddleLeft, kLabelGold, true));
    engine::Button* plusCoin = MakeRoundButton(coins->transform(), "PlusCoin", {1.0f, 0.5f}, {-44.0f, 0.0f},
                                               "button_round_green", "icon_plus", "", 76.0f);
    engine::Button* settings = MakeRoundButton(ui, "Settings", {1.0f, 1.0f}, {-110.0f, -88.0f},
                                               "button_round", "icon_settings", "", 110.0f);

    // The logo over the field.
    engine::RectTransform* title =
        Widgets::Rect(ui, "Title", {0.5f, 0.74f}, {0.0f, 0.0f}, {1024.0f * 0.55f, 420.0f * 0.55f});
    Widgets::SpriteImage(title, "logo")->preserveAspect = true;

    // Play, bottom centre, with the x2 length offer beside it.
    engine::Button* play = MakeWideButton(ui, "PlayButton", {0.5f, 0.0f}, {0.0f, 170.0f}, {480.0f, 160.0f},
                                          "button_green", "icon_play", "PLAY", 64.0f);
    engine::Button* increase =
        MakeWideButton(ui, "IncreaseLength", {0.5f, 0.0f}, {-460.0f, 170.0f}, {340.0f, 120.0f},
                       "button_purple", "icon_length", "x2 LENGTH", 36.0f);
    engine::RectTransform* videoBadge =
        Widgets::Rect(increase->transform(), "video", {1.0f, 1.0f}, {-12.0f, -12.0f}, {64.0f, 64.0f});
    Widgets::SpriteImage(videoBadge, "icon_video_badge")->preserveAspect = true;
    engine::Button* store = MakeWideButton(ui, "StoreButton", {0.5f, 0.0f}, {460.0f, 170.0f},
                                           {340.0f, 120.0f}, "button_orange", "icon_palette", "STORE", 40.0f);

    // The meta game: rewards on the left, keeps on the right.
    engine::Button* spin = MakeRoundButton(ui, "LuckySpin", {0.0f, 0.5f}, {120.0f, 200.0f},
                                           "button_round_blue", "icon_spin", "SPIN");
    engine::Button* dailyReward = MakeRoundButton(ui, "DailyReward", {0.0f, 0.5f}, {120.0f, -20.0f},
                                                  "button_round_blue", "icon_gift", "DAILY");
    engine::Button* dailyQuest = MakeRoundButton(ui, "DailyQuest", {0.0f, 0.5f}, {120.0f, -240.0f},
                                                 "button_round_blue", "icon_trophy", "QUESTS");
    engine::Button* piggy = MakeRoundButton(ui, "PiggyBank", {1.0f, 0.5f}, {-120.0f, 200.0f},
                                            "button_round_blue", "icon_piggy", "PIGGY");
    engine::Button* gifts = MakeRoundButton(ui, "Gifts", {1.0f, 0.5f}, {-120.0f, -20.0f},
                                            "button_round_green", "icon_gift", "GIFT");
    // Only the slot is laid out here. IdleChest::Build fills it, and the same rect is given to
    // MainScene both as the chest and as a tutorial target.
    engine::RectTransform* chest =
        Widgets::Rect(ui, "IdleChest", {1.0f, 0.5f}, {-120.0f, -240.0f}, {150.0f, 150.0f});
    IdleChest::Build(*chest->transform());

    // ---- over the main UI ----
    engine::RectTransform* bonus =
        Widgets::Rect(root, "BonusCoin", {0.5f, 0.5f}, {0.0f, 40.0f}, {420.0f, 150.0f});
    Widgets::SpriteImage(bonus, "panel_inset");
    engine::RectTransform* bonusIcon =
        Widgets::Rect(bonus->transform(), "icon", {0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f});
    Widgets::SpriteImage(bonusIcon, "icon_coin")->preserveAspect = true;
    engine::RectTransform* bonusValue = Widgets::Rect(bonus->transform(), "text-coin-value", {0.0f, 0.5f},
                                                      {150.0f, 0.0f}, {250.0f, 100.0f}, {0.0f, 0.5f});
    Widgets::DropShadow(
        Widgets::Label(bonusValue, "+0", 64.0f, engine::Text::Alignment::MiddleLeft, kLabelGold, true));
    // Hidden once its children exist. MainScene receives just the panel, so the icon and value are
    // reached through it.
    bonus->gameObject()->SetActive(false);
    // An empty layer above the menu and the bonus panel. The store is created after it, so effects
    // placed here pass beneath an open store.
    engine::RectTransform* effects = Widgets::Stretch(root, "LayerEffect");

    PopupStore* storePanel = PopupStore::Build(*root);

    engine::RectTransform* tutorial = Widgets::Stretch(root, "TutorialLayer");
    // Fully transparent, so the layer itself draws nothing and just the hand is seen.
    Widgets::Flat(tutorial, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), true);
    tutorial->gameObject()->AddComponent<UITutorial>();
    engine::RectTransform* hand = Widgets::Rect(tutorial->transform(), "Hand", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                {120.0f, 120.0f}, {0.5f, 1.0f});
    Widgets::SpriteImage(hand, "icon_arrow_right", kLabelGold)->preserveAspect = true;
    // Turns the right-pointing arrow to point down. The rotation is about the pivot at the top
    // centre of the rect, so a changed pivot also shifts the picture.
    hand->transform()->SetLocalEulerZ(-90.0f);
    tutorial->gameObject()->SetActive(false);

    // The last child of this canvas, so a fade covers the menu, store and tutorial. The popup
    // canvas is separate and lies above it. It starts with zero alpha and is therefore invisible.
    engine::RectTransform* fadingRect = Widgets::Stretch(root, "Fading");
    engine::Image* fading = Widgets::Flat(fadingRect, engine::Color(0.0f, 0.0f, 0.0f, 0.0f), false);

    // ---- popups, then the toast, on their own canvas ----
    engine::GameObject* popupCanvas = PopupLook::MakePopupCanvas();
    PopupManager* popups = PopupLook::MakePopupLayer(popupCanvas->transform());
    // The free-coins offer slides in over everything on noticeFreeCoins (the plus-coin button).
    PopupFreeCoins::Build(*popupCanvas->transform());
    // The key handler sits on its own object, outside the popup layer, so hiding a popup does not
    // disable it.
    auto* back = engine::GameObject::Create("MainBackKey")->AddComponent<MainBackKey>();
    // A child of the popup layer, which was created before the free-coins offer, so that offer and
    // the toast draw over the question.
    back->quitQuestion = PopupQuestion::Make(popups->transform(), "QuitQuestion", "QUIT", "Quit the game?");
    PopupLook::MakeMessageUI(popupCanvas->transform());

    // ---- the screen itself, wired before its creation hook runs ----
    engine::GameObject* screenObject = engine::GameObject::Create("MainScene");
    // Switched off before the component is added, which holds back its creation hook until
    // everything below has been assigned.
    screenObject->SetActive(false);
    auto* screen = screenObject->AddComponent<MainScene>();
    screen->m_populationConfig = population;
    // A Ref instead of a raw pointer, because the callback may outlive the field. Once the
    // Population is gone the Ref gives null and initField does nothing.
    engine::Ref<Population> fieldPopulation(tree.population);
    screen->takeHandTutorial = [] {
        // The quest manager belongs to the loading scene. Where it does not exist, the answer is
        // false and no tutorial is taken.
        DailyQuestManager* quests = DailyQuestManager::InstanceIfAny();
        return quests && quests->TakeHandTutorial();
    };
    screen->initField = [fieldPopulation](const PopulationConfig& config) {
        if (Population* p = fieldPopulation.get()) {
            // Set before Initialized, so the flag is already true while the population is being
            // set up.
            p->initByUser = true;
            p->Initialized(config);
        }
    };
    screen->m_store = storePanel->gameObject();
    screen->m_mainUi = mainUi->gameObject();
    screen->m_giftsUi = gifts->gameObject();
    screen->m_increaseLengthUi = increase->gameObject();
    // Stays unset when the home snake could not be made, so MainScene must not rely on it.
    if (home) screen->m_snakeUi = home->gameObject();
    screen->m_textCoin = coinLabel;
    screen->m_coinCompleteFinishPos = coinIcon;
    screen->m_bonusCoin = bonus->gameObject();
    screen->m_handTutorial = hand;
    screen->m_layerEffect = effects;
    screen->m_tutorialIdleChest = chest;
    // The factories return the Button, so the rect is fetched back from the same object. These
    // rects are the places the hand tutorial can refer to.
    screen->m_tutorialX2LenghtSnake = increase->GetComponent<engine::RectTransform>();
    screen->m_tutorialPiggyBank = piggy->GetComponent<engine::RectTransform>();
    screen->m_tutorialLuckySpin = spin->GetComponent<engine::RectTransform>();
    screen->m_fading = fading;
    screen->m_explosionEffect = particles;
    // The badges are made this late on purpose of order: as the last child of its button, each
    // draws over the icon and caption.
    screen->m_dailyQuestNotify = MakeBadge(dailyQuest->transform());
    screen->m_spinNotify = MakeBadge(spin->transform());
    screen->m_piggyBankNotify = MakeBadge(piggy->transform());
    screen->m_dailyRewardNotify = MakeBadge(dailyReward->transform());
    screen->m_idleChest = chest->gameObject();
    screen->popupManager = popups;
    screen->playButton = play;
    screen->storeButton = store;
    screen->luckySpinButton = spin;
    screen->piggyBankButton = piggy;
    screen->giftsButton = gifts;
    screen->settingsButton = settings;
    screen->dailyQuestButton = dailyQuest;
    screen->dailyRewardButton = dailyReward;
    screen->plusCoinButton = plusCoin;
    screen->increaseLengthButton = increase;
    // Runs the creation hook with every field in place. An assignment added below this line would
    // come too late for it.
    screenObject->SetActive(true);
}
