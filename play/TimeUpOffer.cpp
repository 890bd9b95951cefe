/*
 * Builds the time-up popup and runs its video request from click to reward. MakeFrame and Fill
 * assemble the window, OnEnable forgets any earlier request, and Present writes the numbers and
 * returns the length of the count. RewardOnclick sets m_videoPending, isHolding and HoldCount read
 * it to freeze the count, and OnReward clears it before it grants the seconds or drops them.
 */
#include "play/TimeUpOffer.h"

#include <string>

#include "engine/core/Log.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/EndGamePopups.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"

PopupFrame TimeUpOffer::MakeFrame(engine::GameObject& root) {
    PopupFrameOptions options;
    options.footerHeight = 160.0f;
    return PopupLook::MakePopupFrame(root, "TIME'S UP!", kSize, options);
}

void TimeUpOffer::Fill(TimeUpOffer* popup, const PopupFrame& frame, const Look& look) {
    popup->popupType = look.type;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* left = engine::RectTransform::Create("offer", content);
    // The dial ends at 42 percent of the content's width and the column starts at 45, which leaves
    // a gap of 3 percent.
    left->SetAnchors({0.0f, 0.0f}, {0.42f, 1.0f});
    left->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    CountdownDial dial = EndGamePopups::MakeCountdownDial(left->transform(), 280.0f);
    popup->m_barProcess = dial.fill;
    popup->m_timeCountDown = dial.seconds;

    engine::Transform* right = EndGamePopups::MakeStatColumn(content, {0.45f, 0.0f}, {1.0f, 1.0f}, 16.0f);
    engine::Text* pitch = Widgets::MakeText(right, "pitch", look.pitch, look.pitchFontSize,
                                            engine::Text::Alignment::MiddleCenter);
    pitch->rectTransform()->sizeDelta = {520.0f, look.pitchHeight};
    pitch->fontStyle = engine::Text::FontStyle::Bold;
    pitch->outlineWidth = 2.5f;
    pitch->outlineColor = Palette::kOutlineDark;
    const glm::vec2 row{520.0f, 86.0f};
    popup->m_textRank = EndGamePopups::MakeStatRow(right, "rank", "icon_crown", "RANK", row);
    popup->m_textSize = EndGamePopups::MakeStatRow(right, "size", "icon_length", "SIZE", row);

    engine::Button* reward = PopupLook::MakeButton(frame.footer->transform(), look.rewardLabel,
                                                   "button_green", "icon_video", {460.0f, 140.0f});
    // The handler captures the bare popup pointer, so its subscription is kept in the popup
    // itself.
    popup->subscriptions += reward->onClick.Add([popup] { popup->RewardOnclick(); });
    popup->buttonReward = reward;
}

void TimeUpOffer::OnEnable() {
    m_videoPending = false;  // a new showing asks anew
    // Runs after the flag is cleared, so nothing the base class does here sees a hold left from
    // the last showing.
    EndGameOffer::OnEnable();
}

float TimeUpOffer::Present() {
    if (engine::Text* t = m_textRank.get()) t->text = "#" + std::to_string(MainModel::levelResult.rank);
    if (engine::Text* t = m_textSize.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Button* b = buttonReward.get()) EndGamePopups::Pulse(b->transform());
    return TIME_OFFER;
}

bool TimeUpOffer::isHolding() const {
    // IsVideoPending alone does not say who asked; the flag ties the hold to this offer's own
    // request.
    return m_videoPending && AdsManager::IsVideoPending();
}

bool TimeUpOffer::HoldCount() {
    if (isHolding()) return true;
    // Forgetting the request here keeps a later video, asked for elsewhere, from freezing this
    // count again.
    m_videoPending = false;
    return false;
}

void TimeUpOffer::RewardOnclick() {
    PlayClickSound();
    // The isHolding test makes a second click during a pending video do nothing, so one showing
    // cannot stack two requests.
    if (m_dropped || isClosing() || isHolding()) return;
    engine::Ref<TimeUpOffer> self(this);
    // The name is copied because the log line below needs it when the popup no longer exists.
    const std::string name = m_name;
    m_videoPending = AdsManager::RequestVideoReward([self, name] {
        if (TimeUpOffer* popup = self.get()) {
            popup->OnReward();
        } else {
            engine::Log::Info(name + ": a bonus-time video paid after the offer was gone; nothing granted");
        }
    });
}

void TimeUpOffer::OnReward() {
    m_videoPending = false;
    // The popup can still exist when the reward comes too late, so its own state and the game's
    // are both checked before anything is granted.
    if (m_dropped || isClosing() || !isActiveAndEnabled() || MainModel::IsGameFinished()) {
        engine::Log::Info(std::string(m_name) +
                          ": a bonus-time video paid after the game ended; nothing granted");
        return;
    }
    // The count stops before the seconds are granted, so it cannot run out on a game that was just
    // prolonged.
    StopCountDown();
    GameController::RewardTimeModeCoin(m_bonusSeconds);
    Close();
}

void TimeUpOffer::OnCloseClicked() {
    StopCountDown();
    Close();
    if (!m_dropped) EndGamePopups::FinishGame();
}
