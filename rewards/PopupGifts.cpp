/*
 * Shows a gift box with a random number of coins and pays it once, plain or doubled by a video.
 * OnEnable draws the amount, writes both labels and delays the "no thanks" button. The two buttons
 * and the back key all end in Pay, where m_claimed lets the first caller through and turns later
 * ones away. The static functions keep the cooldown that earns the next gift and work without a
 * popup instance.
 */
#include "rewards/PopupGifts.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "hubs/DailyQuestController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/TimeText.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {

constexpr glm::vec2 kPanelSize{1100.0f, 820.0f};

engine::Text* OutlinedLabel(engine::RectTransform* rect, const std::string& text, float size,
                            engine::Color color = engine::Color::White()) {
    engine::Text* label =
        Widgets::Label(rect, text, size, engine::Text::Alignment::MiddleCenter, color, true);
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

}  // namespace

PopupGifts* PopupGifts::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeButton = false;  // the box is taken one way or the other
    options.footerHeight = 180.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "FREE GIFT", kPanelSize, options);
    auto* popup = root.AddComponent<PopupGifts>();
    popup->popupType = PopupType::Gifts;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* glow =
        Widgets::Rect(content, "glow", {0.5f, 0.5f}, {0.0f, 60.0f}, {420.0f, 420.0f});
    Widgets::SpriteImage(glow, "ring_soft", Palette::kTextGold);
    engine::Image* icon = Widgets::MakeImage(content, "icon", "icon_gift", {280.0f, 280.0f});
    icon->rectTransform()->SetAnchoredPosition({0.0f, 60.0f});
    auto* bounce = icon->gameObject()->AddComponent<engine::Animation>();
    bounce->AddClip("show", engine::Animation::ScaleFrom(0.5f, 0.45f));
    bounce->playOnEnable = "show";
    // Sprite and label references are kept because OnEnable rewrites them at each showing; the "0"
    // and "x2" texts set in this function are placeholders.
    popup->m_iconGifts = icon;
    popup->m_sprites.push_back(Widgets::SpriteNamed("icon_gift"));

    engine::RectTransform* amount =
        Widgets::Rect(content, "amount", {0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 100.0f});
    engine::Image* coin = Widgets::MakeImage(amount->transform(), "coin", "icon_coin", {80.0f, 80.0f});
    coin->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    coin->rectTransform()->SetAnchoredPosition({40.0f, 0.0f});
    popup->m_textReward = OutlinedLabel(Widgets::Stretch(amount->transform(), "text", {95.0f, 0.0f}), "0",
                                        80.0f, Palette::kTextGold);
    popup->m_textReward->alignment = engine::Text::Alignment::MiddleLeft;

    engine::Button* video = PopupLook::MakeButton(frame.footer->transform(), "x2", "button_green",
                                                  "icon_video", {400.0f, 140.0f});
    popup->m_buttonVideo = video;
    // The button's own label is looked up so that OnEnable can replace "x2" with the doubled
    // amount in coins.
    popup->m_textVideoReward = video->gameObject()->GetComponentInChildren<engine::Text>();
    popup->subscriptions += video->onClick.Add([popup] { popup->GetGiftRewardOnclick(VIDEO_RATIO); });
    engine::Button* noThanks =
        PopupLook::MakeButton(frame.footer->transform(), "NO THANKS", "button_grey", "", {340.0f, 110.0f});
    popup->m_buttonNoThanks = noThanks;
    popup->subscriptions += noThanks->onClick.Add([popup] { popup->NoThanksOnclick(); });
    return popup;
}

void PopupGifts::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::Gifts),
                                [](engine::GameObject& root) { Build(root); });
}

double PopupGifts::SecondsToNextGift() {
    const int64_t now = TimeText::NowTicks();
    // An unreadable stamp falls back to tick 0, so far in the past that the time left comes out
    // negative and is clamped to 0.
    const int64_t stamp = TimeText::ParseOr(MainModel::timeGifts, 0, "time-gifts");
    const double left = GameConstant::COUNT_DOWN_TIME_GIFTS - TimeText::SecondsBetween(stamp, now);
    // The upper bound covers a stamp later than now, for example after the clock was set back: a
    // stamp 60 seconds ahead would give the cooldown plus 60, and is cut to one full cooldown.
    return std::clamp(left, 0.0, GameConstant::COUNT_DOWN_TIME_GIFTS);
}

bool PopupGifts::UpdateGiftReady() {
    // A held gift answers first, so the cooldown never adds a second gift on top of one that is
    // still unopened.
    if (MainModel::giftQuantity > 0) return true;
    if (SecondsToNextGift() > 0.0) return false;
    MainModel::UpdateGiftQuantity(1);
    MainModel::SaveIfLoaded();
    return true;
}

void PopupGifts::OnEnable() {
    PopupBase::OnEnable();
    m_claimed = false;
    m_videoPending = false;
    const int32_t drawn = draw ? draw() : engine::Random::Range(MIN_COIN, MAX_COIN);
    // The clamp holds a pinned draw to the same range as the random one: a draw of 200 becomes
    // 199, and 10 becomes 80.
    m_piece = std::clamp(drawn, MIN_COIN, MAX_COIN - 1);
    if (engine::Image* icon = m_iconGifts.get(); icon && !m_sprites.empty()) icon->sprite = m_sprites.front();
    if (engine::Text* t = m_textReward.get()) t->text = GameExtension::CoinToString(m_piece);
    // Widened before multiplying, so the product is computed in 64 bits; a box of 120 shows 240
    // here, the amount Pay(2) is asked to give.
    if (engine::Text* t = m_textVideoReward.get())
        t->text = GameExtension::CoinToString(static_cast<int64_t>(m_piece) * VIDEO_RATIO);
    if (engine::Button* b = m_buttonNoThanks.get()) b->gameObject()->SetActive(false);
    // A timer left from an earlier showing is stopped first; otherwise it could reveal the button
    // before this showing's delay is over.
    StopRoutine(m_noThanks);
    m_noThanks = StartRoutine(ShowButtonLater(m_buttonNoThanks, NO_THANKS_DELAY_SECONDS));
}

void PopupGifts::GetGiftRewardOnclick(int32_t ratio) {
    PlayClickSound();
    if (m_claimed || isClosing()) return;
    if (m_videoPending && AdsManager::IsVideoPending()) return;
    engine::Ref<PopupGifts> self(this);
    // The reward may arrive after the box was closed, by "no thanks" for instance, which stays
    // usable during the video. The callback therefore checks the popup again before paying, and
    // tracking counts the video just when Pay succeeded.
    m_videoPending = AdsManager::RequestVideoReward([self, ratio] {
        PopupGifts* popup = self.get();
        if (!popup) return;
        popup->m_videoPending = false;
        if (!popup->isActiveAndEnabled() || popup->isClosing()) {
            engine::Log::Info("PopupGifts: a gift video paid after the box closed; nothing granted");
            return;
        }
        if (popup->Pay(ratio)) TrackingManager::WatchAdX2IdleChest();
    });
}

void PopupGifts::NoThanksOnclick() {
    PlayClickSound();
    if (isClosing()) return;
    Pay(1);
}

bool PopupGifts::OnBackKey() {
    engine::Button* noThanks = m_buttonNoThanks.get();
    // While "no thanks" is still hidden the key returns false without paying, so it cannot be used
    // to skip the delay.
    if (!noThanks || !noThanks->gameObject()->activeInHierarchy() || isClosing()) return false;
    NoThanksOnclick();
    return true;
}

// m_claimed is set before anything is granted, so a second call in the same showing returns false
// at once. With no gift held the popup still closes, but no coins are paid. For a box of 120,
// Pay(2) uses up one gift and passes 120 with ratio 2 to BonusCoin.
bool PopupGifts::Pay(int32_t ratio) {
    if (m_claimed) return false;
    m_claimed = true;
    if (MainModel::giftQuantity <= 0) {
        engine::Log::Warning("PopupGifts: opened with no gift held; nothing granted");
        Close();
        return false;
    }
    MainModel::UpdateGiftQuantity(-1);
    MainController::BonusCoin(m_piece, ratio);
    CloseGifts();
    MainModel::SaveIfLoaded();  // the box, the count and the new stamp reach storage together
    return true;
}

// Runs after the gift has been taken off and before Pay saves, because the cooldown stamp made by
// UpdateGiftsUi has to be part of that save.
void PopupGifts::CloseGifts() {
    CountGiftForQuests();
    MainController::UpdateGiftsUi();
    Close();
}

void PopupGifts::CountGiftForQuests() {
    DailyQuestController::IdleChestTimes(1);
}
