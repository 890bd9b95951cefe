#pragma once
// Tuning values, object tags, scene and animation names, and every key of the stored player profile.
// Read as static values; nothing here changes at run time.
//
// Texts are `const char*` so they pass straight to APIs taking std::string. Compare them against a
// std::string (or std::string_view), never against another raw `const char*`: that compares pointers.
#include <array>
#include <cstdint>

struct GameConstant {
    // --- Tuning values (times in seconds unless the name says otherwise) ---

    static constexpr const char* MESSAGE_NO_ADS = "No Video ads are available at the moment";
    static constexpr float ORTHOGRAPHIC_SIZE = 30.0f;             // camera size per unit of zoom ratio
    static constexpr float ORTHOGRAPHIC_SIZE_COLLECTION = 40.0f;  // the same in Collection
    static constexpr float TIME_DEFAULT_COIN = 180.0f;            // length of a Treasure game
    static constexpr float TIME_BONUS_TIME_COIN = 120.0f;         // Treasure clock after the bonus-time offer
    static constexpr float TIME_BONUS_TIME_ALPHABET = 30.0f;      // time added to a Collection game
    static constexpr float TIME_COUNT_DOWN_ALPHABET = 10.0f;      // Collection clock once a word is complete
    static constexpr int32_t TOTAL_ITEM_BOOSTER = 7;              // number of boosters
    static constexpr int32_t MAX_SKIN_STORE = 46;                 // highest skin number of the carousel
    static constexpr float TIME_REVIVAL = 5.0f;                   // revival offer countdown
    static constexpr float TIME_IMMPORT = 5.0f;                   // shield at game start and after revival
    static constexpr int32_t DEFAULT_SMART_SNAKE = 2;             // smartSnake at game start
    static constexpr int32_t MAX_SMART_SNAKE = 10;                // tenths of AI snakes that play smart
    static constexpr float RATIO_AVOID_SMART_SNAKE = 0.8f;        // chance a smart AI snake reacts
    static constexpr float RATIO_AVOID_CRAZY_SNAKE = 0.2f;        // chance an ordinary AI snake reacts
    static constexpr float SEC_IN_A_MINUTE = 60.0f;
    static constexpr int32_t DEFAULT_PRICE_PRODUCT = 50;  // coins per changed face part / free colour
    static constexpr float EAT_AREA_LENGTH_SCALE_VALUE = 1.3f;
    static constexpr float EAT_AREA_WIDTH_SCALE_VALUE = 0.8f;
    static constexpr int32_t MAX_DAYS_IN_DAILY_REWARD = 8;
    static constexpr int32_t WATCH_ADS_FREE_COINS = 500;
    static constexpr float TIME_ACTIVE_TEXT_POINT = 0.5f;   // life of a floating score text
    static constexpr float MIN_EARNED_PIGGY_BANK = 100.0f;  // piggy-bank amount that can be claimed
    static constexpr int32_t MAX_LEVEL_UPGRADE_BOOSTER = 10;
    static constexpr int32_t MAX_COIN_CHEST = 10;  // exclusive upper bound of chest coins
    static constexpr int32_t MIN_COIN_CHEST = 5;
    static constexpr int32_t MAX_TIME_PROGRESS_OFFLINE_REWARD = 120;  // minutes
    static constexpr int32_t COINS_PER_MINUTE_OFFLINE = 2;
    static constexpr int32_t MAX_PROGRESS_UNLOCK_SKIN = 100;
    static constexpr int32_t RANK_TO_INCREASE_PROGRESS_UNLOCK_SKIN = 5;  // worst rank that still counts
    static constexpr int32_t PROGRESS_UNLOCK_INCREASE_STEP = 20;
    static constexpr double COUNT_DOWN_TIME_GIFTS = 300.0;
    static constexpr double COUNT_DOWN_TIME_LUCKY_SPIN = 3600.0;
    static constexpr float TIME_MAGNET_BOOSTER = 15.0f;  // booster durations at level 0
    static constexpr float TIME_MANEUVERABILITY_BOOSTER = 20.0f;
    static constexpr float TIME_MULTIPLIER_BOOSTER = 10.0f;
    static constexpr float TIME_SPEEDUP_BOOSTER = 10.0f;
    static constexpr float TIME_ZOOM_BOOSTER = 10.0f;
    static constexpr float TIME_RADA_BOOSTER = 10.0f;
    static constexpr float TIME_ACCELERATE_BOOSTER = 10.0f;
    static constexpr float RATIO_MANEUVERABILITY_BOOSTER = 5.0f;  // turning rate
    static constexpr float RATIO_MULTIPLIER_BOOSTER = 5.0f;       // point factor of a Multipliper item
    static constexpr float RATIO_SPEEDUP_BOOSTER = 1.5f;          // speed factor at level 0
    static constexpr float RATIO_ZOOM_BOOSTER = 1.0f;             // factor of a Zoom item

    // --- Object tags, scene and animation names (tag comparison is exact and case-sensitive) ---

    static constexpr const char* TAG_PLAYER = "Snake";  // body segments
    static constexpr const char* TAG_HEAD = "Head";
    static constexpr const char* TAG_FOOD = "Food";
    static constexpr const char* TAG_MAGNET = "Magnet";
    static constexpr const char* TAG_WALL = "Wall";
    static constexpr const char* TAG_ALPHABET = "alphabet";  // lower case, unlike the others
    static constexpr const char* TAG_CAMERA = "virtual-camera";
    static constexpr const char* SCENE_LOAD_SCENE = "LoadScene";
    static constexpr const char* ANIMATION_SHOW_BUTTON_CLOSE = "ButtonClose_MoveDown";
    static constexpr const char* ANIMATION_HIDE_BUTTON_CLOSE = "ButtonClose_MoveUp";

    // --- Stored-value keys of the player profile, in the order of the full save ---
    // The texts are what a profile already on a device holds: keep them byte for byte, typos included.

    static constexpr const char* PLAYER_PREF_LOSE_COUNT = "lose-count";
    static constexpr const char* PLAYER_PREF_TOTAL_COIN = "total-coin";
    static constexpr const char* PLAYER_PREF_CURRENT_SKIN = "current-skin";
    static constexpr const char* PLAYER_PREF_CURRENT_FACE = "current-face";
    static constexpr const char* PLAYER_PREF_UNLOCK_SKIN = "unlock-skin";
    static constexpr const char* PLAYER_PREF_CUSTOMIZE_SKIN = "customize-skin";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_SPEED_UP = "level-booster-speed-up";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_MAGNET = "level-booster-magnet";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_MULTIPLIPER = "level-booster-multipliper";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_ZOOM = "level-booster-zoom";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_MANEUVERABILITY = "level-booster-maneuverability";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_RADA = "level-booster-rada";
    static constexpr const char* PLAYER_PREF_LEVEL_BOOSTER_ACCELERATE = "level-booster-accelerate";
    static constexpr const char* PLAYER_PREF_SPIN_QUANTITY = "spin-quantity";
    static constexpr const char* PLAYER_PREF_QUANTITY_GIFTS = "quantity-gifts";
    static constexpr const char* PLAYER_PREF_PIGGY_BANK = "piggy-bank";
    static constexpr const char* PLAYER_PREF_MAGNET_QUANTITY = "magnet-quantity";
    static constexpr const char* PLAYER_PREF_SPEED_UP_QUANTITY = "speed-up-quantity";
    static constexpr const char* PLAYER_PREF_ZOOM_QUANTITY = "zoom-quantity";
    static constexpr const char* PLAYER_PREF_REMOVE_ADS = "remove-ads";
    static constexpr const char* PLAYER_PREF_COUNT_START_GAME = "count-start-game";
    static constexpr const char* PLAYER_PREF_SOUNDS = "sounds";
    static constexpr const char* PLAYER_PREF_MUSIC = "music";
    static constexpr const char* PLAYER_PREF_CURRENT_THEMES = "current-themes";
    static constexpr const char* PLAYER_PREF_CURRENT_FOOD = "current-food";
    static constexpr const char* PLAYER_PREF_LIST_FOOD_CHECK_BOX = "list-food-check-box";
    static constexpr const char* PLAYER_PREF_CURRENT_HAND_CONTROL = "current-hand-control";
    static constexpr const char* PLAYER_PREF_CURRENT_CONTROL = "current-control";
    static constexpr const char* PLAYER_PREF_TIME_DAILY_QUEST = "time-daily-quest";
    static constexpr const char* PLAYER_PREF_COMPLETE_DAILY_QUEST = "complete-daily-quest";
    static constexpr const char* PLAYER_PREF_TOP_PLAYER = "top-player";
    static constexpr const char* PLAYER_PREF_ONLINE_5_MINUTE = "online-5-minute";
    static constexpr const char* PLAYER_PREF_LOGIN_IN_DAY = "login-in-day";
    static constexpr const char* PLAYER_PREF_SPIN_TIMES = "spin-times";
    static constexpr const char* PLAYER_PREF_IDLE_CHEST_TIMES = "idle-chest-times";
    static constexpr const char* PLAYER_PREF_X2_LENGHT_TIMES = "x2-lenght-times";
    static constexpr const char* PLAYER_PREF_UPGRADE_TIMES = "upgrade-times";
    static constexpr const char* PLAYER_PREF_IS_PLAY_INFINITY_MODE = "is-play-infinity-mode";
    static constexpr const char* PLAYER_PREF_IS_PLAY_TREASURE_MODE = "is-play-treasure-mode";
    static constexpr const char* PLAYER_PREF_KILL_SNAKE_TIMES = "kill-snake-times";
    static constexpr const char* PLAYER_PREF_PIGGY_BANK_TIMES = "piggy-bank-times";
    static constexpr const char* PLAYER_PREF_FREE_COLOR_QUANTITY = "free-color-quantity";
    static constexpr const char* PLAYER_PREF_FREE_FACE_QUANTITY = "free-face-quantity";
    static constexpr const char* PLAYER_PREF_REVIVE_TICKER_QUANTITY = "revive-ticker-quantity";
    static constexpr const char* PLAYER_PREF_INCREASE_SIZE_QUANTITY = "increase-size-quantity";
    static constexpr const char* PLAYER_PREF_HAS_IN_APP_REVIEW = "has-in-app-review";
    static constexpr const char* PLAYER_PREF_TIME_GIFTS = "time-gifts";
    static constexpr const char* PLAYER_PREF_TIME_LUCKY_SPIN = "time-lucky-spin";
    static constexpr const char* PLAYER_PREF_TIME_START_OFFLINE = "time-start-offline";
    static constexpr const char* PLAYER_PREF_DAILY_PROGRESS = "daily-progress";
    static constexpr const char* PLAYER_PREF_DAILY_REWARD_BUNDLE_USING = "daily-reward-bundle-using";
    static constexpr const char* PLAYER_PREF_LAST_TIME_GET_DAILY_REWARD = "last-time-get-daily-reward";
    static constexpr const char* PLAYER_PREF_PREV_DAILY_PROGRESS = "prev-daily-progress";
    static constexpr const char* PLAYER_PREF_PREV_DAILY_REWARD_BUNDLE_USING =
        "prev-daily-reward-bundle-using";
    static constexpr const char* PLAYER_PREF_IS_CLAIM_THE_LAST_DAILY_REWARD =
        "is-claim-the-last-daily-reward";
    static constexpr const char* PLAYER_PREF_IDLE_CHEST_REWARD_PROGRESS = "idle-chest-reward-progress";
    static constexpr const char* PLAYER_PREF_ONLINE_TIME_ILDE_CHEST = "online-time-idle-chest";
    static constexpr const char* PLAYER_PREF_TIME_START_COUNTING_IDLE_CHEST =
        "time-start-counting-idle-chest";
    static constexpr const char* PLAYER_PREF_IS_IDLE_CHEST_COMPLETE = "is-idle-chest-complete";
    static constexpr const char* PLAYER_PREF_CURRENT_PROGRESS_UNLOCK_SKIN = "current_progress_unlock_skin";
    static constexpr const char* PLAYER_PREF_PRE_PROGRESS_UNLOCK_SKIN = "pre_progress_unlock_skin";
    static constexpr const char* PLAYER_CURRENT_INDEX_SKIN_PROGRESS_UNLOCK =
        "current_index_skin_progress_unlock";
    static constexpr const char* PLAYER_PRE_INDEX_SKIN_PROGRESS_UNLOCK = "pre_index_skin_progress_unlock";
    static constexpr const char* PLAYER_PREF_IS_SHOW_BUTTON_NO_THANK_ON_FINISH =
        "is-show-button-no-thank-on-fisnish";
    // Set once the player has steered in a game: the first game's control hint is not shown again.
    static constexpr const char* PLAYER_PREF_IS_CONTROL_HINT_SEEN = "is-control-hint-seen";
    // Written at the start of every visit, never loaded back.
    static constexpr const char* PLAYER_PREF_TIME_START_ONLINE = "time-start-online";

    // Every key the full save writes, in its order ("time-start-online" is not one of them).
    static constexpr std::array<const char*, 65> PLAYER_PREF_SAVED_KEYS{
        PLAYER_PREF_LOSE_COUNT,
        PLAYER_PREF_TOTAL_COIN,
        PLAYER_PREF_CURRENT_SKIN,
        PLAYER_PREF_CURRENT_FACE,
        PLAYER_PREF_UNLOCK_SKIN,
        PLAYER_PREF_CUSTOMIZE_SKIN,
        PLAYER_PREF_LEVEL_BOOSTER_SPEED_UP,
        PLAYER_PREF_LEVEL_BOOSTER_MAGNET,
        PLAYER_PREF_LEVEL_BOOSTER_MULTIPLIPER,
        PLAYER_PREF_LEVEL_BOOSTER_ZOOM,
        PLAYER_PREF_LEVEL_BOOSTER_MANEUVERABILITY,
        PLAYER_PREF_LEVEL_BOOSTER_RADA,
        PLAYER_PREF_LEVEL_BOOSTER_ACCELERATE,
        PLAYER_PREF_SPIN_QUANTITY,
        PLAYER_PREF_QUANTITY_GIFTS,
        PLAYER_PREF_PIGGY_BANK,
        PLAYER_PREF_MAGNET_QUANTITY,
        PLAYER_PREF_SPEED_UP_QUANTITY,
        PLAYER_PREF_ZOOM_QUANTITY,
        PLAYER_PREF_REMOVE_ADS,
        PLAYER_PREF_COUNT_START_GAME,
        PLAYER_PREF_SOUNDS,
        PLAYER_PREF_MUSIC,
        PLAYER_PREF_CURRENT_THEMES,
        PLAYER_PREF_CURRENT_FOOD,
        PLAYER_PREF_LIST_FOOD_CHECK_BOX,
        PLAYER_PREF_CURRENT_HAND_CONTROL,
        PLAYER_PREF_CURRENT_CONTROL,
        PLAYER_PREF_TIME_DAILY_QUEST,
        PLAYER_PREF_COMPLETE_DAILY_QUEST,
        PLAYER_PREF_TOP_PLAYER,
        PLAYER_PREF_ONLINE_5_MINUTE,
        PLAYER_PREF_LOGIN_IN_DAY,
        PLAYER_PREF_SPIN_TIMES,
        PLAYER_PREF_IDLE_CHEST_TIMES,
        PLAYER_PREF_X2_LENGHT_TIMES,
        PLAYER_PREF_UPGRADE_TIMES,
        PLAYER_PREF_IS_PLAY_INFINITY_MODE,
        PLAYER_PREF_IS_PLAY_TREASURE_MODE,
        PLAYER_PREF_KILL_SNAKE_TIMES,
        PLAYER_PREF_PIGGY_BANK_TIMES,
        PLAYER_PREF_FREE_COLOR_QUANTITY,
        PLAYER_PREF_FREE_FACE_QUANTITY,
        PLAYER_PREF_REVIVE_TICKER_QUANTITY,
        PLAYER_PREF_INCREASE_SIZE_QUANTITY,
        PLAYER_PREF_HAS_IN_APP_REVIEW,
        PLAYER_PREF_TIME_GIFTS,
        PLAYER_PREF_TIME_LUCKY_SPIN,
        PLAYER_PREF_TIME_START_OFFLINE,
        PLAYER_PREF_DAILY_PROGRESS,
        PLAYER_PREF_DAILY_REWARD_BUNDLE_USING,
        PLAYER_PREF_LAST_TIME_GET_DAILY_REWARD,
        PLAYER_PREF_PREV_DAILY_PROGRESS,
        PLAYER_PREF_PREV_DAILY_REWARD_BUNDLE_USING,
        PLAYER_PREF_IS_CLAIM_THE_LAST_DAILY_REWARD,
        PLAYER_PREF_IDLE_CHEST_REWARD_PROGRESS,
        PLAYER_PREF_ONLINE_TIME_ILDE_CHEST,
        PLAYER_PREF_TIME_START_COUNTING_IDLE_CHEST,
        PLAYER_PREF_IS_IDLE_CHEST_COMPLETE,
        PLAYER_PREF_CURRENT_PROGRESS_UNLOCK_SKIN,
        PLAYER_PREF_PRE_PROGRESS_UNLOCK_SKIN,
        PLAYER_CURRENT_INDEX_SKIN_PROGRESS_UNLOCK,
        PLAYER_PRE_INDEX_SKIN_PROGRESS_UNLOCK,
        PLAYER_PREF_IS_SHOW_BUTTON_NO_THANK_ON_FINISH,
        PLAYER_PREF_IS_CONTROL_HINT_SEEN,
    };
};
