/*
 * Offers three game modes as cards and starts the chosen one. Infinity and Treasure go through
 * ChooseInstantMode, which may put an interstitial first; Collection waits for a rewarded video.
 * Each path marks the choice in MainModel before any ad and ends in StartMode, which updates the
 * two-mode quest, closes the popup and opens the scene. While enabled, the popup also answers the
 * hand tutorial event by pointing the hand at a play button.
 */
#include "menu/PopupSelect.h"

#include "hubs/DailyQuestManager.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "hubs/DailyQuestController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "services/AdsManager.h"
#include "services/PromoActions.h"
#include "services/TrackingManager.h"

using engine::Color;
using engine::Text;

namespace {

constexpr glm::vec2 kCardSize{470.0f, 690.0f};
// Measured from centre to centre: cards 470 wide leave a gap of 35, and the outer cards sit at
// -505 and 505.
constexpr float kCardSpacing = 505.0f;
constexpr glm::vec2 kCardButton{340.0f, 116.0f};

// The texts, colours and sprites in which the cards differ; MakeCard supplies the shared layout.
// The name serves for the card object and, after "button_", for its play button.
struct CardLook {
    const char* name;
    std::string title;
    std::string line;
    Color accent;
    Color face;  // the card's own tint
    std::string buttonSprite;
    std::string buttonIcon;
    std::string tag;  // the chip under the picture
    std::string tagIcon;
};

// The picture of a card: a glow and a ring behind the mode's art.
engine::Transform* MakeStage(engine::Transform* card, Color accent) {
    engine::RectTransform* stage =
        Widgets::Rect(card, "stage", {0.5f, 1.0f}, {0.0f, -175.0f}, {300.0f, 300.0f});
    // Siblings draw in the order they are made: the glow, the ring over it, then the art that
    // Build adds later on top of both.
    Widgets::SpriteImage(
        Widgets::Rect(stage->transform(), "glow", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f}),
        "particle_soft", accent.WithAlpha(0.6f));
    Widgets::SpriteImage(
        Widgets::Rect(stage->transform(), "ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {290.0f, 290.0f}), "ring_soft",
        accent.WithAlpha(0.9f));
    return stage->transform();
}

engine::Image* Art(engine::Transform* stage, const std::string& name, const std::string& sprite, glm::vec2 at,
                   glm::vec2 size, float turnDegrees = 0.0f) {
    engine::RectTransform* rect = Widgets::Rect(stage, name, {0.5f, 0.5f}, at, size);
    engine::Image* image = Widgets::SpriteImage(rect, sprite);
    // The size passed in is a box to fit into, so a sprite of another shape is not stretched.
    image->preserveAspect = true;
    if (turnDegrees != 0.0f) rect->transform()->SetLocalEulerZ(turnDegrees);
    return image;
}

// One mode card; returns its play button.
engine::Button* MakeCard(engine::Transform* content, const CardLook& look, float x,
                         engine::RectTransform** stageOut) {
    engine::RectTransform* card = Widgets::Rect(content, look.name, {0.5f, 0.5f}, {x, -22.0f}, kCardSize);
    // Made before the body so that it draws behind it. It has the card's size, and the shift of 10
    // downwards lets its lower edge show.
    Widgets::SpriteImage(Widgets::Rect(card->transform(), "shadow", {0.5f, 0.5f}, {0.0f, -10.0f}, kCardSize),
                         "panel_card", Color(0.0f, 0.0f, 0.0f, 0.35f));
    Widgets::SpriteImage(Widgets::Stretch(card->transform(), "body"), "panel_card", look.face);
    // Leaves 166 free at the bottom, against 18 on the other sides, to make room for the play
    // button, which is 116 high.
    Widgets::SpriteImage(Widgets::Stretch(card->transform(), "inset", {18.0f, 166.0f}, {-18.0f, -18.0f}),
                         "panel_inset", Color::White().WithAlpha(0.9f));
    engine::Transform* c = card->transform();
    engine::Transform* stage = MakeStage(c, look.accent);
    *stageOut = stage->gameObject()->GetComponent<engine::RectTransform>();

    // The chip under the picture.
    engine::RectTransform* chip = Widgets::Rect(c, "tag", {0.5f, 1.0f}, {0.0f, -338.0f}, {250.0f, 50.0f});
    Widgets::SpriteImage(chip, "panel_card", look.accent);
    Widgets::SpriteImage(
        Widgets::Rect(chip->transform(), "icon", {0.0f, 0.5f}, {34.0f, 0.0f}, {38.0f, 38.0f}), look.tagIcon)
        ->preserveAspect = true;
    Text* tag = Widgets::Label(
        Widgets::Rect(chip->transform(), "label", {0.5f, 0.5f}, {18.0f, 1.0f}, {190.0f, 44.0f}), look.tag,
        26.0f, Text::Alignment::MiddleCenter, Palette::kInk, true);
    // Text too long for the chip shrinks from 26 to fit, but not below 18. The title and the line
    // below follow the same scheme with their own limits.
    tag->bestFit = true;
    tag->minFontSize = 18.0f;

    Text* title = Widgets::Label(Widgets::Rect(c, "title", {0.5f, 1.0f}, {0.0f, -402.0f}, {430.0f, 70.0f}),
                                 look.title, 52.0f, Text::Alignment::MiddleCenter, Color::White(), true);
    title->bestFit = true;
    title->minFontSize = 34.0f;
    title->outlineWidth = 4.0f;
    title->outlineColor = Palette::kOutlineDark;
    title->shadowOffset = {0.0f, -4.0f};
    Text* line = Widgets::Label(Widgets::Rect(c, "line", {0.5f, 1.0f}, {0.0f, -466.0f}, {410.0f, 72.0f}),
                                look.line, 28.0f, Text::Alignment::MiddleCenter, Palette::kTextSoft);
    line->bestFit = true;
    line->minFontSize = 20.0f;

    engine::Button* button =
        PopupLook::MakeButton(c, "PLAY", look.buttonSprite, look.buttonIcon, kCardButton);
    auto* rect = button->GetComponent<engine::RectTransform>();
    // Anchored to the bottom centre of the card, so its distance from the lower edge does not
    // depend on the card's height.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 84.0f});
    button->gameObject()->name = std::string("button_") + look.name;
    return button;
}

}  // namespace

void PopupSelect::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::Select),
                                [](engine::GameObject& root) { Build(root); });
    // The house ads' "play" cards start their modes the way this popup does, without its video or
    // interstitial: the player has just watched an ad.
    PromoActions::Serve(PromoAction::PlayTreasure, [] {
        // These handlers use static methods only, so they work even when no mode popup has been
        // built. They must mark the mode themselves, since StartMode does not.
        MarkModeChosen(SceneType::Treasure);
        TrackingManager::PlayModeTreasure();
        StartMode(SceneType::Treasure);
    });
    PromoActions::Serve(PromoAction::PlayCollection, [] {
        MarkModeChosen(SceneType::Collection);
        TrackingManager::PlayModeAlphabet();
        StartMode(SceneType::Collection);
    });
}

PopupSelect* PopupSelect::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    // No footer is needed, as each card carries its own button.
    options.footerHeight = 0.0f;
    options.closeOnBackgroundTap = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "CHOOSE A MODE", kSize, options);
    auto* popup = root.AddComponent<PopupSelect>();
    popup->popupType = PopupType::Select;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    const CardLook infinity{"infinity",
                            "INFINITY",
                            "Grow forever and rule the leaderboard",
                            Color::Hex(0x62E86F),
                            Color::Hex(0x3B7BD9),
                            "button_green",
                            "icon_play",
                            "ENDLESS",
                            "icon_trophy"};
    const CardLook treasure{"treasure",
                            "TREASURE",
                            "Grab every coin before the clock runs out",
                            Color::Hex(0xFFB52E),
                            Color::Hex(0xC9792A),
                            "button_green",
                            "icon_play",
                            "3:00",
                            "icon_timer"};
    const CardLook collection{
        "collection",         "COLLECTION",         "Spell the word first, then survive the hunt",
        Color::Hex(0x3FD8FF), Color::Hex(0x8A4FD8), "button_purple",
        "icon_video",         "FREE BY VIDEO",      "icon_video"};

    // MakeCard overwrites this pointer for each card, so a card's art must be added before the
    // next card is made.
    engine::RectTransform* stage = nullptr;
    engine::Button* playInfinity = MakeCard(content, infinity, -kCardSpacing, &stage);
    Art(stage->transform(), "snake", "icon_snake", {0.0f, 0.0f}, {220.0f, 220.0f});
    // Kept as a place for the tutorial hand. Infinity and Treasure have one; Collection is never a
    // target in OnHandTutorial.
    popup->m_tutorialInfinity = playInfinity->GetComponent<engine::RectTransform>();

    engine::Button* playTreasure = MakeCard(content, treasure, 0.0f, &stage);
    Art(stage->transform(), "chest", "chest_open", {0.0f, 6.0f}, {230.0f, 230.0f});
    Art(stage->transform(), "coinLeft", "coin", {-105.0f, -85.0f}, {70.0f, 70.0f}, 12.0f);
    Art(stage->transform(), "coinRight", "coin", {110.0f, -70.0f}, {58.0f, 58.0f}, -18.0f);
    popup->m_tutorialTreasure = playTreasure->GetComponent<engine::RectTransform>();

    engine::Button* playCollection = MakeCard(content, collection, kCardSpacing, &stage);
    // The outer letters lean by 14 degrees in opposite directions around the upright, slightly
    // larger one in the middle.
    Art(stage->transform(), "letterA", "letter_A", {-78.0f, 8.0f}, {118.0f, 118.0f}, 14.0f);
    Art(stage->transform(), "letterB", "letter_B", {0.0f, 30.0f}, {128.0f, 128.0f});
    Art(stage->transform(), "letterC", "letter_C", {78.0f, 8.0f}, {118.0f, 118.0f}, -14.0f);

    popup->buttonInfinity = playInfinity;
    popup->buttonTreasure = playTreasure;
    popup->buttonCollection = playCollection;
    popup->subscriptions += playInfinity->onClick.Add(popup, &PopupSelect::PlayModeInfinityOnclick);
    popup->subscriptions += playTreasure->onClick.Add(popup, &PopupSelect::PlayModeCoinOnclick);
    popup->subscriptions += playCollection->onClick.Add(popup, &PopupSelect::PlayModeCollectionOnclick);
    return popup;
}

void PopupSelect::PlayModeInfinityOnclick() {
    PlayClickSound();
    // The sound plays on every tap, but a popup on its way out must not start a second mode.
    if (isClosing()) return;
    ChooseInstantMode(SceneType::Infinity);
}

void PopupSelect::PlayModeCoinOnclick() {
    PlayClickSound();
    if (isClosing()) return;
    ChooseInstantMode(SceneType::Treasure);
}

void PopupSelect::PlayModeCollectionOnclick() {
    PlayClickSound();
    if (isClosing()) return;
    // Marked at the tap, whether or not the video then pays.
    MarkModeChosen(SceneType::Collection);
    // The callback captures nothing from the popup, so it still works if the popup is gone when
    // the video ends. Without a reward no scene opens and no play is tracked.
    AdsManager::RequestVideoReward([] {
        StartMode(SceneType::Collection);
        TrackingManager::PlayModeAlphabet();
        TrackingManager::WatchAdPlayModeAlphabet();
    });
}

void PopupSelect::ChooseInstantMode(SceneType mode) {
    // Marked first, because start may run before this method returns and open the scene at once.
    MarkModeChosen(mode);
    // The mode is captured by value, as the interstitial may call this after the method has
    // returned.
    auto start = [mode] { StartMode(mode); };
    AdsManager* ads = AdsManager::api.get();
    // When no interstitial is due, or there is no ads object, the mode starts directly, so a
    // missing ads service cannot block play.
    if (InterstitialBeforeStart() && ads)
        ads->ShowInterstitial(PLACEMENT_PLAY, start);
    else
        start();
    // Runs right after the start or the request for the ad, without waiting for the ad to end. Any
    // mode but Treasure counts as Infinity here, so Collection must not come through this method.
    if (mode == SceneType::Treasure)
        TrackingManager::PlayModeTreasure();
    else
        TrackingManager::PlayModeInfinity();
}

void PopupSelect::OnEnable() {
    PopupBase::OnEnable();
    // Held apart from the other subscriptions because it lasts for one showing only, not for the
    // popup's lifetime.
    m_handTutorial = DailyQuestController::onShowHandTutorialEvent.Add(this, &PopupSelect::OnHandTutorial);
}

void PopupSelect::OnDisable() {
    // Assigning an empty handle ends the subscription, so a hidden popup cannot take the tutorial
    // and point the hand at a button nobody sees.
    m_handTutorial = {};
    PopupBase::OnDisable();
}

void PopupSelect::OnHandTutorial(QuestType quest, std::any data) {
    engine::RectTransform* anchor = nullptr;
    switch (quest) {
        case QuestType::Top:
        case QuestType::Online:
        case QuestType::Kill20Snake:
            anchor = m_tutorialInfinity.get();
            break;
        case QuestType::Play2Mode: {
            // The pair (endless played, Treasure played): lead to the one still to play.
            const auto* played = std::any_cast<std::pair<bool, bool>>(&data);
            // Only (true, false) leads to Treasure. (false, false), (false, true), (true, true)
            // and an unreadable payload all lead to Infinity.
            anchor = played && played->first && !played->second ? m_tutorialTreasure.get()
                                                                : m_tutorialInfinity.get();
            break;
        }
        default:
            // Leaves before TakeHandTutorial, so a quest that has no button here does not use up
            // the tutorial.
            return;
    }
    DailyQuestManager* quests = DailyQuestManager::InstanceIfAny();
    // Asked last, once a target is chosen; without a quest manager, or when it refuses, the hand
    // is not moved.
    if (!quests || !quests->TakeHandTutorial()) return;
    DailyQuestController::UpdatePositionHandTutorial(anchor);
}

void PopupSelect::ActiceAnimation(bool active) {
    if (engine::Animation* clip = closeButtonAnimation.get())
        clip->Play(active ? GameConstant::ANIMATION_SHOW_BUTTON_CLOSE
                          : GameConstant::ANIMATION_HIDE_BUTTON_CLOSE);
}

void PopupSelect::StartMode(SceneType mode) {
    // Both flags are read up front, because each report below sends the whole pair and must keep
    // the other mode's value.
    const auto [infinityPlayed, treasurePlayed] = MainModel::play2Mode();
    // Reported only on the first play of a mode: with (false, true), starting Infinity sends
    // (true, true), and starting it again sends nothing. Collection changes neither flag.
    if (mode == SceneType::Infinity && !infinityPlayed)
        DailyQuestController::Play2Mode({true, treasurePlayed});
    if (mode == SceneType::Treasure && !treasurePlayed)
        DailyQuestController::Play2Mode({infinityPlayed, true});
    // The popup is closed before the scene is opened, so the request reaches the manager of the
    // scene that shows it.
    MainController::ClosePopup(PopupType::Select);
    MainController::OpenScene(mode);
}

void PopupSelect::MarkModeChosen(SceneType mode) {
    // Written for every mode, so choosing Infinity or Treasure also clears an earlier Collection
    // choice.
    MainModel::isPlayCollectionMode = mode == SceneType::Collection;
    MainModel::isPlayGameMode = true;
}

bool PopupSelect::InterstitialBeforeStart() {
    // The comparison is strict: with a setting of 2, a count of 2 still starts without an
    // interstitial and a count of 3 is the first to get one.
    return RemoteConfig::intertitialStartAfter < MainModel::countStartGamePlay;
}
