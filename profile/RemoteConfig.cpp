/*
 * Fills the static tuning fields, first from the profile store in Awake and later from the remote
 * service through a chain of callbacks that ends in ParseData. Each callback holds a Ref to the
 * component and passes through Live, so the chain simply stops once the component is going away.
 * Integers reach their fields through StoreInt32, which checks them against RANGES, while the two
 * rank settings have parsers that replace their target only on success. SetDefault hands the
 * service the fields as they stand, so the cache has to be loaded before it runs.
 */
#include "profile/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "profile/IRemoteConfigService.h"
#include "profile/MainModel.h"
#include "profile/PrefsExtension.h"
#include "profile/SystemController.h"
#include "profile/SystemVariable.h"

// ---------------- Rank list ----------------

void FromJson(const nlohmann::json& j, StoneProcessRankJSONItem& item) {
    engine::JsonRead(j, "rank", item.rank);
    engine::JsonRead(j, "isShowInter", item.isShowInter);
}

// Uses the same member names as FromJson, so text made by ToText can go back through Parse, as
// SetDefault does.
void ToJson(nlohmann::json& j, const StoneProcessRankJSONItem& item) {
    engine::JsonWrite(j, "rank", item.rank);
    engine::JsonWrite(j, "isShowInter", item.isShowInter);
}

void FromJson(const nlohmann::json& j, StoneProcessRankJSON& list) {
    engine::JsonRead(j, "data", list.data);
}

void ToJson(nlohmann::json& j, const StoneProcessRankJSON& list) {
    engine::JsonWrite(j, "data", list.data);
}

// Both ends count. With the built-in list, going from 8 to 6 passes 7 and gives true, while 6 to 4
// meets only 5 and gives false. When toRank is larger than fromRank no item can match.
bool StoneProcessRankJSON::IsRankShowInter(int32_t fromRank, int32_t toRank) const {
    return std::any_of(data.begin(), data.end(), [&](const StoneProcessRankJSONItem& item) {
        return item.isShowInter && toRank <= item.rank && item.rank <= fromRank;
    });
}

bool StoneProcessRankJSON::Parse(const std::string& text, StoneProcessRankJSON& out) {
    nlohmann::json parsed;
    if (!engine::ParseJson(text, parsed)) return false;
    if (!parsed.is_object()) {
        engine::Log::Warning("Remote config: rank list '" + text + "' is not a JSON object");
        return false;
    }
    // Filled apart from `out`, so a failed read cannot leave a half-changed list there. A missing
    // or null "data" is not a failure: `out` then becomes an empty list.
    StoneProcessRankJSON fresh;
    // A "data" that is there but unreadable is a broken list, not an empty one.
    if (parsed.contains("data") && !parsed["data"].is_null() && !engine::JsonRead(parsed, "data", fresh.data))
        return false;
    out = std::move(fresh);
    return true;
}

std::string StoneProcessRankJSON::ToText() const {
    return engine::JsonToText(engine::JsonWriteValue(*this));
}

// ---------------- Values ----------------

namespace {
StoneProcessRankJSON BuiltInRankList() {
    return StoneProcessRankJSON{{{8, false}, {7, true}, {5, false}, {3, true}}};
}

// Empty text counts as blank too, because all_of is true for an empty range. The cast matters
// because isspace is undefined for negative char values, such as bytes of non-ASCII text.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// A 64-bit value into a 32-bit field within the key's range; outside it keeps the field (logged).
void StoreInt32(const char* key, int64_t value, int32_t& field) {
    // A key without a row in RANGES gets the whole int32 range, so the final cast cannot lose bits
    // either way.
    int64_t min = std::numeric_limits<int32_t>::min();
    int64_t max = std::numeric_limits<int32_t>::max();
    for (const RemoteRange& range : RemoteConfig::RANGES) {
        // Compares the characters; two const char* would compare only addresses.
        if (std::string_view(range.key) != key) continue;
        min = range.min;
        max = range.max;
    }
    // Both limits are allowed: for "DIFFICULTY_RANK" 10 is stored, while 12 leaves the field at,
    // say, 5.
    if (value < min || value > max) {
        engine::Log::Warning(std::string("Remote config: '") + key + "' = " + std::to_string(value) +
                             " is out of its range " + std::to_string(min) + " to " + std::to_string(max) +
                             "; keeping " + std::to_string(field));
        return;
    }
    field = static_cast<int32_t>(value);
}
// The component a continuation belongs to, unless it is gone or on its way out.
RemoteConfig* Live(const engine::Ref<RemoteConfig>& self) {
    // A component can still be reachable after its removal was requested, so a request on it or on
    // its object counts as gone.
    RemoteConfig* config = self.get();
    if (!config || config->IsDestroyRequested() || config->gameObject()->IsDestroyRequested()) return nullptr;
    return config;
}
}  // namespace

// Made once from BuiltInRankList, so text and list cannot drift apart; the reference stays valid
// for later callers.
const std::string& RemoteConfig::stoneProcessRankJsonStringDefault() {
    static const std::string text = BuiltInRankList().ToText();
    return text;
}

// Repeats the initial values given in the header, so a changed default must be changed in both
// places. The store and the live component are left alone, so a later LoadLocalData brings cached
// values back.
void RemoteConfig::ResetToProcessStart() {
    showAppOpen = true;
    difficultyRank = 5;
    timeDifficultyRank = 10;
    timePlayModeAlphabet = 60;
    intertitialStartAfter = 999;
    stoneProcessRankInGame.clear();
    openChooseModeByLoseTimes = 3;
    openCustomizeByLoseTimes = 5;
    stoneProcessRankInGameJson = StoneProcessRankJSON{};
    showAdBanner = true;
    intertitialTimes = 20;
    m_stoneProcessRankJsonString.clear();
}

bool RemoteConfig::ParseRankProcessPoint(const std::string& text, std::vector<int32_t>& out) {
    std::vector<int32_t> list;
    // Without this test a text of spaces would reach ParseElement as one piece and be refused
    // instead of giving the empty list.
    if (!IsBlank(text)) {
        for (std::string_view piece : PrefsExtension::Split(text, ',')) {
            // Only a piece with no characters is skipped: "10,,30" is accepted, but "10, ,30"
            // fails because its middle piece is a space that trims to nothing.
            if (piece.empty()) continue;
            int32_t value = 0;
            if (!PrefsExtension::ParseElement(piece, value)) return false;
            list.push_back(value);
        }
        std::reverse(list.begin(), list.end());
    }
    out = std::move(list);
    return true;
}

// ---------------- Component ----------------

void RemoteConfig::Awake() {
    if (RemoteConfig* current = s_instance.get(); current && current != this) {
        engine::Log::Warning("Remote config: a second RemoteConfig was created; it removes itself");
        // Returning before the subscription keeps OnInit from running for the duplicate, and
        // s_instance still names the first component.
        engine::Destroy(this);
        return;
    }
    s_instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Comes before the subscription so that cached values are already in the fields when OnInit's
    // chain registers them as defaults.
    LoadLocalData();
    m_subscriptions += SystemController::initAnalyticsEvent.Add(this, &RemoteConfig::OnInit);
}

void RemoteConfig::OnDestroy() {
    // A duplicate that removes itself also gets here and must not clear the reference to the first
    // component.
    if (s_instance.get() == this) s_instance.reset();
}

void RemoteConfig::LoadLocalData() {
    engine::KeyValueStore& store = MainModel::Store();
    // The current value is the fallback, so a missing key changes nothing. Only a stored 1 reads
    // as true.
    showAppOpen = store.GetInt(KEY_SHOW_APP_OPEN, showAppOpen ? 1 : 0) == 1;
    StoreInt32(KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES,
               store.GetInt(KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES, openChooseModeByLoseTimes),
               openChooseModeByLoseTimes);
    StoreInt32(KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES,
               store.GetInt(KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES, openCustomizeByLoseTimes),
               openCustomizeByLoseTimes);
}

void RemoteConfig::OnInit() {
    if (!IRemoteConfigService::Installed())
        engine::Log::Warning("Remote config: no remote configuration service is installed");
    // The answer may come after the component is destroyed, so the callback keeps a Ref and not a
    // bare `this`.
    engine::Ref<RemoteConfig> self(this);
    IRemoteConfigService::Current().CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (RemoteConfig* config = Live(self)) config->OnDependencyChecked(status);
    });
}

void RemoteConfig::OnDependencyChecked(DependencyStatus status) {
    // The chain ends here on failure: nothing is fetched, ParseData is not reached and
    // LoadConfigSuccess is not raised from this path.
    if (status != DependencyStatus::Available) {
        engine::Log::Warning("Remote config: analytics service unavailable (status " +
                             std::to_string(static_cast<int>(status)) + "); cached and built-in values stay");
        SystemVariable::analyticsReady = false;
        return;
    }
    IRemoteConfigService::Current().EnsureDefaultApp();
    SystemVariable::analyticsReady = true;
    // Registered before the fetch because ParseData runs even when the fetch fails and then still
    // asks the service for these keys.
    SetDefault();
    FetchDataAsync();
}

// Registers the fields as they are now, not the built-in numbers: if the cache held 4 for
// "OPEN_CHOOSE_MODE_BY_LOSE_TIMES", the default is 4 and not 3.
void RemoteConfig::SetDefault() {
    StoneProcessRankJSON::Parse(stoneProcessRankJsonStringDefault(), stoneProcessRankInGameJson);
    nlohmann::json defaults = nlohmann::json::object();
    defaults[KEY_SHOW_APP_OPEN] = showAppOpen;
    defaults[KEY_DIFFICULTY_RANK] = difficultyRank;
    defaults[KEY_INCREASE_DIFFICULTY_RANK_TIME] = timeDifficultyRank;
    defaults[KEY_TIME_PLAY_ABC_MODE] = timePlayModeAlphabet;
    defaults[KEY_INTERSTITIAL_START_AFTER] = intertitialStartAfter;
    defaults[KEY_RANK_PROCESS_POINT] = "";
    defaults[KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES] = openChooseModeByLoseTimes;
    defaults[KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES] = openCustomizeByLoseTimes;
    IRemoteConfigService::Current().SetDefaults(defaults);
}

void RemoteConfig::FetchDataAsync() {
    engine::Ref<RemoteConfig> self(this);
    // The success flag is ignored on purpose of the flow: stopping on a failed fetch would mean
    // LoadConfigSuccess is never raised for it.
    IRemoteConfigService::Current().FetchAsync(0.0, [self](bool) {
        if (RemoteConfig* config = Live(self)) config->FetchComplete();
    });
}

void RemoteConfig::FetchComplete() {
    engine::Ref<RemoteConfig> self(this);
    IRemoteConfigService::Current().ActivateAsync([self](bool) {
        if (RemoteConfig* config = Live(self)) config->ParseData();
    });
}

void RemoteConfig::ParseData() {
    IRemoteConfigService& service = IRemoteConfigService::Current();
    engine::KeyValueStore& store = MainModel::Store();

    StoreInt32(KEY_INCREASE_DIFFICULTY_RANK_TIME, service.GetLong(KEY_INCREASE_DIFFICULTY_RANK_TIME),
               timeDifficultyRank);
    StoreInt32(KEY_INTERSTITIAL_START_AFTER, service.GetLong(KEY_INTERSTITIAL_START_AFTER),
               intertitialStartAfter);
    StoreInt32(KEY_DIFFICULTY_RANK, service.GetLong(KEY_DIFFICULTY_RANK), difficultyRank);
    StoreInt32(KEY_TIME_PLAY_ABC_MODE, service.GetLong(KEY_TIME_PLAY_ABC_MODE), timePlayModeAlphabet);

    // A bad piece rejects the whole list but must not hold back the values after it.
    const std::string points = service.GetString(KEY_RANK_PROCESS_POINT);
    if (!ParseRankProcessPoint(points, stoneProcessRankInGame))
        engine::Log::Warning("Remote config: '" + std::string(KEY_RANK_PROCESS_POINT) + "' = '" + points +
                             "' has a piece that is not an integer; keeping the previous list");

    showAppOpen = service.GetBoolean(KEY_SHOW_APP_OPEN);
    // Written as 1 or 0 to match the comparison with 1 in LoadLocalData.
    store.SetInt(KEY_SHOW_APP_OPEN, showAppOpen ? 1 : 0);

    StoreInt32(KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES, service.GetLong(KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES),
               openChooseModeByLoseTimes);
    // Caches the field and not the service's number. If the service reports 0, below the minimum
    // of 1, the field keeps 3 and 3 is what gets stored.
    store.SetInt(KEY_OPEN_CHOOSE_MODE_BY_LOSE_TIMES, openChooseModeByLoseTimes);
    StoreInt32(KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES, service.GetLong(KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES),
               openCustomizeByLoseTimes);
    store.SetInt(KEY_OPEN_CUSTOMIZE_BY_LOSE_TIMES, openCustomizeByLoseTimes);

    // The raw text is kept and stored before it is parsed, so it can differ from
    // stoneProcessRankInGameJson when parsing fails.
    m_stoneProcessRankJsonString = service.GetString(KEY_RANK_PROCESS_POINT_NEW);
    store.SetString(KEY_RANK_PROCESS_POINT_NEW, m_stoneProcessRankJsonString);
    // An empty text skips the parse, so it keeps the current list without a warning.
    if (!m_stoneProcessRankJsonString.empty() &&
        !StoneProcessRankJSON::Parse(m_stoneProcessRankJsonString, stoneProcessRankInGameJson))
        engine::Log::Warning("Remote config: '" + std::string(KEY_RANK_PROCESS_POINT_NEW) +
                             "' is not a rank list; keeping the previous one");

    // Raised last, so handlers see all fields already updated; it is raised even when some values
    // were refused.
    SystemController::LoadConfigSuccess();
}
