/*
 * Draws one full-screen ad card and runs its life from opening to closing. Open makes the canvas,
 * stores options and callbacks and has Build lay out the widgets. From then on Update adds
 * unscaled time to m_elapsed, reports the reward and calls Refresh, which derives the fade, ring,
 * art, texts, bar and close button from that one clock. Close and CallToAction both end in Finish,
 * which tells the owner whether the reward was earned. s_current lets callers without a pointer
 * find the card.
 */
#include "services/HouseAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "look/Widgets.h"

using engine::Color;
using engine::Text;

namespace {
constexpr float kFadeSeconds = 0.2f;
constexpr glm::vec2 kCardSize{1320.0f, 750.0f};
constexpr float kBarWidth = 1160.0f;
constexpr float kBarHeight = 40.0f;
constexpr float kBarInset = 5.0f;
constexpr float kFillMinWidth = 34.0f;  // below this the fill's rounded ends would overlap
constexpr Color kInk = Palette::kInk;
const Color kBodyText = Color::Hex(0xD4DCFF);
const Color kHintText = Color::Hex(0x9AA6D8);
const Color kEarned = Color::Hex(0x7CF07A);

// The occasion counts only for app-open cards; options of the other kinds still carry its default
// value, so the kind has to be tested too.
bool Opening(const HouseAdView::Options& options) {
    return options.kind == HouseAdView::Kind::AppOpen && options.occasion == AppOpenOccasion::AppOpening;
}

// App-open cards replace just the title with a greeting; their picture, body and call to action
// still come from the promo.
std::string Title(const HouseAdView::Options& options) {
    if (options.kind != HouseAdView::Kind::AppOpen) return options.promo.title;
    return Opening(options) ? "Let's play!" : "Welcome back!";
}

// Rounds up, so a countdown reads 1 until the time is really over: 4.2 gives 5 and 0.1 gives 1.
// Anything below zero is held at 0.
std::string Seconds(float remaining) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0f, remaining))));
}
}  // namespace

// The component exists before it has its options, so they must be stored before Build, which reads
// the kind and the promo. The Refresh after it writes the labels for zero elapsed time, ahead of
// the first Update. s_current is simply overwritten: an earlier card still open would run on, but
// Current would no longer return it.
HouseAdView* HouseAdView::Open(const Options& options, Callbacks callbacks) {
    engine::GameObject* object = Widgets::MakeCanvas("HouseAd", kSortingOrder)->gameObject();
    engine::DontDestroyOnLoad(object);
    auto* view = object->AddComponent<HouseAdView>();
    view->m_options = options;
    view->m_callbacks = std::move(callbacks);
    view->Build();
    view->Refresh();
    s_current = view;
    return view;
}

HouseAdView* HouseAdView::Current() {
    return s_current.get();
}

void HouseAdView::Build() {
    engine::Transform* root = transform();
    m_group = gameObject()->AddComponent<engine::CanvasGroup>();
    m_group->alpha = 0.0f;

    // The backdrop takes every tap so nothing underneath reacts while the ad is up.
    Widgets::Flat(Widgets::Stretch(root, "Backdrop"), Color::Hex(0x050818, 0.92f), true);

    engine::RectTransform* card = Widgets::Rect(root, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, kCardSize);
    Widgets::SpriteImage(card, "panel", Color::White());
    m_card = card;
    // The card starts at 0.9 of its size and pops to full size in 0.3 seconds. This tween does not
    // follow m_elapsed as the fade does, so SetPaused does not hold it.
    card->transform()->SetLocalScale(glm::vec3(0.9f));
    engine::Tweens::Scale(card->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack).SetUpdate(true);
    engine::Transform* c = card->transform();
    const Color accent = m_options.promo.accent;

    // Picture on the left: a glow and a slowly turning ring behind the art.
    engine::RectTransform* stage =
        Widgets::Rect(c, "Stage", {0.5f, 0.5f}, {-330.0f, 78.0f}, {460.0f, 460.0f});
    Widgets::SpriteImage(stage, "panel_inset", Color::White());
    engine::RectTransform* glow =
        Widgets::Rect(stage->transform(), "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, 560.0f});
    Widgets::SpriteImage(glow, "particle_soft", accent.WithAlpha(0.55f));
    engine::RectTransform* ring =
        Widgets::Rect(stage->transform(), "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {430.0f, 430.0f});
    Widgets::SpriteImage(ring, "ring_soft", accent.WithAlpha(0.85f));
    // m_glow refers to the ring, not to the soft glow image behind it; Refresh turns it.
    m_glow = ring;
    engine::RectTransform* art =
        Widgets::Rect(stage->transform(), "Art", {0.5f, 0.5f}, {0.0f, 0.0f}, {330.0f, 330.0f});
    Widgets::SpriteImage(art, m_options.promo.art)->preserveAspect = true;
    m_art = art;
    const glm::vec2 sparkles[] = {{-170.0f, 160.0f}, {175.0f, 120.0f}, {150.0f, -170.0f}};
    const float sparkleSizes[] = {54.0f, 38.0f, 46.0f};
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* star = Widgets::Rect(stage->transform(), "Sparkle", {0.5f, 0.5f}, sparkles[i],
                                                    glm::vec2(sparkleSizes[i]));
        Widgets::SpriteImage(star, "particle_star", Color::Lerp(accent, Color::White(), 0.5f));
    }

    // Words on the right.
    engine::RectTransform* column =
        Widgets::Rect(c, "Column", {0.5f, 0.5f}, {285.0f, 85.0f}, {640.0f, 540.0f});
    engine::Transform* col = column->transform();
    Widgets::SpriteImage(Widgets::Rect(col, "Logo", {0.5f, 0.5f}, {0.0f, 180.0f}, {420.0f, 172.0f}), "logo")
        ->preserveAspect = true;
    Text* titleLabel =
        Widgets::Label(Widgets::Rect(col, "Title", {0.5f, 0.5f}, {0.0f, 45.0f}, {660.0f, 90.0f}),
                       Title(m_options), 58.0f, Text::Alignment::MiddleCenter, Color::White(), true);
    m_title = titleLabel;
    titleLabel->bestFit = true;
    titleLabel->minFontSize = 36.0f;
    titleLabel->outlineWidth = 4.0f;
    titleLabel->outlineColor = kInk;
    titleLabel->shadowOffset = {0.0f, -4.0f};
    Text* body = Widgets::Label(Widgets::Rect(col, "Body", {0.5f, 0.5f}, {0.0f, -55.0f}, {600.0f, 110.0f}),
                                m_options.promo.body, 34.0f, Text::Alignment::MiddleCenter, kBodyText);
    body->bestFit = true;
    body->minFontSize = 24.0f;

    engine::RectTransform* cta =
        Widgets::Rect(col, "CallToAction", {0.5f, 0.5f}, {0.0f, -195.0f}, {470.0f, 116.0f});
    Widgets::SpriteImage(cta, "button_green", Color::White(), true);
    Widgets::SpriteImage(Widgets::Rect(cta->transform(), "Icon", {0.0f, 0.5f}, {62.0f, 6.0f}, {60.0f, 60.0f}),
                         "icon_play")
        ->preserveAspect = true;
    Text* ctaLabel = Widgets::Label(
        Widgets::Rect(cta->transform(), "Label", {0.5f, 0.5f}, {28.0f, 6.0f}, {360.0f, 80.0f}),
        m_options.promo.callToAction, 42.0f, Text::Alignment::MiddleCenter, Color::White(), true);
    ctaLabel->bestFit = true;
    ctaLabel->minFontSize = 26.0f;
    ctaLabel->outlineWidth = 3.0f;
    ctaLabel->outlineColor = Color::Hex(0x1E5A12);
    auto* ctaButton = cta->gameObject()->AddComponent<engine::Button>();
    ctaButton->transition = engine::Selectable::Transition::TintAndScale;
    // This finds the image that SpriteImage put on the same object above, so that call has to come
    // first.
    ctaButton->targetGraphic = cta->GetComponent<engine::Image>();
    m_subscriptions += ctaButton->onClick.Add(this, &HouseAdView::CallToAction);
    m_callToAction = ctaButton;
    // Decided once, while the card is built. CallToAction asks InRotation again at the tap, since
    // the answer may have changed by then.
    cta->gameObject()->SetActive(m_options.promo.InRotation());

    // Countdown row and bar along the bottom.
    const float rowY = -kCardSize.y * 0.5f + 130.0f;
    engine::Image* countdownIcon =
        Widgets::SpriteImage(Widgets::Rect(c, "CountdownIcon", {0.5f, 0.5f}, {-548.0f, rowY}, {58.0f, 58.0f}),
                             m_options.kind == Kind::RewardedVideo ? "icon_video" : "icon_timer");
    countdownIcon->preserveAspect = true;
    m_countdownIcon = countdownIcon;
    Text* countdown = Widgets::Label(
        Widgets::Rect(c, "Countdown", {0.5f, 0.5f}, {-510.0f, rowY}, {560.0f, 56.0f}, {0.0f, 0.5f}), "",
        38.0f, Text::Alignment::MiddleLeft, Color::White(), true);
    countdown->outlineWidth = 3.0f;
    countdown->outlineColor = kInk;
    m_countdown = countdown;
    Text* hint =
        Widgets::Label(Widgets::Rect(c, "Hint", {0.5f, 0.5f}, {580.0f, rowY}, {600.0f, 50.0f}, {1.0f, 0.5f}),
                       "", 28.0f, Text::Alignment::MiddleRight, kHintText);
    m_hint = hint;
    engine::RectTransform* bar = Widgets::Rect(c, "Progress", {0.5f, 0.5f},
                                               {0.0f, -kCardSize.y * 0.5f + 72.0f}, {kBarWidth, kBarHeight});
    Widgets::SpriteImage(bar, "progress_bg", Color::White());
    // The fill grows in width so its rounded ends keep their shape.
    engine::RectTransform* fill = Widgets::Rect(bar->transform(), "Fill", {0.0f, 0.5f}, {kBarInset, 0.0f},
                                                {0.0f, kBarHeight - 2.0f * kBarInset}, {0.0f, 0.5f});
    Widgets::SpriteImage(fill, "progress_fill_gold", Color::White());
    // Anchor and pivot are both at the left, so Refresh only changes the width and the fill grows
    // to the right.
    m_progressFill = fill;

    // "AD" badge, top left.
    engine::RectTransform* badge =
        Widgets::Rect(c, "AdBadge", {0.0f, 1.0f}, {30.0f, -26.0f}, {84.0f, 44.0f}, {0.0f, 1.0f});
    Widgets::SpriteImage(badge, "panel_card", Palette::kBadgeGold);
    Widgets::Label(Widgets::Stretch(badge->transform(), "Label"), "AD", 28.0f, Text::Alignment::MiddleCenter,
                   kInk, true);

    // Close button on the card's corner, shown once closing is allowed.
    engine::RectTransform* close =
        Widgets::Rect(c, "CloseButton", {1.0f, 1.0f}, {-30.0f, -30.0f}, {104.0f, 104.0f});
    engine::Image* closeImage = Widgets::SpriteImage(close, "button_close", Color::White(), true);
    closeImage->preserveAspect = true;
    auto* button = close->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = closeImage;
    m_subscriptions += button->onClick.Add(this, &HouseAdView::Close);
    m_closeButton = button;
    // Refresh switches it on once closeAllowed holds; with closeAfterSeconds at 0 that is already
    // the Refresh made by Open.
    close->gameObject()->SetActive(false);
}

void HouseAdView::Update() {
    if (m_closed || m_paused) return;
    m_elapsed += engine::Time::unscaledDeltaTime;
    // Earned once, on the first frame at or past rewardSeconds: with 5 seconds, a step from 4.99
    // to 5.01 does it. The flag is set before the callback runs, so a close made from inside the
    // callback still reports the reward as earned.
    if (m_options.kind == Kind::RewardedVideo && !m_rewardEarned && m_elapsed >= m_options.rewardSeconds) {
        m_rewardEarned = true;
        if (m_callbacks.onRewardEarned) {
            // A copy is called because Detach or Finish, if reached from inside the callback,
            // empties m_callbacks and would destroy the function while it runs.
            auto earned = m_callbacks.onRewardEarned;
            earned();
        }
        if (engine::Image* icon = m_countdownIcon.get()) {
            if (const engine::Sprite* check = engine::SpriteCatalog::Get().Find("icon_check"))
                icon->sprite = *check;
        }
        if (engine::Button* button = m_closeButton.get()) {
            // The pulse starts inside the branch that runs once, so a second tween never stacks up
            // on the same button.
            engine::Tweens::Scale(button->transform(), 1.12f, 0.45f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutSine)
                .SetUpdate(true);
        }
    }
    Refresh();
}

// Works from m_elapsed and the flags, so a long frame leaves nothing behind. The alpha is 0.5 at
// 0.1 seconds and stays 1 from 0.2 on; the ring makes a full turn in 360 / 25 = 14.4 seconds, and
// the art swings 8 units either way.
void HouseAdView::Refresh() {
    if (auto* group = m_group.get()) group->alpha = std::min(1.0f, m_elapsed / kFadeSeconds);
    if (auto* ring = m_glow.get()) ring->transform()->SetLocalEulerZ(-m_elapsed * 25.0f);
    if (auto* art = m_art.get()) {
        const float bob = std::sin(m_elapsed * 2.4f) * 8.0f;
        art->SetAnchoredPosition({0.0f, bob});
    }
    if (auto* button = m_closeButton.get()) {
        if (closeAllowed() && !button->gameObject()->activeSelf()) button->gameObject()->SetActive(true);
    }

    std::string countdown;
    std::string hint;
    // A full bar stands for a finished wait; the branches that are still counting replace it.
    float progress = 1.0f;
    switch (m_options.kind) {
        case Kind::RewardedVideo:
            if (m_rewardEarned) {
                countdown = "Reward earned!";
                hint = "Close the ad to collect it";
            } else {
                countdown = "Reward in " + Seconds(m_options.rewardSeconds - m_elapsed);
                hint = "Closing early skips the reward";
                // Open refreshes before any Update, so with rewardSeconds at 0 this line is
                // reached while the reward is not yet marked earned. The test avoids 0 / 0 and
                // gives a full bar.
                progress = m_options.rewardSeconds > 0 ? m_elapsed / m_options.rewardSeconds : 1.0f;
            }
            break;
        case Kind::Interstitial:
        case Kind::AppOpen:
            if (closeAllowed()) {
                countdown = m_options.kind == Kind::Interstitial ? "Thanks for watching!"
                            : Opening(m_options)                 ? "Tap X to start"
                                                                 : "Tap X to continue";
            } else {
                countdown = (m_options.kind == Kind::Interstitial ? "Close in "
                             : Opening(m_options)                 ? "Start in "
                                                                  : "Continue in ") +
                            Seconds(m_options.closeAfterSeconds - m_elapsed);
                progress = m_options.closeAfterSeconds > 0 ? m_elapsed / m_options.closeAfterSeconds : 1.0f;
            }
            hint = "Sponsored by SNAKE";
            break;
    }
    if (auto* label = m_countdown.get()) {
        label->text = countdown;
        label->color = (m_options.kind == Kind::RewardedVideo && m_rewardEarned) ? kEarned : Color::White();
    }
    if (auto* label = m_hint.get()) label->text = hint;
    if (auto* fill = m_progressFill.get()) {
        // The usable width is 1160 - 2 * 5 = 1150, so 2.5 of 5 seconds gives 575. Below 17, half
        // of kFillMinWidth, the fill is hidden; from 17 to 34 it is drawn at 34. In a 5 second
        // countdown it appears after about 0.07 seconds.
        const float width = (kBarWidth - 2.0f * kBarInset) * std::clamp(progress, 0.0f, 1.0f);
        fill->gameObject()->SetActive(width >= kFillMinWidth * 0.5f);
        fill->sizeDelta.x = std::max(width, kFillMinWidth);
    }
}

// Tests closeAllowed itself, because code can call this directly while the button is still hidden.
void HouseAdView::Close() {
    if (m_closed || !closeAllowed()) return;
    Finish();
}

// The order matters. m_closed goes first, so a close that comes back in through a callback is
// ignored. s_current is released and the callbacks are moved out before the owner is told, so the
// owner can open another card from inside onClosed. m_rewardEarned is read after Destroy, which
// relies on the component outlasting that call.
void HouseAdView::Finish() {
    m_closed = true;
    if (s_current.get() == this) s_current.reset();
    Callbacks callbacks = std::move(m_callbacks);
    m_callbacks = {};
    engine::Destroy(gameObject());
    if (callbacks.onClosed) callbacks.onClosed(m_rewardEarned);
}

void HouseAdView::CallToAction() {
    if (m_closed || !m_options.promo.InRotation()) return;
    // Copied before Finish, because the card is on its way out afterwards. The owner hears of the
    // close first and the action runs second, so whatever the owner puts back on close, such as
    // the game's clock, is back before the action starts.
    const PromoAction action = m_options.promo.action;
    Finish();
    PromoActions::Run(action);
}

// The card goes on counting and can still be closed: Update and Finish test each callback before
// calling it, so the reward and the close just go unreported.
void HouseAdView::Detach() {
    m_callbacks = {};
}

// Covers a card destroyed without Finish, for which onClosed is not called here. The comparison
// keeps an old card's late destruction from clearing s_current when a newer card already holds it.
void HouseAdView::OnDestroy() {
    if (s_current.get() == this) s_current.reset();
}
