// Design note: the persisted profile is one table (kProfile) of key, kind and field, in the order of
// the full save. LoadUserInfo and SaveConfig both walk it, so a property cannot be loaded without being
// saved or saved under another key, and the order is checked against GameConstant at compile time.
#include "profile/MainModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "profile/GameConstant.h"
#include "profile/PrefsExtension.h"
#include "profile/TimeText.h"

namespace {
using K = GameConstant;
using M = MainModel;

// Shared by the load and save of lists and pairs; the default texts in kProfile, such as "1,1",
// are written with it too. Changing it would make profiles already stored unreadable as lists.
constexpr char kSeparator = ',';

// `field` points at a static member of MainModel, whose address is a constant expression, which
// lets the whole table be constexpr. `missing` answers for an absent key and also for a value that
// cannot be used.
struct IntProp {
    int32_t* field;
    int32_t missing;
};
struct FlagProp {
    bool* field;
    bool missing;
};
// `defaultText` has the same comma-separated form as the stored text, so the default goes through
// the same parsing as a saved list.
struct ListProp {
    std::vector<int32_t>* field;
    const char* defaultText;
};
// Kept apart from ListProp because the field holds enumerators: Load and Save convert them to and
// from int32_t, and the store sees a plain list of numbers.
struct QuestListProp {
    std::vector<QuestType>* field;
    const char* defaultText;
};
struct PairProp {
    std::pair<int32_t, int32_t>* field;
    const char* defaultText;
};
// Missing: now moved by `fallbackDays` (0, or back into the past).
struct TimeProp {
    // A time is held as the text of a tick count, not as a number, so code that compares times has
    // to parse it first, as IsDailyQuest does.
    std::string* field;
    int64_t fallbackDays;
};
using Kind = std::variant<IntProp, FlagProp, ListProp, QuestListProp, PairProp, TimeProp>;
// The alternative held in `kind` picks the branch in Load and Save. The final else in both is the
// TimeProp case, so a new kind needs its own branch ahead of it.
struct Property {
    const char* key;
    Kind kind;
};

// To add a property, raise the count here and put its key at the same position in
// PLAYER_PREF_SAVED_KEYS; otherwise the static_asserts below stop the build. timeStartOnline is
// not in the table: UpdateTimeStartOnline writes it to the store by itself.
constexpr std::array<Property, 65> kProfile{{
    {K::PLAYER_PREF_LOSE_COUNT, IntProp{&M::loseCount, 0}},
    {K::PLAYER_PREF_TOTAL_COIN, IntProp{&M::totalCoin, 0}},
    {K::PLAYER_PREF_CURRENT_SKIN, IntProp{&M::currentSkin, 1}},
    {K::PLAYER_PREF_CURRENT_FACE, PairProp{&M::currentFace, "1,1"}},
    {K::PLAYER_PREF_UNLOCK_SKIN, ListProp{&M::unlockSkin, "1"}},
    {K::PLAYER_PREF_CUSTOMIZE_SKIN, ListProp{&M::customizeSkin, "-1"}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_SPEED_UP, IntProp{&M::levelBoosterSpeedUp, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_MAGNET, IntProp{&M::levelBoosterMagnet, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_MULTIPLIPER, IntProp{&M::levelBoosterMultipliper, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_ZOOM, IntProp{&M::levelBoosterZoom, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_MANEUVERABILITY, IntProp{&M::levelBoosterManeuverability, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_RADA, IntProp{&M::levelBoosterRada, 0}},
    {K::PLAYER_PREF_LEVEL_BOOSTER_ACCELERATE, IntProp{&M::levelBoosterAccelerate, 0}},
    {K::PLAYER_PREF_SPIN_QUANTITY, IntProp{&M::spinQuantity, 1}},
    {K::PLAYER_PREF_QUANTITY_GIFTS, IntProp{&M::giftQuantity, 1}},
    {K::PLAYER_PREF_PIGGY_BANK, IntProp{&M::piggyBank, 0}},
    {K::PLAYER_PREF_MAGNET_QUANTITY, IntProp{&M::magnetQuantity, 0}},
    {K::PLAYER_PREF_SPEED_UP_QUANTITY, IntProp{&M::speedUpQuantity, 0}},
    {K::PLAYER_PREF_ZOOM_QUANTITY, IntProp{&M::zoomQuantity, 0}},
    {K::PLAYER_PREF_REMOVE_ADS, FlagProp{&M::removeAds, false}},
    {K::PLAYER_PREF_COUNT_START_GAME, IntProp{&M::countStartGamePlay, 0}},
    {K::PLAYER_PREF_SOUNDS, FlagProp{&M::isSound, true}},
    {K::PLAYER_PREF_MUSIC, FlagProp{&M::isMusic, true}},
    {K::PLAYER_PREF_CURRENT_THEMES, IntProp{&M::currentThemes, 1}},
    {K::PLAYER_PREF_CURRENT_FOOD, IntProp{&M::currentFood, 1}},
    {K::PLAYER_PREF_LIST_FOOD_CHECK_BOX, ListProp{&M::listFoodCheckBox, "-1"}},
    {K::PLAYER_PREF_CURRENT_HAND_CONTROL, IntProp{&M::currentHandControl, 0}},
    {K::PLAYER_PREF_CURRENT_CONTROL, IntProp{&M::currentControl, 0}},
    {K::PLAYER_PREF_TIME_DAILY_QUEST, TimeProp{&M::timeDailyQuest, 0}},
    {K::PLAYER_PREF_COMPLETE_DAILY_QUEST, QuestListProp{&M::completeDailyQuest, ""}},
    {K::PLAYER_PREF_TOP_PLAYER, FlagProp{&M::isTop3Player, false}},
    {K::PLAYER_PREF_ONLINE_5_MINUTE, IntProp{&M::timeOnline, 0}},
    {K::PLAYER_PREF_LOGIN_IN_DAY, FlagProp{&M::isLogin, false}},
    {K::PLAYER_PREF_SPIN_TIMES, IntProp{&M::spinTimes, 0}},
    {K::PLAYER_PREF_IDLE_CHEST_TIMES, IntProp{&M::idleChestTimes, 0}},
    {K::PLAYER_PREF_X2_LENGHT_TIMES, IntProp{&M::x2LenghtTimes, 0}},
    {K::PLAYER_PREF_UPGRADE_TIMES, IntProp{&M::upgradeTimes, 0}},
    {K::PLAYER_PREF_IS_PLAY_INFINITY_MODE, FlagProp{&M::s_isPlayInfinity, false}},
    {K::PLAYER_PREF_IS_PLAY_TREASURE_MODE, FlagProp{&M::s_isPlayTreasure, false}},
    {K::PLAYER_PREF_KILL_SNAKE_TIMES, IntProp{&M::kill20Snake, 0}},
    {K::PLAYER_PREF_PIGGY_BANK_TIMES, IntProp{&M::piggyBankTimes, 0}},
    {K::PLAYER_PREF_FREE_COLOR_QUANTITY, IntProp{&M::freeColor, 0}},
    {K::PLAYER_PREF_FREE_FACE_QUANTITY, IntProp{&M::freeFace, 0}},
    {K::PLAYER_PREF_REVIVE_TICKER_QUANTITY, IntProp{&M::reviveTickerQuantity, 0}},
    {K::PLAYER_PREF_INCREASE_SIZE_QUANTITY, IntProp{&M::increaseSizeQuantity, 0}},
    {K::PLAYER_PREF_HAS_IN_APP_REVIEW, FlagProp{&M::canShowInAppReview, false}},
    {K::PLAYER_PREF_TIME_GIFTS, TimeProp{&M::timeGifts, 0}},
    {K::PLAYER_PREF_TIME_LUCKY_SPIN, TimeProp{&M::timeLuckySpin, 0}},
    {K::PLAYER_PREF_TIME_START_OFFLINE, TimeProp{&M::timeStartOffline, 0}},
    {K::PLAYER_PREF_DAILY_PROGRESS, IntProp{&M::dailyRewardProgress, 0}},
    {K::PLAYER_PREF_DAILY_REWARD_BUNDLE_USING, IntProp{&M::dailyRewardBundleUsing, 0}},
    // Five days back, so a first-time player can claim the daily reward at once.
    {K::PLAYER_PREF_LAST_TIME_GET_DAILY_REWARD, TimeProp{&M::lastTimeGetDailyReward, -5}},
    {K::PLAYER_PREF_PREV_DAILY_PROGRESS, IntProp{&M::prevDailyRewardProgress, 0}},
    {K::PLAYER_PREF_PREV_DAILY_REWARD_BUNDLE_USING, IntProp{&M::prevDailyRewardBundleUsing, 0}},
    {K::PLAYER_PREF_IS_CLAIM_THE_LAST_DAILY_REWARD, FlagProp{&M::isClaimTheLastDailyReward, false}},
    {K::PLAYER_PREF_IDLE_CHEST_REWARD_PROGRESS, IntProp{&M::idleChestRewardProgress, 0}},
    {K::PLAYER_PREF_ONLINE_TIME_ILDE_CHEST, IntProp{&M::onlineTimeIdleChest, 0}},
    // A day back, so the first idle-chest day check starts a fresh day.
    {K::PLAYER_PREF_TIME_START_COUNTING_IDLE_CHEST, TimeProp{&M::timeStartCountingIdleChest, -1}},
    {K::PLAYER_PREF_IS_IDLE_CHEST_COMPLETE, FlagProp{&M::isIdleChestComplete, false}},
    {K::PLAYER_PREF_CURRENT_PROGRESS_UNLOCK_SKIN, IntProp{&M::currentProgressUnlockSkin, 0}},
    {K::PLAYER_PREF_PRE_PROGRESS_UNLOCK_SKIN, IntProp{&M::preProgressUnlockSkin, 0}},
    {K::PLAYER_CURRENT_INDEX_SKIN_PROGRESS_UNLOCK, IntProp{&M::currentIndexSkinProgressUnlock, 0}},
    {K::PLAYER_PRE_INDEX_SKIN_PROGRESS_UNLOCK, IntProp{&M::preIndexSkinProgressUnlock, 0}},
    {K::PLAYER_PREF_IS_SHOW_BUTTON_NO_THANK_ON_FINISH, FlagProp{&M::isShowNoThankOnFinish, true}},
    {K::PLAYER_PREF_IS_CONTROL_HINT_SEEN, FlagProp{&M::isControlHintSeen, false}},
}};

// The comparison goes through string_view so that it looks at the characters; comparing the key
// pointers would compare addresses, which may differ for equal texts.
constexpr bool ProfileMatchesSavedKeys() {
    for (size_t i = 0; i < kProfile.size(); ++i) {
        if (std::string_view(kProfile[i].key) != std::string_view(K::PLAYER_PREF_SAVED_KEYS[i])) return false;
    }
    return true;
}
static_assert(kProfile.size() == K::PLAYER_PREF_SAVED_KEYS.size(), "one profile property per saved key");
static_assert(ProfileMatchesSavedKeys(), "profile properties must follow the save order of the keys");

// What a key holds. The store keeps integers and texts apart and answers a read of the other kind
// with the fallback, so two reads with different fallbacks tell the kinds apart.
enum class Stored { Missing, Int, Text };

Stored KindOf(const engine::KeyValueStore& store, const std::string& key) {
    if (!store.HasKey(key)) return Stored::Missing;
    constexpr int64_t lo = std::numeric_limits<int64_t>::min();
    constexpr int64_t hi = std::numeric_limits<int64_t>::max();
    // A text answers lo and then hi, so both tests hold. A stored 7 answers 7 and fails the first.
    // A stored integer equal to lo passes the first but answers lo again to the second, so it
    // still counts as an integer; one read alone would take it for a text.
    const bool notInt = store.GetInt(key, lo) == lo && store.GetInt(key, hi) == hi;
    return notInt ? Stored::Text : Stored::Int;
}

// Only reports; the caller applies the substitute itself. LoadConfig saves right after loading and
// so writes the substitute under the same key, which makes this message the place to find the old
// value.
void LogUnreadable(const std::string& key, const std::string& stored, std::string_view reading) {
    engine::Log::Warning("MainModel: stored value \"" + key + "\" = " + stored + " is unreadable; using " +
                         std::string(reading));
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// An absent key gives `missing` silently, while a text or a number outside int32_t gives it with a
// warning. The result therefore always fits the field, but the game's own limits, such as the
// highest booster level, are not checked here.
int32_t ReadInt(engine::KeyValueStore& store, const std::string& key, int32_t missing) {
    switch (KindOf(store, key)) {
        case Stored::Missing:
            return missing;
        case Stored::Text:
            LogUnreadable(key, Quoted(store.GetString(key)), std::to_string(missing));
            return missing;
        case Stored::Int:
            break;
    }
    const int64_t value = store.GetInt(key, missing);
    // Tested before the narrowing cast, and an outside value is dropped, not clamped: a stored
    // 3000000000 reads as `missing`, not as 2147483647.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        LogUnreadable(key, std::to_string(value), std::to_string(missing));
        return missing;
    }
    return static_cast<int32_t>(value);
}

// `missing` covers an absent key or a text. A stored integer decides for itself: 0 or 2 reads as
// false even for isSound, whose missing value is true.
bool ReadFlag(engine::KeyValueStore& store, const std::string& key, bool missing) {
    switch (KindOf(store, key)) {
        case Stored::Missing:
            return missing;
        case Stored::Text:
            LogUnreadable(key, Quoted(store.GetString(key)), missing ? "true" : "false");
            return missing;
        case Stored::Int:
            break;
    }
    // Only the stored integer 1 means true.
    return store.GetInt(key, 0) == 1;
}

// Lists and pairs are texts; an integer under their key reads as the default text (the missing value).
void CheckText(engine::KeyValueStore& store, const std::string& key, const char* defaultText) {
    // Only logs. The value itself comes from the PrefsExtension call that follows in Load, which
    // gets the same default text; an absent key or a stored text passes here without a word.
    if (KindOf(store, key) == Stored::Int) {
        LogUnreadable(key, std::to_string(store.GetInt(key)), Quoted(defaultText));
    }
}

std::string ReadTime(engine::KeyValueStore& store, const std::string& key, int64_t fallbackDays) {
    // Worked out from the clock on each call, so an absent time gets a new value at each load
    // until it has been saved. With -5 it is the present moment less five days.
    const int64_t fallback = TimeText::AddDays(TimeText::NowTicks(), fallbackDays);
    switch (KindOf(store, key)) {
        case Stored::Missing:
            return TimeText::ToText(fallback);
        case Stored::Int:
            LogUnreadable(key, std::to_string(store.GetInt(key)), TimeText::ToText(fallback));
            return TimeText::ToText(fallback);
        case Stored::Text:
            break;
    }
    // The text is parsed and written out again, so the field ends up in ToText's own form; a text
    // that does not parse gives the fallback.
    return TimeText::ToText(TimeText::ParseOr(store.GetString(key), fallback, key));
}

// The generic lambda is compiled once for each kind, and `if constexpr` drops the branches that do
// not fit. With a plain `if`, reading prop.missing would not compile for a kind without that
// member.
void Load(engine::KeyValueStore& store, const Property& property) {
    const std::string key = property.key;
    std::visit(
        [&](const auto& prop) {
            using P = std::decay_t<decltype(prop)>;
            if constexpr (std::is_same_v<P, IntProp>) {
                *prop.field = ReadInt(store, key, prop.missing);
            } else if constexpr (std::is_same_v<P, FlagProp>) {
                *prop.field = ReadFlag(store, key, prop.missing);
            } else if constexpr (std::is_same_v<P, ListProp>) {
                CheckText(store, key, prop.defaultText);
                *prop.field =
                    PrefsExtension::GetListExtension<int32_t>(key, kSeparator, prop.defaultText, store);
            } else if constexpr (std::is_same_v<P, QuestListProp>) {
                CheckText(store, key, prop.defaultText);
                const auto values =
                    PrefsExtension::GetListExtension<int32_t>(key, kSeparator, prop.defaultText, store);
                // Cleared first because loading replaces the list; a second LoadUserInfo would
                // otherwise append the same quests again.
                prop.field->clear();
                // The numbers are cast without a check against the known quests. One without a
                // name stays in the list, and Save writes the same number back.
                for (int32_t value : values) prop.field->push_back(static_cast<QuestType>(value));
            } else if constexpr (std::is_same_v<P, PairProp>) {
                CheckText(store, key, prop.defaultText);
                *prop.field = PrefsExtension::GetTupleExtension<int32_t, int32_t>(key, kSeparator,
                                                                                  prop.defaultText, store);
            } else {
                *prop.field = ReadTime(store, key, prop.fallbackDays);
            }
        },
        property.kind);
}

// The mirror of Load: each kind must be written in the form its branch there reads, or the next
// start falls back to defaults. Nothing is flushed here; SaveConfig does that once after the whole
// table.
void Save(engine::KeyValueStore& store, const Property& property) {
    const std::string key = property.key;
    std::visit(
        [&](const auto& prop) {
            using P = std::decay_t<decltype(prop)>;
            if constexpr (std::is_same_v<P, IntProp>) {
                store.SetInt(key, *prop.field);
            } else if constexpr (std::is_same_v<P, FlagProp>) {
                // ReadFlag accepts only 1 as true, so the flag is written as exactly 1 or 0.
                store.SetInt(key, *prop.field ? 1 : 0);
            } else if constexpr (std::is_same_v<P, ListProp>) {
                PrefsExtension::SetListExtension(*prop.field, key, kSeparator, prop.defaultText, store);
            } else if constexpr (std::is_same_v<P, QuestListProp>) {
                std::vector<int32_t> values;
                values.reserve(prop.field->size());
                for (QuestType quest : *prop.field) values.push_back(ToInt(quest));
                PrefsExtension::SetListExtension(values, key, kSeparator, prop.defaultText, store);
            } else if constexpr (std::is_same_v<P, PairProp>) {
                PrefsExtension::SetTupleExtension(*prop.field, key, kSeparator, prop.defaultText, store);
            } else {
                // A time text not yet set (timeDailyQuest before any load) is written as the empty text.
                store.SetString(key, *prop.field);
            }
        },
        property.kind);
}

// Gives each field its type's empty value, not the table's default: currentSkin becomes 0 and
// isSound false. The defaults 1 and true arrive only when LoadUserInfo runs against a store that
// lacks those keys.
void ResetField(const Property& property) {
    std::visit([](const auto& prop) { *prop.field = {}; }, property.kind);
}

// Amounts saturate instead of wrapping: a huge grant must not turn a balance negative.
int32_t AddSaturated(int32_t value, int32_t amount) {
    // Added in 64 bits, because overflow of a signed 32-bit sum is undefined. 2147483647 + 1 makes
    // 2147483648 here and is then clamped back to 2147483647; large negative sums stop at the
    // lower end in the same way.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Hands out a pointer to the profile field, so reading and upgrading share one mapping. A value
// outside the enum is logged and gives nullptr, which both callers test for. A new booster type
// needs a case here as well as its row in kProfile.
int32_t* BoosterLevel(BoosterType boosterType) {
    switch (boosterType) {
        case BoosterType::SpeedUp:
            return &M::levelBoosterSpeedUp;
        case BoosterType::Magnet:
            return &M::levelBoosterMagnet;
        case BoosterType::Multipliper:
            return &M::levelBoosterMultipliper;
        case BoosterType::Zoom:
            return &M::levelBoosterZoom;
        case BoosterType::Maneuverability:
            return &M::levelBoosterManeuverability;
        case BoosterType::Rada:
            return &M::levelBoosterRada;
        case BoosterType::Accelerate:
            return &M::levelBoosterAccelerate;
    }
    engine::Log::Warning("MainModel: booster type " + std::to_string(ToInt(boosterType)) + " does not exist");
    return nullptr;
}

// A quest number without a name, which a stored list can contain, is shown as its number so that
// the log line still identifies it.
std::string QuestName(QuestType quest) {
    const std::string_view name = ToString(quest);
    return name.empty() ? std::to_string(ToInt(quest)) : std::string(name);
}
}  // namespace

// ---------------- Store and life cycle ----------------

void MainModel::SetStore(engine::KeyValueStore* store) {
    // Just the pointer is kept, so the store must outlive its use here; nullptr goes back to
    // KeyValueStore::Main(). The fields are not reloaded: after a switch they still hold the
    // earlier profile, and a SaveConfig would write it to the new store. Call LoadUserInfo or
    // ResetToProcessStart first.
    s_store = store;
}

engine::KeyValueStore& MainModel::Store() {
    return s_store ? *s_store : engine::KeyValueStore::Main();
}

// Puts the in-memory state back to what it was before any load. The store's contents and the
// choice of store stay as they are, so a following LoadUserInfo reads the saved profile again.
void MainModel::ResetToProcessStart() {
    for (const Property& property : kProfile) ResetField(property);
    // Not part of kProfile, so the loop above does not reach it.
    timeStartOnline.clear();

    goToInMain = {false, GoToType::Unknown};
    firstTabSelect = TabSelect::Skins;
    storeConfig = StoreConfig{};
    isPlayCollectionMode = false;
    isPlayGameMode = false;

    isConfig = false;
    isStop = false;
    isShield = false;
    finishCount = 0;
    snakePlayer.reset();
    increaseSnake = 0;
    sceneType = SceneType::Infinity;
    // Zero until a game starts; Init then sets DEFAULT_SMART_SNAKE.
    smartSnake = 0;
    ratioPoint = 1.0f;
    coinProcessRank = {0, 0};
    levelResult = LevelResult{};
    currentRankWhenLose = 0;

    // With the flag down SaveConfig refuses to run, so the blank fields set above cannot overwrite
    // the stored profile.
    s_loaded = false;
}

// Reads the skin configuration, then the profile, and marks both as present. SaveIfLoaded tests
// both marks, so it begins to save only after this has run.
void MainModel::LoadConfig(std::string_view store) {
    StoreConfig::Parse(store, storeConfig);
    isConfig = true;
    LoadUserInfo();
    // Writes the defaults of absent keys straight away. Without this a missing time stamp would be
    // taken from the clock again at each start and its waiting time would never run out.
    SaveConfig();
}

// Overwrites all the fields of the table, so changes not yet saved are lost.
void MainModel::LoadUserInfo() {
    engine::KeyValueStore& store = Store();
    for (const Property& property : kProfile) Load(store, property);
    // Set after the loop: if a first load is cut short by an exception, the half-filled profile
    // still counts as not loaded and cannot be saved.
    s_loaded = true;
}

// Writes the whole table and flushes once. The result is false when the save was refused or when
// the flush reports failure. Before a load the fields hold only blank values, and saving those
// would wipe the player's progress, hence the refusal.
bool MainModel::SaveConfig() {
    if (!s_loaded) {
        engine::Log::Warning("MainModel: full save refused, the profile has not been loaded yet");
        return false;
    }
    engine::KeyValueStore& store = Store();
    for (const Property& property : kProfile) Save(store, property);
    return store.Flush();
}

// True also means that there was nothing to do: without both the configuration and the profile it
// returns true, saves nothing and logs nothing. Otherwise the answer is SaveConfig's. LoadUserInfo
// alone is not enough, as it leaves isConfig unset.
bool MainModel::SaveIfLoaded() {
    return !(isConfig && s_loaded) || SaveConfig();
}

bool MainModel::IsProfileLoaded() {
    return s_loaded;
}

// ---------------- Coins and owned items ----------------

void MainModel::UpdateCoin(int32_t coin) {
    // `coin` is a change, not the new balance: 100 with -30 gives 70. There is no floor at zero,
    // so the cost has to be checked before the call, and the new total stays in memory until a
    // SaveConfig.
    totalCoin = AddSaturated(totalCoin, coin);
}

void MainModel::UpdatePiggyBank(int32_t coin) {
    piggyBank = AddSaturated(piggyBank, coin);
}

// Adds a change, stops at zero and saves at once: 2 with -5 gives -3 and so 0. The floor is
// applied after the saturating addition, so an extreme amount cannot wrap past it.
void MainModel::UpdateLoseCount(int32_t quantity) {
    loseCount = std::max(0, AddSaturated(loseCount, quantity));
    SaveConfig();
}

// Follows UpdateLoseCount: using a spin when none is left keeps the count at 0, and the result is
// saved before the call returns.
void MainModel::UpdateSpin(int32_t value) {
    spinQuantity = std::max(0, AddSaturated(spinQuantity, value));
    SaveConfig();
}

// Like the item counters after it, adds a change in memory only, with no floor at zero and no
// save. A caller that grants several items can make all the changes and then save once.
void MainModel::UpdateGiftQuantity(int32_t quantity) {
    giftQuantity = AddSaturated(giftQuantity, quantity);
}

void MainModel::UpdateMagnetQuantity(int32_t quantity) {
    magnetQuantity = AddSaturated(magnetQuantity, quantity);
}

void MainModel::UpdateSpeedUpQuantity(int32_t quantity) {
    speedUpQuantity = AddSaturated(speedUpQuantity, quantity);
}

void MainModel::UpdateZoomQuantity(int32_t quantity) {
    zoomQuantity = AddSaturated(zoomQuantity, quantity);
}

void MainModel::UpdateFreeColor(int32_t quantity) {
    freeColor = AddSaturated(freeColor, quantity);
}

void MainModel::UpdateFreeFace(int32_t quantity) {
    freeFace = AddSaturated(freeFace, quantity);
}

void MainModel::UpdateReviveTicker(int32_t quantity) {
    reviveTickerQuantity = AddSaturated(reviveTickerQuantity, quantity);
}

void MainModel::UpdateIncreaseSize(int32_t quantity) {
    increaseSizeQuantity = AddSaturated(increaseSizeQuantity, quantity);
}

// Saturates too, so after 2147483647 games the count stays there instead of turning negative.
void MainModel::UpdateCountPlayInGame() {
    countStartGamePlay = AddSaturated(countStartGamePlay, 1);
}

// ---------------- Boosters ----------------

int32_t MainModel::GetLevelBoosters(BoosterType boosterType) {
    // An unknown type reads as level 0, after BoosterLevel has logged it.
    const int32_t* level = BoosterLevel(boosterType);
    return level ? *level : 0;
}

void MainModel::UpgradeLevelBooster(BoosterType boosterType) {
    int32_t* level = BoosterLevel(boosterType);
    // The null test has to come first, since an unknown type gives no field to read. At the
    // maximum nothing happens and the caller is not told. No price is taken and nothing is saved
    // here.
    if (level && *level < GameConstant::MAX_LEVEL_UPGRADE_BOOSTER) ++*level;
}

// ---------------- Skins and faces ----------------

std::optional<SkinConfig> MainModel::GetSkinStore(int32_t skin) {
    return storeConfig.Find(skin);
}

// Takes no coins, despite its name: it only records ownership, and the payment goes through
// UpdateCoin. Buying a skin twice leaves a single entry, and the list keeps the order in which
// skins were unlocked.
void MainModel::BuyCoinSkin(int32_t skin) {
    if (std::find(unlockSkin.begin(), unlockSkin.end(), skin) == unlockSkin.end()) unlockSkin.push_back(skin);
}

// Does not look in unlockSkin, so the caller decides whether the player may wear the skin.
void MainModel::UsedSkin(int32_t skin) {
    currentSkin = skin;
}

// True only when no slot holds -1, the mark of an unset colour. The default list {-1} gives false,
// {3, -1, 5} gives false and {3, 4, 5} gives true.
bool MainModel::IsUsedCustomizeSkin() {
    // Needed because a search in an empty list finds no -1 either, which would make the test below
    // answer true.
    if (customizeSkin.empty()) return false;
    return std::find(customizeSkin.begin(), customizeSkin.end(), -1) == customizeSkin.end();
}

// Replaces the whole colour list; slots of the old one are not merged in. The argument is taken by
// value and moved, so a caller that passes a temporary pays for no copy.
void MainModel::BuyCustomizeColor(std::vector<int32_t> customizeColor) {
    customizeSkin = std::move(customizeColor);
}

void MainModel::BuyCoinFace(std::pair<int32_t, int32_t> skinFace) {
    currentFace = skinFace;
}

// ---------------- Settings ----------------

void MainModel::UpdateSounds(bool active) {
    isSound = active;
}

void MainModel::UpdateMusic(bool active) {
    isMusic = active;
}

void MainModel::UpdateThemes(int32_t skin) {
    currentThemes = skin;
}

void MainModel::UpdateFood(int32_t skin) {
    currentFood = skin;
}

void MainModel::UpdateListFoodCheckBox(const std::vector<int32_t>& checkBoxList) {
    listFoodCheckBox = checkBoxList;
}

void MainModel::UpdateHandControl(int32_t direction) {
    currentHandControl = direction;
}

void MainModel::UpdateControl(int32_t skin) {
    currentControl = skin;
}

void MainModel::UpdateIsShowNoThankOnFinish(bool isShow) {
    isShowNoThankOnFinish = isShow;
}

void MainModel::UpdateControlHintSeen() {
    isControlHintSeen = true;
}

// Saves at once, while the other setters in this section change memory only and leave the saving
// to their caller.
void MainModel::UpdateShowRate(bool active) {
    canShowInAppReview = active;
    SaveConfig();
}

// ---------------- Timers ----------------

void MainModel::UpdateTimeGifts() {
    // The timer methods store the moment as text in memory. Apart from UpdateTimeStartOnline, none
    // of them touches the store, so a stamp is lost if the app ends before the next SaveConfig.
    timeGifts = TimeText::Now();
}

void MainModel::UpdateTimeLuckySpin() {
    timeLuckySpin = TimeText::Now();
}

// Sets the same stamp as UpdateTimeLuckySpin: a reset starts the count again from now and does not
// leave the time blank.
void MainModel::ResetTimeLuckySpin() {
    timeLuckySpin = TimeText::Now();
}

void MainModel::UpdateTimeStartOffline() {
    timeStartOffline = TimeText::Now();
}

// Writes to the store directly because the time is not in kProfile, so neither SaveConfig nor
// LoadUserInfo handles it. That also lets LoadingScene::Awake call it before the profile is
// loaded; the flush comes with the SaveConfig inside LoadConfig.
void MainModel::UpdateTimeStartOnline() {
    timeStartOnline = TimeText::Now();
    Store().SetString(GameConstant::PLAYER_PREF_TIME_START_ONLINE, timeStartOnline);
}

void MainModel::UpdateTimeDailyQuest() {
    timeDailyQuest = TimeText::Now();
}

void MainModel::UpdateLastTimeGetDailyReward() {
    lastTimeGetDailyReward = TimeText::Now();
}

void MainModel::UpdateTimeStartCountingIdleChest() {
    timeStartCountingIdleChest = TimeText::Now();
}

void MainModel::ResetLastTimeDailyReward() {
    // The same five days back as the fallback in kProfile, so that a reset player stands where a
    // new one does; change both together.
    lastTimeGetDailyReward = TimeText::ToText(TimeText::AddDays(TimeText::NowTicks(), -5));
    dailyRewardProgress = 0;
    dailyRewardBundleUsing = 0;
}

// ---------------- Daily quests ----------------

void MainModel::LogQuestMismatch(QuestType quest, const char* what) {
    engine::Log::Warning("MainModel: daily quest " + QuestName(quest) + " does not hold " + what +
                         "; value ignored");
}

// The alternative returned depends on the quest: a flag for Top and Login, a pair for Play2Mode, a
// count for the others. Online gives raw seconds here, whereas GetQuantityQuest gives minutes.
DailyQuestValue MainModel::QuestValue(QuestType quest) {
    switch (quest) {
        case QuestType::Top:
            return isTop3Player;
        case QuestType::Online:
            return timeOnline;
        case QuestType::Login:
            return isLogin;
        case QuestType::Spin:
            return spinTimes;
        case QuestType::Recive1IdleChest:
            return idleChestTimes;
        case QuestType::X2Lenght:
            return x2LenghtTimes;
        case QuestType::Upgrade:
            return upgradeTimes;
        case QuestType::Play2Mode:
            return play2Mode();
        case QuestType::Kill20Snake:
            return kill20Snake;
        case QuestType::RecivePiggyBank:
            return piggyBankTimes;
    }
    return int32_t{0};
}

// Stores `data` as the new value and does not add it, so a counter must be passed with its new
// total. A value of the wrong shape, or an unknown quest, is logged and changes no field; the save
// at the end runs in either case.
void MainModel::UpdateDailyQuest(QuestType quest, const DailyQuestValue& data) {
    const auto* pair = std::get_if<std::pair<bool, bool>>(&data);
    const bool isPair = pair != nullptr;
    // Flags and counts convert into each other; only Play2Mode takes the pair.
    int32_t count = 0;
    // get_if gives null for an alternative that is not held, so at most one of these two lines
    // sets `count`. For a pair it stays 0, and `scalar` turns back before using it.
    if (const auto* flag = std::get_if<bool>(&data)) count = *flag ? 1 : 0;
    if (const auto* number = std::get_if<int32_t>(&data)) count = *number;
    auto scalar = [&](auto& field) {
        if (isPair) {
            LogQuestMismatch(quest, "a pair of flags");
            return;
        }
        using F = std::remove_reference_t<decltype(field)>;
        // The field's own type decides the conversion: a count of 3 for Login stores true, and a
        // true for Spin stores 1.
        if constexpr (std::is_same_v<F, bool>)
            field = count != 0;
        else
            field = count;
    };
    switch (quest) {
        case QuestType::Top:
            scalar(isTop3Player);
            break;
        case QuestType::Online:
            scalar(timeOnline);
            break;
        case QuestType::Login:
            scalar(isLogin);
            break;
        case QuestType::Spin:
            scalar(spinTimes);
            break;
        case QuestType::Recive1IdleChest:
            scalar(idleChestTimes);
            break;
        case QuestType::X2Lenght:
            scalar(x2LenghtTimes);
            break;
        case QuestType::Upgrade:
            scalar(upgradeTimes);
            break;
        case QuestType::Play2Mode:
            if (isPair) {
                // Both flags are replaced. To mark one mode as played, pass the other flag's
                // present value, which play2Mode() returns.
                s_isPlayInfinity = pair->first;
                s_isPlayTreasure = pair->second;
            } else {
                LogQuestMismatch(quest, "a flag or a count");
            }
            break;
        case QuestType::Kill20Snake:
            scalar(kill20Snake);
            break;
        case QuestType::RecivePiggyBank:
            scalar(piggyBankTimes);
            break;
        default:
            engine::Log::Warning("MainModel: daily quest " + QuestName(quest) +
                                 " does not exist; nothing stored");
            break;
    }
    SaveConfig();
}

std::pair<bool, bool> MainModel::play2Mode() {
    return {s_isPlayInfinity, s_isPlayTreasure};
}

// Expresses each quest's progress as one number, so that flags, pairs and counts can be compared
// with a target in the same way. A value outside the enum gives 0 without a log line.
int32_t MainModel::GetQuantityQuest(QuestType quest) {
    switch (quest) {
        case QuestType::Top:
            return isTop3Player ? 1 : 0;
        case QuestType::Login:
            return isLogin ? 1 : 0;
        case QuestType::Online:
            // Whole minutes only: 299 seconds make 4.98 minutes and count as 4, and the fifth
            // counts from second 300. The division is done in double and the fraction dropped by
            // floor.
            return static_cast<int32_t>(
                std::floor(static_cast<double>(timeOnline) / GameConstant::SEC_IN_A_MINUTE));
        case QuestType::Play2Mode:
            // One point for each mode played, so the result runs from 0 to 2 and playing the same
            // mode again adds nothing.
            return (s_isPlayInfinity ? 1 : 0) + (s_isPlayTreasure ? 1 : 0);
        case QuestType::Spin:
            return spinTimes;
        case QuestType::Recive1IdleChest:
            return idleChestTimes;
        case QuestType::X2Lenght:
            return x2LenghtTimes;
        case QuestType::Upgrade:
            return upgradeTimes;
        case QuestType::Kill20Snake:
            return kill20Snake;
        case QuestType::RecivePiggyBank:
            return piggyBankTimes;
    }
    return 0;
}

// Takes the day's total in seconds and changes memory only. UpdateDailyQuest with Online sets the
// same field but writes the whole profile each time, which matters for a value that is updated
// often.
void MainModel::UpdateTimeOnline(int32_t seconds) {
    timeOnline = seconds;
}

bool MainModel::IsCompleteDailyQuest(QuestType quest) {
    return std::find(completeDailyQuest.begin(), completeDailyQuest.end(), quest) != completeDailyQuest.end();
}

void MainModel::UpdateStatDailyQuest(QuestType quest) {
    // Keeps each quest in the list once and spares a full save when it was already there.
    if (IsCompleteDailyQuest(quest)) return;
    completeDailyQuest.push_back(quest);
    SaveConfig();
}

// True when the stored stamp lies on another calendar day than now, however short the time
// between: 23:59 and 00:01 are two days. It changes nothing, so it goes on answering true until
// ClearDailyQuest or UpdateTimeDailyQuest sets a new stamp.
bool MainModel::IsDailyQuest() {
    const std::optional<int64_t> stamp = TimeText::Parse(timeDailyQuest);
    if (!stamp) {
        // Resetting is the safe repair: ClearDailyQuest writes a good stamp.
        engine::Log::Warning("MainModel: timeDailyQuest \"" + timeDailyQuest +
                             "\" is not a tick count; treating it as a new day");
        return true;
    }
    const UtcDate now = TimeText::DateOf(TimeText::NowTicks());
    const UtcDate last = TimeText::DateOf(*stamp);
    // The year is compared as well, since day 45 of two years would otherwise look like one day.
    // The test is for a difference, not for a later date, so a clock set back to an earlier day
    // also starts a new one.
    return now.year != last.year || now.dayOfYear != last.dayOfYear;
}

// Starts a new quest day: clears the progress behind each quest and the list of completed ones.
// The idle-chest and daily-reward progress have their own reset methods and are left alone.
void MainModel::ClearDailyQuest() {
    isTop3Player = false;
    timeOnline = 0;
    isLogin = false;
    spinTimes = 0;
    idleChestTimes = 0;
    x2LenghtTimes = 0;
    upgradeTimes = 0;
    s_isPlayInfinity = false;
    s_isPlayTreasure = false;
    kill20Snake = 0;
    piggyBankTimes = 0;
    completeDailyQuest = {};
    // Stamped before the save so that the cleared progress and the new day are written together.
    // If the old stamp stayed in the store, the next start would take the day as new and wipe the
    // progress again.
    UpdateTimeDailyQuest();
    SaveConfig();
}

// ---------------- Daily reward and idle chest ----------------

void MainModel::UpdateDailyRewardProgress(int32_t quantity) {
    // Adds `quantity` to the progress, whereas the two UpdatePrev methods below store the value
    // they are given. Mixing them up would turn a total into a step or a step into a total.
    dailyRewardProgress = AddSaturated(dailyRewardProgress, quantity);
}

void MainModel::UpdateDailyRewardBundle(int32_t quantity) {
    dailyRewardBundleUsing = AddSaturated(dailyRewardBundleUsing, quantity);
}

void MainModel::UpdatePrevDailyRewardProgress(int32_t value) {
    prevDailyRewardProgress = value;
}

void MainModel::UpdatePrevDailyRewardBundle(int32_t value) {
    prevDailyRewardBundleUsing = value;
}

void MainModel::UpdateIsClaimTheLastDailyReward(bool value) {
    isClaimTheLastDailyReward = value;
}

// Replaces the stored time with the total it is given, while UpdateIdleChestRewardProgress adds to
// its count.
void MainModel::UpdateOnlineTimeIdleChest(int32_t value) {
    onlineTimeIdleChest = value;
}

void MainModel::UpdateIdleChestRewardProgress(int32_t quantity) {
    idleChestRewardProgress = AddSaturated(idleChestRewardProgress, quantity);
}

void MainModel::UpdateIsIdleChestComplete(bool value) {
    isIdleChestComplete = value;
}

// Clears the chest's time, progress and completion mark, but not timeStartCountingIdleChest. A new
// counting day also needs UpdateTimeStartCountingIdleChest, and then a save.
void MainModel::ResetIdleChestInfo() {
    onlineTimeIdleChest = 0;
    idleChestRewardProgress = 0;
    isIdleChestComplete = false;
}

// ---------------- Skin-unlock progress ----------------

void MainModel::UpdateCurrentProgressUnlockSkin(int32_t quantity) {
    // Added with saturation first and then cut to the maximum, so a huge amount ends at the cap
    // and cannot wrap below it. Anything above the cap is dropped and does not carry over to the
    // next skin.
    currentProgressUnlockSkin =
        std::min(AddSaturated(currentProgressUnlockSkin, quantity), GameConstant::MAX_PROGRESS_UNLOCK_SKIN);
}

// Copies the present progress, so the order matters: called before an addition it keeps the
// starting point, called after it both values are equal.
void MainModel::UpdatePreProgressUnlockSkin() {
    preProgressUnlockSkin = currentProgressUnlockSkin;
}

// Both values go to zero together; an old previous value would otherwise stand above the restarted
// progress. The skin index is not moved here.
void MainModel::ResetCurrentProgressUnlockSkin() {
    currentProgressUnlockSkin = 0;
    preProgressUnlockSkin = 0;
}

void MainModel::UpdateCurrentIndexSkinProgressUnlock(int32_t index) {
    currentIndexSkinProgressUnlock = index;
}

// Copies the index as it stands, so call it before UpdateCurrentIndexSkinProgressUnlock if the old
// index is still wanted.
void MainModel::UpdatePreIndexSkinProgressUnlock() {
    preIndexSkinProgressUnlock = currentIndexSkinProgressUnlock;
}

// ---------------- Game state ----------------

void MainModel::Init() {
    // Prepares the state of one game and leaves the saved profile alone. sceneType, increaseSnake
    // and snakePlayer are not touched either, so a mode chosen with UpdateScenePlaying beforehand
    // stays in force.
    smartSnake = GameConstant::DEFAULT_SMART_SNAKE;
    ratioPoint = 1.0f;
    coinProcessRank = {0, 0};
    currentRankWhenLose = 0;
    isStop = false;
    isShield = false;
    finishCount = 0;
    // Has to come before the start time is set: replacing the record afterwards would put
    // timePlaying back to 0.
    levelResult = LevelResult{};
    levelResult.timePlaying = static_cast<float>(engine::Time::time);  // the game's clocks count from here
}

void MainModel::UpdateScenePlaying(SceneType scene) {
    sceneType = scene;
}

bool MainModel::IsModePlayingScene(SceneType scene) {
    return scene == sceneType;
}

// Clears only the marks of boosters picked up and waiting. Effects already running, such as
// usedRada, ratioZoom and ratioCoin, keep their values.
void MainModel::ResetBooster() {
    levelResult.isEatMagnet = false;
    levelResult.isEatManeuverability = false;
    levelResult.isEatMultiplier = false;
    levelResult.isEatSpeedUp = false;
    levelResult.isEatZoom = false;
    levelResult.isEatRada = false;
    levelResult.isEatAccelerate = false;
}

float MainModel::RatioZoom() {
    return levelResult.ratioZoom;
}

// Reads usedRada, the radar at work, and not isEatRada, which only says that one was picked up and
// is still to be applied.
bool MainModel::ActiveRade() {
    return levelResult.usedRada;
}

// Held outside levelResult, so it does not follow later changes to levelResult.rank; the next Init
// sets it back to 0.
void MainModel::UpdateCurrentRankWhenDied(int32_t rank) {
    currentRankWhenLose = rank;
}
