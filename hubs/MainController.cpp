/*
 * Turns menu actions into MainModel changes and hub events. Many methods are a bare raise or a
 * bare profile call; where a method does both, the order matters, because handlers run inside
 * Raise and read the profile as it stands at that moment. The skin and face purchases go through
 * TakeCoins before they touch anything else. The daily reward and idle chest methods compare
 * stored time stamps by UTC date, with TimeText doing the reading.
 */
#include "hubs/MainController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/TimeText.h"

namespace {

// Multiplies in 64 bits, where the product of two 32-bit values always fits, then clamps to the
// 32-bit range. For example 2,000,000,000 x 2 gives 2,147,483,647 instead of overflowing.
int32_t SaturatedProduct(int32_t a, int32_t b) {
    const int64_t product = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    if (product > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (product < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

// The stamp's ticks, or now (logged) when it cannot be read.
int64_t TicksOrNow(std::string_view text, std::string_view what) {
    return TimeText::ParseOr(text, TimeText::NowTicks(), what);
}

}  // namespace

// ---------------- Popups, notices, main UI ----------------

void MainController::OpenPopup(PopupType type, std::any data) {
    openPopupEvent.Raise(type, std::move(data));
}

void MainController::ClosePopup(PopupType type) {
    closePopupEvent.Raise(type);
}

void MainController::ShowNotice(const std::string& message) {
    noticeEvent.Raise(message);
}

void MainController::ShowMainSceneUi(bool active, float delay) {
    onUpdateMainUi.Raise(active, delay);
}

void MainController::UpdateGiftsUi() {
    onUpdateGiftsEvent.Raise();
    MainModel::UpdateTimeGifts();
}

// ---------------- Coins ----------------

void MainController::BonusCoin(int32_t coin, int32_t ratio) {
    // The profile is credited first, so that updateCoinEvent carries the new total. With coin 50
    // and ratio 3 the profile is asked to add 150, while onBonusCoinEvent still carries 50.
    MainModel::UpdateCoin(SaturatedProduct(coin, ratio));
    updateCoinEvent.Raise(MainModel::totalCoin);
    onBonusCoinEvent.Raise(coin);
}

// Takes the total to display, unlike MainModel::UpdateCoin, which takes a change. A difference
// passed here would be shown as the whole balance.
void MainController::UpdateCoin(int32_t coin) {
    updateCoinEvent.Raise(coin);
}

void MainController::UpdateTextCoinInMain() {
    onUpdateTextCoinInMainEvent.Raise();
}

void MainController::NoticeFreeCoin(bool active) {
    noticeFreeCoins.Raise(active);
}

// ---------------- Purchases ----------------

bool MainController::TakeCoins(int32_t price) {
    // Holding exactly the price is enough: 100 coins buy an item priced 100 and leave 0.
    if (MainModel::totalCoin < price) return false;
    MainModel::UpdateCoin(-price);
    return true;
}

// The price check is written out here instead of using TakeCoins because the quest event goes out
// between the check and the payment. Its handlers therefore still see the old total and the old
// booster level. A price of 0 passes whenever the total is not negative.
void MainController::BuyUpgradeBooster(BoosterType type, int32_t coin) {
    if (MainModel::totalCoin < coin) return;
    onQuestUpgradeTimesEvent.Raise(1);
    MainModel::UpdateCoin(-coin);
    MainModel::UpgradeLevelBooster(type);
    // Paid for with coins or a video: kept even if the app dies right after.
    MainModel::SaveIfLoaded();
    // Raised after the level and the coins have changed, so handlers that redraw from the profile
    // show the finished purchase.
    onUpdateUpgradeBoosterEvent.Raise();
    updateCoinEvent.Raise(MainModel::totalCoin);
}

// When the coins fall short it returns without raising an event, so the caller learns nothing of
// the refusal. Otherwise the skin is unlocked and worn before the events, and updateSkinUiEvent
// finds both already stored.
void MainController::BuyCoinSkin(int32_t skin, int32_t price) {
    if (!TakeCoins(price)) return;
    MainModel::BuyCoinSkin(skin);
    MainModel::UsedSkin(skin);
    updateCoinEvent.Raise(MainModel::totalCoin);
    updateSkinUiEvent.Raise();
}

void MainController::BuyCustomizeSkin(const std::vector<int32_t>& colors, int32_t price) {
    if (!TakeCoins(price)) return;
    MainModel::BuyCustomizeColor(colors);
    MainModel::UsedSkin(0);  // skin 0 is the player's own colour mix
    updateCoinEvent.Raise(MainModel::totalCoin);
    updateSkinUiEvent.Raise();
}

// Raises no onUpdateFaceEvent: a preview that listens for the face has to be told through
// UpdateFaces.
void MainController::BuyFaceSkin(std::pair<int32_t, int32_t> skinFace, int32_t price) {
    if (!TakeCoins(price)) return;
    MainModel::BuyCoinFace(skinFace);
    updateCoinEvent.Raise(MainModel::totalCoin);
    updateSkinUiEvent.Raise();
}

// ---------------- Skins and customisation ----------------

void MainController::UpdateSkin(int32_t skin) {
    onUpdateSkinEvent.Raise(skin);
}

// Stores the choice before raising, so handlers of either event can read the worn skin from the
// profile. UpdateSkin raises the first of these events without storing.
void MainController::ChangedSkin(int32_t skin) {
    MainModel::UsedSkin(skin);
    onUpdateSkinEvent.Raise(skin);
    updateSkinUiEvent.Raise();
}

void MainController::UpdateFaces(std::pair<int32_t, int32_t> face) {
    onUpdateFaceEvent.Raise(face.first, face.second);
}

void MainController::UpdateColorCustomize(std::any customize) {
    onUpdateColorEvent.Raise(std::move(customize));
}

void MainController::ClearColorCustomize(bool clear) {
    updateClearColorEvent.Raise(clear);
}

void MainController::UpdateSkinUi() {
    updateSkinUiEvent.Raise();
}

void MainController::IncreaseLenghtUi(int32_t point) {
    increaseLenghtEvent.Raise(point);
}

void MainController::UpdateAvatar() {
    onUpdateAvatarEvent.Raise();
}

void MainController::ProgressUnlockThisSkin(int32_t skin) {
    onProgressUnlockThisSkinEvent.Raise(skin);
}

void MainController::TransparentPieceForProgress(int32_t percent) {
    onTransparentPieceForProgressEvent.Raise(percent);
}

void MainController::PlayExplosionEffect(float delayTime) {
    onPlayExplosionEffectEvent.Raise(delayTime);
}

void MainController::UpdateDirectionSelect(TabSelect select) {
    MainModel::firstTabSelect = select;
}

// ---------------- Lucky spin, piggy bank ----------------

void MainController::UpdateSpin(int32_t quantity) {
    MainModel::UpdateSpin(quantity);
    updateSpinEvent.Raise();
}

void MainController::DoLuckySpin() {
    doLuckySpinEvent.Raise();
}

void MainController::UpdatePiggyBank(int32_t coin) {
    // The amount goes out first and its handlers finish before the UI event is raised, so a
    // refresh can show what they did with the coins. The hub itself writes nothing to the profile
    // here.
    onUpdatePiggyBank.Raise(coin);
    onUpdatePiggyBankUiEvent.Raise();
}

// ---------------- Settings ----------------

void MainController::UpdateMusic(bool active) {
    MainModel::UpdateMusic(active);
    updateMusicEvent.Raise(active);
}

void MainController::UpdateSound(bool active) {
    MainModel::UpdateSounds(active);
    updateSoundEvent.Raise(active);
}

// Themes, food and controls are only written to the profile. No hub event follows, so a screen
// that must react at once needs its own refresh.
void MainController::UpdateThemes(int32_t skin) {
    MainModel::UpdateThemes(skin);
}

void MainController::UpdateFood(int32_t skin) {
    MainModel::UpdateFood(skin);
}

void MainController::UpdateListFoodCheckBox(const std::vector<int32_t>& checkBoxList) {
    MainModel::UpdateListFoodCheckBox(checkBoxList);
}

void MainController::UpdateControl(int32_t directionHand, int32_t skin) {
    MainModel::UpdateHandControl(directionHand);
    MainModel::UpdateControl(skin);
}

// ---------------- Tutorial, booster info, badges ----------------

void MainController::UpdateUiTutorial(bool active) {
    onUpdateUiTutorialEvent.Raise(active);
}

void MainController::UpdateBoosterInfo(const engine::Sprite& sprite, const std::string& content) {
    onUpdateBoosterInfo.Raise(sprite, content);
}

void MainController::UpdateNotifyCanSpin(bool isNotify) {
    onUpdateNotifyCanSpin.Raise(isNotify);
}

void MainController::UpdateNotifyPiggyBank(bool isNotify) {
    onUpdateNotifyPiggyBank.Raise(isNotify);
}

void MainController::UpdateNotifyDailyReward(bool isNotify) {
    onUpdateNotifyDailyReward.Raise(isNotify);
}

// ---------------- Profile ----------------

void MainController::UpdateLoseCount(int32_t quantity) {
    MainModel::UpdateLoseCount(quantity);
}

void MainController::UpdateIsShowNoThankOnFinish(bool isShow) {
    MainModel::UpdateIsShowNoThankOnFinish(isShow);
}

void MainController::LoadConfig(const std::string& storeConfig) {
    MainModel::LoadConfig(storeConfig);
}

// Reads no configuration itself; it only requests the scene change.
void MainController::CheckConfig() {
    engine::SceneManager::LoadScene(GameConstant::SCENE_LOAD_SCENE);
}

// ---------------- Scenes ----------------

void MainController::OpenSceneInAppOpen(SceneType scene) {
    // Each call can spend a ticket, so call this or OpenScene once per game started, not both.
    UpdateWeightSnake();
    MainModel::UpdateScenePlaying(scene);
}

// Starting from 0, successive tickets give 100, 200, 400 and so on, until the value stays at
// 2,147,483,647.
void MainController::UpdateWeightSnake() {
    if (MainModel::increaseSizeQuantity <= 0) return;
    MainModel::increaseSnake =
        MainModel::increaseSnake <= 0 ? 100 : SaturatedProduct(MainModel::increaseSnake, 2);
    // Raised before the ticket is taken off: handlers see the new increaseSnake, but
    // increaseSizeQuantity still includes the ticket being spent.
    onQuestX2LenghtTimesEvent.Raise(1);
    MainModel::UpdateIncreaseSize(-1);
}

// ---------------- Daily reward bookkeeping ----------------

void MainController::UpdateDailyRewardProgress(int32_t quantity) {
    // Progress counts the calendar's days 0 to 7; past the eighth day the next bundle begins.
    constexpr int32_t kLastDay = GameConstant::MAX_DAYS_IN_DAILY_REWARD - 1;
    const int32_t progress = MainModel::dailyRewardProgress;
    MainModel::UpdatePrevDailyRewardProgress(progress);
    // Widened before adding so that a large quantity cannot overflow the comparison. From progress
    // 6, a quantity of 1 reaches 7 and stays in this bundle; from 7 it reaches 8 and rolls over.
    const int64_t reached = static_cast<int64_t>(progress) + quantity;
    if (reached > kLastDay) {
        UpdateDailyRewardBundle(1);
        MainModel::UpdatePrevDailyRewardProgress(static_cast<int32_t>(reached));
        MainModel::UpdateIsClaimTheLastDailyReward(true);
        // Progress restarts at 0 whatever the overshoot: from 6 with a quantity of 3, the previous
        // progress becomes 9 and nothing carries into the next bundle. It is assigned directly
        // because MainModel::UpdateDailyRewardProgress adds to the current value.
        MainModel::dailyRewardProgress = 0;
    } else {
        MainModel::UpdateDailyRewardProgress(quantity);
    }
}

// Dividing ticks by TICKS_PER_DAY drops the time of day, so dates are compared, not elapsed hours.
// A claim at 23:50 and a visit begun at 00:10 the next day give 1, though only 20 minutes passed.
int32_t MainController::CalculateTimeDiff() {
    const int64_t last = TicksOrNow(MainModel::lastTimeGetDailyReward, "last-time-get-daily-reward");
    const int64_t online = TicksOrNow(MainModel::timeStartOnline, "time-start-online");
    // Whole UTC calendar days from the claim's date to the visit's: a claim stamped after midnight in
    // a visit begun the day before, or a clock set back, lands on a later date and finds nothing.
    const int64_t days =
        TimeText::Clamp(online) / TimeText::TICKS_PER_DAY - TimeText::Clamp(last) / TimeText::TICKS_PER_DAY;
    if (days <= 0) return 0;
    // Capped before the cast, since a 64-bit day count need not fit the return type.
    return static_cast<int32_t>(std::min<int64_t>(days, std::numeric_limits<int32_t>::max()));
}

// ---------------- Idle chest ----------------

void MainController::OnUpdateTimeStartCountingIdleChest() {
    // Uses Parse, not TicksOrNow: replacing an unreadable stamp with now would make it look like
    // today's, and the restart below would be skipped.
    const std::optional<int64_t> start = TimeText::Parse(MainModel::timeStartCountingIdleChest);
    if (!start) {
        engine::Log::Warning("MainController: unreadable time-start-counting-idle-chest \"" +
                             MainModel::timeStartCountingIdleChest + "\", the idle chest starts again");
    }
    const UtcDate today = TimeText::DateOf(TimeText::NowTicks());
    // Only the same date keeps the chest running. A stamp from a later date, as after the clock is
    // set back, restarts it just like an older one.
    if (start && TimeText::DateOf(*start) == today) return;
    MainModel::UpdateTimeStartCountingIdleChest();
    MainModel::ResetIdleChestInfo();
}

// ---------------- Tests ----------------

engine::EventRegistry& MainController::Events() {
    // A function-local static is built on first use, so the registry exists even when an event
    // enlists during static initialisation, whatever order the source files are initialised in.
    static engine::EventRegistry events;
    return events;
}

void MainController::ClearAllForTests() {
    Events().ClearAll();
}

size_t MainController::HandlerCount() {
    return Events().HandlerCount();
}
