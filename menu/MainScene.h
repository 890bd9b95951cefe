#pragma once
// The main screen: the coin counter and its coin flight, the play button, the meta-game buttons and
// their badges, the gift timer, the hand tutorial, the x2-length offer and the checks made at the
// start of every visit. It talks to the home snake and the background field only through the hubs;
// the scene's builder sets every reference below and the two hooks, as a scene editor would.
//
// Sequence on the menu scene: creation (handlers; back to "LoadScene" without a loaded profile),
// display on every enable (music, main UI, coins, gift timer, the field's settings, the ready event
// and the arrival request), first frame (skin unlock, offline reward and daily reward queued in that
// order, the spin and piggy badges, the idle chest's day reset, the store opened by the lose count).
//
// Wall-clock time (gift, spin and offline stamps) is read through TimeText, so tests pin "now"; the
// waits (gift seconds, coin flight, fades) are engine seconds of the frame.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"

class PopupManager;
namespace engine {
class Button;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

class MainScene : public engine::Component {
public:
    static constexpr float FADE_SECONDS = 0.5f;         // the overlay's fade, and the main UI's switch
    static constexpr float STORE_DELAY_SECONDS = 0.5f;  // the store shows this long after its button
    static constexpr int32_t MAX_FLYING_COINS = 10;
    static constexpr float COIN_SPAWN_SECONDS = 0.1f;
    static constexpr int32_t X2_LENGTH_POINTS = 100;
    static constexpr double OFFLINE_REWARD_SECONDS = 60.0;

    // A meta-game button and what it opens. `comingSoon`: its popup is not in the game yet, so the
    // button shows the "coming soon" toast instead; switch the entry off when the popup lands. An
    // entry that is off still shows the toast while the scene cannot have its popup.
    struct MenuButton {
        PopupType popup;
        const char* title;  // the toast's "<title> is coming soon!"
        bool comingSoon;
    };
    // One row per button; FreeCoins stands for the plus-coin button (its popup comes through
    // noticeFreeCoins, not the popup manager).
    static const std::vector<MenuButton>& MenuButtons();
    // The row of `popup`, or nullptr.
    static const MenuButton* FindMenuButton(PopupType popup);
    // "<title> is coming soon!"
    static std::string ComingSoonText(const MenuButton& button);

    // ---- set by the scene's builder ----
    PopulationConfig m_populationConfig;  // the background field's crowd and size
    engine::Ref<engine::GameObject> m_store;
    engine::Ref<engine::GameObject> m_mainUi;
    engine::Ref<engine::GameObject> m_giftsUi;
    engine::Ref<engine::GameObject> m_increaseLengthUi;
    engine::Ref<engine::GameObject> m_snakeUi;
    engine::Ref<engine::Text> m_textCoin;
    engine::Ref<engine::GameObject> m_noticeFreeCoins;
    engine::Ref<engine::RectTransform> m_coinCompleteFinishPos;
    engine::Ref<engine::GameObject> m_bonusCoin;        // children "icon" and "text-coin-value"
    engine::Ref<engine::RectTransform> m_handTutorial;  // its parent is the tutorial layer
    engine::Ref<engine::RectTransform> m_layerEffect;   // flying coin copies live here
    engine::Ref<engine::RectTransform> m_tutorialIdleChest;
    engine::Ref<engine::RectTransform> m_tutorialX2LenghtSnake;
    engine::Ref<engine::RectTransform> m_tutorialPiggyBank;
    engine::Ref<engine::RectTransform> m_tutorialLuckySpin;
    engine::Ref<engine::Image> m_fading;  // full-screen overlay
    engine::Ref<engine::ParticleSystem> m_explosionEffect;
    engine::Ref<engine::GameObject> m_dailyQuestNotify;
    engine::Ref<engine::GameObject> m_spinNotify;
    engine::Ref<engine::GameObject> m_piggyBankNotify;
    engine::Ref<engine::GameObject> m_dailyRewardNotify;
    engine::Ref<engine::GameObject> m_idleChest;
    // The scene's popup manager: asked whether a popup can be had before a button requests it.
    engine::Ref<PopupManager> popupManager;
    // The buttons; each is wired to its handler on creation.
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> luckySpinButton;
    engine::Ref<engine::Button> piggyBankButton;
    engine::Ref<engine::Button> giftsButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> dailyQuestButton;
    engine::Ref<engine::Button> dailyRewardButton;
    engine::Ref<engine::Button> plusCoinButton;
    engine::Ref<engine::Button> increaseLengthButton;

    // Copies the settings into the background field's population (the field lives on a higher floor).
    std::function<void(const PopulationConfig&)> initField;
    // The daily quests' "show the hand once" flag: true when it was set (and clears it). Unset: the
    // hand tutorial never shows.
    std::function<bool()> takeHandTutorial;

    // ---- button handlers (each plays AudioClick first) ----
    void SelectOnclick();
    void OpenStoreOnclick();
    void OpenLuckySpinOnclick();
    void OpenPiggyBankOnclick();
    void OpenGiftsOnclick();
    void OpenSettingOnclick();
    void OpenDailyQuestOnclick();
    void OpenDailyRewardOnClick();
    void PlusCoinOnclick();
    // A rewarded video; only its reward grants the x2 length.
    void IncreaseLenghtOnclick();
    // Developer shortcut: +20 skin-unlock progress and the popup for the first candidate.
    void CheatShowProgressSkin();

    // The play button's rule: Infinity at once below RemoteConfig::openChooseModeByLoseTimes lost
    // games, else the mode selection (Infinity at once while the scene has no selection popup).
    void SelectFunction();
    // Main UI out, store in 0.5 s later (on the shared routine runner), overlay back to clear.
    void OpenStoreFunction();
    // The store as by its button, then on `tab` once it is up (a house ad's upgrade card).
    void OpenStoreOnTab(TabSelect tab);
    // A meta-game button: its popup, or the "coming soon" toast.
    void OpenMenuPopup(PopupType popup);

    // ---- start-of-visit checks, in their order ----
    // The skin-unlock popup, only after a game started from the mode selection.
    void OnCalculateCanProgressUnlockSkin();
    // The offline-reward popup when a minute or more passed between leaving and this visit.
    void OnCalculateTimeOfflineDiff();
    // The daily-reward popup and badge when a new UTC day began since the last claim.
    void OnCalculateTimeGetDailyRewardDiff();
    // Spin badge: a stored spin, or the hour since the last spin has passed.
    void OnCalculateHasFreeSpin();
    // Piggy bank badge: at MIN_EARNED_PIGGY_BANK coins.
    void OnCalculateCanClaimPiggyBank();
    // All of the first frame's steps in order (Start calls it).
    void RunFirstFrameChecks();

    // ---- hub handlers ----
    void OnDisplay();
    void OnReady();
    void OnMainUI(bool active, float delay);
    void OnUpdateGifts();
    void OnUpdateCoin(int32_t coin);
    void OnBonusCoin(int32_t coin);
    void OnNoticeFreeCoins(bool active);
    void OnUpdateUiTutorial(bool active);
    void OnUpdateNotifyCanSpin(bool active);
    void OnUpdateNotifyPiggyBank(bool active);
    void OnUpdateNotifyDailyReward(bool active);
    void OnPlayExplosionEffectEvent(float delayTime);
    void OnUpdateTextCoinInMainEvent();
    // The daily quests' events (their hub raises them; they can be called directly meanwhile).
    void OnUpgradeTimes();
    void OnHandTutorial(QuestType quest, std::any data);
    void OnUpdatePositionHandTutorial(engine::RectTransform* anchor);
    void OnUpdateNotifyDailyQuestCanClaim(bool active);

    // Tweens the overlay's alpha to `alpha` (0 or 1) over 0.5 s, linear, after `delay` seconds.
    void FadeBackGround(float alpha, float delay, std::function<void()> onComplete);

    int32_t currentCoins() const { return m_currentCoins; }
    // Flying coin copies spawned since creation (diagnostics and tests).
    int32_t coinsSpawned() const { return m_coinsSpawned; }
    bool giftTimerRunning() const { return m_giftRoutine.running(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SelectStoreTabLater(TabSelect tab);
    void PlayClick();
    bool CanHavePopup(PopupType popup) const;
    void SetCoinLabel(const std::string& text);
    engine::Routine GiftRoutine();
    engine::Routine MainUiLater(bool active);
    engine::Routine BonusCoinRoutine(int32_t coin);
    engine::Routine ExplosionLater(float delaySeconds);
    void FlyCoin(engine::RectTransform* icon, const std::vector<glm::vec3>& path, int32_t last, int32_t coin);

    bool m_ready = false;  // the profile was loaded at creation
    int32_t m_currentCoins = 0;
    int32_t m_coinsSpawned = 0;
    engine::TweenHandle m_coinTween;
    engine::RoutineHandle m_giftRoutine;
    engine::RoutineHandle m_bonusRoutine;
    engine::Subscriptions m_subscriptions;
};
