/*
 * Builds the idle chest widget and drives its cycle of counting, ready and paid. Showing the
 * widget starts the TimeClock routine, which counts the current catalog step down from the seconds
 * stored in MainModel and then marks it ready. A tap pays that step, advances the progress and
 * either restarts the clock or shows the done look. Hiding or destroying the widget writes the
 * counted seconds back. Progress lives in MainModel's static state, so a new widget can carry on
 * where another stopped.
 */
#include "rewards/IdleChest.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"

namespace {

constexpr glm::vec2 kClockSize{136.0f, 46.0f};
constexpr engine::Color kDoneTint{0.05f, 0.05f, 0.12f, 0.55f};

const IdleChestData* TimeLine() {
    // InstanceIfAny, so merely asking for the time line never creates a catalog. The result is
    // borrowed from the catalog.
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    return catalog ? catalog->idleChestDatas.get() : nullptr;
}

int32_t StepCount() {
    const IdleChestData* data = TimeLine();
    return data ? static_cast<int32_t>(data->timeLineIdleChests.size()) : 0;
}

// The current step, or nullptr past the last one (or with no time line).
const TimeLineIdleChest* CurrentStep() {
    const IdleChestData* data = TimeLine();
    const int32_t index = MainModel::idleChestRewardProgress;
    if (!data || index < 0 || index >= static_cast<int32_t>(data->timeLineIdleChests.size())) return nullptr;
    return &data->timeLineIdleChests[static_cast<size_t>(index)];
}

int32_t RewardQuantity(RewardType type) {
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    // With no catalog the quantity is 0, so a reward then adds nothing.
    return catalog ? catalog->GetIdleRewardQuantity(type) : 0;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

IdleChest* IdleChest::Build(engine::Transform& parent) {
    engine::RectTransform* root =
        Widgets::Rect(&parent, "IdleChest", {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize, kSize});
    // Built inactive, so the first showing finds every part in place.
    root->gameObject()->SetActive(false);
    auto* chest = root->gameObject()->AddComponent<IdleChest>();
    engine::Transform* r = root->transform();

    engine::RectTransform* body = Widgets::Stretch(r, "button");
    engine::Image* plate = Widgets::SpriteImage(body, "button_round_blue", engine::Color::White(), true);
    auto* button = body->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = plate;
    chest->m_chestButton = button;
    // The subscription is kept in the chest, so the button's link to it lasts no longer than the
    // chest does.
    chest->m_subscriptions += button->onClick.Add(chest, &IdleChest::IdleChestOnclick);

    engine::Image* art = Widgets::MakeImage(body->transform(), "chest", "icon_chest", {104.0f, 104.0f});
    art->rectTransform()->SetAnchoredPosition({0.0f, 12.0f});
    chest->m_chestImage = art;
    auto* anim = art->gameObject()->AddComponent<engine::Animation>();
    anim->AddClip(ANIMATION_READY, engine::Animation::ScaleFrom(1.3f, 0.45f));
    anim->AddClip(ANIMATION_OPEN, engine::Animation::ScaleFrom(0.7f, 0.35f));
    chest->m_animation = anim;

    engine::RectTransform* clock =
        Widgets::Rect(r, "clock", {0.5f, 0.0f}, {0.0f, 8.0f}, kClockSize, {0.5f, 0.5f});
    Widgets::SpriteImage(clock, "panel_inset");
    engine::Text* time = Widgets::Label(Widgets::Stretch(clock->transform(), "time"), "00:00", 32.0f,
                                        engine::Text::Alignment::MiddleCenter, Palette::kTextGold, true);
    time->outlineWidth = 2.0f;
    time->outlineColor = Palette::kOutlineDark;
    chest->m_textTimeClock = time;
    chest->m_clock = engine::Ref<engine::GameObject>(clock->gameObject());

    engine::RectTransform* done = Widgets::Stretch(r, "done");
    Widgets::SpriteImage(done, "button_round", kDoneTint);
    engine::Image* check = Widgets::MakeImage(done->transform(), "check", "icon_check", {76.0f, 76.0f});
    check->rectTransform()->SetAnchoredPosition({0.0f, 6.0f});
    done->gameObject()->SetActive(false);
    chest->m_checkMask = engine::Ref<engine::GameObject>(done->gameObject());

    engine::RectTransform* badge =
        Widgets::Rect(r, "notify", {1.0f, 1.0f}, {-14.0f, -14.0f}, {50.0f, 50.0f}, {0.5f, 0.5f});
    Widgets::SpriteImage(badge, "badge_notify");
    Widgets::Label(Widgets::Stretch(badge->transform(), "mark"), "!", 34.0f,
                   engine::Text::Alignment::MiddleCenter, engine::Color::White(), true);
    badge->gameObject()->SetActive(false);
    chest->m_notify = engine::Ref<engine::GameObject>(badge->gameObject());
    root->gameObject()->SetActive(true);
    return chest;
}

std::string IdleChest::ClockText(int32_t seconds) {
    if (seconds < 0) seconds = 0;
    char text[16];
    // Hours are dropped: 3600 seconds shows 00:00, and 3661 shows 01:01.
    std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
    return text;
}

RewardType IdleChest::RandomBooster() {
    int32_t r = 0;
    // Redrawing 0 leaves 1, 2 and 3 equally likely when the draw is even. The cap ends the loop if
    // drawBooster keeps giving 0; the default case below then picks Zoom.
    for (int tries = 0; r == 0 && tries < 64; ++tries) {
        r = drawBooster ? drawBooster() : engine::Random::Range(0, 4);
        if (r < 0 || r > 3) r = 0;
    }
    switch (r) {
        case 1:
            return RewardType::Magnet;
        case 2:
            return RewardType::SpeedUp;
        default:
            return RewardType::Zoom;
    }
}

bool IdleChest::IsReady() {
    // The flag alone isn't enough: it stays set after the last step is paid, when there is no
    // current step left.
    return MainModel::isIdleChestComplete && CurrentStep() != nullptr;
}

bool IdleChest::IsDone() {
    // With no time line StepCount is 0, so a progress of 0 already counts as done.
    return MainModel::idleChestRewardProgress >= StepCount();
}

void IdleChest::Awake() {
    SetShown(m_clock, true);
    if (StepCount() == 0)
        engine::Log::Warning("IdleChest: the catalog has no time line; the chest stays shut");
}

void IdleChest::OnEnable() {
    RestartClock();
    // Needed after RestartClock because TimeClock ends without touching the look when the step is
    // already ready or no step is left.
    OnUpdate();
}

void IdleChest::OnDisable() {
    StoreCountedTime();
}

void IdleChest::OnDestroy() {
    StoreCountedTime();
}

void IdleChest::StoreCountedTime() {
    // Without this check, a widget that never counted would write 0 over the seconds stored by an
    // earlier one. A tap clears the flag too, so a paid step's time isn't stored again.
    if (!m_clockRan) return;
    // Both values are seconds: a target of 300 with 120 left stores 180.
    MainModel::UpdateOnlineTimeIdleChest(m_targetMinutes - m_timeCounter);
}

void IdleChest::OnUpdate() {
    // Hidden first for every state; only the ready branch below brings the badge back.
    SetShown(m_notify, false);
    if (!IsDone()) {
        if (MainModel::isIdleChestComplete) {
            UpdateUIOnProgress(false);
        } else {
            SetShown(m_clock, true);
            SetShown(m_checkMask, false);
        }
        return;
    }
    ShowDone();
}

void IdleChest::ShowDone() {
    SetShown(m_clock, false);
    SetShown(m_checkMask, true);
    SetShown(m_notify, false);
    if (engine::Button* b = m_chestButton.get()) b->SetInteractable(false);
    if (engine::Image* art = m_chestImage.get()) art->sprite = Widgets::SpriteNamed("icon_chest_open");
}

// Leaves the check mask alone; OnUpdate and ShowDone switch that.
void IdleChest::UpdateUIOnProgress(bool counting) {
    SetShown(m_clock, counting);
    SetShown(m_notify, !counting);
    if (engine::Button* b = m_chestButton.get()) b->SetInteractable(!counting);
    if (engine::Image* art = m_chestImage.get()) art->sprite = Widgets::SpriteNamed("icon_chest");
}

void IdleChest::RestartClock() {
    // The old routine is stopped first, so two clocks never count the same step.
    StopRoutine(m_timeLine);
    // A hidden widget starts no clock; OnEnable calls this again when it is shown.
    if (!isActiveAndEnabled()) return;
    m_timeLine = StartRoutine(TimeClock());
}

engine::Routine IdleChest::TimeClock() {
    // Covers a step waiting for its tap and also the finished day, since the flag stays set after
    // the last step.
    if (MainModel::isIdleChestComplete) co_return;
    const TimeLineIdleChest* step = CurrentStep();
    if (!step) co_return;
    UpdateUIOnProgress(true);
    // Fractions of a minute work: 1.5 gives 90 seconds. The target is copied here, and the step
    // pointer isn't used after the first wait.
    const int32_t target = static_cast<int32_t>(step->targetMinute * 60.0f);
    m_targetMinutes = target;
    // Resumes the count: a target of 300 with 180 seconds stored leaves 120. If more than the
    // target is stored, the counter starts negative and the step turns ready on the first pass.
    int32_t counter = target - MainModel::onlineTimeIdleChest;
    // Set only once the profile has been read. There is no wait between here and the first
    // m_timeCounter assignment, so StoreCountedTime can't see a half-prepared clock.
    m_clockRan = true;
    for (;;) {
        m_timeCounter = counter;
        // Tests below 0, not at 0, so a 60-second step ends after 61 waits.
        if (counter < 0) {
            UpdateUIOnProgress(false);
            MainModel::UpdateIsIdleChestComplete(true);
            if (engine::Animation* a = m_animation.get()) a->Play(ANIMATION_READY);
            co_return;
        }
        if (engine::Text* t = m_textTimeClock.get()) t->text = ClockText(counter);
        co_await engine::Wait::Seconds(1.0f);
        --counter;
    }
}

void IdleChest::IdleChestOnclick() {
    PopupBase::PlayClickSound();
    const TimeLineIdleChest* step = CurrentStep();
    // Taps on a counting or finished chest end here, after the click sound.
    if (!MainModel::isIdleChestComplete || !step) return;
    // Paid before the progress moves on, while the step is still the current one.
    PayReward(step->rewardType);
    MainModel::UpdateIdleChestRewardProgress(1);
    // Must come before RestartClock, as the next TimeClock subtracts this value from its target.
    MainModel::UpdateOnlineTimeIdleChest(0);
    m_clockRan = false;
    m_timeCounter = m_targetMinutes = 0;
    if (engine::Animation* a = m_animation.get()) a->Play(ANIMATION_OPEN);
    if (!IsDone()) {
        // Cleared before the restart, or TimeClock would return at once. The done branch leaves it
        // set, which keeps the chest from counting again.
        MainModel::UpdateIsIdleChestComplete(false);
        RestartClock();
    } else {
        ShowDone();
    }
    MainModel::SaveIfLoaded();  // the step is paid once, whatever happens next
}

void IdleChest::PayReward(IdleChestRewardType type) {
    switch (type) {
        case IdleChestRewardType::Coin:
            MainController::BonusCoin(RewardQuantity(RewardType::Coin), 1);
            break;
        case IdleChestRewardType::RandomBooster:
            PayBooster(RandomBooster());
            break;
        case IdleChestRewardType::CoinAndRandomBooster:
            MainController::BonusCoin(RewardQuantity(RewardType::Coin), 1);
            PayBooster(RandomBooster());
            break;
        default:
            engine::Log::Warning("IdleChest: unknown reward type " + std::to_string(static_cast<int>(type)) +
                                 "; paying coins");
            // An unknown type still pays, so a tap on a ready chest always takes a reward branch
            // before the step advances.
            MainController::BonusCoin(RewardQuantity(RewardType::Coin), 1);
            break;
    }
}

void IdleChest::PayBooster(RewardType booster) {
    // The quantity comes from the catalog entry for the booster drawn, so each kind can have its
    // own amount.
    const int32_t quantity = RewardQuantity(booster);
    switch (booster) {
        case RewardType::Magnet:
            MainModel::UpdateMagnetQuantity(quantity);
            break;
        case RewardType::SpeedUp:
            MainModel::UpdateSpeedUpQuantity(quantity);
            break;
        // RandomBooster returns just three kinds, so this case stands for Zoom.
        default:
            MainModel::UpdateZoomQuantity(quantity);
            break;
    }
}

void IdleChest::ResetIdleChestData() {
    // Works on the profile alone: a running TimeClock holds its own counter and goes on from it
    // until restarted.
    MainModel::ResetIdleChestInfo();
}
