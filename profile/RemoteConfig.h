#pragma once
// The values tuned from outside without a new build. All static, read directly by the game; built-in
// values until the remote ones arrive. The component (kept across scene changes) reads the local
// cache on creation, and on SystemController's initAnalyticsEvent runs the service's dependency
// check, registers the defaults, fetches, activates and applies the values (ParseData), then raises
// SystemController::LoadConfigSuccess. Main thread only.
//
// Values pass built-in -> cached (on creation) -> remote (ParseData). Three are cached in the profile
// store ("SHOW_APP_OPEN", "OPEN_CHOOSE_MODE_BY_LOSE_TIMES", "OPEN_CUSTOMIZE_BY_LOSE_TIMES") and read
// back on the next start; "RANK_PROCESS_POINT_NEW" is written but not read back. Writes are not
// flushed here: they go out with the store's next flush.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

enum class DependencyStatus;

// A leaderboard rank (1 is first) at which the rank-progress bar has a stone.
struct StoneProcessRankJSONItem {
    int32_t rank = 0;
    bool isShowInter = false;  // reaching it shows an interstitial
};
void FromJson(const nlohmann::json& j, StoneProcessRankJSONItem& item);
void ToJson(nlohmann::json& j, const StoneProcessRankJSONItem& item);

// The stones, easiest (largest rank number) first. JSON: {"data":[{"rank":8,"isShowInter":false},...]}.
struct StoneProcessRankJSON {
    std::vector<StoneProcessRankJSONItem> data;

    // True when an item with toRank <= rank <= fromRank shows an interstitial; false for an empty list.
    bool IsRankShowInter(int32_t fromRank, int32_t toRank) const;
    // A fresh list from `text`; members missing from the text read 0 and false. False (logged, `out`
    // untouched) when the text is not a JSON object or its "data" is not an array of objects.
    static bool Parse(const std::string& text, StoneProcessRankJSON& out);
    std::string ToText() const;
};
void FromJson(const nlohmann::json& j, StoneProcessRankJSON& list);
void ToJson(nlohmann::json& j, const StoneProcessRankJSON& list);

// The range a remote integer must fall in; a value outside it (remote or cached) is refused with a
// warning and the field keeps what it had (cached or built in).
struct RemoteRange {
    const char* key;
    int32_t min;
    int32_t max;
};

class RemoteConfig : public engine::Component {
public:
    static constexpr const char* KEY_SHOW_APP_OPEN = "SHOW_APP_OPEN";
    static constexpr const char* KEY_DIFFICULTY_RANK = "DIFFICULTY_RANK";
    static constexpr const char* KEY_INCREASE_DIFFICULTY_RANK_TIME = "INCREASE_DIFFICULTY_RANK_TIME";
    static constexpr const char* KEY_TIME_PLAY_ABC_MODE = "TIME_PLAY_ABC_MODE";
    static constexpr const char* KEY_INTERSTITIAL_START_AFTER = "INTERSTITIAL_START_AFTER";
    static constexpr const char* KEY_RANK_PROCESS_POINT = "RANK_PROCESS_POINT";
    static constexpr const char* KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES = "OPEN_CHOOSE_MODE_BY_LOSE_TIMES";
    static constexpr const char* KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES = "OPEN_CUSTOMIZE_BY_LOSE_TIMES";
    static constexpr const char* KEY_RANK_PROCESS_POINT_NEW = "RANK_PROCESS_POINT_NEW";

    // Every integer key's range, one row each.
    static constexpr RemoteRange RANGES[] = {
        // tenths of the AI snakes that play smart: none to all of them
        {KEY_DIFFICULTY_RANK, 0, 10},
        // seconds between difficulty steps: 0 would step every frame; no game lasts an hour
        {KEY_INCREASE_DIFFICULTY_RANK_TIME, 1, 3600},
        // seconds of a Collection game: too short to read the word below 10; an hour is a typo
        {KEY_TIME_PLAY_ABC_MODE, 10, 3600},
        // finished games before interstitials: a count; a million already means never
        {KEY_INTERSTITIAL_START_AFTER, 0, 1000000},
        // lost games before the main screen's prompts: 0 or less would prompt every visit
        {KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES, 1, 1000000},
        {KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES, 1, 1000000},
    };

    static inline bool showAppOpen = true;              // app-open ads shown and their service started
    static inline int32_t difficultyRank = 5;           // lowest number of smart AI snakes
    static inline int32_t timeDifficultyRank = 10;      // seconds between raises of the smart-snake count
    static inline int32_t timePlayModeAlphabet = 60;    // seconds of a Collection game
    static inline int32_t intertitialStartAfter = 999;  // finished games before mode-selection interstitials
    static inline std::vector<int32_t> stoneProcessRankInGame;  // parsed and kept; nothing reads it
    static inline int32_t openChooseModeByLoseTimes = 3;  // lost games before the main screen opens modes
    static inline int32_t openCustomizeByLoseTimes = 5;   // lost games before it offers the customisation
    // Empty until the service passes its check, then the built-in list, then a non-empty remote value.
    static inline StoneProcessRankJSON stoneProcessRankInGameJson;
    // Local settings with no remote key.
    static inline bool showAdBanner = true;
    static inline int32_t intertitialTimes = 20;  // least seconds between two interstitials

    // The last "RANK_PROCESS_POINT_NEW" text read by ParseData ("" before).
    static const std::string& stoneProcessRankJsonString() { return m_stoneProcessRankJsonString; }
    // The built-in rank list (8, false), (7, true), (5, false), (3, true) as JSON text.
    static const std::string& stoneProcessRankJsonStringDefault();

    // Every value back to built-in (tests, a fresh start).
    static void ResetToProcessStart();
    // The live component, or nullptr.
    static RemoteConfig* instance() { return s_instance.get(); }

    // Keeps its object across scenes, LoadLocalData, subscribes OnInit. A second RemoteConfig removes
    // itself (its object stays) so the values are fetched once per process.
    void Awake() override;
    void OnDestroy() override;

    // The three cached values replace the current ones when the store has them (and they are in range).
    void LoadLocalData();
    // Asks the service for its dependency check; the answer continues the start-up on a later frame.
    void OnInit();
    // The built-in rank list into stoneProcessRankInGameJson; the current values as the service's
    // defaults (every key but "RANK_PROCESS_POINT_NEW").
    void SetDefault();
    // Fetch (always from the server), then FetchComplete whatever the outcome.
    void FetchDataAsync();
    // Activate, then ParseData whatever the outcome.
    void FetchComplete();
    // Reads and applies every value the service now reports, writes the cache, raises LoadConfigSuccess.
    // An unreadable value, or one out of its RANGES row, keeps the current one (logged) and the rest
    // still apply.
    void ParseData();

    // The "RANK_PROCESS_POINT" rule: blank -> empty; else split at ",", empty pieces skipped, the rest
    // parsed as decimal integers, order reversed ("10,20,,30" -> 30, 20, 10). False when a piece is not
    // an integer (`out` untouched).
    static bool ParseRankProcessPoint(const std::string& text, std::vector<int32_t>& out);

private:
    void OnDependencyChecked(DependencyStatus status);

    static inline std::string m_stoneProcessRankJsonString;
    static inline engine::Ref<RemoteConfig> s_instance;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
