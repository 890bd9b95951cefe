#pragma once
// The loading screen's component, the first thing the app runs. On creation it prepares the process
// (frame cap, screen kept awake), loads the player profile with the skin store configuration, runs the
// daily-quest day check, starts the progress bar and the start-up routine. The routine raises
// SystemController's init notifications one per frame, then hands over to the play scene that the
// content catalog loaded in the background, once the catalog is complete AND at least MIN_SECONDS
// have passed since creation.
//
// Frames: "next frame" in the routine is the end of the following frame. With
// RemoteConfig::showAppOpen (its cached or built-in value) the notifications go out at the ends of the
// first five frames after creation (InitAppOpen, InitBundle, InitAnalytics, InitAttribution, InitAds);
// without it InitAppOpen is skipped and the rest come one frame later. The services that listen must
// exist before the end of the first frame (the loading scene builds them next to this component).
//
// The bar: 0 -> 0.85 over 3 s, then creeping to 1 over 15 s; when the hand-over is due it jumps to 1
// in 0.1 s, and only when that tween completes do LoadingComplete and the catalog's ActiveScene run.
// If the catalog never completes, the screen stays with the bar creeping. Should the screen be shown
// again later in the process, the catalog's start-up is long over: it counts as complete and the
// hand-over opens the play scene anew.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Slider;
}

class LoadingScene : public engine::Component {
public:
    static constexpr float MIN_SECONDS = 5.0f;  // the screen lasts at least this long (real time)
    static constexpr float FIRST_TARGET = 0.85f;
    static constexpr float FIRST_SECONDS = 3.0f;
    static constexpr float CREEP_SECONDS = 15.0f;
    static constexpr float FINAL_SECONDS = 0.1f;
    static constexpr int MAX_FRAME_RATE = 60;

    // The daily-quest manager's day check, run on creation right after the profile loads. Empty: no
    // quest manager in this build yet, nothing to check.
    static inline std::function<void()> initDailyQuest;

    // Authored with the scene, before the object wakes: the progress bar (0..1) and the text of the
    // skin store configuration.
    void SetSliderLoading(engine::Slider* slider);
    void SetStoreConfig(std::string storeConfig);
    engine::Slider* sliderLoading() const { return m_sliderLoading.get(); }

    // Kills the running bar tween, then tweens the slider from its value to `target` over `time`
    // seconds (linear); `onComplete` runs when that tween completes (not when it is killed).
    void DoProgress(float target, float time, std::function<void()> onComplete = {});

    // The catalog has reported completion.
    bool resourceComplete() const { return m_resourceComplete; }
    // Time::unscaledTime when this screen started.
    float startTime() const { return m_startTime; }
    // The hand-over ran (LoadingComplete and ActiveScene were called).
    bool handedOver() const { return m_handedOver; }

    // The frame cap the screen asks for: the display's refresh rate, at most 60 (60 when unknown).
    static int TargetFrameRate();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void OnResourceComplete();
    void HandOver();

    engine::Ref<engine::Slider> m_sliderLoading;
    std::string m_storeConfig;
    bool m_resourceComplete = false;
    float m_startTime = 0.0f;
    engine::TweenHandle m_tweener;
    bool m_handedOver = false;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
