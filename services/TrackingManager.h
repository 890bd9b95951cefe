#pragma once
// The game's analytics facade: one operation per game event, each sending the same event name to the
// analytics service and the attribution service. Events are queued on the sender object ("tracking",
// made by the first event and kept across scene changes) and leave at the end of each frame, at most
// one per service per frame, oldest first, and only once SystemVariable::analyticsReady is set; until
// then they wait (never dropped). Main thread only.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/AnalyticsParameter.h"
#include "services/IAttributionService.h"

struct ImpressionData;

class TrackingManager : public engine::Component {
public:
    static constexpr const char* PARAM_BOOSTER_NAME = "name";
    static constexpr const char* PARAM_BOOSTER_LEVEL = "level";

    // Queue one event for the analytics service; without parameters it is logged without any.
    static void AnalyticsLogEvent(const std::string& eventName,
                                  std::optional<AnalyticsParameters> parameters = std::nullopt);
    // Queue one event for the attribution service.
    static void AttributionLogEvent(const std::string& eventName, AttributionValues eventValues = {});

    // "INTERSTITIAL_" + placement in upper case ("replay" -> "INTERSTITIAL_REPLAY").
    static void ShowInterstitial(const std::string& name);
    static void InterstitialShow();             // "interstial_show"
    static void InterstitialComplete();         // "interstial_show_completed"
    static void VideoRewardShow();              // "rewarded_show"
    static void VideoRewardComplete();          // "rewarded_show_complete"
    static void WatchAdX2RewardInfinity();      // "WATCH_AD_X2_REWARD_INFINITY"
    static void WatchAdX2RewardTreasure();      // "WATCH_AD_X2_REWARD_TREASURE"
    static void WatchAdX2RewardABC();           // "WATCH_AD_X2_REWARD_ABC"
    static void WatchAdPlayModeAlphabet();      // "WATCH_AD_PLAY_MODE_COLLECT_ALPHABET"
    static void WatchAdUpSize();                // "WATCH_AD_UP_SIZE"
    static void WatchAdX2IdleChest();           // "WATCH_AD_X2_IDLE_CHEST"
    static void WatchAdGetBonusCoinMain();      // "WATCH_AD_GET_500_COIN_MAIN"
    static void WatchAdsGetBoosterInGame();     // "WATCH_AD_GET_BOOSTER_INGAME"
    static void WatchAdsCollectStar();          // "WATCH_AD_COLLECT_STAR"
    static void WatchAdsGetNowSkin();           // "WATCH_AD_GET_NOW_SKIN"
    static void WatchAdsGetSkin();              // "WATCH_AD_GET_SKIN"
    static void WatchAdRevive();                // "WATCH_AD_REVIVE"
    static void CompleteModeAlphabet();         // "ABC_MODE_WIN"
    static void CompleteModeInfinityWithTop();  // "COMPLETE_INFINITY_MODE_TOP"
    static void PlayModeInfinity();             // "PLAY_MODE_INFINITY"
    static void PlayModeTreasure();             // "PLAY_MODE_TREASURE"
    static void PlayModeAlphabet();             // "PLAY_MODE_ABC"
    // "COIN_SKIN_BUY_INDEX_" + index in decimal.
    static void BuyCoinSkin(int32_t skinIndex);
    static void SwapCoinSkin();  // "COIN_SKIN_SWAP"
    // "COIN_ADS_BOOSTER" (by video) or "COIN_BOOSTER", with name and level as text parameters on both.
    static void BuyCoinBooster(const std::string& name, const std::string& level, bool isWatchAds);

    // Ad revenue for one impression (null: nothing). Queues the analytics ad-impression event (seven
    // parameters, value 0 without revenue) and "ad_impression_qevn" (currency, value); sends the same
    // ad-impression event to attribution at once, ready or not, the revenue as decimal text.
    static void AdsImpression(const ImpressionData* impressionData);

    // The sender object's component; made on first use.
    static TrackingManager* Instance();
    size_t analyticsQueueCount() const { return m_analyticsQueue.size(); }
    size_t attributionQueueCount() const { return m_attributionQueue.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    static void GameEvent(const std::string& eventName);
    engine::Routine Sending();

    static inline engine::Ref<TrackingManager> m_instance;
    std::deque<std::pair<std::string, std::optional<AnalyticsParameters>>> m_analyticsQueue;
    std::deque<std::pair<std::string, AttributionValues>> m_attributionQueue;
};
