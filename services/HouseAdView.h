#pragma once
// The full-screen card of the desktop house ads, drawn by the game's own UI on its own canvas above
// everything else (kept across scene changes). It runs on unscaled time, so it counts down while the
// game's clock is paused. The close button is a plain UI Button: players and the autoplay bot close
// the ad by tapping it. The green call to action is one too: it closes the ad at once (a reward not
// yet earned is forfeited, as closing early does) and then runs the card's PromoAction; it shows only
// while some screen serves that action.
//   RewardedVideo  "Reward in N": the reward is earned once the countdown completes; the close
//                  button is there from closeAfterSeconds on, and closing earlier forfeits it
//   Interstitial   the close button appears after closeAfterSeconds
//   AppOpen        the same, with a shorter wait, worded for the app opening ("Let's play!") or
//                  a return from the background ("Welcome back!")
// While paused (the app is away) nothing counts down.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/HousePromo.h"
#include "services/IAppOpenAdNetwork.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class HouseAdView : public engine::Component {
public:
    enum class Kind { RewardedVideo, Interstitial, AppOpen };
    struct Options {
        Kind kind = Kind::Interstitial;
        HousePromo promo;
        float rewardSeconds = 5.0f;      // RewardedVideo: seconds to watch for the reward
        float closeAfterSeconds = 3.0f;  // seconds before the close button shows
        AppOpenOccasion occasion = AppOpenOccasion::ReturnFromBackground;  // AppOpen: why it shows
    };
    struct Callbacks {
        std::function<void()> onRewardEarned;             // once, when the countdown completes
        std::function<void(bool rewardEarned)> onClosed;  // once, when the ad closes
    };

    static constexpr int kSortingOrder = 32000;

    // Builds the card and shows it at once. Only one is meant to be open at a time.
    static HouseAdView* Open(const Options& options, Callbacks callbacks);
    // The card on screen, or nullptr.
    static HouseAdView* Current();

    Kind kind() const { return m_options.kind; }
    const Options& options() const { return m_options; }
    float elapsedSeconds() const { return m_elapsed; }  // unscaled
    bool rewardEarned() const { return m_rewardEarned; }
    bool closeAllowed() const { return m_elapsed >= m_options.closeAfterSeconds; }
    // Closing now would lose a reward still counting down.
    bool closeForfeitsReward() const { return m_options.kind == Kind::RewardedVideo && !m_rewardEarned; }
    engine::Button* closeButton() const { return m_closeButton.get(); }
    engine::Button* callToActionButton() const { return m_callToAction.get(); }
    engine::Text* titleLabel() const { return m_title.get(); }
    engine::Text* countdownLabel() const { return m_countdown.get(); }

    // The app went away (true) or came back: the countdowns stand still in between.
    void SetPaused(bool paused) { m_paused = paused; }
    bool paused() const { return m_paused; }

    // What the close button does; ignored before closeAllowed and after the first close.
    void Close();
    // What the call to action does: closes now, whatever the countdown, then runs the card's action.
    // Ignored after the first close and when nobody serves the action.
    void CallToAction();
    // Forgets the callbacks (their owner is going away); the card stays until closed.
    void Detach();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    // The close itself: the card goes, then the owner hears it closed.
    void Finish();

    static inline engine::Ref<HouseAdView> s_current;

    Options m_options;
    Callbacks m_callbacks;
    float m_elapsed = 0.0f;
    bool m_rewardEarned = false;
    bool m_closed = false;
    bool m_paused = false;
    engine::Ref<engine::CanvasGroup> m_group;
    engine::Ref<engine::Button> m_closeButton;
    engine::Ref<engine::Button> m_callToAction;
    engine::Subscriptions m_subscriptions;  // the close button's handler, dropped with the card
    engine::Ref<engine::Text> m_title;
    engine::Ref<engine::Text> m_countdown;
    engine::Ref<engine::Image> m_countdownIcon;
    engine::Ref<engine::Text> m_hint;
    engine::Ref<engine::RectTransform> m_progressFill;
    engine::Ref<engine::RectTransform> m_card;
    engine::Ref<engine::RectTransform> m_glow;
    engine::Ref<engine::RectTransform> m_art;
};
