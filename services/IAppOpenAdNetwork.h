#pragma once
// The app-open-ad SDK as AppOpenAdManager uses it. Callbacks arrive on the main thread on later
// frames; an ad's own notifications go to the handlers set on it before Show.
#include <functional>
#include <memory>
#include <string>

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// Why an app-open ad shows: the app is opening, or it is back from the background. A network that
// draws its own screen words it to fit; a platform SDK may ignore it.
enum class AppOpenOccasion { AppOpening, ReturnFromBackground };

// A request for one ad; the default one asks for nothing in particular.
struct AdRequest {
    std::string contentUrl;
};

// One loaded app-open ad. Show it at most once.
class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;

    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const std::string& error)> onAdFullScreenContentFailed;

    virtual void Show(AppOpenOccasion occasion) = 0;
};

class IAppOpenAdNetwork {
public:
    // The ad, or nullptr and a non-empty error message.
    using LoadCallback = std::function<void(std::shared_ptr<IAppOpenAd> ad, const std::string& error)>;

    virtual ~IAppOpenAdNetwork() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual AdRequest BuildRequest() { return AdRequest{}; }
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, LoadCallback callback) = 0;

    // The SDK the game talks to: the one set, else the desktop house network.
    static IAppOpenAdNetwork& Current();
    // Not owned; nullptr goes back to the house network (tests).
    static void SetCurrent(IAppOpenAdNetwork* network);
};
