/*
 * Builds the pause panel and ties the game's stop flag to its visibility. OnEnable sets
 * MainModel::isStop and fills in the figures, and OnDisable clears the flag, so the buttons only
 * have to close the panel. m_stopping records that this showing set the flag; a panel that finds
 * the game already finished never sets it and closes itself a frame later.
 */
#include "play/PopupPause.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

PopupPause* PopupPause::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeButton = false;  // Resume is the way back
    options.footerHeight = 160.0f;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "PAUSED", kSize, options);
    auto* popup = root.AddComponent<PopupPause>();
    popup->popupType = PopupType::Pause;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);

    engine::Transform* content = frame.content->transform();
    // A round badge with the pause sign, a line of text, and the game so far.
    engine::RectTransform* badge = engine::RectTransform::Create("badge", content);
    badge->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    badge->sizeDelta = {170.0f, 170.0f};
    badge->SetAnchoredPosition({0.0f, -88.0f});
    // The badge's layers are made back to front, since later siblings draw over earlier ones:
    // glow, dark face, rim, sign.
    Widgets::MakeImage(badge->transform(), "glow", "particle_soft", {300.0f, 300.0f})->color =
        engine::Color(0.55f, 0.6f, 1.0f, 0.35f);
    Widgets::MakeImage(badge->transform(), "face", "radial_fill", {170.0f, 170.0f})->color =
        engine::Color::Hex(0x150C2E);
    Widgets::MakeImage(badge->transform(), "rim", "radial_ring", {170.0f, 170.0f})->color =
        engine::Color::Hex(0x7C83FF);
    Widgets::MakeImage(badge->transform(), "icon", "icon_pause", {96.0f, 96.0f});
    engine::Text* line = Widgets::MakeText(content, "line", "The arena waits for you", 36.0f,
                                           engine::Text::Alignment::MiddleCenter, Palette::kTextSoft);
    line->rectTransform()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    line->rectTransform()->pivot = {0.5f, 1.0f};
    // Both offsets count from the top edge, so the line fills the band from 190 to 246 units below
    // it, under the badge.
    line->rectTransform()->SetOffsets({0.0f, -246.0f}, {0.0f, -190.0f});

    engine::RectTransform* stats = engine::RectTransform::Create("stats", content);
    stats->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    stats->pivot = {0.5f, 0.0f};
    // The band is 112 - 24 = 88 units high, the height of a chip. Three chips and two gaps take 3
    // x 290 + 2 x 22 = 914 units, within the panel's width of 1040; a fourth would not fit.
    stats->SetOffsets({0.0f, 24.0f}, {0.0f, 112.0f});
    auto* row = stats->gameObject()->AddComponent<engine::LayoutGroup>();
    row->kind = engine::LayoutGroup::Kind::Horizontal;
    row->childAlignment = {0.5f, 0.5f};
    row->spacing = {22.0f, 0.0f};
    const glm::vec2 chip{290.0f, 88.0f};
    // The values start empty; OnEnable writes them at each showing, so they are current for every
    // pause.
    popup->textSize = EndGamePopups::MakeStatRow(stats->transform(), "size", "icon_length", "", chip);
    popup->textCoin = EndGamePopups::MakeStatRow(stats->transform(), "coins", "icon_coin", "", chip);
    popup->textKill = EndGamePopups::MakeStatRow(stats->transform(), "kills", "icon_skull", "", chip);
    if (engine::Text* coins = popup->textCoin.get()) coins->color = Palette::kTextGold;

    const glm::vec2 button{380.0f, 140.0f};
    engine::Button* home =
        PopupLook::MakeButton(frame.footer->transform(), "HOME", "button_blue", "icon_home", button);
    popup->subscriptions += home->onClick.Add([popup] { popup->HomeOnclick(); });
    popup->buttonHome = home;
    engine::Button* resume =
        PopupLook::MakeButton(frame.footer->transform(), "RESUME", "button_green", "icon_play", button);
    popup->subscriptions += resume->onClick.Add([popup] { popup->ResumeOnclick(); });
    popup->buttonResume = resume;
    return popup;
}

void PopupPause::OnEnable() {
    PopupBase::OnEnable();
    // The flags are reset before the finished check because the panel can be shown again. With
    // m_stopping false, OnDisable leaves isStop alone for a panel that is dropped.
    m_leaving = false;
    m_stopping = false;
    m_dropped = MainModel::IsGameFinished();
    if (m_dropped) {
        engine::Log::Info("PopupPause: the game has finished; the pause panel closes unseen");
        EndGamePopups::HideAtOnce(*this);
        // The close is left to a routine, so that it does not start while the panel is still being
        // enabled.
        StartRoutine(CloseNextFrame());
        return;
    }
    EndGamePopups::TakeTapsAgain(*this);
    MainModel::isStop = true;
    m_stopping = true;
    if (engine::Text* t = textSize.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Text* t = textCoin.get())
        t->text = GameExtension::CoinToString(MainModel::levelResult.levelCoin);
    if (engine::Text* t = textKill.get()) t->text = std::to_string(MainModel::levelResult.killer);
}

// Runs on every hide, whichever button led to it, and releases the stop at most once per showing.
void PopupPause::OnDisable() {
    if (!m_stopping) return;
    m_stopping = false;
    // A game that finished while paused keeps its stop.
    if (!MainModel::IsGameFinished()) MainModel::isStop = false;
}

engine::Routine PopupPause::CloseNextFrame() {
    co_await engine::Wait::NextFrame();
    Close();
}

void PopupPause::ResumeOnclick() {
    PlayClickSound();
    Close();
}

bool PopupPause::OnBackKey() {
    // While the panel is closing the key is not taken, so a second press does not click and close
    // again.
    if (isClosing()) return false;
    ResumeOnclick();
    return true;
}

void PopupPause::HomeOnclick() {
    PlayClickSound();
    if (m_leaving) return;
    // Set before anything else happens, so a second tap during the closing cannot ask for another
    // interstitial. It stays set until the next OnEnable.
    m_leaving = true;
    Close();
    // The main scene opens from the callback, so the scene change waits for the interstitial step
    // instead of running alongside it.
    EndGamePopups::ShowInterstitial("back", [] { EndGamePopups::OpenMainScene(); });
}
