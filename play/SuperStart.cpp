/*
 * Builds a star that crosses the HUD at random intervals and passes a tap on to the game hub.
 * Awake seeds the private generator, Start settles the path for the player's hand, and only then
 * does ICrossing begin, since it reads the path and draws its waits through GetTimeFly. ICrossing
 * moves the holder while visibility is switched on the button beneath it, so a tap can hide the
 * star without disturbing the cycle. m_showState carries the progress through the wait ranges from
 * one call to the next.
 */
#include "play/SuperStart.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "hubs/GameController.h"
#include "look/Widgets.h"
#include "profile/AssetGameManager.h"
#include "profile/GameClock.h"
#include "profile/MainModel.h"

namespace {
// The path of a left-handed player (the joystick on the left): down the right of the middle, from
// above the top edge to below the bottom one, clear of the corner widgets.
constexpr glm::vec2 kStart{420.0f, 650.0f};
constexpr glm::vec2 kEnd{250.0f, -650.0f};
constexpr glm::vec2 kStarSize{150.0f, 150.0f};

// Relies on the enum's values being consecutive. GetTimeFly calls it only while the state is not
// yet OtherTimes, so it does not step past that value.
ShowSuperStarState Next(ShowSuperStarState state) {
    return static_cast<ShowSuperStarState>(static_cast<int32_t>(state) + 1);
}
}  // namespace

// The path points and the holder are siblings under the root, so their anchored positions share
// one frame and can be copied from one to the other. The button, trail, glow and icon hang under
// the holder and travel with it.
SuperStart* SuperStart::Build(engine::Transform* parent) {
    engine::RectTransform* root = Widgets::Stretch(parent, "SuperStar");
    auto* star = root->gameObject()->AddComponent<SuperStart>();
    star->m_startPoint = Widgets::Rect(root->transform(), "StartPoint", {0.5f, 0.5f}, kStart, {10.0f, 10.0f});
    star->m_endPoint = Widgets::Rect(root->transform(), "EndPoint", {0.5f, 0.5f}, kEnd, {10.0f, 10.0f});

    engine::RectTransform* holder =
        Widgets::Rect(root->transform(), "Holder", {0.5f, 0.5f}, kStart, kStarSize);
    star->m_superStarHolder = holder;

    engine::RectTransform* buttonRect = Widgets::Stretch(holder->transform(), "Button");
    engine::Image* hit = Widgets::Flat(buttonRect, engine::Color::Clear(), true);
    auto* button = buttonRect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = hit;
    button->pressedScale = 0.9f;
    star->m_adsButton = button;
    star->subscriptions += button->onClick.Add(star, &SuperStart::SuperStartOnClick);

    // The trail: sparkles fading out behind the star (it travels downwards, so they sit above it).
    engine::RectTransform* trail = Widgets::Stretch(buttonRect->transform(), "Trail");
    const float sizes[] = {70.0f, 54.0f, 40.0f, 28.0f};
    // The sparks sit 70, 112, 154 and 196 units above the star's centre. They shrink from 70 to 28
    // units while their alpha falls from 0.8 to 0.29.
    for (int i = 0; i < 4; ++i) {
        const float along = 70.0f + 42.0f * static_cast<float>(i);
        engine::RectTransform* spark = Widgets::Rect(
            trail->transform(), "Spark" + std::to_string(i), {0.5f, 0.5f},
            glm::vec2(-(kStart.x - kEnd.x) / (kStart.y - kEnd.y) * along, along), glm::vec2(sizes[i]));
        Widgets::SpriteImage(spark, "particle_star", engine::Color(1.0f, 0.9f, 0.45f, 0.8f - 0.17f * i));
    }
    star->m_starPartical = trail->gameObject();

    engine::RectTransform* glow =
        Widgets::Rect(buttonRect->transform(), "Glow", {0.5f, 0.5f}, {0.0f, 0.0f}, kStarSize * 1.7f);
    Widgets::SpriteImage(glow, "particle_soft", engine::Color(1.0f, 0.85f, 0.3f, 0.7f));
    engine::RectTransform* icon =
        Widgets::Rect(buttonRect->transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, kStarSize);
    Widgets::SpriteImage(icon, "icon_star")->preserveAspect = true;
    star->m_starIcon = icon;
    buttonRect->gameObject()->SetActive(false);  // until its first crossing
    return star;
}

void SuperStart::Awake() {
    // Peeking at the game's generator does not advance it.
    const engine::Random::State state = engine::Random::GetState();
    // Two words of the state and a constant are mixed into the seed, so the same game state at
    // this point gives the same run of waits.
    m_random.seed(state.s[0] ^ (state.s[1] << 1) ^ 0x51a45u);
    m_showState = ShowSuperStarState::First;
}

void SuperStart::Start() {
    if (MainModel::currentHandControl == 1) {
        // Must be done before ICrossing starts, because it places the holder from these points.
        // Only x changes sign: the start goes from (420, 650) to (-420, 650) and the end from
        // (250, -650) to (-250, -650).
        for (const engine::Ref<engine::RectTransform>& point : {m_startPoint, m_endPoint}) {
            if (engine::RectTransform* p = point.get()) {
                glm::vec2 at = p->anchoredPosition();
                p->SetAnchoredPosition({-at.x, at.y});
            }
        }
        // The trail leans the other way with the path.
        if (engine::GameObject* trail = m_starPartical.get()) {
            for (int i = 0; i < trail->transform()->childCount(); ++i) {
                if (auto* spark = trail->transform()
                                      ->GetChild(i)
                                      ->gameObject()
                                      ->GetComponent<engine::RectTransform>()) {
                    glm::vec2 at = spark->anchoredPosition();
                    spark->SetAnchoredPosition({-at.x, at.y});
                }
            }
        }
    }
    // Relative and incremental, so each turn carries on from the angle where the last one ended,
    // and the linear ease keeps the speed even across the joins.
    if (engine::RectTransform* icon = m_starIcon.get())
        engine::Tweens::LocalRotateZ(icon->transform(), 360.0f, SPIN_SECONDS)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    StartRoutine(ICrossing());
}

engine::Routine SuperStart::ICrossing() {
    for (;;) {
        engine::RectTransform* holder = m_superStarHolder.get();
        engine::RectTransform* start = m_startPoint.get();
        engine::RectTransform* end = m_endPoint.get();
        // Checked at the start of each cycle. Leaving here ends the routine for good, and the star
        // does not come back if the references are filled in later.
        if (!holder || !start || !end) {
            engine::Log::Error("SuperStart: the star has no holder or path; it never crosses");
            co_return;
        }
        // Hidden before the holder jumps back to the start point, so the return trip is not seen.
        if (engine::GameObject* trail = m_starPartical.get()) trail->SetActive(false);
        if (engine::Button* button = m_adsButton.get()) button->gameObject()->SetActive(false);
        holder->SetAnchoredPosition(start->anchoredPosition());

        co_await GameClock::Get().Seconds(GetTimeFly());

        ++m_crossings;
        // Also brings back a star that was tapped away during the previous crossing.
        if (engine::Button* button = m_adsButton.get()) button->gameObject()->SetActive(true);
        if (engine::GameObject* trail = m_starPartical.get()) trail->SetActive(true);
        // Both ends are fixed for the whole crossing; moving a path point on the way takes effect
        // from the next one.
        const glm::vec2 from = start->anchoredPosition();
        const glm::vec2 to = end->anchoredPosition();
        float elapsed = 0.0f;
        while (elapsed < CROSS_SECONDS) {
            co_await engine::Wait::NextFrame();
            elapsed += GameClock::Get().deltaTime();
            // The holder is looked up again after each suspension because it may have gone in the
            // meantime. After 2 s the fraction is 0.25, which puts a left-handed player's star at
            // (377.5, 325). The cap at 1 keeps a last frame that overshoots 8 s from carrying it
            // beyond the end point.
            if (engine::RectTransform* h = m_superStarHolder.get())
                h->SetAnchoredPosition(glm::mix(from, to, std::min(elapsed / CROSS_SECONDS, 1.0f)));
        }
    }
}

float SuperStart::GetTimeFly() {
    const AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    while (m_showState != ShowSuperStarState::OtherTimes) {
        const ShowSuperStar* record = catalog ? catalog->GetShowSuperStarInfo(m_showState) : nullptr;
        // Advanced before the record is tested, so a state without a record is passed over and not
        // asked for again. With no catalog at all, the first call runs through every state to
        // OtherTimes and ends in the default wait below.
        m_showState = Next(m_showState);
        if (record && m_showState != ShowSuperStarState::OtherTimes)
            return RandomIn(record->randomTimeFrom, record->randomTimeTo);
    }
    const ShowSuperStar* later =
        catalog ? catalog->GetShowSuperStarInfo(ShowSuperStarState::OtherTimes) : nullptr;
    if (!later) {
        engine::Log::Warning("SuperStart: the catalog has no OtherTimes range; waiting " +
                             std::to_string(DEFAULT_WAIT_SECONDS) + " s");
        return DEFAULT_WAIT_SECONDS;
    }
    return RandomIn(later->randomTimeFrom, later->randomTimeTo);
}

float SuperStart::RandomIn(float from, float to) {
    // The distribution requires from to be no greater than to, so a record with its limits
    // reversed is put in order: 90 and 60 draw between 60 and 90. Equal limits return at once and
    // leave the generator untouched.
    if (to < from) std::swap(from, to);
    if (to == from) return from;
    return std::uniform_real_distribution<float>(from, to)(m_random);
}

bool SuperStart::tappable() const {
    const engine::Button* button = m_adsButton.get();
    // Looks at the whole parent chain, so a star under a hidden HUD does not count as tappable
    // even if its own button is switched on.
    return button && button->gameObject()->activeInHierarchy();
}

void SuperStart::SuperStartOnClick() {
    // Hidden before the hub is called, so the star is already gone when the hub reacts. ICrossing
    // is not told: after a tap 3 s into the crossing the empty holder travels on for the other 5
    // s, and only then does the next wait begin.
    if (engine::Button* button = m_adsButton.get()) button->gameObject()->SetActive(false);
    GameController::ClickSuperStart();
}
