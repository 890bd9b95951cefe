#include "play/PopupOnceTime.h"

#include <string>

#include "engine/core/Log.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"

PopupOnceTime* PopupOnceTime::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.footerHeight = 160.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "TIME'S UP!", kSize, options);
    auto* popup = root.AddComponent<PopupOnceTime>();
    popup->popupType = PopupType::OnceTime;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* left = engine::RectTransform::Create("offer", content);
    left->SetAnchors({0.0f, 0.0f}, {0.42f, 1.0f});
    left->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    CountdownDial dial = EndGamePopups::MakeCountdownDial(left->transform(), 280.0f);
    popup->m_barProcess = dial.fill;
    popup->m_timeCountDown = dial.seconds;

    engine::Transform* right = EndGamePopups::MakeStatColumn(content, {0.45f, 0.0f}, {1.0f, 1.0f}, 16.0f);
    engine::Text* pitch = Widgets::MakeText(
        right, "pitch", "Watch a video for\n<color=#FFD447>+2 minutes</color>\nof double coins", 38.0f,
        engine::Text::Alignment::MiddleCenter);
    pitch->rectTransform()->sizeDelta = {520.0f, 170.0f};
    pitch->fontStyle = engine::Text::FontStyle::Bold;
    pitch->outlineWidth = 2.5f;
    pitch->outlineColor = Palette::kOutlineDark;
    const glm::vec2 row{520.0f, 86.0f};
    popup->m_textRank = EndGamePopups::MakeStatRow(right, "rank", "icon_crown", "RANK", row);
    popup->m_textSize = EndGamePopups::MakeStatRow(right, "size", "icon_length", "SIZE", row);

    engine::Button* reward = PopupLook::MakeButton(frame.footer->transform(), "+2:00", "button_green",
                                                   "icon_video", {460.0f, 140.0f});
    popup->subscriptions += reward->onClick.Add([popup] { popup->RewardOnclick(); });
    popup->buttonReward = reward;
    return popup;
}

void PopupOnceTime::OnEnable() {
    m_videoPending = false;  // a new showing asks anew
    EndGameOffer::OnEnable();
}

float PopupOnceTime::Present() {
    if (engine::Text* t = m_textRank.get()) t->text = "#" + std::to_string(MainModel::levelResult.rank);
    if (engine::Text* t = m_textSize.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Button* b = buttonReward.get()) EndGamePopups::Pulse(b->transform());
    return TIME_OFFER;
}

bool PopupOnceTime::isHolding() const {
    return m_videoPending && EndGamePopups::IsVideoPending();
}

bool PopupOnceTime::HoldCount() {
    if (isHolding()) return true;
    m_videoPending = false;
    return false;
}

void PopupOnceTime::RewardOnclick() {
    PlayClickSound();
    if (m_dropped || isClosing() || isHolding()) return;
    engine::Ref<PopupOnceTime> self(this);
    m_videoPending = AdsManager::RequestVideoReward([self] {
        if (PopupOnceTime* popup = self.get()) {
            popup->OnReward();
        } else {
            engine::Log::Info(
                "PopupOnceTime: a bonus-time video paid after the offer was gone; nothing granted");
        }
    });
}

void PopupOnceTime::OnReward() {
    m_videoPending = false;
    if (m_dropped || isClosing() || !isActiveAndEnabled() || MainModel::IsGameFinished()) {
        engine::Log::Info("PopupOnceTime: a bonus-time video paid after the game ended; nothing granted");
        return;
    }
    StopCountDown();
    GameController::RewardTimeModeCoin(GameConstant::TIME_BONUS_TIME_COIN);
    Close();
}

void PopupOnceTime::OnCloseClicked() {
    StopCountDown();
    Close();
    if (!m_dropped) EndGamePopups::FinishGame();
}
