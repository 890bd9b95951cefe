/*
 * Offers a way back after the player's snake dies, by ticket or by video, and finishes the game
 * when the offer is refused. Build creates both revive buttons, and Present fills in the ended
 * life, shows the one button that applies and returns the length of the count. A valid press stops
 * the count; a ticket then revives directly, while a video revives from its callback, which checks
 * again that the offer still stands. Both ways meet in Revive, and refusal goes through
 * OnCloseClicked.
 */
#include "play/PopupRevival.h"

#include <string>

#include "engine/core/Log.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameConstant.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

PopupRevival* PopupRevival::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.footerHeight = 160.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "SECOND CHANCE!", kSize, options);
    auto* popup = root.AddComponent<PopupRevival>();
    popup->popupType = PopupType::Revival;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    // Left: the dial and what it is about.
    engine::RectTransform* left = engine::RectTransform::Create("offer", content);
    left->SetAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
    left->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    CountdownDial dial = EndGamePopups::MakeCountdownDial(left->transform(), 300.0f);
    dial.root->SetAnchoredPosition({0.0f, 40.0f});
    // The dial's fill and number go into members that PopupRevival itself does not declare; they
    // are inherited, and the dial must be handed over here for the count to have something to draw
    // on.
    popup->m_barProcess = dial.fill;
    popup->m_timeCountDown = dial.seconds;
    engine::Text* hint = Widgets::MakeText(left->transform(), "hint", "Revive and keep your length!", 32.0f,
                                           engine::Text::Alignment::LowerCenter, Palette::kTextSoft);
    hint->rectTransform()->SetOffsets({0.0f, 18.0f}, {0.0f, -390.0f});
    hint->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;

    // Right: the life that just ended.
    engine::Transform* s = EndGamePopups::MakeStatColumn(content, {0.42f, 0.0f}, {1.0f, 1.0f}, 12.0f);
    const glm::vec2 row{620.0f, 84.0f};
    popup->m_textRank = EndGamePopups::MakeStatRow(s, "rank", "icon_crown", "RANK", row);
    popup->m_textSize = EndGamePopups::MakeStatRow(s, "size", "icon_length", "SIZE", row);
    popup->m_textCoin = EndGamePopups::MakeStatRow(s, "coins", "icon_coin", "COINS", row);
    popup->m_textKill = EndGamePopups::MakeStatRow(s, "kills", "icon_skull", "KILLS", row);
    popup->m_textTimeLife = EndGamePopups::MakeStatRow(s, "time", "icon_timer", "TIME ALIVE", row);
    if (engine::Text* coins = popup->m_textCoin.get()) coins->color = Palette::kTextGold;

    // The two ways back in; only one shows at a time.
    const glm::vec2 button{460.0f, 140.0f};
    engine::Button* video =
        PopupLook::MakeButton(frame.footer->transform(), "REVIVE", "button_green", "icon_video", button);
    // Both buttons carry the label REVIVE, so their objects get distinct names to tell them apart.
    video->gameObject()->name = "button_revive_video";
    popup->subscriptions += video->onClick.Add([popup] { popup->RevivalOnclick(false); });
    popup->m_buttonRevivalAd = video;
    engine::Button* ticket =
        PopupLook::MakeButton(frame.footer->transform(), "REVIVE", "button_orange", "icon_ticket", button);
    ticket->gameObject()->name = "button_revive_ticket";
    popup->subscriptions += ticket->onClick.Add([popup] { popup->RevivalOnclick(true); });
    popup->m_buttonRevivalTicker = ticket;
    // Only a first text; Present replaces it with the number of tickets owned.
    popup->ticketCount = EndGamePopups::MakeCountBadge(ticket->transform(), "x1");
    return popup;
}

float PopupRevival::Present() {
    const LevelResult& result = MainModel::levelResult;
    if (engine::Text* t = m_textRank.get()) t->text = "#" + std::to_string(result.rank);
    if (engine::Text* t = m_textSize.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Text* t = m_textCoin.get()) t->text = GameExtension::CoinToString(result.levelCoin);
    if (engine::Text* t = m_textKill.get()) t->text = std::to_string(result.killer);
    if (engine::Text* t = m_textTimeLife.get())
        t->text = EndGamePopups::FormatDuration(EndGamePopups::GameSeconds());

    // One flag decides both buttons, so they can never show together. With 2 tickets the ticket
    // button shows "x2" and pulses while the video button is hidden; with 0 the video button shows
    // and pulses instead.
    const bool hasTicket = MainModel::reviveTickerQuantity > 0;
    if (engine::Button* b = m_buttonRevivalAd.get()) b->gameObject()->SetActive(!hasTicket);
    if (engine::Button* b = m_buttonRevivalTicker.get()) {
        b->gameObject()->SetActive(hasTicket);
        if (hasTicket) EndGamePopups::Pulse(b->transform());
    }
    if (!hasTicket)
        if (engine::Button* b = m_buttonRevivalAd.get()) EndGamePopups::Pulse(b->transform());
    if (engine::Text* t = ticketCount.get()) t->text = "x" + std::to_string(MainModel::reviveTickerQuantity);

    // The returned value is the length of the countdown in seconds.
    return GameConstant::TIME_REVIVAL;
}

void PopupRevival::RevivalOnclick(bool isFree) {
    PlayClickSound();
    if (m_dropped || isClosing()) return;
    // The game can be finished from elsewhere while the offer is up, for example by a mode clock;
    // a revival then would bring the snake back into a game that is over.
    if (MainModel::IsGameFinished()) {
        engine::Log::Info("PopupRevival: the game has finished; no revival");
        return;
    }
    // Both refusals come before StopCountDown, so a press that achieves nothing leaves the count
    // running.
    if (isFree && MainModel::reviveTickerQuantity <= 0) {
        engine::Log::Warning("PopupRevival: no revive ticket left; the ticket button does nothing");
        return;
    }
    // Stopped before the video is requested; otherwise the count could reach 0 during the video
    // and finish the game the player is trying to continue.
    StopCountDown();
    if (isFree) {
        // The ticket is taken before the revival, and the return below keeps this path from ever
        // asking for a video.
        MainModel::UpdateReviveTicker(-1);
        Revive();
        return;
    }
    // The callback may outlive the popup, so it holds a Ref and tests it first, before it reads
    // any member.
    engine::Ref<PopupRevival> self(this);
    AdsManager::RequestVideoReward([self] {
        PopupRevival* popup = self.get();
        // The offer may be gone by the time the video pays: the game finished meanwhile.
        if (!popup || popup->m_dropped || popup->isClosing() || !popup->isActiveAndEnabled() ||
            MainModel::IsGameFinished()) {
            engine::Log::Info("PopupRevival: a revival video paid after the offer ended; nobody revives");
            return;
        }
        // Revive also closes the popup, so nothing after it in this callback touches the popup
        // again.
        popup->Revive();
        TrackingManager::WatchAdRevive();
    });
}

void PopupRevival::Revive() {
    GameController::Revival();
    Close();
}

// The count is stopped first so that it cannot finish the game as well. A dropped offer was shown
// for a game already finished, so it closes without finishing it again.
void PopupRevival::OnCloseClicked() {
    StopCountDown();
    if (!m_dropped) EndGamePopups::FinishGame();
    Close();
}
