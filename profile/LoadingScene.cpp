/*
 * Runs the loading screen from Awake to the hand-over. A progress tween and a start-up routine run
 * side by side: the routine sends the notifications, then waits on m_resourceComplete, which the
 * catalog's event sets, and on the clock. It ends by starting a last short tween whose completion
 * calls HandOver, so nothing may kill that tween before it finishes.
 */
#include "profile/LoadingScene.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"
#include "profile/SystemController.h"

void LoadingScene::SetSliderLoading(engine::Slider* slider) {
    m_sliderLoading = slider;
}

void LoadingScene::SetStoreConfig(std::string storeConfig) {
    m_storeConfig = std::move(storeConfig);
}

int LoadingScene::TargetFrameRate() {
    int refresh = 0;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode{};
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0) refresh = mode.refresh_rate;
    }
    // A 144 Hz display gives 60 and a 50 Hz one gives 50; an uninitialised video system or a
    // failed query leaves 0, which gives 60.
    return refresh > 0 ? std::min(refresh, MAX_FRAME_RATE) : MAX_FRAME_RATE;
}

void LoadingScene::Awake() {
    MainModel::UpdateTimeStartOnline();
    engine::Runner::SetScreenSleep(false);
    engine::Runner::SetTargetFrameRate(TargetFrameRate());
    engine::Runner::SetVSync(false);  // the frame-rate cap paces the game

    MainModel::LoadConfig(m_storeConfig);
    // Comes after LoadConfig, since before it the profile fields hold no stored values. An
    // exception is logged and dropped here, so the bar and the start-up routine still start.
    if (initDailyQuest) {
        try {
            initDailyQuest();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("daily quest day check failed: ") + e.what());
        }
    }

    m_subscriptions += AssetGameManager::completeEvent.Add(this, &LoadingScene::OnResourceComplete);
    // Back here later in the process (a scene found the profile unloaded): the catalog finished its
    // start-up long ago and will not report again.
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny(); catalog && catalog->loadingFinished())
        m_resourceComplete = true;

    m_startTime = static_cast<float>(engine::Time::unscaledTime);
    if (engine::Slider* slider = m_sliderLoading.get()) {
        slider->SetValue(0.0f);
    } else {
        engine::Log::Warning("LoadingScene: no progress bar; the screen times itself without one");
    }
    DoProgress(FIRST_TARGET, FIRST_SECONDS, [this] { DoProgress(1.0f, CREEP_SECONDS); });

    StartRoutine(StartUp());
}

void LoadingScene::OnDestroy() {
    // The tween's callbacks capture this component and the slider, so it must not go on running
    // after them.
    m_tweener.Kill();
}

void LoadingScene::OnResourceComplete() {
    m_resourceComplete = true;
}

void LoadingScene::DoProgress(float target, float time, std::function<void()> onComplete) {
    // The old tween goes first: two of them would both write the slider, and the old one's
    // completion could start the creep over the final jump.
    m_tweener.Kill();
    engine::Slider* slider = m_sliderLoading.get();
    if (!slider) {
        // Without a bar the timing still holds, so the hand-over still happens.
        m_tweener = engine::Tweens::DelayedCall(this, time, std::move(onComplete));
        return;
    }
    m_tweener = engine::Tweens::To<float>(
                    m_sliderLoading, [slider] { return slider->value(); },
                    [slider](const float& value) { slider->SetValue(value); }, target, time)
                    .SetEase(engine::Ease::Linear);
    if (onComplete) m_tweener.OnComplete(std::move(onComplete));
}

engine::Routine LoadingScene::StartUp() {
    co_await engine::Wait::EndOfFrame();
    if (RemoteConfig::showAppOpen) {
        SystemController::InitAppOpen();
        co_await engine::Wait::EndOfFrame();
    } else {
        co_await engine::Wait::EndOfFrame();
        co_await engine::Wait::EndOfFrame();
    }
    SystemController::InitBundle();
    co_await engine::Wait::EndOfFrame();
    SystemController::InitAnalytics();
    co_await engine::Wait::EndOfFrame();
    SystemController::InitAttribution();
    co_await engine::Wait::EndOfFrame();
    SystemController::InitAds();

    // Checked once a frame. A catalog ready at 2 s still waits until 5 s; one ready at 8 s leaves
    // at the next check. The clock is unscaled, so a changed time scale does not stretch the wait.
    for (;;) {
        const double elapsed = engine::Time::unscaledTime - static_cast<double>(m_startTime);
        if (m_resourceComplete && elapsed >= MIN_SECONDS) break;
        co_await engine::Wait::EndOfFrame();
    }
    SystemController::LockShowAppOpenOnInit();
    DoProgress(1.0f, FINAL_SECONDS, [this] { HandOver(); });
}

void LoadingScene::HandOver() {
    m_handedOver = true;
    SystemController::LoadingComplete();
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny()) {
        if (catalog->loadingFinished())
            catalog->OpenSceneGame();  // its start-up load is spent; open the play scene anew
        else
            catalog->ActiveScene();
    } else {
        engine::Log::Error("LoadingScene: no content catalog to show the play scene");
    }
}
