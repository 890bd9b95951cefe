/*
 * Runs a prize wheel: a draw picks a segment by its percentage, the wheel turns until that segment
 * is under the pointer, and the prize found there is offered plain or doubled by a video. A free
 * spin goes straight to Spin, while a video spin reaches it through MainController's event and
 * OnSpin. The tween's end calls SpinComplete, which reads the prize, shows the result and restarts
 * the free-spin clock; Pay then closes the result. m_spinning guards the turn and m_resultPending
 * the unpaid prize. The wheel angle and the leftover segment count belong together and must be
 * reset together, as OnEnable does.
 */
#include "rewards/PopupLuckySpin.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "hubs/DailyQuestController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "profile/TimeText.h"
#include "services/AdsManager.h"
#include "services/SoundManager.h"

namespace {

constexpr glm::vec2 kPanelSize{1560.0f, 1060.0f};
constexpr float kWheelSize = 760.0f;
constexpr float kSegmentRadius = 250.0f;  // centre of a segment's art from the wheel's centre
constexpr float kHitRadius = 330.0f;      // the hit boxes sit near the rim, under the pointer
// The pointer's hit box and those of the segments share this size and radius, so the box of a
// segment turned to the top lies exactly on the pointer's.
constexpr glm::vec2 kHitSize{40.0f, 40.0f};

void PlaySound(SoundType sound) {
    if (SoundManager* s = SoundManager::InstanceIfAny()) s->PlaySound(sound, false, false);
}

// Bounding boxes on screen overlap on both axes.
bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b) {
    const engine::RectF ra = a.screenRect();
    const engine::RectF rb = b.screenRect();
    // Two boxes overlap when their centres are no further apart than half the sum of their sizes
    // on each axis: two 40-unit boxes meet up to a distance of 40, touching edges included.
    const float dx = std::fabs((ra.x + ra.w * 0.5f) - (rb.x + rb.w * 0.5f));
    const float dy = std::fabs((ra.y + ra.h * 0.5f) - (rb.y + rb.h * 0.5f));
    return dx <= (ra.w + rb.w) * 0.5f && dy <= (ra.h + rb.h) * 0.5f;
}

engine::Text* OutlinedLabel(engine::RectTransform* rect, const std::string& text, float size,
                            engine::Color color = engine::Color::White()) {
    engine::Text* label =
        Widgets::Label(rect, text, size, engine::Text::Alignment::MiddleCenter, color, true);
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

// The segment template: the reward art and its amount, upright at the top of the wheel, with the hit
// box near the rim; the segment object itself is turned into place.
ItemLuckkySpin* MakeSegment(engine::Transform* parent) {
    // The root has no size and sits at the wheel's centre, so turning it swings the icon, amount
    // and hit box around the hub together. The icon's centre is 280 units out (250 + 30) and the
    // amount's 192 (250 - 58), which keeps the two from covering each other.
    engine::RectTransform* root = Widgets::Rect(parent, "segment", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* item = root->gameObject()->AddComponent<ItemLuckkySpin>();
    engine::Image* icon = Widgets::MakeImage(root->transform(), "icon", "icon_coins", {110.0f, 110.0f});
    icon->rectTransform()->SetAnchoredPosition({0.0f, kSegmentRadius + 30.0f});
    item->m_icon = icon;
    engine::RectTransform* amount = Widgets::Rect(root->transform(), "quantity", {0.5f, 0.5f},
                                                  {0.0f, kSegmentRadius - 58.0f}, {170.0f, 64.0f});
    item->m_quantityText = OutlinedLabel(amount, "0", 50.0f);
    engine::RectTransform* hit =
        Widgets::Rect(root->transform(), "hit", {0.5f, 0.5f}, {0.0f, kHitRadius}, kHitSize);
    item->m_hitBox = hit;
    return item;
}

}  // namespace

bool PopupLuckySpin::VideoPending() const {
    // m_videoPending says that this popup asked for a video, and AdsManager says whether one is
    // still running. The flag alone could stay set after a video that ended without a reward,
    // since just the reward callbacks and OnEnable clear it, and would then block the buttons.
    return m_videoPending && AdsManager::IsVideoPending();
}

PopupLuckySpin* PopupLuckySpin::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.footerHeight = 0.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "LUCKY SPIN", kPanelSize, options);
    auto* popup = root.AddComponent<PopupLuckySpin>();
    popup->popupType = PopupType::LuckySpin;
    PopupLook::BindPopup(popup, frame);
    // The frame may come without a close button; m_buttonBack then stays empty, and the code that
    // hides and shows it checks for that.
    if (frame.closeButton)
        popup->m_buttonBack = engine::Ref<engine::GameObject>(frame.closeButton->gameObject());
    engine::Transform* content = frame.content->transform();

    // Left: the wheel, its segments and the pointer over its top.
    engine::RectTransform* board =
        Widgets::Rect(content, "board", {0.0f, 0.5f}, {450.0f, -10.0f}, {kWheelSize, kWheelSize});
    engine::RectTransform* wheel = Widgets::Stretch(board->transform(), "wheel");
    Widgets::SpriteImage(wheel, "spin_wheel");
    // The segments are children of the wheel and turn with it, while the pointer and its hit box
    // hang on the board and stay still. SpinComplete's overlap test depends on this split.
    popup->m_spin = wheel;
    popup->m_content = Widgets::Stretch(wheel->transform(), "segments");
    engine::RectTransform* pointer =
        Widgets::Rect(board->transform(), "pointer", {0.5f, 1.0f}, {0.0f, -20.0f}, {100.0f, 130.0f});
    Widgets::SpriteImage(pointer, "spin_pointer");
    popup->m_arrow =
        Widgets::Rect(board->transform(), "pointer_hit", {0.5f, 0.5f}, {0.0f, kHitRadius}, kHitSize);

    // Right: the clock, the spin buttons and, after a spin, the result.
    engine::RectTransform* side =
        Widgets::Rect(content, "side", {1.0f, 0.5f}, {-330.0f, -10.0f}, {600.0f, 760.0f});
    engine::Transform* s = side->transform();

    engine::RectTransform* clock = Widgets::Rect(s, "clock", {0.5f, 1.0f}, {0.0f, -70.0f}, {520.0f, 120.0f});
    Widgets::SpriteImage(clock, "panel_inset");
    engine::Image* timer = Widgets::MakeImage(clock->transform(), "icon", "icon_timer", {72.0f, 72.0f});
    timer->rectTransform()->SetAnchoredPosition({-190.0f, 0.0f});
    engine::RectTransform* clockCaption =
        Widgets::Rect(clock->transform(), "caption", {0.5f, 0.5f}, {40.0f, 26.0f}, {380.0f, 44.0f});
    Widgets::Label(clockCaption, "FREE SPIN IN", 30.0f, engine::Text::Alignment::MiddleCenter,
                   Palette::kTextSoft, true);
    engine::RectTransform* clockText =
        Widgets::Rect(clock->transform(), "time", {0.5f, 0.5f}, {40.0f, -20.0f}, {380.0f, 56.0f});
    popup->m_textTimeClock = OutlinedLabel(clockText, "01:00:00", 48.0f, Palette::kTextGold);
    popup->m_boardClock = engine::Ref<engine::GameObject>(clock->gameObject());

    engine::RectTransform* buttons =
        Widgets::Rect(s, "buttons", {0.5f, 0.0f}, {0.0f, 150.0f}, {520.0f, 170.0f});
    // The free and the video button are both built into the same holder; OnUpdateSpin shows one of
    // them according to the spins held.
    engine::Button* spin =
        PopupLook::MakeButton(buttons->transform(), "SPIN", "button_green", "icon_spin", {460.0f, 160.0f});
    engine::Button* spinAds =
        PopupLook::MakeButton(buttons->transform(), "SPIN", "button_orange", "icon_video", {460.0f, 160.0f});
    popup->m_buttonSpin = spin;
    popup->m_buttonSpinAds = spinAds;
    popup->subscriptions += spin->onClick.Add([popup] { popup->SpinOnclick(); });
    popup->subscriptions += spinAds->onClick.Add([popup] { popup->SpinAdsOnclick(); });

    // The result covers the side column.
    engine::RectTransform* result = Widgets::Stretch(s, "result");
    Widgets::SpriteImage(result, "panel_inset");
    engine::RectTransform* glowRect =
        Widgets::Rect(result->transform(), "effect", {0.5f, 1.0f}, {0.0f, -230.0f}, {360.0f, 360.0f});
    Widgets::SpriteImage(glowRect, "ring_soft", Palette::kTextGold);
    auto* glow = glowRect->gameObject()->AddComponent<engine::Animation>();
    glow->AddClip("hit", engine::Animation::Together({engine::Animation::ScaleFrom(0.3f, 0.45f),
                                                      engine::Animation::FadeFrom(0.0f, 0.3f)}));
    glow->playOnEnable = "hit";
    popup->m_effectHitReward = engine::Ref<engine::GameObject>(glowRect->gameObject());
    engine::RectTransform* wonCaption =
        Widgets::Rect(result->transform(), "caption", {0.5f, 1.0f}, {0.0f, -60.0f}, {520.0f, 60.0f});
    OutlinedLabel(wonCaption, "YOU WON", 44.0f, Palette::kTextGold);
    engine::Image* coins = Widgets::MakeImage(result->transform(), "coins", "icon_coins", {170.0f, 170.0f});
    coins->rectTransform()->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    coins->rectTransform()->SetAnchoredPosition({0.0f, -200.0f});
    engine::RectTransform* won =
        Widgets::Rect(result->transform(), "amount", {0.5f, 1.0f}, {0.0f, -330.0f}, {520.0f, 90.0f});
    popup->m_textWon = OutlinedLabel(won, "0", 80.0f);
    engine::Button* x2 =
        PopupLook::MakeButton(result->transform(), "0000", "button_green", "icon_video", {460.0f, 140.0f});
    x2->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    x2->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 250.0f});
    // The label of the doubling button is kept so that ShowResult can replace "0000" with twice
    // the prize.
    popup->m_textResult = x2->gameObject()->GetComponentInChildren<engine::Text>();
    engine::Button* got =
        PopupLook::MakeButton(result->transform(), "CLAIM", "button_blue", "", {360.0f, 110.0f});
    got->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    got->GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 100.0f});
    popup->m_buttonX2Reward = x2;
    popup->m_buttonGot = got;
    popup->subscriptions += x2->onClick.Add([popup] { popup->X2RewardOnclick(); });
    popup->subscriptions += got->onClick.Add([popup] { popup->GotOnclick(); });
    popup->m_result = engine::Ref<engine::GameObject>(result->gameObject());

    // The popup's clips: the pointer nods as the wheel starts, the wheel bumps when it is paid.
    auto* anim = root.AddComponent<engine::Animation>();
    // The clips run long after Build has returned, so they hold references that are checked at
    // each play instead of raw pointers.
    engine::Ref<engine::RectTransform> pointerRef(pointer);
    engine::Ref<engine::RectTransform> boardRef(board);
    anim->AddClip(ANIMATION_SPIN, [pointerRef](engine::Animation& a) {
        engine::Sequence seq = engine::Tweens::CreateSequence(&a);
        if (engine::RectTransform* p = pointerRef.get()) {
            // Each run starts from scale 1, so a clip that was cut off halfway does not leave its
            // size as the starting point of the next.
            p->transform()->SetLocalScale(glm::vec3(1.0f));
            seq.Append(engine::Tweens::Scale(p->transform(), 1.15f, 0.12f));
            seq.Append(engine::Tweens::Scale(p->transform(), 1.0f, 0.2f));
        }
        return seq;
    });
    anim->AddClip(ANIMATION_COMPLETE, [boardRef](engine::Animation& a) {
        engine::Sequence seq = engine::Tweens::CreateSequence(&a);
        if (engine::RectTransform* b = boardRef.get()) {
            b->transform()->SetLocalScale(glm::vec3(1.0f));
            seq.Append(engine::Tweens::Scale(b->transform(), 1.04f, 0.12f));
            seq.Append(engine::Tweens::Scale(b->transform(), 1.0f, 0.18f));
        }
        return seq;
    });
    anim->AddClip(ANIMATION_CLOSE, engine::Animation::Wait(0.0f));
    popup->m_animation = anim;
    return popup;
}

void PopupLuckySpin::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::LuckySpin),
                                [](engine::GameObject& root) { Build(root); });
}

// Turns the segments' percentages into running totals, the form IndexOfDraw searches. Percentages
// of 10, 20 and 70 become thresholds 10, 30 and 100 with indices 0, 1 and 2.
std::vector<SpinData> PopupLuckySpin::MakeSpinData(const std::vector<LuckySpinData::Info>& infos) {
    std::vector<SpinData> data;
    float total = 0.0f;
    for (size_t i = 0; i < infos.size(); ++i) {
        total += infos[i].percentToGet;
        data.push_back(SpinData{total, static_cast<int32_t>(i)});
    }
    return data;
}

// Returns the first segment whose running total is above r. With thresholds 10, 30 and 100, a draw
// of 9 gives index 0, 10 gives 1 and 30 gives 2, so each segment gets as many of the draws 0 to 99
// as its percentage. The comparison must stay strict: it also keeps a segment of 0 percent from
// being drawn. The result is -1 when the table is empty or its total does not exceed r.
int32_t PopupLuckySpin::IndexOfDraw(const std::vector<SpinData>& spinData, int32_t r) {
    for (const SpinData& d : spinData)
        if (d.valueGet > static_cast<float>(r)) return d.indexSpin;
    return -1;
}

std::string PopupLuckySpin::ClockText(double seconds) {
    // Part seconds round up, so the clock reads 00:00:00 just when nothing is left: 59.5 shows as
    // 00:01:00 and 3661 as 01:01:01. The tiny subtraction keeps a floating-point excess, such as
    // 60.0000000001, from showing as 61 seconds. Zero and negative input give 00:00:00.
    const long long whole = seconds > 0.0 ? static_cast<long long>(std::ceil(seconds - 1e-9)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, (whole / 60) % 60, whole % 60);
    return text;
}

void PopupLuckySpin::Awake() {
    // These subscriptions are made once in Awake and not per showing, so the handlers can also be
    // called while the popup is hidden; OnSpin checks for that itself.
    subscriptions += MainController::updateSpinEvent.Add(this, &PopupLuckySpin::OnUpdateSpin);
    subscriptions += MainController::doLuckySpinEvent.Add(this, &PopupLuckySpin::OnSpin);
}

void PopupLuckySpin::Start() {
    BuildWheel();
}

void PopupLuckySpin::BuildWheel() {
    // Start and Spin both call this, so whichever comes first builds the wheel. The flag is set
    // before the catalog check, which means a missing catalog is logged once and not tried again.
    if (m_built) return;
    m_built = true;
    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    const LuckySpinData* data = catalog ? catalog->luckySpins.get() : nullptr;
    engine::RectTransform* content = m_content.get();
    if (!data || data->luckySpinInfos.empty() || !content) {
        engine::Log::Warning("PopupLuckySpin: no wheel in the catalog; the wheel stays empty");
        return;
    }
    // Another count is reported but still drawn in steps of 45 degrees, so a ninth segment would
    // come to lie over the first.
    if (data->luckySpinInfos.size() != static_cast<size_t>(kSegments))
        engine::Log::Warning("PopupLuckySpin: the wheel has " + std::to_string(data->luckySpinInfos.size()) +
                             " segments, drawn as eight of 45 degrees");
    for (size_t i = 0; i < data->luckySpinInfos.size(); ++i) {
        const LuckySpinData::Info& info = data->luckySpinInfos[i];
        ItemLuckkySpin* item = MakeSegment(content->transform());
        item->gameObject()->SetActive(true);
        const engine::Sprite* icon = data->GetRewardSprite(info.type);
        item->Init(icon ? *icon : engine::Sprite{}, info.quantity);
        // Segment i is turned back by i steps, so a wheel angle of i * 45 brings it upright to the
        // top: segment 3 sits at -135 and is under the pointer when the wheel stands at 135. Spin
        // relies on this sign and on the catalog order.
        item->transform()->SetLocalEulerZ(-kSegmentDegrees * static_cast<float>(i));
        item->gameObject()->name += std::to_string(i);
        m_segments.emplace_back(item);
    }
    // The table is built from the same list as the segments, so an index drawn from it names the
    // segment at the same position.
    m_itemSpinData = MakeSpinData(data->luckySpinInfos);
}

void PopupLuckySpin::OnEnable() {
    PopupBase::OnEnable();
    // A turn left over from an earlier showing has to be stopped before the angle is reset; it
    // would otherwise go on writing its own angle and end in SpinComplete.
    engine::Tweens::KillAll(this);
    m_wheelTween.Kill();
    m_spinning = false;
    m_buttonSpinActive = true;
    m_resultPending = false;  // an unpaid result goes with the showing it belonged to
    m_videoPending = false;
    SetWheelDegrees(0.0f);
    // The leftover count is measured from the wheel's present angle, so it goes back to 0 together
    // with that angle. Resetting just one of them would make the next spin stop at the wrong
    // segment.
    m_missPartSpinIndexResult = 0;
    m_currentSpinIndexResult = 0;
    if (engine::GameObject* r = m_result.get()) r->SetActive(false);
    for (engine::Button* b : {m_buttonSpin.get(), m_buttonSpinAds.get()})
        if (b) b->SetInteractable(true);
    if (engine::GameObject* back = m_buttonBack.get()) back->SetActive(true);
    RestartClock();
    OnUpdateSpin();
}

void PopupLuckySpin::OnDisable() {
    // The wheel does not go on turning while the popup is disabled, and clearing m_spinning keeps
    // a stopped turn from blocking the next spin.
    m_wheelTween.Kill();
    m_spinning = false;
}

// Shows the free button when a spin is held and the video button otherwise, and passes the same
// answer on to the notification. It is an event handler, but OnEnable and the clock also call it
// directly to bring the buttons up to date.
void PopupLuckySpin::OnUpdateSpin() {
    const bool free = MainModel::spinQuantity > 0;
    if (engine::Button* b = m_buttonSpin.get()) b->gameObject()->SetActive(free);
    if (engine::Button* b = m_buttonSpinAds.get()) b->gameObject()->SetActive(!free);
    MainController::UpdateNotifyCanSpin(free);
}

void PopupLuckySpin::SpinOnclick() {
    PlayClickSound();
    if (m_spinning || isClosing() || MainModel::spinQuantity <= 0) return;
    m_buttonSpinActive = false;
    // Called for the free spin and not in the video path below, because timeLuckySpin is what the
    // free-spin countdown is measured from.
    MainModel::UpdateTimeLuckySpin();
    Spin();
}

void PopupLuckySpin::SpinAdsOnclick() {
    PlayClickSound();
    if (m_spinning || VideoPending() || isClosing()) return;
    engine::Ref<PopupLuckySpin> self(this);
    m_videoPending = AdsManager::RequestVideoReward([self] {
        PopupLuckySpin* popup = self.get();
        if (!popup) return;
        popup->m_videoPending = false;
        // The video can pay after the popup was hidden or began to close; no spin is started then,
        // as there is no wheel on show to turn.
        if (!popup->isActiveAndEnabled() || popup->isClosing()) {
            engine::Log::Info("PopupLuckySpin: a spin video paid after the wheel closed; no spin");
            return;
        }
        popup->m_buttonSpinActive = false;
        MainController::DoLuckySpin();
    });
}

void PopupLuckySpin::OnSpin() {
    if (!isActiveAndEnabled() || isClosing()) return;
    Spin();
}

void PopupLuckySpin::Spin() {
    // The button handlers check this too, but the event path through OnSpin does not, so the check
    // here is what stops a second turn from starting over a running one.
    if (m_spinning) return;
    BuildWheel();
    PlaySound(SoundType::AudioSpin);
    if (engine::Animation* a = m_animation.get()) a->Play(ANIMATION_SPIN);
    // The close button is hidden and both spin buttons are locked for the whole turn; SpinComplete
    // brings them back.
    if (engine::GameObject* back = m_buttonBack.get()) back->SetActive(false);
    if (engine::GameObject* r = m_result.get()) r->SetActive(false);
    // A new spin drops a result that has not been claimed, so an old prize can no longer be paid.
    m_resultPending = false;
    for (engine::Button* b : {m_buttonSpin.get(), m_buttonSpinAds.get()})
        if (b) b->SetInteractable(false);
    m_spinning = true;

    const int32_t r = draw ? draw() : engine::Random::Range(0, 100);
    const int32_t index = IndexOfDraw(m_itemSpinData, r);
    // The leftover steps finish the current round and bring segment 0 back to the top; the index
    // then counts on from there. A first draw of 3 turns 0 + 3 steps to 135 degrees and leaves 8 -
    // 3 = 5. A following draw of 6 turns 5 + 6 = 11 steps, or 495 degrees, to 630, which is 270 on
    // the dial and so 6 * 45. Drawing the same segment twice gives a full round of 8 steps.
    const int32_t turn = m_missPartSpinIndexResult + index;
    m_missPartSpinIndexResult = kSegments - index;
    m_currentSpinIndexResult = index;

    const float end = m_wheelDegrees + static_cast<float>(turn) * kSegmentDegrees;
    engine::Ref<PopupLuckySpin> self(this);
    m_wheelTween = engine::Tweens::To<float>(
                       this, [self] { return self ? self->m_wheelDegrees : 0.0f; },
                       [self](const float& d) {
                           if (PopupLuckySpin* p = self.get()) p->SetWheelDegrees(d);
                       },
                       end, kSpinSeconds)
                       .SetEase(engine::Ease::InOutQuint)
                       .SetUpdate(true)
                       .OnComplete([self] {
                           if (PopupLuckySpin* p = self.get()) p->SpinComplete();
                       });
}

void PopupLuckySpin::SetWheelDegrees(float degrees) {
    // The full angle is kept for the next spin's arithmetic and just the drawn angle is wrapped:
    // 630 is stored but shown as 270.
    m_wheelDegrees = degrees;
    if (engine::RectTransform* wheel = m_spin.get())
        wheel->transform()->SetLocalEulerZ(std::fmod(degrees, 360.0f));
}

void PopupLuckySpin::SpinComplete() {
    PlaySound(SoundType::MusicWin);
    m_spinning = false;
    for (engine::Button* b : {m_buttonSpin.get(), m_buttonSpinAds.get()})
        if (b) b->SetInteractable(true);
    if (engine::GameObject* back = m_buttonBack.get()) back->SetActive(true);
    // The spin count is lowered before RestartClock runs, because the clock decides from
    // spinQuantity whether there is anything to wait for.
    MainController::UpdateSpin(-1);
    CountSpinForQuests();

    if (engine::RectTransform* arrow = m_arrow.get()) {
        // The prize is read from the segment that really lies under the pointer, not from the
        // drawn index. At rest a neighbour's box is about 233 units to the side (330 * sin 45),
        // far more than the width of a box, so one match is enough and the loop can stop.
        for (const engine::Ref<ItemLuckkySpin>& segment : m_segments) {
            ItemLuckkySpin* item = segment.get();
            engine::RectTransform* hit = item ? item->m_hitBox.get() : nullptr;
            if (hit && Overlaps(*arrow, *hit)) {
                m_reward = item->GetRewardQuantity();
                break;
            }
        }
    }
    ShowResult(m_reward);
    RestartClock();
}

void PopupLuckySpin::CountSpinForQuests() {
    DailyQuestController::SpinTimes(1);
}

void PopupLuckySpin::ShowResult(int32_t amount) {
    m_values = amount;
    m_resultPending = true;
    if (engine::GameObject* r = m_result.get()) r->SetActive(true);
    if (engine::Text* t = m_textWon.get()) t->text = std::to_string(amount);
    // The doubled figure is computed in 64 bits, so showing a large prize does not overflow.
    if (engine::Text* t = m_textResult.get()) t->text = std::to_string(static_cast<int64_t>(amount) * 2);
    if (engine::GameObject* effect = m_effectHitReward.get()) {
        // Switching the glow off and on again restarts its clip, which plays on enable; a glow
        // that was already active would otherwise stay still.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    for (engine::Button* b : {m_buttonX2Reward.get(), m_buttonGot.get()})
        if (b) b->gameObject()->SetActive(true);
}

void PopupLuckySpin::GotOnclick() {
    PlayClickSound();
    // While a doubling video is running the plain claim is refused; it would clear the pending
    // result and the finished video would find nothing to double.
    if (!m_resultPending || VideoPending()) return;
    Pay(1);
}

void PopupLuckySpin::X2RewardOnclick() {
    PlayClickSound();
    if (!m_resultPending || VideoPending()) return;
    engine::Ref<PopupLuckySpin> self(this);
    m_videoPending = AdsManager::RequestVideoReward([self] {
        PopupLuckySpin* popup = self.get();
        if (!popup) return;
        popup->m_videoPending = false;
        // Just the pending result is checked here, not whether the popup is still open. Closing
        // does not clear m_resultPending, so a video that ends after closing still pays double,
        // until a new showing or a new spin drops the result.
        if (!popup->m_resultPending) {
            engine::Log::Info(
                "PopupLuckySpin: a doubling video paid after the result was gone; nothing granted");
            return;
        }
        popup->Pay(2);
    });
}

void PopupLuckySpin::Pay(int32_t ratio) {
    // Cleared before paying, so another click or a late video callback finds nothing left to
    // claim.
    m_resultPending = false;
    // The ratio is already multiplied in, so BonusCoin gets 1: a prize of 250 taken with the video
    // is passed as 500. Passing the ratio on as well would double it twice.
    MainController::BonusCoin(m_values * ratio, 1);
    if (engine::GameObject* r = m_result.get()) r->SetActive(false);
    if (engine::Animation* a = m_animation.get()) a->Play(ANIMATION_COMPLETE);
}

void PopupLuckySpin::RestartClock() {
    // The running countdown is stopped first; two side by side would both write the clock text and
    // could each add a spin.
    StopRoutine(m_timeLuckySpin);
    if (!isActiveAndEnabled()) return;
    m_timeLuckySpin = StartRoutine(ClockRoutine());
}

engine::Routine PopupLuckySpin::ClockRoutine() {
    engine::GameObject* board = m_boardClock.get();
    const bool waiting = MainModel::spinQuantity <= 0;
    if (board) board->SetActive(waiting);
    // With a spin in hand there is no countdown, and the routine ends after hiding the clock.
    // SpinComplete starts it again once the spin is used.
    if (!waiting) co_return;
    // An unreadable stamp counts as now, so it costs a full wait and does not give a free spin at
    // once.
    const int64_t last = TimeText::ParseOr(MainModel::timeLuckySpin, TimeText::NowTicks(), "time-lucky-spin");
    double remaining =
        GameConstant::COUNT_DOWN_TIME_LUCKY_SPIN - TimeText::SecondsBetween(last, TimeText::NowTicks());
    for (;;) {
        // The remaining time is read from the clock once and then lowered by one per wait. With
        // 0.4 seconds left the text shows 00:00:01, and after the wait the value is -0.6 and the
        // spin is added.
        if (remaining <= 0.0) {
            // The board is looked up again here because the routine may have waited since its
            // start, and the object could have gone in the meantime.
            if (engine::GameObject* b = m_boardClock.get()) b->SetActive(false);
            MainModel::UpdateSpin(1);
            // The earned spin shows at once rather than at the next showing.
            if (!m_spinning) OnUpdateSpin();
            co_return;
        }
        if (engine::Text* t = m_textTimeClock.get()) t->text = ClockText(remaining);
        co_await engine::Wait::Seconds(1.0f);
        remaining -= 1.0;
    }
}

void PopupLuckySpin::OnCloseClicked() {
    // The turn is stopped before closing, so the wheel does not keep moving and no result comes up
    // while the popup goes away.
    m_wheelTween.Kill();
    if (engine::Animation* a = m_animation.get()) a->Play(ANIMATION_CLOSE);
    m_spinning = false;
    Close();
}
