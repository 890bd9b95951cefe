/*
 * Turns game moments into named events and delivers them to the analytics and attribution
 * services. The static calls append to two queues on one object that is created on first use and
 * kept across scene loads, and the Sending routine empties the queues in order, at most one event
 * from each per frame, once SystemVariable::analyticsReady is set. GameEvent puts the same bare
 * name in both queues, while booster purchases and ad impressions carry parameters. The
 * attribution half of an ad impression is the exception: it bypasses its queue.
 */
#include "services/TrackingManager.h"

#include <cctype>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "profile/SystemVariable.h"
#include "services/IAnalyticsService.h"
#include "services/ImpressionData.h"

namespace {
std::string Upper(const std::string& text) {
    std::string out = text;
    // The cast to unsigned char is required: toupper has undefined behaviour for negative values
    // other than EOF, which a plain char above 127 can become.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Gives the shortest text that reads back as the same double, with a point whatever the locale:
// 0.0125 becomes "0.0125" and 0.0 becomes "0". to_chars writes no terminator, so the string ends
// at result.ptr.
std::string DecimalText(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
}  // namespace

// Lets events be logged before any scene has set up tracking. If the object has been destroyed,
// the next call makes a new one with empty queues.
TrackingManager* TrackingManager::Instance() {
    if (TrackingManager* current = m_instance.get()) return current;
    engine::GameObject* object = engine::GameObject::Create("tracking");
    engine::DontDestroyOnLoad(object);
    TrackingManager* created = object->AddComponent<TrackingManager>();
    m_instance = created;
    return created;
}

void TrackingManager::Start() {
    StartRoutine(Sending());
}

void TrackingManager::OnDestroy() {
    // The check keeps a second TrackingManager that goes away from clearing the reference to the
    // current one.
    if (m_instance.get() == this) m_instance.reset();
}

engine::Routine TrackingManager::Sending() {
    bool servicesTouched = false;
    for (;;) {
        co_await engine::Wait::EndOfFrame();
        // Until the flag is set nothing is taken out, so events logged early wait in their queues
        // and go out later in the order they came.
        if (!SystemVariable::analyticsReady) continue;
        if (!servicesTouched) {
            // Starting the services lets a previous run's unposted events go out even in a quiet session.
            servicesTouched = true;
            IAnalyticsService::Current();
            IAttributionService::Current();
        }
        if (!m_analyticsQueue.empty()) {
            // The event is moved into locals and popped before the service is called, so the queue
            // no longer holds it during the call. Three events logged in one frame need three
            // passes, thus three frames.
            auto [name, parameters] = std::move(m_analyticsQueue.front());
            m_analyticsQueue.pop_front();
            // No parameters and an empty set are different cases: only the former takes the call
            // with the name alone.
            if (parameters) {
                IAnalyticsService::Current().LogEvent(name, *parameters);
            } else {
                IAnalyticsService::Current().LogEvent(name);
            }
        }
        if (!m_attributionQueue.empty()) {
            auto [name, values] = std::move(m_attributionQueue.front());
            m_attributionQueue.pop_front();
            IAttributionService::Current().SendEvent(name, values);
        }
    }
}

void TrackingManager::AnalyticsLogEvent(const std::string& eventName,
                                        std::optional<AnalyticsParameters> parameters) {
    Instance()->m_analyticsQueue.emplace_back(eventName, std::move(parameters));
}

void TrackingManager::AttributionLogEvent(const std::string& eventName, AttributionValues eventValues) {
    Instance()->m_attributionQueue.emplace_back(eventName, std::move(eventValues));
}

void TrackingManager::GameEvent(const std::string& eventName) {
    AnalyticsLogEvent(eventName);
    AttributionLogEvent(eventName, {});
}

// The name becomes part of the event name in capitals, so "main" is logged as "INTERSTITIAL_MAIN".
void TrackingManager::ShowInterstitial(const std::string& name) {
    GameEvent("INTERSTITIAL_" + Upper(name));
}
void TrackingManager::InterstitialShow() {
    GameEvent("interstial_show");
}
void TrackingManager::InterstitialComplete() {
    GameEvent("interstial_show_completed");
}
void TrackingManager::VideoRewardShow() {
    GameEvent("rewarded_show");
}
void TrackingManager::VideoRewardComplete() {
    GameEvent("rewarded_show_complete");
}
void TrackingManager::WatchAdX2RewardInfinity() {
    GameEvent("WATCH_AD_X2_REWARD_INFINITY");
}
void TrackingManager::WatchAdX2RewardTreasure() {
    GameEvent("WATCH_AD_X2_REWARD_TREASURE");
}
void TrackingManager::WatchAdX2RewardABC() {
    GameEvent("WATCH_AD_X2_REWARD_ABC");
}
void TrackingManager::WatchAdPlayModeAlphabet() {
    GameEvent("WATCH_AD_PLAY_MODE_COLLECT_ALPHABET");
}
void TrackingManager::WatchAdUpSize() {
    GameEvent("WATCH_AD_UP_SIZE");
}
void TrackingManager::WatchAdX2IdleChest() {
    GameEvent("WATCH_AD_X2_IDLE_CHEST");
}
void TrackingManager::WatchAdGetBonusCoinMain() {
    GameEvent("WATCH_AD_GET_500_COIN_MAIN");
}
void TrackingManager::WatchAdsGetBoosterInGame() {
    GameEvent("WATCH_AD_GET_BOOSTER_INGAME");
}
void TrackingManager::WatchAdsCollectStar() {
    GameEvent("WATCH_AD_COLLECT_STAR");
}
void TrackingManager::WatchAdsGetNowSkin() {
    GameEvent("WATCH_AD_GET_NOW_SKIN");
}
void TrackingManager::WatchAdsGetSkin() {
    GameEvent("WATCH_AD_GET_SKIN");
}
void TrackingManager::WatchAdRevive() {
    GameEvent("WATCH_AD_REVIVE");
}
void TrackingManager::CompleteModeAlphabet() {
    GameEvent("ABC_MODE_WIN");
}
void TrackingManager::CompleteModeInfinityWithTop() {
    GameEvent("COMPLETE_INFINITY_MODE_TOP");
}
void TrackingManager::PlayModeInfinity() {
    GameEvent("PLAY_MODE_INFINITY");
}
void TrackingManager::PlayModeTreasure() {
    GameEvent("PLAY_MODE_TREASURE");
}
void TrackingManager::PlayModeAlphabet() {
    GameEvent("PLAY_MODE_ABC");
}
// The index is part of the event name, not a parameter, so skin 3 is logged as
// "COIN_SKIN_BUY_INDEX_3" and each index counts as its own event.
void TrackingManager::BuyCoinSkin(int32_t skinIndex) {
    GameEvent("COIN_SKIN_BUY_INDEX_" + std::to_string(skinIndex));
}
void TrackingManager::SwapCoinSkin() {
    GameEvent("COIN_SKIN_SWAP");
}

// The payment way selects the event name, and both services get the same name and the same two
// values. GameEvent cannot be used here because it passes no parameters.
void TrackingManager::BuyCoinBooster(const std::string& name, const std::string& level, bool isWatchAds) {
    const std::string eventName = isWatchAds ? "COIN_ADS_BOOSTER" : "COIN_BOOSTER";
    AnalyticsLogEvent(eventName,
                      AnalyticsParameters{{PARAM_BOOSTER_NAME, name}, {PARAM_BOOSTER_LEVEL, level}});
    AttributionLogEvent(eventName, {{PARAM_BOOSTER_NAME, name}, {PARAM_BOOSTER_LEVEL, level}});
}

void TrackingManager::AdsImpression(const ImpressionData* impressionData) {
    if (!impressionData) return;
    const ImpressionData& data = *impressionData;
    // An impression without revenue is still reported, with the value 0.
    const double revenue = data.revenue.value_or(0.0);
    AnalyticsLogEvent(
        IAnalyticsService::EVENT_AD_IMPRESSION,
        AnalyticsParameters{{IAnalyticsService::PARAM_AD_PLATFORM, IAnalyticsService::AD_PLATFORM_MEDIATION},
                            {IAnalyticsService::PARAM_AD_SOURCE, data.adNetwork},
                            {IAnalyticsService::PARAM_AD_UNIT_NAME, data.adUnit},
                            {IAnalyticsService::PARAM_AD_FORMAT, data.instanceName},
                            {IAnalyticsService::PARAM_CURRENCY, "USD"},
                            {IAnalyticsService::PARAM_VALUE, revenue},
                            {"precision", data.precision}});
    // A second, smaller analytics event with the revenue alone. It is queued behind the full one,
    // so the two leave on different frames.
    AnalyticsLogEvent("ad_impression_qevn", AnalyticsParameters{{IAnalyticsService::PARAM_CURRENCY, "USD"},
                                                                {IAnalyticsService::PARAM_VALUE, revenue}});
    // Sent directly, so it does not wait for analyticsReady and can overtake attribution events
    // still queued. Revenue goes as text here, through DecimalText, where the analytics event
    // carries the number.
    IAttributionService::Current().SendEvent(
        IAnalyticsService::EVENT_AD_IMPRESSION,
        {{IAnalyticsService::PARAM_AD_PLATFORM, IAnalyticsService::AD_PLATFORM_MEDIATION},
         {IAnalyticsService::PARAM_AD_SOURCE, data.adNetwork},
         {IAnalyticsService::PARAM_AD_UNIT_NAME, data.adUnit},
         {IAnalyticsService::PARAM_AD_FORMAT, data.instanceName},
         {IAnalyticsService::PARAM_CURRENCY, "USD"},
         {IAnalyticsService::PARAM_VALUE, DecimalText(revenue)},
         {"precision", data.precision}});
}
