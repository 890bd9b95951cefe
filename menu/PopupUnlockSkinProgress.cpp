/*
 * Builds the popup, grows the saved unlock progress after a qualifying game, shows it on a bar and
 * hands over the offered skin. An offer is handled at once if the popup is showing, otherwise it
 * waits in a pending field until OnEnable. Handling it compares MainModel's current and previous
 * progress to choose between a still and a moving bar, then sets the text and buttons from the
 * result. The claim button, the video callback and the close path all give the skin through
 * GiveSkin, whose flag stays set until the next showing.
 */
#include "menu/PopupUnlockSkinProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {
constexpr float kBarWidth = 640.0f;
constexpr float kBarHeight = 64.0f;
constexpr float kBarInset = 8.0f;
// The fill area stops this much short on the right and the fill extends past it by the same
// amount. The area is 640 - 8 - 32 = 600 wide, so a fill spanning all of it measures 624, exactly
// the bar minus its two insets, and an empty one still has 24 to draw its ends.
constexpr float kFillMinWidth = 24.0f;
constexpr float kSliderSeconds = 1.0f;
constexpr float kCycleSeconds = 0.3f;
}  // namespace

void PopupUnlockSkinProgress::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::UnlockSkinProgress),
                                [](engine::GameObject& root) { Build(root); });
}

PopupUnlockSkinProgress* PopupUnlockSkinProgress::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    // At full progress the close button is hidden, so this tap remains the way out besides
    // claiming.
    options.closeOnBackgroundTap = true;
    options.footerHeight = 170.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "NEW SKIN", kSize, options);
    auto* popup = root.AddComponent<PopupUnlockSkinProgress>();
    popup->popupType = PopupType::UnlockSkinProgress;
    PopupLook::BindPopup(popup, frame);
    popup->m_buttonClose = frame.closeButton;
    // Subscribed here, not on waking: the offer follows the open request before the popup first shows.
    popup->subscriptions += MainController::onProgressUnlockThisSkinEvent.Add(
        [popup](int32_t skin) { popup->OnSkinOffered(skin); });

    engine::RectTransform* content = frame.content;
    // The offered skin, faded along its body by what is still missing.
    engine::RectTransform* stage = Widgets::Rect(content->transform(), "stage", {0.5f, 1.0f}, {0.0f, -10.0f},
                                                 {kBarWidth, 290.0f}, {0.5f, 1.0f});
    Widgets::SpriteImage(stage, "panel_inset", engine::Color(0.08f, 0.06f, 0.2f, 0.55f));
    MiniSkinUi* preview = MiniSkinUi::Build(*stage, {0.0f, -10.0f}, 0.95f, true);
    preview->isSkinInProgressUnlock = true;
    preview->transform()->SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    preview->gameObject()->SetActive(true);
    popup->m_snakeSkinUI = preview;

    engine::RectTransform* bar = Widgets::Rect(content->transform(), "SliderProcess", {0.5f, 0.0f},
                                               {0.0f, 96.0f}, {kBarWidth, kBarHeight}, {0.5f, 0.0f});
    Widgets::SpriteImage(bar, "progress_bg");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    slider->transition = engine::Selectable::Transition::None;
    engine::RectTransform* area = Widgets::Stretch(bar->transform(), "Fill Area", {kBarInset, kBarInset},
                                                   {-kBarInset - kFillMinWidth, -kBarInset});
    engine::RectTransform* fill =
        Widgets::Stretch(area->transform(), "Fill", {0.0f, 0.0f}, {kFillMinWidth, 0.0f});
    Widgets::SpriteImage(fill, "progress_fill_gold");
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.0f);
    popup->m_sliderProcess = slider;
    engine::Text* amount =
        Widgets::Label(Widgets::Stretch(bar->transform(), "TextProcess"), "0/100", 38.0f,
                       engine::Text::Alignment::MiddleCenter, engine::Color::White(), true);
    amount->outlineWidth = 3.0f;
    amount->outlineColor = Palette::kOutlineDark;
    popup->m_textProcess = amount;

    engine::Text* result = Widgets::MakeText(content->transform(), "TextResult", TEXT_LOSE, 40.0f,
                                             engine::Text::Alignment::MiddleCenter, popup->m_loseColor);
    result->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    result->rectTransform()->pivot = {0.5f, 0.0f};
    // The line takes heights 20 to 80 above the content's bottom edge, leaving 16 free below the
    // bar, which starts at 96.
    result->rectTransform()->SetOffsets({30.0f, 20.0f}, {-30.0f, 80.0f});
    result->outlineWidth = 3.0f;
    result->outlineColor = Palette::kOutlineDark;
    popup->m_textResult = result;

    const glm::vec2 button{420.0f, 140.0f};
    engine::Transform* footer = frame.footer->transform();
    engine::Button* now = PopupLook::MakeButton(footer, "GET NOW", "button_green", "icon_video", button);
    popup->subscriptions += now->onClick.Add([popup] { popup->GetUnlockSkinOnClick(VIDEO_RATIO); });
    popup->m_buttonGetNow = now;
    engine::Button* claim = PopupLook::MakeButton(footer, "CLAIM", "button_orange", "icon_gift", button);
    popup->subscriptions += claim->onClick.Add([popup] { popup->GetUnlockSkinOnClick(1); });
    popup->m_buttonReward = claim;
    // Only one of the two footer buttons shows at a time; each handled offer chooses again by
    // whether the bar is full.
    claim->gameObject()->SetActive(false);
    return popup;
}

// Both once-only flags are cleared before a waiting offer is handled, so each showing can close
// and give a skin again. The pending index is put back to -1 first, so the same offer can't grow
// the progress again on the next showing. Index 0 counts as a real skin.
void PopupUnlockSkinProgress::OnEnable() {
    PopupBase::OnEnable();
    m_opened = false;
    m_given = false;
    if (m_pendingSkin >= 0) {
        const int32_t skin = m_pendingSkin;
        m_pendingSkin = -1;
        OnProgressUnlockThisSkinEvent(skin);
    }
}

void PopupUnlockSkinProgress::OnDisable() {
    m_colorTween.Kill();
}

// An offer that comes while the popup is hidden, disabled or closing is stored for the next
// OnEnable. There is a single slot, so a later offer replaces one still waiting.
void PopupUnlockSkinProgress::OnSkinOffered(int32_t skin) {
    if (gameObject()->activeInHierarchy() && enabled() && !isClosing())
        OnProgressUnlockThisSkinEvent(skin);
    else
        m_pendingSkin = skin;
}

// Waits two frames because the preview's pieces are made on its first frame, and looks the preview
// up only after the wait, as it may be gone by then.
engine::Routine PopupUnlockSkinProgress::DrawPreviewLater(int32_t skin) {
    co_await engine::Wait::Frames(2);
    if (MiniSkinUi* preview = m_snakeSkinUI.get())
        preview->UpdateSnake(skin, MainModel::currentFace.first, MainModel::currentFace.second);
}

// Every call after a qualifying game adds a step, so it must run once per offer. For example, rank
// 3 with 40 stored gives 60: the bar moves from 0.4 to 0.6, the label reads 60/100 and the preview
// gets 40 as its missing part.
void PopupUnlockSkinProgress::OnProgressUnlockThisSkinEvent(int32_t skin) {
    m_currentIndexSkin = skin;
    StartRoutine(DrawPreviewLater(skin));

    const int32_t rank = MainModel::currentRankWhenLose;
    // A rank of 0 or below doesn't count as a placing, so it leaves the progress alone.
    const bool qualifying = rank >= 1 && rank <= GameConstant::RANK_TO_INCREASE_PROGRESS_UNLOCK_SKIN;
    if (qualifying) MainModel::UpdateCurrentProgressUnlockSkin(GameConstant::PROGRESS_UNLOCK_INCREASE_STEP);

    m_currentProgUnlSkin = MainModel::currentProgressUnlockSkin;
    const float target = static_cast<float>(m_currentProgUnlSkin) / GameConstant::MAX_PROGRESS_UNLOCK_SKIN;
    if (engine::Slider* slider = m_sliderProcess.get()) {
        // Equal values mean nothing was gained since the last display, so the bar jumps to its
        // place without a tween.
        if (m_currentProgUnlSkin == MainModel::preProgressUnlockSkin) {
            slider->SetValueWithoutNotify(std::clamp(target, 0.0f, 1.0f));
        } else {
            slider->SetValueWithoutNotify(static_cast<float>(MainModel::preProgressUnlockSkin) /
                                          GameConstant::MAX_PROGRESS_UNLOCK_SKIN);
            engine::Tweens::To<float>(
                this, [slider] { return slider->value(); },
                [slider](const float& v) { slider->SetValueWithoutNotify(v); },
                std::clamp(target, 0.0f, 1.0f), kSliderSeconds)
                .SetUpdate(true);
        }
    }
    // Must come after the bar has taken its starting point from the previous value; done earlier,
    // the growth would have no visible start.
    if (m_currentProgUnlSkin != MainModel::preProgressUnlockSkin) MainModel::UpdatePreProgressUnlockSkin();

    // Rounded before the cast, since 1 - 0.6 in floats can land just under 0.4 and plain
    // truncation would then give 39 instead of 40.
    MainController::TransparentPieceForProgress(
        static_cast<int32_t>(std::nearbyint((1.0f - target) * 100.0f)));
    if (engine::Text* t = m_textProcess.get())
        t->text = std::to_string(m_currentProgUnlSkin) + "/" +
                  std::to_string(GameConstant::MAX_PROGRESS_UNLOCK_SKIN);

    const bool full = m_currentProgUnlSkin >= GameConstant::MAX_PROGRESS_UNLOCK_SKIN;
    if (engine::Button* close = m_buttonClose.get()) {
        close->gameObject()->SetActive(!full);
        if (!full)
            if (engine::Animation* anim = closeButtonAnimation.get())
                anim->Play(GameConstant::ANIMATION_SHOW_BUTTON_CLOSE);
    }
    if (engine::Button* now = m_buttonGetNow.get()) now->gameObject()->SetActive(!full);
    if (engine::Button* claim = m_buttonReward.get()) claim->gameObject()->SetActive(full);
    // A full bar takes precedence over the rank, so the reward text also appears when the bar was
    // already full and this game added nothing.
    ShowResult(full ? UnlockState::Reward : (qualifying ? UnlockState::Win : UnlockState::Lose));
}

void PopupUnlockSkinProgress::ShowResult(UnlockState state) {
    m_state = state;
    // A colour loop left from an earlier reward would keep overwriting the colour set below, so it
    // is stopped first.
    m_colorTween.Kill();
    engine::Text* text = m_textResult.get();
    if (!text) return;
    switch (state) {
        case UnlockState::Reward: {
            text->color = m_winColor;
            text->text = TEXT_REWARD;
            auto get = [text] { return text->color; };
            auto set = [text](const engine::Color& c) { text->color = c; };
            m_colorTween = engine::Tweens::CreateSequence(this);
            for (const engine::Color& c :
                 {engine::Color(1.0f, 0.92156863f, 0.015686275f), engine::Color::White(),
                  engine::Color(0.0f, 1.0f, 1.0f), engine::Color(0.0f, 1.0f, 0.0f)})
                m_colorTween.Append(
                    engine::Tweens::ColorTo(text, get, set, c, kCycleSeconds).SetEase(engine::Ease::Linear));
            // Four steps of 0.3 seconds make a 1.2 second cycle that repeats without end; it stops
            // only through the Kill here in ShowResult or in OnDisable.
            m_colorTween.SetLoops(-1).SetUpdate(true);
            break;
        }
        case UnlockState::Win:
            text->color = m_winColor;
            text->text = TEXT_WIN;
            break;
        case UnlockState::Lose:
            text->color = m_loseColor;
            text->text = TEXT_LOSE;
            break;
    }
}

// The flag is set before anything else, so whichever path arrives first gives the skin and later
// ones do nothing. The skin goes through the ordinary purchase call with 0 as the second argument,
// and the stored progress is then reset.
void PopupUnlockSkinProgress::GiveSkin() {
    if (m_given) return;
    m_given = true;
    MainController::BuyCoinSkin(m_currentIndexSkin, 0);
    MainModel::ResetCurrentProgressUnlockSkin();
}

// A ratio of 1 gives the skin and closes at once, while any other value leaves both to the video's
// reward callback. The sound plays even for a click that is then ignored because the skin was
// given or the popup is closing.
void PopupUnlockSkinProgress::GetUnlockSkinOnClick(int32_t ratio) {
    PlayClickSound();
    if (m_given || isClosing()) return;
    MainController::PlayExplosionEffect(0.0f);
    MainController::UpdateAvatar();
    if (ratio == 1) {
        TrackingManager::WatchAdsGetSkin();
        GiveSkin();
        Close();
        return;
    }
    engine::Ref<PopupUnlockSkinProgress> self(this);
    AdsManager::RequestVideoReward([self] {
        PopupUnlockSkinProgress* popup = self.get();
        // The callback may run much later, when the popup no longer exists or the skin was already
        // given another way, so both are checked again before giving.
        if (!popup || popup->m_given) return;
        TrackingManager::WatchAdsGetNowSkin();
        popup->GiveSkin();
        popup->Close();
    });
}

void PopupUnlockSkinProgress::OnCloseClicked() {
    // Here the flag means that a close was already accepted, so repeated taps can't run the giving
    // and the effects twice.
    if (m_opened) return;
    m_opened = true;
    // Reads the stored progress rather than the popup's copy. Below the maximum, closing gives
    // nothing and the progress is kept for the next game.
    if (MainModel::currentProgressUnlockSkin >= GameConstant::MAX_PROGRESS_UNLOCK_SKIN && !m_given) {
        GiveSkin();
        MainController::PlayExplosionEffect(0.0f);
        MainController::UpdateAvatar();
    }
    Close();
}
