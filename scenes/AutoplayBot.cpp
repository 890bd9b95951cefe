#include "scenes/AutoplayBot.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "arena/AlphabetManager.h"
#include "arena/ArenaLayers.h"
#include "arena/FoodManager.h"
#include "arena/ObjectAlphabet.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "hubs/MainController.h"
#include "menu/ItemBoosterUi.h"
#include "menu/MainScene.h"
#include "menu/PopupBase.h"
#include "menu/PopupBoosterInfo.h"
#include "menu/PopupManager.h"
#include "menu/PopupPiggyBank.h"
#include "menu/PopupQuestion.h"
#include "menu/PopupSelect.h"
#include "menu/PopupSetting.h"
#include "menu/PopupStore.h"
#include "menu/PopupUnlockSkinProgress.h"
#include "menu/TabFoods.h"
#include "menu/TabSelectCultivate.h"
#include "menu/TabSelectSkin.h"
#include "menu/TabThemes.h"
#include "play/PopupFreeTime.h"
#include "play/PopupLoseCollection.h"
#include "play/PopupOnceTime.h"
#include "play/PopupPause.h"
#include "play/PopupProcessRank.h"
#include "play/PopupResult.h"
#include "play/PopupRevival.h"
#include "play/PopupWinCollection.h"
#include "play/SuperStart.h"
#include "play/UIChooseItem.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "rewards/IdleChest.h"
#include "rewards/PopupDailyQuest.h"
#include "rewards/PopupDailyReward.h"
#include "rewards/PopupFreeCoins.h"
#include "rewards/PopupGifts.h"
#include "rewards/PopupLuckySpin.h"
#include "rewards/PopupOfflineReward.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdView.h"

namespace {
constexpr int kFinger = 41;     // a finger id no mouse or real touch uses
constexpr int kTapFinger = 42;  // a second finger for buttons
constexpr float kFramesPerSecond = 60.0f;
constexpr int kReadFrames = 60;         // a popup is read this long before the first tap
constexpr int kResultReadFrames = 120;  // the result has more to read
constexpr int kNoVideoFrames = 60;      // after asking for a video that did not come, the toast is read
constexpr int kRetapFrames = 90;        // a tap that did not take is tried again after this

// What the bot has done with the popup on screen; starts afresh with every popup it meets.
struct OfferState {
    const void* popup = nullptr;
    int frames = 0;
    bool decided = false;
    bool wantVideo = false;
    bool askedVideo = false;
    int framesSinceAsk = 0;
    bool answered = false;
    int framesSinceAnswer = 0;
    bool counted = false;
    SceneType pick = SceneType::Infinity;  // the mode selection's card
};

struct BotState {
    bool installed = false;
    std::mt19937 rng{1};
    AutoplayBot::Habits habits;
    bool touching = false;
    glm::vec2 touchStart{0.0f};
    glm::vec2 wander{1.0f, 0.0f};
    glm::vec2 last{0.0f};
    int framesToWanderChange = 0;
    bool sprinting = false;
    int sprintFrames = 0;
    bool seekLetter = false;  // Collection: this stretch heads for the nearest letter on the field
    // A tap is a press one frame and a release the next, like a quick finger.
    bool tapDown = false;
    glm::vec2 tapAt{0.0f};
    int tapCooldown = 0;
    OfferState offer;
    int gamesSeen = 0;
    int videosAsked = 0;
    int videosWatched = 0;
    int pausesMade = 0;
    int framesSteered = 0;  // since the last break
    int quitsDeclined = 0;
    bool askedQuit = false;    // the back key on the main screen, once a run
    int starCrossingSeen = 0;  // the super star's crossing the bot last decided on
    bool starWanted = false;
    int starFrames = 0;
    int mainVisits = 0;
    const void* lastPlaySeen = nullptr;
    bool storeThisVisit = false;  // the store was looked at on this visit of the main screen
    int storeFrames = 0;
    int32_t storeTarget = -1;  // the skin to buy, -1 none
    int storeVisits = 0;
    int skinsBought = 0;
    bool skillLooked = false;  // this store visit went by the SKILL tab
    bool storeOpenedByBot = false;
    int framesOnPendingPopup = 0;
    bool spinTried = false;  // this visit's badges, each followed once
    bool giftTried = false;
    bool piggyTried = false;
    int framesInOtherMode = 0;        // --mode: steering a game of another mode
    bool settledForInfinity = false;  // --mode's video did not come: this game is played as it is
    engine::Ref<HouseAdView> adSeen;
    bool settingsThisVisit = false;  // the settings were thought of on this visit
    int settingsVisits = 0;
    int settingsTabsSeen = 0;
    int settingsStep = 0;  // how far through the tabs this showing is
};
BotState& B() {
    static BotState s;
    return s;
}
// The --mode choice lives beside the state, which Install starts afresh.
std::optional<SceneType>& ChosenMode() {
    static std::optional<SceneType> mode;
    return mode;
}
int g_owner;
constexpr int kLeaveOtherModeFrames = 180;  // a moment in the opening game before leaving it

// --mode names another mode than the game in play (the run opens on Infinity).
bool InOtherMode() {
    const std::optional<SceneType> mode = ChosenMode();
    return mode && MainModel::sceneType != *mode && !B().settledForInfinity;
}

float Uniform(float a, float b) {
    return std::uniform_real_distribution<float>(a, b)(B().rng);
}

// True with probability p (0: never, 1: always).
bool Chance(float p) {
    if (p <= 0.0f) return false;
    if (p >= 1.0f) return true;
    return Uniform(0.0f, 1.0f) < p;
}

glm::vec2 Normalized(glm::vec2 v, glm::vec2 fallback) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1e-5f ? v / len : fallback;
}

bool Shown(const engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy();
}

// Presses the button's centre this frame; the release follows next frame.
bool Tap(engine::Button* button) {
    BotState& b = B();
    if (!button || b.tapDown || b.tapCooldown > 0 || !button->IsInteractable() || !Shown(button))
        return false;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    engine::RectF r = rect->screenRect();
    b.tapAt = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    engine::Input::TouchDown(kTapFinger, b.tapAt);
    b.tapDown = true;
    return true;
}

// A tap on a button offering a rewarded video, counted as such.
bool TapForVideo(engine::Button* button) {
    if (!Tap(button)) return false;
    ++B().videosAsked;
    return true;
}

// A key pressed and let go within this frame, as a quick press is read.
void PressKey(int key) {
    engine::Input::SetKey(key, true);
    engine::Input::SetKey(key, false);
}

// Finishes a tap in progress; true while one is.
bool ContinueTap() {
    BotState& b = B();
    if (b.tapCooldown > 0) --b.tapCooldown;
    if (!b.tapDown) return false;
    engine::Input::TouchUp(kTapFinger, b.tapAt);
    b.tapDown = false;
    b.tapCooldown = 20;
    return true;
}

// Full-screen ads: wait for a reward to be earned, then close as soon as the close button allows.
bool HandleAd() {
    if (!HouseAdNetwork::IsShowing()) return false;
    HouseAdView* view = HouseAdView::Current();
    BotState& b = B();
    if (view && view != b.adSeen.get()) {
        b.adSeen = engine::Ref<HouseAdView>(view);
        if (view->kind() == HouseAdView::Kind::RewardedVideo) ++b.videosWatched;
    }
    if (HouseAdNetwork::IsRewardPending()) return true;
    if (view) Tap(view->closeButton());
    return true;
}

// Walking the whole scene every frame cost more than the game itself; a found object is kept while it
// stays up, and the walk for a new one runs a few times a second, about as fast as a player looks.
constexpr int kLookEvery = 12;
constexpr int kStuckPopupFrames = 600;  // a main-screen popup nothing in the bot answers
template <class T>
struct Sighting {
    engine::Ref<T> seen;
    int framesToLook = 0;
    T* Find(T* (*look)()) {
        if (T* t = seen.get(); t && t->isActiveAndEnabled()) return t;
        seen = engine::Ref<T>();
        if (--framesToLook > 0) return nullptr;
        framesToLook = kLookEvery;
        seen = engine::Ref<T>(look());
        return seen.get();
    }
};

template <class T>
T* FindActive() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

// Popups are built on the scenes' popup canvas; looking there alone keeps the look cheap (the whole
// play scene is thousands of objects).
template <class T>
T* FindPopup() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->name == "PopupCanvas")
            if (T* t = root->GetComponentInChildren<T>()) return t;
    return nullptr;
}

engine::Button* LookForPlayButton() {
    engine::GameObject* play = engine::GameObject::Find("Canvas/MainUi/PlayButton");
    return play ? play->GetComponent<engine::Button>() : nullptr;
}

// The main screen's store panel while it is up (the screen holds it; it is not among the popups).
PopupStore* LookForStore() {
    engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
    auto* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
    engine::GameObject* store = screen ? screen->m_store.get() : nullptr;
    return store && store->activeInHierarchy() ? store->GetComponent<PopupStore>() : nullptr;
}

struct Sightings {
    Sighting<PopupRevival> revival;
    Sighting<PopupOnceTime> onceTime;
    Sighting<PopupFreeTime> freeTime;
    Sighting<PopupResult> result;
    Sighting<PopupPause> pause;
    Sighting<PopupQuestion> question;
    Sighting<PopupSelect> select;
    Sighting<PopupDailyReward> dailyReward;
    Sighting<PopupLuckySpin> luckySpin;
    Sighting<PopupGifts> gifts;
    Sighting<PopupOfflineReward> offlineReward;
    Sighting<PopupFreeCoins> freeCoins;
    Sighting<IdleChest> idleChest;
    Sighting<engine::Button> play;
    Sighting<PopupStore> store;
    Sighting<engine::Joystick> joystick;
    Sighting<UIChooseItem> boosters;
    Sighting<TabSelectCultivate> skillTab;
    Sighting<PopupBoosterInfo> boosterInfo;
    Sighting<SuperStart> superStar;
    Sighting<PopupPiggyBank> piggyBank;
    Sighting<PopupWinCollection> winCollection;
    Sighting<PopupLoseCollection> loseCollection;
    Sighting<PopupDailyQuest> dailyQuest;
    Sighting<PopupProcessRank> processRank;
    Sighting<PopupUnlockSkinProgress> unlockSkin;
    Sighting<PopupSetting> setting;
};
Sightings& S() {
    static Sightings s;
    return s;
}

engine::Button* CloseButtonOf(PopupBase* popup) {
    engine::Animation* anim = popup ? popup->closeButtonAnimation.get() : nullptr;
    return anim ? anim->GetComponent<engine::Button>() : nullptr;
}

// The state kept for `popup`, fresh when it is not the one met last.
OfferState& Meet(const void* popup) {
    OfferState& o = B().offer;
    if (o.popup != popup) o = OfferState{popup};
    return o;
}

// Taps the answer once; taps again if the popup is still up well after (the tap did not take).
void Answer(OfferState& o, engine::Button* button) {
    if (o.answered && ++o.framesSinceAnswer < kRetapFrames) return;
    o.answered = false;
    if (Tap(button)) {
        o.answered = true;
        o.framesSinceAnswer = 0;
    }
}

// The revival offer: with a ticket, revive; without, now and then watch the video, else decline. A
// video that does not come leaves the offer waiting: the bot reads the toast and declines.
void AnswerRevival(PopupRevival& revival) {
    OfferState& o = Meet(&revival);
    if (revival.isClosing() || ++o.frames < kReadFrames) return;
    if (o.askedVideo) {
        if (++o.framesSinceAsk < kNoVideoFrames) return;
        Answer(o, CloseButtonOf(&revival));
        return;
    }
    engine::Button* ticket = revival.m_buttonRevivalTicker.get();
    if (MainModel::reviveTickerQuantity > 0 && Shown(ticket)) {
        Answer(o, ticket);
        return;
    }
    engine::Button* video = revival.m_buttonRevivalAd.get();
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(video) && Chance(B().habits.reviveByVideo);
    }
    if (o.wantVideo) {
        o.askedVideo = TapForVideo(video);
        return;
    }
    Answer(o, CloseButtonOf(&revival));
}

// The time-up offer: a glance at the dial, then now and then the video for more time, else no. A
// video that does not come leaves the count running out on its own.
void AnswerOnceTime(PopupOnceTime& offer) {
    OfferState& o = Meet(&offer);
    if (offer.isClosing() || offer.isDropped() || ++o.frames < kReadFrames / 2) return;
    if (o.askedVideo) return;
    engine::Button* video = offer.buttonReward.get();
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(video) && Chance(B().habits.bonusTimeByVideo);
    }
    if (o.wantVideo) {
        o.askedVideo = TapForVideo(video);
        return;
    }
    Answer(o, CloseButtonOf(&offer));
}

// The Collection time-up offer: now and then the video for 30 s more, else decline. A video that does
// not come leaves the count running: the bot reads the toast and declines before it runs out.
void AnswerFreeTime(PopupFreeTime& offer) {
    OfferState& o = Meet(&offer);
    if (offer.isClosing() || offer.isDropped() || ++o.frames < kReadFrames) return;
    if (o.askedVideo) {
        if (offer.isHolding() || ++o.framesSinceAsk < kNoVideoFrames) return;
        Answer(o, CloseButtonOf(&offer));
        return;
    }
    engine::Button* video = offer.buttonReward.get();
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(video) && Chance(B().habits.freeTimeByVideo);
    }
    if (o.wantVideo) {
        o.askedVideo = TapForVideo(video);
        return;
    }
    Answer(o, CloseButtonOf(&offer));
}

// The result: now and then take the x2 offer by video first; then every other game go home (by
// "no thanks" when that stands in for home), else replay.
void AnswerResult(PopupResult& result) {
    BotState& b = B();
    OfferState& o = Meet(&result);
    if (result.isClosing() || ++o.frames < kResultReadFrames) return;
    if (!o.counted) {
        o.counted = true;
        ++b.gamesSeen;
    }
    engine::Button* reward = result.m_buttonReward.get();
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(reward) && Chance(b.habits.doubleByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(reward);
        return;
    }
    // After the video (or the toast when none came), a moment to see the coins.
    if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
    const bool goHome = b.gamesSeen % 2 == 0;
    engine::Button* home = result.m_buttonHome.get();
    engine::Button* noThanks = result.m_buttonNoThanks.get();
    engine::Button* replay = result.buttonReplay.get();
    if (goHome && Shown(home))
        Tap(home);
    else if (goHome && Shown(noThanks))  // a game with coins offers "no thanks" in place of home
        Tap(noThanks);
    else if (Shown(replay))
        Tap(replay);
    else
        Tap(home ? home : CloseButtonOf(&result));
}

// The pause panel: a moment away, then back into the game with the back key.
void AnswerPause(PopupPause& pause) {
    OfferState& o = Meet(&pause);
    if (pause.isClosing() || pause.isDropped() || ++o.frames < kReadFrames) return;
    // Set on another mode: home, where the mode selection is.
    if (InOtherMode()) {
        Answer(o, pause.buttonHome.get());
        return;
    }
    if (o.answered && ++o.framesSinceAnswer < kRetapFrames) return;
    PressKey(SDLK_ESCAPE);
    o.answered = true;
    o.framesSinceAnswer = 0;
}

// "Quit the game?": No, always; the bot's runs end by their own limits.
void AnswerQuestion(PopupQuestion& question) {
    OfferState& o = Meet(&question);
    if (question.isClosing() || ++o.frames < kReadFrames) return;
    if (!o.counted) {
        o.counted = true;
        ++B().quitsDeclined;
    }
    Answer(o, question.buttonNo.get());
}

// The daily reward: claim the day there is, look at it a moment, close.
void AnswerDailyReward(PopupDailyReward& popup) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || ++o.frames < kReadFrames) return;
    if (popup.canClaim()) {
        Tap(popup.m_buttonClaim.get());
        return;
    }
    if (++o.framesSinceAsk < kNoVideoFrames) return;
    Answer(o, CloseButtonOf(&popup));
}

// The wheel: the free spin when there is one, else now and then a spin by video; a result is
// collected, now and then doubled by video first (collected as it is when no video came); then close.
void AnswerLuckySpin(PopupLuckySpin& popup) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || popup.spinning() || ++o.frames < kReadFrames) return;
    if (popup.resultPending()) {
        if (!o.decided) {
            o.decided = true;
            o.wantVideo = Chance(B().habits.doubleByVideo);
        }
        if (o.wantVideo && !o.askedVideo) {
            o.askedVideo = TapForVideo(popup.m_buttonX2Reward.get());
            return;
        }
        if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
        Tap(popup.m_buttonGot.get());
        return;
    }
    if (!o.counted) {
        if (Shown(popup.m_buttonSpin.get())) {
            o.counted = Tap(popup.m_buttonSpin.get());
        } else {
            o.counted = true;
            if (Chance(B().habits.spinByVideo)) TapForVideo(popup.m_buttonSpinAds.get());
        }
        return;
    }
    Answer(o, CloseButtonOf(&popup));
}

// The booster information popup: read it, then close it.
void AnswerBoosterInfo(PopupBoosterInfo& info) {
    OfferState& o = Meet(&info);
    if (++o.frames >= kReadFrames) Answer(o, CloseButtonOf(&info));
}

// The store's SKILL tab, when it is open on the main screen: now and then, with coins enough, one
// upgrade by coins. The bot opens nothing itself here; it only uses the tab when it is up.
bool MaybeUpgradeBooster() {
    BotState& b = B();
    if (b.tapDown || b.tapCooldown > 0 || MainModel::snakePlayer.get()) return false;
    TabSelectCultivate* tab = S().skillTab.Find(&FindActive<TabSelectCultivate>);
    if (!tab || !tab->isActiveAndEnabled()) return false;
    if (!Chance(b.habits.upgradeBoosterPerSecond / kFramesPerSecond)) return false;
    for (ItemBoosterUi* row : tab->rows()) {
        if (row->isTopLevel() || MainModel::totalCoin < row->upgradeCondition().coin) continue;
        if (Tap(row->buttonUpgrade())) return true;
    }
    return false;
}

// The piggy bank on the main screen: full, break it (now and then by the x2 video, else the plain
// claim once it shows; the plain one too when no video came); not full yet, close it.
void AnswerPiggyBank(PopupPiggyBank& piggy) {
    OfferState& o = Meet(&piggy);
    if (piggy.isClosing() || ++o.frames < kReadFrames) return;
    engine::Button* video = piggy.m_buttonReward.get();
    engine::Button* plain = piggy.m_buttonNoThanks.get();
    if (!Shown(video) && !Shown(plain)) {
        Answer(o, piggy.m_buttonClose.get());
        return;
    }
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(video) && Chance(B().habits.piggyBankByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(video);
        return;
    }
    if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
    if (Shown(plain)) Answer(o, plain);
}

bool MainScreenPopupPending() {
    engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
    MainScene* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
    PopupManager* manager = screen ? screen->popupManager.get() : nullptr;
    return manager && (!manager->openPopups().empty() || !manager->queue().empty());
}

// The main screen's badges, as a player follows them: a lit one is pressed (once a visit).
bool TakeBadgeOffer() {
    BotState& b = B();
    engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
    MainScene* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
    if (!screen) return false;
    const auto lit = [](const engine::Ref<engine::GameObject>& badge) {
        engine::GameObject* go = badge.get();
        return go && go->activeInHierarchy();
    };
    struct Offer {
        bool& tried;
        bool shown;
        engine::Button* button;
    };
    for (Offer offer : {Offer{b.spinTried, lit(screen->m_spinNotify), screen->luckySpinButton.get()},
                        Offer{b.giftTried, lit(screen->m_giftsUi), screen->giftsButton.get()},
                        Offer{b.piggyTried, lit(screen->m_piggyBankNotify), screen->piggyBankButton.get()}}) {
        if (offer.tried || !offer.shown) continue;
        if (b.tapDown || b.tapCooldown > 0) return true;  // the last tap first
        offer.tried = true;
        if (Tap(offer.button)) return true;
    }
    return false;
}

// The main screen: a look around, the back key once a run (answered No), now and then the x2 length
// offer by video, then play.
void AnswerMainScreen(engine::Button& play) {
    BotState& b = B();
    OfferState& o = Meet(&play);
    ++o.frames;
    if (!b.askedQuit && o.frames == 30) {
        b.askedQuit = true;
        PressKey(SDLK_ESCAPE);
        return;
    }
    // What the badges offer, each once a visit: the wheel, a ready gift, a full piggy bank.
    if (o.frames >= 45 && TakeBadgeOffer()) return;
    engine::GameObject* x2 = engine::GameObject::Find("Canvas/MainUi/IncreaseLength");
    auto* x2Button = x2 ? x2->GetComponent<engine::Button>() : nullptr;
    if (o.frames >= 60 && !o.decided) {
        o.decided = true;
        o.wantVideo = Shown(x2Button) && Chance(b.habits.x2LengthByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(x2Button);
        return;
    }
    if (o.frames < 90 + (o.askedVideo ? kNoVideoFrames : 0)) return;
    if (!ChosenMode()) {
        Tap(&play);
        return;
    }
    // --mode: the mode selection, asked again now and then should the request not have opened it.
    if (!o.answered || ++o.framesSinceAnswer >= kRetapFrames) {
        o.answered = true;
        o.framesSinceAnswer = 0;
        b.settledForInfinity = false;  // the chosen mode is tried again
        MainController::OpenPopup(PopupType::Select);
    }
}

// The store panel, built inactive on the main screen (inactive objects included in the look).
PopupStore* FindStorePanel() {
    engine::Scene* scene = engine::World::Get().activeScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (PopupStore* store = root->GetComponentInChildren<PopupStore>(true)) return store;
    return nullptr;
}

// The cheapest skin for sale that the coins cover and the player lacks, or -1.
int32_t CheapestAffordableSkin() {
    int32_t best = -1;
    int32_t bestPrice = 0;
    for (int32_t skin = 1; skin <= GameConstant::MAX_SKIN_STORE; ++skin) {
        const std::optional<SkinConfig> entry = MainModel::GetSkinStore(skin);
        if (!entry || TabSelectSkin::IsOwned(skin) || entry->price > MainModel::totalCoin) continue;
        if (best < 0 || entry->price < bestPrice) {
            best = skin;
            bestPrice = entry->price;
        }
    }
    return best;
}

// In the open store: to the wardrobe, along the carousel to the chosen skin, buy it (buying wears
// it), then close. With nothing affordable, a look around and close.
void AnswerStore(PopupStore& store) {
    BotState& b = B();
    OfferState& o = Meet(&store);
    if (o.frames++ == 0) {
        // Opened by the screen itself (the lose count) rather than by the bot: nothing chosen yet.
        if (!b.storeOpenedByBot) {
            b.storeTarget = -1;
            b.skillLooked = false;
        }
        b.storeOpenedByBot = false;
        b.storeFrames = 0;
    }
    if (store.closing() || ++b.storeFrames < kReadFrames) return;
    TabSelectSkin* skins = store.tabSkin.get();
    engine::Button* close = store.m_buttonClose.get();
    if (!skins || b.storeTarget < 0 || b.storeFrames > 60 * 60) {
        // No skin to buy: a look at the boosters (the upgrade habit may buy one there), then close.
        if (!b.skillLooked && store.selectedTab() != TabSelect::Cultivate) {
            if (Tap(store.m_buttonCultivate.get())) {
                b.skillLooked = true;
                b.storeFrames = kReadFrames;
            }
            return;
        }
        if (b.storeFrames > kReadFrames + 180) Tap(close);
        return;
    }
    if (store.selectedTab() != TabSelect::Skins) {
        Tap(store.m_buttonSkins.get());
        return;
    }
    if (skins->indexSkin() != b.storeTarget) {
        Tap(store.m_buttonNext.get());
        return;
    }
    if (Shown(skins->m_buttonBuy.get())) {
        if (Tap(skins->m_buttonBuy.get())) ++b.skinsBought;
        return;
    }
    if (Shown(skins->m_buttonSelect.get())) {
        Tap(skins->m_buttonSelect.get());
        return;
    }
    b.storeTarget = -1;  // worn: done
    b.skillLooked = true;
}

// On the main screen, every third visit, the store before playing: opened directly while the
// screen has no store button of its own.
bool HandleStore(bool onMainScreen) {
    BotState& b = B();
    PopupStore* store = FindStorePanel();
    if (!store) return false;
    if (store->gameObject()->activeInHierarchy()) {
        AnswerStore(*store);
        return true;
    }
    if (!onMainScreen || b.storeThisVisit) return false;
    if (B().offer.frames < 45) return false;
    b.storeThisVisit = true;
    if (b.mainVisits % 3 != 1) return false;
    engine::GameObject* buttonObject = engine::GameObject::Find("Canvas/MainUi/StoreButton");
    auto* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr;
    if (!Tap(button)) return false;
    b.storeFrames = 0;
    b.storeTarget = CheapestAffordableSkin();
    b.skillLooked = false;
    b.storeOpenedByBot = true;
    ++b.storeVisits;
    return true;
}

// The gift box and the offline reward: now and then twice by video, else (or when no video came)
// as they are once their claim button shows.
template <class Popup>
void AnswerTakeOrDouble(Popup& popup, engine::Button* video, engine::Button* take) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || ++o.frames < kReadFrames) return;
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(video) && Chance(B().habits.doubleByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(video);
        return;
    }
    if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
    if (Shown(take)) Answer(o, take);
}

// The stone popup: a look at the coins, then claim (the game waits for it).
void AnswerProcessRank(PopupProcessRank& popup) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || ++o.frames < kReadFrames) return;
    Answer(o, popup.buttonClaim.get());
}

// The skin-unlock bar: a full bar is claimed; otherwise now and then the skin is taken by video,
// else (or when no video came) the popup is closed.
void AnswerUnlockSkin(PopupUnlockSkinProgress& popup) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || ++o.frames < kReadFrames) return;
    if (Shown(popup.m_buttonReward.get())) {
        Answer(o, popup.m_buttonReward.get());
        return;
    }
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Shown(popup.m_buttonGetNow.get()) && Chance(B().habits.doubleByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(popup.m_buttonGetNow.get());
        return;
    }
    if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
    Answer(o, CloseButtonOf(&popup));
}

// The free-coins panel: now and then the video, else (or after it) close.
void AnswerFreeCoins(PopupFreeCoins& offer) {
    OfferState& o = Meet(&offer);
    if (++o.frames < kReadFrames) return;
    if (!o.decided) {
        o.decided = true;
        o.wantVideo = Chance(B().habits.doubleByVideo);
    }
    if (o.wantVideo && !o.askedVideo) {
        o.askedVideo = TapForVideo(offer.m_buttonGet.get());
        return;
    }
    if (o.askedVideo && ++o.framesSinceAsk < kNoVideoFrames) return;
    Answer(o, offer.m_buttonCloseButton.get());
}

PopupFreeCoins* LookForFreeCoins() {
    PopupFreeCoins* offer = FindPopup<PopupFreeCoins>();
    return offer && offer->isShown() ? offer : nullptr;
}

// The idle chest on the main screen with its step ready: open it. In a game the bot keeps its eyes on
// the field; the step stays ready for the next main screen.
bool MaybeOpenIdleChest() {
    BotState& b = B();
    if (b.tapDown || b.tapCooldown > 0 || !IdleChest::IsReady()) return false;
    IdleChest* chest = S().idleChest.Find(&FindActive<IdleChest>);
    engine::Button* button = chest ? chest->m_chestButton.get() : nullptr;
    return button && button->IsInteractable() && Tap(button);
}

// The daily quests: opened from the main screen when its badge is lit; the first finished row is
// claimed on its own, the rest all at once; then close.
bool MaybeOpenDailyQuests() {
    BotState& b = B();
    if (b.tapDown || b.tapCooldown > 0) return false;
    engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
    auto* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
    engine::GameObject* badge = screen ? screen->m_dailyQuestNotify.get() : nullptr;
    if (!badge || !badge->activeInHierarchy()) return false;
    return Tap(screen->dailyQuestButton.get());
}

void AnswerDailyQuest(PopupDailyQuest& popup) {
    OfferState& o = Meet(&popup);
    if (popup.isClosing() || ++o.frames < kReadFrames) return;
    if (!o.decided) {
        o.decided = true;
        for (const auto& row : popup.quests())
            if (ItemQuest* item = row.get(); item && item->IsCollection()) {
                Tap(item->m_buttonClaim.get());
                return;
            }
    }
    if (engine::Button* all = popup.m_buttonClaimAll.get(); all && all->IsInteractable()) {
        Tap(all);
        return;
    }
    Answer(o, CloseButtonOf(&popup));
}

// The settings, every fourth visit of the main screen: each tab looked at in turn, another theme
// and another food look picked on the way, then closed. A showing that will not close is put away
// with the back key.
constexpr int kSettingsStepFrames = 40;
constexpr int kSettingsGiveUpFrames = 1500;

bool TapToggle(engine::Toggle* toggle) {
    BotState& b = B();
    if (!toggle || b.tapDown || b.tapCooldown > 0 || !toggle->IsInteractable() ||
        !toggle->gameObject()->activeInHierarchy())
        return false;
    auto* rect = toggle->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const engine::RectF r = rect->screenRect();
    b.tapAt = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    engine::Input::TouchDown(kTapFinger, b.tapAt);
    b.tapDown = true;
    return true;
}

bool MaybeOpenSettings() {
    BotState& b = B();
    if (b.settingsThisVisit || B().offer.frames < 45 || b.tapDown || b.tapCooldown > 0) return false;
    b.settingsThisVisit = true;
    if (b.mainVisits % 4 != 2) return false;
    engine::GameObject* screenObject = engine::GameObject::Find("MainScene");
    auto* screen = screenObject ? screenObject->GetComponent<MainScene>() : nullptr;
    return screen && Tap(screen->settingsButton.get());
}

void AnswerSetting(PopupSetting& popup) {
    BotState& b = B();
    OfferState& o = Meet(&popup);
    if (popup.isClosing()) return;
    if (++o.frames == 1) {
        b.settingsStep = 0;
        ++b.settingsVisits;
        engine::Log::Info("autoplay: settings opened (visit " + std::to_string(b.mainVisits) + ")");
    }
    if (o.frames >= kSettingsGiveUpFrames) {
        o.frames = kReadFrames;
        PressKey(SDLK_ESCAPE);
        return;
    }
    if (o.frames < kReadFrames + b.settingsStep * kSettingsStepFrames) return;
    // A tap that does not take is tried again at the next step.
    const auto next = [&](bool tapped) {
        ++b.settingsStep;
        return tapped;
    };
    const auto tab = [&](const engine::Ref<engine::Toggle>& toggle) {
        if (next(TapToggle(toggle.get()))) ++b.settingsTabsSeen;
    };
    switch (b.settingsStep) {
        case 0:
            return tab(popup.m_toggleThemes);
        case 1:
            if (TabThemes* themes = popup.tabThemes()) {
                const std::vector<ItemThemes*> items = themes->items();
                if (!items.empty()) {
                    const auto pick = static_cast<size_t>(MainModel::currentThemes) % items.size();
                    next(Tap(items[pick]->button.get()));
                    return;
                }
            }
            ++b.settingsStep;
            return;
        case 2:
            return tab(popup.m_toggleFoods);
        case 3:
            if (TabFoods* foods = popup.tabFoods()) {
                const std::vector<ItemFood*> items = foods->items();
                if (!items.empty()) {
                    const auto pick = static_cast<size_t>(b.settingsVisits) % items.size();
                    next(Tap(items[pick]->button.get()));
                    return;
                }
            }
            ++b.settingsStep;
            return;
        case 4:
            return tab(popup.m_toggleInputs);
        case 5:
            return tab(popup.m_toggleRadas);
        case 6:
            return tab(popup.m_toggleEmojis);
        case 7:
            return tab(popup.m_toggleSetting);
        default:
            if (b.settingsStep == 8) {
                ++b.settingsStep;
                engine::Log::Info("autoplay: settings looked through; theme " +
                                  std::to_string(MainModel::currentThemes) + ", food " +
                                  std::to_string(MainModel::currentFood));
            }
            Answer(o, CloseButtonOf(&popup));
            return;
    }
}

// The mode selection: --mode's card, else Infinity or Treasure, now and then Collection by video.
// A video that does not come: the toast is read, then Infinity.
void AnswerSelect(PopupSelect& select) {
    OfferState& o = Meet(&select);
    if (select.isClosing() || ++o.frames < kReadFrames) return;
    if (o.askedVideo) {
        if (++o.framesSinceAsk < kNoVideoFrames) return;
        B().settledForInfinity = true;
        Answer(o, select.buttonInfinity.get());
        return;
    }
    if (!o.decided) {
        o.decided = true;
        const std::optional<SceneType> mode = ChosenMode();
        SceneType pick = SceneType::Infinity;
        if (mode)
            pick = *mode;
        else if (Chance(B().habits.collectionByVideo))
            pick = SceneType::Collection;
        else if (Chance(0.5f))
            pick = SceneType::Treasure;
        o.pick = pick;
        o.wantVideo = pick == SceneType::Collection;
    }
    if (o.wantVideo) {
        o.askedVideo = TapForVideo(select.buttonCollection.get());
        return;
    }
    Answer(o, o.pick == SceneType::Treasure ? select.buttonTreasure.get() : select.buttonInfinity.get());
}

// End-of-life and end-of-game popups and the main screen's Play, answered as a player would.
// The Collection ends, once their reveal is over: now and then the x2 video first (the win's pays and
// leaves by itself); then the win claims, the lose now and then replays by video, else declines. A
// video that does not come is read as the toast, then the next answer follows.
struct CollectionEndState {
    const void* popup = nullptr;
    int stage = 0;  // 0 the x2 offer, 1 after its video, 2 the way out, 3 after the replay's video, 4 done
    int frames = 0;
};
CollectionEndState& CollectionEnd() {
    static CollectionEndState s;
    return s;
}

void AnswerCollectionEnd(CollectionEndPopup& popup, engine::Button* x2, engine::Button* leave,
                         engine::Button* replay) {
    CollectionEndState& c = CollectionEnd();
    if (c.popup != &popup) c = CollectionEndState{&popup};
    if (popup.isClosing() || popup.isDropped() || !popup.revealed()) return;
    const AutoplayBot::Habits& habits = B().habits;
    ++c.frames;
    switch (c.stage) {
        case 0:
            if (c.frames < kReadFrames) return;
            if (Shown(x2) && Chance(habits.doubleByVideo)) {
                if (!TapForVideo(x2)) return;  // the finger is busy: the next frame decides again
                c.stage = 1;
            } else {
                c.stage = 2;
            }
            c.frames = 0;
            return;
        case 1:
        case 3:
            if (c.frames < kNoVideoFrames) return;
            c.stage = c.stage == 1 ? 2 : 4;
            c.frames = kRetapFrames;
            return;
        case 2:
            if (replay && Shown(replay) && Chance(habits.replayByVideo)) {
                if (!TapForVideo(replay)) return;
                c.stage = 3;
                c.frames = 0;
                return;
            }
            c.stage = 4;
            c.frames = kRetapFrames;
            return;
        default:
            // The way out, tapped again now and then while the popup stays up.
            if (c.frames < kRetapFrames) return;
            if (Tap(leave)) c.frames = 0;
            return;
    }
}

bool HandlePopups() {
    if (auto* info = S().boosterInfo.Find(&FindPopup<PopupBoosterInfo>)) {
        AnswerBoosterInfo(*info);
        return true;
    }
    if (MaybeUpgradeBooster()) return true;
    if (auto* question = S().question.Find(&FindPopup<PopupQuestion>)) {
        AnswerQuestion(*question);
        return true;
    }
    if (auto* pause = S().pause.Find(&FindPopup<PopupPause>)) {
        AnswerPause(*pause);
        return true;
    }
    if (auto* revival = S().revival.Find(&FindPopup<PopupRevival>)) {
        AnswerRevival(*revival);
        return true;
    }
    if (auto* onceTime = S().onceTime.Find(&FindPopup<PopupOnceTime>)) {
        AnswerOnceTime(*onceTime);
        return true;
    }
    if (auto* freeTime = S().freeTime.Find(&FindPopup<PopupFreeTime>)) {
        AnswerFreeTime(*freeTime);
        return true;
    }
    if (auto* stone = S().processRank.Find(&FindPopup<PopupProcessRank>)) {
        AnswerProcessRank(*stone);
        return true;
    }
    if (auto* unlock = S().unlockSkin.Find(&FindPopup<PopupUnlockSkinProgress>)) {
        AnswerUnlockSkin(*unlock);
        return true;
    }
    if (auto* result = S().result.Find(&FindPopup<PopupResult>)) {
        AnswerResult(*result);
        return true;
    }
    if (auto* win = S().winCollection.Find(&FindPopup<PopupWinCollection>)) {
        AnswerCollectionEnd(*win, win->buttonX2.get(), win->buttonClaim.get(), nullptr);
        return true;
    }
    if (auto* lose = S().loseCollection.Find(&FindPopup<PopupLoseCollection>)) {
        AnswerCollectionEnd(*lose, lose->m_buttonReward.get(), lose->m_buttonNoThanks.get(),
                            lose->buttonReplay.get());
        return true;
    }
    if (auto* daily = S().dailyReward.Find(&FindPopup<PopupDailyReward>)) {
        AnswerDailyReward(*daily);
        return true;
    }
    if (auto* spin = S().luckySpin.Find(&FindPopup<PopupLuckySpin>)) {
        AnswerLuckySpin(*spin);
        return true;
    }
    if (auto* piggy = S().piggyBank.Find(&FindPopup<PopupPiggyBank>)) {
        AnswerPiggyBank(*piggy);
        return true;
    }
    // The rest belongs to the main screen: not looked for in a game (a look there walks the field).
    if (MainModel::snakePlayer.get()) {
        Meet(nullptr);
        return false;
    }
    if (auto* quests = S().dailyQuest.Find(&FindPopup<PopupDailyQuest>)) {
        AnswerDailyQuest(*quests);
        return true;
    }
    if (auto* store = S().store.Find(&LookForStore)) {
        AnswerStore(*store);
        return true;
    }
    if (auto* gifts = S().gifts.Find(&FindPopup<PopupGifts>)) {
        AnswerTakeOrDouble(*gifts, gifts->m_buttonVideo.get(), gifts->m_buttonNoThanks.get());
        return true;
    }
    if (auto* offline = S().offlineReward.Find(&FindPopup<PopupOfflineReward>)) {
        AnswerTakeOrDouble(*offline, offline->m_buttonVideo.get(), offline->m_buttonNoThanks.get());
        return true;
    }
    if (auto* freeCoins = S().freeCoins.Find(&LookForFreeCoins)) {
        if (freeCoins->isShown()) {
            AnswerFreeCoins(*freeCoins);
            return true;
        }
        S().freeCoins.seen = engine::Ref<PopupFreeCoins>();
    }
    if (auto* settings = S().setting.Find(&FindPopup<PopupSetting>)) {
        AnswerSetting(*settings);
        return true;
    }
    if (auto* select = S().select.Find(&FindPopup<PopupSelect>)) {
        AnswerSelect(*select);
        return true;
    }
    if (engine::Button* play = S().play.Find(&LookForPlayButton)) {
        // A popup up or on its way (the visit's own, one just asked for) is answered first: a tap
        // on the screen behind it would land on its backdrop and close it.
        if (MainScreenPopupPending()) {
            // One the bot has no answer for is put away with the back key after a while.
            if (++B().framesOnPendingPopup >= kStuckPopupFrames) {
                B().framesOnPendingPopup = 0;
                PressKey(SDLK_ESCAPE);
            }
            return true;
        }
        B().framesOnPendingPopup = 0;
        if (MaybeOpenIdleChest()) return true;
        if (MaybeOpenDailyQuests()) return true;
        Meet(play);
        if (B().lastPlaySeen != play) {  // a new main screen (a popup in between is the same visit)
            B().lastPlaySeen = play;
            ++B().mainVisits;
            B().storeThisVisit = false;
            B().spinTried = B().giftTried = B().piggyTried = false;
            B().settingsThisVisit = false;
        }
        if (HandleStore(true)) return true;
        if (MaybeOpenSettings()) return true;
        AnswerMainScreen(*play);
        return true;
    }
    Meet(nullptr);
    return false;
}

// The HUD's booster buttons: a stocked one now and then, an empty one (its video badge) more rarely.
void MaybeTapBooster(const Snake& snake) {
    BotState& b = B();
    if (b.tapDown || b.tapCooldown > 0 || snake.dieing) return;
    UIChooseItem* items = S().boosters.Find(&FindActive<UIChooseItem>);
    if (!items) return;
    struct Choice {
        engine::GameObject* badge;
        int32_t stock;
    };
    const Choice choices[] = {{items->m_magnetAds.get(), MainModel::magnetQuantity},
                              {items->m_speedUpAds.get(), MainModel::speedUpQuantity},
                              {items->m_zoomAds.get(), MainModel::zoomQuantity}};
    const float roll = Uniform(0.0f, 1.0f);
    const Choice& choice = choices[std::uniform_int_distribution<int>(0, 2)(b.rng)];
    // The badge sits on its button.
    engine::Transform* holder = choice.badge ? choice.badge->transform()->parent() : nullptr;
    engine::Button* button = holder ? holder->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    if (choice.stock > 0) {
        if (roll < b.habits.boosterFromStockPerSecond / kFramesPerSecond) Tap(button);
    } else if (roll < b.habits.boosterByVideoPerSecond / kFramesPerSecond) {
        TapForVideo(button);
    }
}

// The super star: decided once per crossing, tapped a moment after it comes into view.
void MaybeTapSuperStar(const Snake& snake) {
    BotState& b = B();
    SuperStart* star = S().superStar.Find(&FindActive<SuperStart>);
    if (!star || snake.dieing || !star->tappable()) return;
    if (star->crossings() != b.starCrossingSeen) {
        b.starCrossingSeen = star->crossings();
        b.starWanted = Chance(b.habits.superStarByVideo);
        b.starFrames = 0;
    }
    if (!b.starWanted || ++b.starFrames < kReadFrames || b.tapDown || b.tapCooldown > 0) return;
    if (TapForVideo(star->m_adsButton.get())) b.starWanted = false;
}

void ReleaseFinger() {
    BotState& b = B();
    if (b.touching) engine::Input::TouchUp(kFinger, b.touchStart);
    b.touching = false;
    if (b.sprinting) engine::Input::SetKey(SDLK_SPACE, false);
    b.sprinting = false;
}

// Wanted heading from what a player sees around the head.
glm::vec2 Decide(Snake& snake, glm::vec2 head, glm::vec2 heading, bool& sprint) {
    BotState& b = B();
    Population* population = Population::Instance();
    const float fieldHalf = population ? population->spawnCircleLenght : 50.0f;

    if (--b.framesToWanderChange <= 0) {
        float angle = Uniform(-0.9f, 0.9f);
        glm::vec2 w = b.wander;
        b.wander = Normalized(
            {w.x * std::cos(angle) - w.y * std::sin(angle), w.x * std::sin(angle) + w.y * std::cos(angle)},
            {1.0f, 0.0f});
        b.framesToWanderChange = static_cast<int>(Uniform(40.0f, 120.0f));
        // Drawn only in Collection, so the other modes' games stay what they were.
        if (MainModel::sceneType == SceneType::Collection) b.seekLetter = Chance(b.habits.seekLetterStretch);
    }
    glm::vec2 want = b.wander;
    sprint = false;

    // Collection: the letters show on the mini-map; now and then a stretch heads for the nearest one.
    bool seeking = false;
    if (b.seekLetter && MainModel::sceneType == SceneType::Collection) {
        if (const AlphabetManager* letters = AlphabetManager::Instance()) {
            float best = 1e9f;
            for (const engine::Ref<ObjectAlphabet>& ref : letters->alphabetsSpawn) {
                const ObjectAlphabet* letter = ref.get();
                if (!letter || !letter->gameObject()->activeInHierarchy() || letter->beingEat() ||
                    !letter->triggerEnabled())
                    continue;
                const glm::vec3 p = letter->transform()->position();
                const glm::vec2 d{p.x - head.x, p.y - head.y};
                const float dist = std::sqrt(d.x * d.x + d.y * d.y);
                if (dist < best) {
                    best = dist;
                    want = Normalized(d, want);
                    seeking = true;
                }
            }
        }
    }

    // Food and pickups (coins, boosters, chests): head for the nearest in sight, pickups first.
    const int foodLayer = engine::LayerMask::NameToLayer("food");
    const int pickupLayer = engine::LayerMask::NameToLayer(FoodManager::LAYER_PICKUP);
    const int letterLayer = engine::LayerMask::NameToLayer(ArenaLayers::LAYER_LETTER);
    const int wantedMask = (foodLayer >= 0 ? 1 << foodLayer : 0) | (pickupLayer >= 0 ? 1 << pickupLayer : 0) |
                           (letterLayer >= 0 ? 1 << letterLayer : 0);
    if (wantedMask != 0 && !seeking) {
        // Nearest by path: a piece beside the head is inside the turning circle, so it is skipped and
        // met again on a wider pass.
        float best = 1e9f;
        // Pickups stand out on screen: seen from the screen's edge, and worth a detour.
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(head, 60.0f, wantedMask)) {
            const int layer = c->gameObject()->layer;
            const bool pickup = layer == pickupLayer || layer == letterLayer;
            glm::vec3 p = c->transform()->position();
            glm::vec2 d{p.x - head.x, p.y - head.y};
            float dist = std::sqrt(d.x * d.x + d.y * d.y);
            if (!pickup && dist > 45.0f) continue;
            float facing = (d.x * heading.x + d.y * heading.y) / std::max(dist, 1e-4f);
            if (dist < 9.0f && facing < 0.5f) continue;
            float cost = dist * (2.0f - facing);
            if (pickup) cost *= 0.3f;
            if (cost < best) {
                best = cost;
                want = Normalized(d, want);
            }
        }
        if (best < 1e9f && best > 40.0f && snake.points() > 60 && Uniform(0.0f, 1.0f) < 0.02f) sprint = true;
    }

    // Bodies: turn away from rivals' pieces ahead.
    int bodyLayer = engine::LayerMask::NameToLayer("snake-body");
    if (bodyLayer >= 0) {
        glm::vec2 probe = head + heading * 2.5f;
        glm::vec2 away{0.0f};
        for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(probe, 3.0f, 1 << bodyLayer)) {
            if (c->gameObject()->GetComponentInParent<Snake>() == &snake) continue;
            glm::vec3 p = c->transform()->position();
            glm::vec2 d{head.x - p.x, head.y - p.y};
            float len2 = std::max(0.05f, d.x * d.x + d.y * d.y);
            away += d / len2;
        }
        if (away.x != 0.0f || away.y != 0.0f) want = Normalized(Normalized(away, want) * 3.0f + want, want);
    }

    // Walls: come back toward the centre well before the edge.
    float margin = fieldHalf * 0.85f;
    if (std::fabs(head.x) > margin || std::fabs(head.y) > margin) {
        want = Normalized(-head, want);
        b.wander = want;
    }
    return want;
}
}  // namespace

std::optional<SceneType> AutoplayBot::TakeModeOption(std::vector<std::string>& args, std::string& warning) {
    warning.clear();
    std::optional<SceneType> mode;
    for (size_t i = 0; i < args.size();) {
        if (args[i] != "--mode") {
            ++i;
            continue;
        }
        if (i + 1 >= args.size()) {
            warning = "--mode expects infinity, treasure or collection; playing as the play button leads";
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            mode.reset();
            continue;
        }
        std::string value = args[i + 1];
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                   args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (value == "infinity") {
            mode = SceneType::Infinity;
        } else if (value == "treasure") {
            mode = SceneType::Treasure;
        } else if (value == "collection") {
            mode = SceneType::Collection;
        } else {
            warning = "--mode expects infinity, treasure or collection, got '" + value +
                      "'; playing as the play button leads";
            mode.reset();
        }
    }
    return mode;
}

void AutoplayBot::SetMode(std::optional<SceneType> mode) {
    ChosenMode() = mode;
}

std::optional<SceneType> AutoplayBot::mode() {
    return ChosenMode();
}

void AutoplayBot::Install(uint32_t seed) {
    BotState& b = B();
    if (b.installed) return;
    b = BotState{};
    S() = Sightings{};
    CollectionEnd() = CollectionEndState{};
    b.installed = true;
    b.rng.seed(seed ^ 0x5eed5u);
    engine::World::Get().AddSystem(engine::FramePhase::Input, &g_owner, [] { AutoplayBot::Step(); });
}

void AutoplayBot::Uninstall() {
    if (!B().installed) return;
    ReleaseFinger();
    engine::World::Get().RemoveSystems(&g_owner);
    B().installed = false;
}

bool AutoplayBot::installed() {
    return B().installed;
}

void AutoplayBot::SetHabits(const Habits& habits) {
    B().habits = habits;
}

const AutoplayBot::Habits& AutoplayBot::habits() {
    return B().habits;
}

glm::vec2 AutoplayBot::lastDirection() {
    return B().last;
}

int AutoplayBot::videosAsked() {
    return B().videosAsked;
}

int AutoplayBot::videosWatched() {
    return B().videosWatched;
}

int AutoplayBot::pausesMade() {
    return B().pausesMade;
}

int AutoplayBot::quitQuestionsDeclined() {
    return B().quitsDeclined;
}

int AutoplayBot::storeVisits() {
    return B().storeVisits;
}

int AutoplayBot::settingsVisits() {
    return B().settingsVisits;
}

int AutoplayBot::settingsTabsSeen() {
    return B().settingsTabsSeen;
}

int AutoplayBot::skinsBought() {
    return B().skinsBought;
}

void AutoplayBot::Step() {
    BotState& b = B();
    if (ContinueTap()) return;
    if (HandleAd() || HandlePopups()) {
        ReleaseFinger();
        return;
    }
    Snake* snake = MainModel::snakePlayer.get();
    engine::Joystick* stick = S().joystick.Find(&FindActive<engine::Joystick>);
    if (!snake || !stick || !snake->snakeHead || snake->dieing || MainModel::isStop) {
        ReleaseFinger();
        return;
    }
    engine::Transform* headTransform = snake->snakeHead->transform();
    glm::vec3 hp = headTransform->position();
    glm::vec3 forward = headTransform->right();  // a head runs along its local x
    bool sprint = false;
    glm::vec2 dir = Decide(*snake, {hp.x, hp.y}, Normalized({forward.x, forward.y}, {1.0f, 0.0f}), sprint);
    b.last = dir;

    // A finger on the stick: press at its centre, then hold it out along the wanted direction.
    engine::RectTransform* ring = stick->background.get();
    engine::RectF area =
        ring ? ring->screenRect() : stick->GetComponent<engine::RectTransform>()->screenRect();
    glm::vec2 center{area.x + area.w * 0.5f, area.y + area.h * 0.5f};
    float reach = std::max(8.0f, area.w * 0.45f);
    if (!b.touching) {
        b.touchStart = center;
        engine::Input::TouchDown(kFinger, center);
        b.touching = true;
    } else {
        engine::Input::TouchMove(kFinger, b.touchStart + glm::vec2(dir.x, -dir.y) * reach);
    }

    // Sprint in short bursts.
    if (sprint && !b.sprinting) {
        b.sprinting = true;
        b.sprintFrames = 45;
        engine::Input::SetKey(SDLK_SPACE, true);
    } else if (b.sprinting && --b.sprintFrames <= 0) {
        b.sprinting = false;
        engine::Input::SetKey(SDLK_SPACE, false);
    }

    // A second finger for the booster buttons, while the first keeps steering.
    MaybeTapBooster(*snake);
    MaybeTapSuperStar(*snake);

    // Set on another mode than this game's: pause, and from there home (asked again if it did not
    // take).
    if (InOtherMode() && !b.tapDown && ++b.framesInOtherMode >= kLeaveOtherModeFrames) {
        b.framesInOtherMode = 0;
        PressKey(SDLK_p);
        return;
    }

    // Every few minutes of steering a break: P or the back key, in turn. Counted, not drawn, so the
    // bot's random stream (and so its game) stays what it was between breaks.
    const float everySeconds = b.habits.pauseEverySeconds;
    if (everySeconds > 0.0f && !b.tapDown && ++b.framesSteered >= everySeconds * kFramesPerSecond) {
        b.framesSteered = 0;
        PressKey(b.pausesMade % 2 == 0 ? SDLK_p : SDLK_ESCAPE);
        ++b.pausesMade;
    }
}
