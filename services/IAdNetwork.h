#pragma once
// The ad-mediation SDK as the ad facade uses it: rewarded videos, interstitials and a bottom banner
// from one account. Notifications reach the handlers given to SetHandlers on the main thread; an
// empty handler is skipped. Opening a full-screen ad reports "opened" before Show* returns; loads,
// failures and the init completion arrive on later frames.
#include <functional>
#include <string>

#include "services/ImpressionData.h"

struct AdError {
    int code = 0;
    std::string description;
};

// The account's ad unit of each format.
struct AdUnits {
    std::string rewardedVideo;
    std::string interstitial;
    std::string banner;
};

enum class BannerSize { Banner };  // the standard banner
enum class BannerPosition { Bottom, Top };

struct AdNetworkHandlers {
    std::function<void()> onInitializationCompleted;
    std::function<void(const ImpressionData&)> onImpressionDataReady;
    std::function<void()> onRewardedVideoRewarded;
    std::function<void()> onRewardedVideoOpened;
    std::function<void()> onRewardedVideoClosed;
    std::function<void(const AdError&)> onRewardedVideoLoadFailed;
    std::function<void(const AdError&)> onRewardedVideoShowFailed;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClosed;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void(const AdError&)> onInterstitialShowFailed;
    std::function<void()> onBannerLoaded;
    std::function<void(const AdError&)> onBannerLoadFailed;
};

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    // Replaces every handler at once ({} drops them all).
    virtual void SetHandlers(AdNetworkHandlers handlers) = 0;
    virtual void SetTrackNetworkState(bool track) = 0;
    // Completion comes through onInitializationCompleted; nothing is available before it.
    virtual void Init(const std::string& appKey, const AdUnits& adUnits) = 0;
    // While on, the game's scaled clock stands still during full-screen ads.
    virtual void SetPauseGame(bool pause) = 0;

    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;

    // Rewarded videos load by themselves after init and after each show.
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    // The app went to (true) or came back from (false) the background.
    virtual void OnApplicationPause(bool isPaused) = 0;

    // The network the game talks to: the one set, else the desktop house network.
    static IAdNetwork& Current();
    // Not owned; nullptr goes back to the house network (tests).
    static void SetCurrent(IAdNetwork* network);
};
