#pragma once
// The event hub of the menu: static multicast events plus the small operations that raise them, some
// of which first change the profile (MainModel). No instances, no state beyond the handler lists,
// which live for the whole process.
//
// Subscribers add their handlers when they are created and keep the returned subscriptions as members,
// so the handlers go with them. Raising calls the handlers synchronously in subscription order; an
// event with no handler does nothing; handlers may raise further events.
//
// `object` arguments travel as std::any: the receiver any_casts to the type it expects.
// Purchases (the four Buy operations) do nothing at all when totalCoin is below the price: the
// buttons check the price themselves and offer free coins instead.
#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventRegistry.h"
#include "engine/render/Texture.h"
#include "profile/GameEnums.h"

class MainController {
public:
    // Every hub event, enlisted by its declaration below (tests count and clear through it).
    static engine::EventRegistry& Events();
    template <class... Args>
    using HubEvent = engine::ListedEvent<MainController, Args...>;

    static inline HubEvent<PopupType, std::any> openPopupEvent;
    static inline HubEvent<PopupType> closePopupEvent;
    static inline HubEvent<bool, float> onUpdateMainUi;  // active, delay in seconds
    static inline HubEvent<> onUpdateGiftsEvent;
    static inline HubEvent<> onUpdateUpgradeBoosterEvent;
    static inline HubEvent<int32_t> updateCoinEvent;  // the coin total to show
    static inline HubEvent<int32_t> onUpdateSkinEvent;
    static inline HubEvent<int32_t, int32_t> onUpdateFaceEvent;  // eye, mouth
    static inline HubEvent<std::any> onUpdateColorEvent;         // the colour selection
    static inline HubEvent<bool> updateClearColorEvent;
    static inline HubEvent<> updateSpinEvent;
    static inline HubEvent<> doLuckySpinEvent;
    static inline HubEvent<int32_t> onUpdatePiggyBank;
    static inline HubEvent<> onUpdatePiggyBankUiEvent;
    static inline HubEvent<bool> updateMusicEvent;
    static inline HubEvent<bool> updateSoundEvent;
    static inline HubEvent<bool> noticeFreeCoins;
    static inline HubEvent<int32_t> increaseLenghtEvent;  // points
    static inline HubEvent<> updateSkinUiEvent;
    static inline HubEvent<int32_t> onBonusCoinEvent;  // the coins to animate (before the ratio)
    static inline HubEvent<bool> onUpdateUiTutorialEvent;
    // The text is valid during the call only: copy it to keep it.
    static inline HubEvent<const std::string&> noticeEvent;
    static inline HubEvent<const engine::Sprite&, const std::string&> onUpdateBoosterInfo;
    static inline HubEvent<bool> onUpdateNotifyCanSpin;
    static inline HubEvent<bool> onUpdateNotifyPiggyBank;
    static inline HubEvent<bool> onUpdateNotifyDailyReward;
    static inline HubEvent<int32_t> onProgressUnlockThisSkinEvent;
    static inline HubEvent<float> onPlayExplosionEffectEvent;            // delay in seconds
    static inline HubEvent<int32_t> onTransparentPieceForProgressEvent;  // percent
    static inline HubEvent<> onUpdateTextCoinInMainEvent;
    static inline HubEvent<> onUpdateAvatarEvent;
    // What the daily quests count, raised once per counted action with the count (always 1): a
    // booster upgrade bought through BuyUpgradeBooster, and a length-doubling ticket spent by
    // UpdateWeightSnake. The quest counters listen here, so the hub needs no quest code.
    static inline HubEvent<int32_t> onQuestUpgradeTimesEvent;
    static inline HubEvent<int32_t> onQuestX2LenghtTimesEvent;

    // ---- Popups, notices, main UI ----
    static void OpenPopup(PopupType type, std::any data = {});
    static void ClosePopup(PopupType type);
    static void ShowNotice(const std::string& message);
    static void ShowMainSceneUi(bool active, float delay);
    // Raises onUpdateGiftsEvent first, then stamps timeGifts with now: the gift timer counts from the
    // stamp as it was before the call.
    static void UpdateGiftsUi();

    // ---- Coins ----
    // totalCoin += coin x ratio, raises updateCoinEvent (totalCoin), then onBonusCoinEvent (coin):
    // the animation shows `coin`, not coin x ratio.
    static void BonusCoin(int32_t coin, int32_t ratio);
    // Only raises updateCoinEvent (coin); the profile is not touched.
    static void UpdateCoin(int32_t coin);
    static void UpdateTextCoinInMain();
    static void NoticeFreeCoin(bool active);

    // ---- Purchases (nothing happens below the price) ----
    // Counts one upgrade for the quests (onQuestUpgradeTimesEvent), takes the coins, raises the level
    // (it stays at its top), saves the profile at once, then raises onUpdateUpgradeBoosterEvent and
    // updateCoinEvent (totalCoin).
    static void BuyUpgradeBooster(BoosterType type, int32_t coin);
    // Unlocks the skin (once) and wears it.
    static void BuyCoinSkin(int32_t skin, int32_t price);
    // Stores the colour list as the customised skin and wears skin 0.
    static void BuyCustomizeSkin(const std::vector<int32_t>& colors, int32_t price);
    // Stores (eye, mouth) as the current face.
    static void BuyFaceSkin(std::pair<int32_t, int32_t> skinFace, int32_t price);

    // ---- Skins and customisation ----
    // Preview only: nothing is stored.
    static void UpdateSkin(int32_t skin);
    // Wears the skin, then raises onUpdateSkinEvent and updateSkinUiEvent.
    static void ChangedSkin(int32_t skin);
    static void UpdateFaces(std::pair<int32_t, int32_t> face);  // (eye, mouth)
    static void UpdateColorCustomize(std::any customize);
    static void ClearColorCustomize(bool clear);
    static void UpdateSkinUi();
    static void IncreaseLenghtUi(int32_t point);
    static void UpdateAvatar();
    static void ProgressUnlockThisSkin(int32_t skin);
    static void TransparentPieceForProgress(int32_t percent);
    static void PlayExplosionEffect(float delayTime);
    // MainModel::firstTabSelect = select; no event.
    static void UpdateDirectionSelect(TabSelect select);

    // ---- Lucky spin, piggy bank ----
    // MainModel::UpdateSpin (saves), then raises updateSpinEvent.
    static void UpdateSpin(int32_t quantity);
    static void DoLuckySpin();
    // Raises onUpdatePiggyBank (coin), then onUpdatePiggyBankUiEvent.
    static void UpdatePiggyBank(int32_t coin);

    // ---- Settings ----
    static void UpdateMusic(bool active);
    static void UpdateSound(bool active);
    static void UpdateThemes(int32_t skin);
    static void UpdateFood(int32_t skin);
    static void UpdateListFoodCheckBox(const std::vector<int32_t>& checkBoxList);
    // Hand first, then the control skin.
    static void UpdateControl(int32_t directionHand, int32_t skin);

    // ---- Tutorial, booster info, badges ----
    static void UpdateUiTutorial(bool active);
    static void UpdateBoosterInfo(const engine::Sprite& sprite, const std::string& content);
    static void UpdateNotifyCanSpin(bool isNotify);
    static void UpdateNotifyPiggyBank(bool isNotify);
    static void UpdateNotifyDailyReward(bool isNotify);

    // ---- Profile ----
    // MainModel::UpdateLoseCount (saves).
    static void UpdateLoseCount(int32_t quantity);
    static void UpdateIsShowNoThankOnFinish(bool isShow);
    static void LoadConfig(const std::string& storeConfig);
    // Loads "LoadScene" in place of the current scene (at the end of the frame).
    static void CheckConfig();

    // ---- Scenes ----
    // UpdateWeightSnake, sets the mode, then asks the content catalog to open the play scene (logged
    // and skipped when there is no catalog).
    static void OpenScene(SceneType scene);
    // UpdateWeightSnake and the mode only: the start-up sequence loads the scene itself.
    static void OpenSceneInAppOpen(SceneType scene);
    // Spends one increase-size ticket, if any: increaseSnake becomes 100 when it is 0 or less, else
    // doubles (saturating at the 32-bit limit); a spent ticket raises onQuestX2LenghtTimesEvent (1).
    static void UpdateWeightSnake();

    // ---- Daily reward bookkeeping ----
    // Past the last day (progress + quantity > 7): next bundle, previous progress = progress +
    // quantity, last reward marked claimed, progress 0. Otherwise progress += quantity.
    static void UpdateDailyRewardProgress(int32_t quantity);
    // bundle += quantity while below the catalog's bundle count, else back to bundle 0 (also with no
    // catalog).
    static void UpdateDailyRewardBundle(int32_t quantity);
    // The UTC calendar days from the last claim's date to the date this visit started; > 0 means a
    // new day can be claimed. 0 when the visit began on the claim's date or earlier (a claim made
    // after midnight in the same visit, a clock set back). An unreadable stamp counts as now (logged).
    static int32_t CalculateTimeDiff();

    // ---- Idle chest ----
    // When the counting start lies on another UTC date than now (or is unreadable): restart the
    // counting and clear the chest's progress.
    static void OnUpdateTimeStartCountingIdleChest();

    // Empties every hub event's handler list (tests; a game never needs it).
    static void ClearAllForTests();
    // Number of handlers over every hub event (tests: a destroyed subscriber must leave none behind).
    static size_t HandlerCount();

private:
    // The purchase gate: false when totalCoin is below the price; otherwise takes the price.
    static bool TakeCoins(int32_t price);
};
