#pragma once
// The one static store of the game: the player profile (persisted) and the state of the game in
// progress (transient). Every part reads and writes the public fields directly; main thread only.
//
// Saving: operations change memory only unless their comment says "saves". The whole profile is
// written by SaveConfig: after the first load (LoadConfig), by the few operations that save, when the
// main screen or a play screen is destroyed, and by SaveIfLoaded when the app closes or goes to the
// background. Anything else changed since the last save is lost if the process is killed.
//
// Time stamps are tick-count texts (see TimeText). Amounts are 32-bit and may be negative; additions
// saturate at the 32-bit limits instead of wrapping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "profile/GameEnums.h"
#include "profile/LevelResult.h"
#include "profile/StoreConfig.h"

namespace engine {
class KeyValueStore;
}
class Snake;

// The value a daily-quest counter is reported with: a flag, a count, or the pair of flags of Play2Mode.
using DailyQuestValue = std::variant<bool, int32_t, std::pair<bool, bool>>;
// The types a daily-quest counter can be read as.
template <class T>
concept DailyQuestResult =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, std::pair<bool, bool>>;

class MainModel {
public:
    // ---------------- Persisted profile (in the order of the full save) ----------------

    static inline int32_t loseCount = 0;
    static inline int32_t totalCoin = 0;
    static inline int32_t currentSkin = 0;                    // 0 (or below): the player's customised skin
    static inline std::pair<int32_t, int32_t> currentFace{};  // (eyes id, mouth id)
    static inline std::vector<int32_t> unlockSkin;
    static inline std::vector<int32_t> customizeSkin;  // colour ids head to tail; holding -1 = none
    static inline int32_t levelBoosterSpeedUp = 0;
    static inline int32_t levelBoosterMagnet = 0;
    static inline int32_t levelBoosterMultipliper = 0;
    static inline int32_t levelBoosterZoom = 0;
    static inline int32_t levelBoosterManeuverability = 0;
    static inline int32_t levelBoosterRada = 0;
    static inline int32_t levelBoosterAccelerate = 0;
    static inline int32_t spinQuantity = 0;
    static inline int32_t giftQuantity = 0;
    static inline int32_t piggyBank = 0;
    static inline int32_t magnetQuantity = 0;
    static inline int32_t speedUpQuantity = 0;
    static inline int32_t zoomQuantity = 0;
    static inline bool removeAds = false;
    static inline int32_t countStartGamePlay = 0;
    static inline bool isSound = false;
    static inline bool isMusic = false;
    static inline int32_t currentThemes = 0;
    static inline int32_t currentFood = 0;
    static inline std::vector<int32_t> listFoodCheckBox;
    static inline int32_t currentHandControl = 0;  // 1 right hand, anything else left hand
    static inline int32_t currentControl = 0;
    static inline std::string timeDailyQuest;  // empty until loaded
    static inline std::vector<QuestType> completeDailyQuest;
    static inline bool isTop3Player = false;
    static inline int32_t timeOnline = 0;  // seconds
    static inline bool isLogin = false;
    static inline int32_t spinTimes = 0;
    static inline int32_t idleChestTimes = 0;
    static inline int32_t x2LenghtTimes = 0;
    static inline int32_t upgradeTimes = 0;
    static inline bool s_isPlayInfinity = false;
    static inline bool s_isPlayTreasure = false;
    static inline int32_t kill20Snake = 0;
    static inline int32_t piggyBankTimes = 0;
    static inline int32_t freeColor = 0;
    static inline int32_t freeFace = 0;
    static inline int32_t reviveTickerQuantity = 0;
    static inline int32_t increaseSizeQuantity = 0;
    static inline bool canShowInAppReview = false;
    static inline std::string timeGifts;
    static inline std::string timeLuckySpin;
    static inline std::string timeStartOffline;
    static inline int32_t dailyRewardProgress = 0;
    static inline int32_t dailyRewardBundleUsing = 0;
    static inline std::string lastTimeGetDailyReward;
    static inline int32_t prevDailyRewardProgress = 0;
    static inline int32_t prevDailyRewardBundleUsing = 0;
    static inline bool isClaimTheLastDailyReward = false;
    static inline int32_t idleChestRewardProgress = 0;
    static inline int32_t onlineTimeIdleChest = 0;  // seconds
    static inline std::string timeStartCountingIdleChest;
    static inline bool isIdleChestComplete = false;
    static inline int32_t currentProgressUnlockSkin = 0;  // 0 to 100
    static inline int32_t preProgressUnlockSkin = 0;
    static inline int32_t currentIndexSkinProgressUnlock = 0;
    static inline int32_t preIndexSkinProgressUnlock = 0;
    static inline bool isShowNoThankOnFinish = false;
    static inline bool isControlHintSeen = false;  // the first game's control hint has done its job

    // Start of the current visit; written under "time-start-online" by UpdateTimeStartOnline, never loaded.
    static inline std::string timeStartOnline;

    // ---------------- Transient menu state ----------------

    static inline std::pair<bool, GoToType> goToInMain{false, GoToType::Unknown};
    static inline TabSelect firstTabSelect = TabSelect::Skins;
    static inline StoreConfig storeConfig;  // empty until LoadConfig
    static inline bool isPlayCollectionMode = false;
    static inline bool isPlayGameMode = false;

    // ---------------- Game state of the play in progress ----------------

    static inline bool isConfig = false;  // LoadConfig has run
    static inline bool isStop = false;
    static inline bool isShield = false;
    // Finishes asked for in the game in progress: GameController::Finish counts one before it raises
    // onFinishEvent; Init (a new game) clears it. A game finishes once: the finish handler that pays
    // acts on the first (finishCount 1) and ignores later ones. Everyone else asks IsGameFinished.
    static inline int32_t finishCount = 0;
    static bool IsGameFinished() { return finishCount > 0; }
    static inline engine::Ref<Snake> snakePlayer;
    static inline int32_t increaseSnake = 0;
    static inline SceneType sceneType = SceneType::Infinity;
    static inline int32_t smartSnake = 0;
    static inline float ratioPoint = 1.0f;
    static inline std::pair<int32_t, int32_t> coinProcessRank{};
    static inline LevelResult levelResult;
    static inline int32_t currentRankWhenLose = 0;

    // ---------------- Store and life cycle ----------------

    // The store the profile lives in: `store`, or the process store (KeyValueStore::Main) when null.
    // Not owned; tests pass a temporary store and reset it to null afterwards.
    static void SetStore(engine::KeyValueStore* store);
    static engine::KeyValueStore& Store();
    // Every field back to its process-start value, profile marked as not loaded (the store and the
    // clock are kept). For tests, and for a fresh start.
    static void ResetToProcessStart();

    // Parses the store configuration JSON `store` into storeConfig (malformed text: no skins, logged),
    // sets isConfig, loads the profile and saves it in full, so every key exists afterwards.
    static void LoadConfig(std::string_view store);
    // Reads every persisted property; a missing or unreadable key gives its missing-key value (logged
    // when unreadable). Time fallbacks are computed from now at the moment of reading.
    static void LoadUserInfo();
    // The full save: writes every persisted property under its key, then flushes. Refused (logged,
    // returns false) until the profile has been loaded, so type defaults never overwrite a stored
    // profile. Returns false when the flush fails.
    static bool SaveConfig();
    // Full save when the profile is loaded (isConfig); otherwise nothing. Called on window close,
    // SIGINT/SIGTERM and backgrounding. False only when there was a profile to save and the save
    // failed.
    static bool SaveIfLoaded();
    // True once LoadUserInfo has run since process start (or the last ResetToProcessStart).
    static bool IsProfileLoaded();

    // ---------------- Coins and owned items ----------------

    static void UpdateCoin(int32_t coin);
    static void UpdatePiggyBank(int32_t coin);
    // loseCount += quantity, not below 0; saves.
    static void UpdateLoseCount(int32_t quantity);
    // spinQuantity += value, not below 0; saves.
    static void UpdateSpin(int32_t value);
    static void UpdateGiftQuantity(int32_t quantity);
    static void UpdateMagnetQuantity(int32_t quantity);
    static void UpdateSpeedUpQuantity(int32_t quantity);
    static void UpdateZoomQuantity(int32_t quantity);
    static void UpdateFreeColor(int32_t quantity);
    static void UpdateFreeFace(int32_t quantity);
    static void UpdateReviveTicker(int32_t quantity);
    static void UpdateIncreaseSize(int32_t quantity);
    // countStartGamePlay += 1.
    static void UpdateCountPlayInGame();

    // ---------------- Boosters ----------------

    // Level of that booster; 0 (logged) for a value outside BoosterType.
    static int32_t GetLevelBoosters(BoosterType boosterType);
    // +1 while below MAX_LEVEL_UPGRADE_BOOSTER (10); at 10 or an unknown type nothing changes.
    static void UpgradeLevelBooster(BoosterType boosterType);

    // ---------------- Skins and faces ----------------

    // A copy of the first store entry with this id, or nothing.
    static std::optional<SkinConfig> GetSkinStore(int32_t skin);
    // Adds `skin` to unlockSkin once; coins are the caller's business.
    static void BuyCoinSkin(int32_t skin);
    static void UsedSkin(int32_t skin);
    // False when customizeSkin is empty or holds -1.
    static bool IsUsedCustomizeSkin();
    // customizeSkin = the given colour ids (taken by value: later edits of the caller's list do not
    // leak into the profile).
    static void BuyCustomizeColor(std::vector<int32_t> customizeColor);
    static void BuyCoinFace(std::pair<int32_t, int32_t> skinFace);

    // ---------------- Settings ----------------

    static void UpdateSounds(bool active);
    static void UpdateMusic(bool active);
    static void UpdateThemes(int32_t skin);
    static void UpdateFood(int32_t skin);
    static void UpdateListFoodCheckBox(const std::vector<int32_t>& checkBoxList);
    static void UpdateHandControl(int32_t direction);
    static void UpdateControl(int32_t skin);
    static void UpdateIsShowNoThankOnFinish(bool isShow);
    // isControlHintSeen = true (the player has steered); the next full save stores it.
    static void UpdateControlHintSeen();
    // canShowInAppReview = active; saves.
    static void UpdateShowRate(bool active);

    // ---------------- Timers (each stamps now) ----------------

    static void UpdateTimeGifts();
    static void UpdateTimeLuckySpin();
    static void ResetTimeLuckySpin();
    static void UpdateTimeStartOffline();
    // Also writes "time-start-online" at once (no flush: the next full save commits it).
    static void UpdateTimeStartOnline();
    static void UpdateTimeDailyQuest();
    static void UpdateLastTimeGetDailyReward();
    static void UpdateTimeStartCountingIdleChest();
    // lastTimeGetDailyReward = now minus 5 days; dailyRewardProgress and dailyRewardBundleUsing 0.
    static void ResetLastTimeDailyReward();

    // ---------------- Daily quests ----------------

    // Stores `data` as the counter of `quest` (a flag or a count; the pair of flags for Play2Mode);
    // flags and counts convert into each other, a pair for a scalar quest (or the reverse) and an
    // unknown quest store nothing (logged). Saves in every case.
    static void UpdateDailyQuest(QuestType quest, const DailyQuestValue& data);
    // The counter of `quest` as bool, int32_t or std::pair<bool, bool>. A flag reads as 0/1, a count
    // as != 0; Play2Mode as int is the number of modes played, as bool both played. An unknown quest,
    // or a pair asked of a scalar quest, gives the type's zero value.
    template <DailyQuestResult T>
    static T GetDailyQuest(QuestType quest);
    // (s_isPlayInfinity, s_isPlayTreasure).
    static std::pair<bool, bool> play2Mode();
    // Progress number: Top/Login 1 or 0; Online whole minutes (floor of timeOnline / 60); Play2Mode the
    // number of modes played; others their counter; 0 for an unknown quest.
    static int32_t GetQuantityQuest(QuestType quest);
    static void UpdateTimeOnline(int32_t seconds);
    static bool IsCompleteDailyQuest(QuestType quest);
    // Appends `quest` to completeDailyQuest unless present; saves only when it appended.
    static void UpdateStatDailyQuest(QuestType quest);
    // True when now and timeDailyQuest are on different UTC calendar days (year or day of year), in any
    // device time zone. An unreadable timeDailyQuest counts as a new day (logged).
    static bool IsDailyQuest();
    // The eleven quest counters to 0/false, completeDailyQuest empty, timeDailyQuest = now; saves.
    static void ClearDailyQuest();

    // ---------------- Daily reward and idle chest ----------------

    static void UpdateDailyRewardProgress(int32_t quantity);
    static void UpdateDailyRewardBundle(int32_t quantity);
    static void UpdatePrevDailyRewardProgress(int32_t value);
    static void UpdatePrevDailyRewardBundle(int32_t value);
    static void UpdateIsClaimTheLastDailyReward(bool value);
    static void UpdateOnlineTimeIdleChest(int32_t value);
    static void UpdateIdleChestRewardProgress(int32_t quantity);
    static void UpdateIsIdleChestComplete(bool value);
    // onlineTimeIdleChest 0, idleChestRewardProgress 0, isIdleChestComplete false.
    static void ResetIdleChestInfo();

    // ---------------- Skin-unlock progress ----------------

    // currentProgressUnlockSkin += quantity, then capped at 100.
    static void UpdateCurrentProgressUnlockSkin(int32_t quantity);
    static void UpdatePreProgressUnlockSkin();
    static void ResetCurrentProgressUnlockSkin();
    static void UpdateCurrentIndexSkinProgressUnlock(int32_t index);
    static void UpdatePreIndexSkinProgressUnlock();

    // ---------------- Game state ----------------

    // A play screen initialises: smartSnake 2, ratioPoint 1, coinProcessRank (0, 0),
    // currentRankWhenLose 0, isStop and isShield false, nothing finished, a fresh levelResult stamped
    // with the engine time now (its timePlaying).
    static void Init();
    static void UpdateScenePlaying(SceneType scene);
    static bool IsModePlayingScene(SceneType scene);
    // Clears the seven booster-pickup flags of levelResult.
    static void ResetBooster();
    static float RatioZoom();
    // Whether the Rada booster was used in this game.
    static bool ActiveRade();
    static void UpdateCurrentRankWhenDied(int32_t rank);

private:
    static DailyQuestValue QuestValue(QuestType quest);
    static void LogQuestMismatch(QuestType quest, const char* what);

    static inline engine::KeyValueStore* s_store = nullptr;
    static inline bool s_loaded = false;
};

template <DailyQuestResult T>
T MainModel::GetDailyQuest(QuestType quest) {
    if (!IsDefined(quest)) return T{};
    const DailyQuestValue value = QuestValue(quest);
    if constexpr (std::is_same_v<T, std::pair<bool, bool>>) {
        if (const auto* pair = std::get_if<std::pair<bool, bool>>(&value)) return *pair;
        LogQuestMismatch(quest, "a pair of flags");
        return T{};
    } else {
        return std::visit(
            [](const auto& stored) -> T {
                using S = std::decay_t<decltype(stored)>;
                if constexpr (std::is_same_v<S, std::pair<bool, bool>>) {
                    if constexpr (std::is_same_v<T, bool>)
                        return stored.first && stored.second;
                    else
                        return static_cast<int32_t>(stored.first) + static_cast<int32_t>(stored.second);
                } else if constexpr (std::is_same_v<T, bool>) {
                    return stored != 0;
                } else {
                    return static_cast<int32_t>(stored);
                }
            },
            value);
    }
}
