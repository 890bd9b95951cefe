/*
 * Shows a finished game's result, offers extra coins for a video, and leads on to the main scene
 * or a restart. OnEnable first settles whether this game's result was already shown; if not, it
 * resets the flags, draws the panel and starts FirstFrame, which redraws and reports one frame
 * later. Coin events move the balance through a tween that writes m_currentCoins. m_rewardTaken
 * guards the payout and m_leaving the exits, while m_shownThisGame outlives a showing and falls
 * only when a new game starts.
 */
#include "play/PopupResult.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "hubs/DailyQuestController.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/InAppReviewManager.h"
#include "services/TrackingManager.h"

namespace {

// An empty ref is skipped, so callers need not check that the button still exists.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

PopupResult* PopupResult::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeButton = false;  // home, replay and no-thanks are the ways out
    PopupFrame frame = PopupLook::MakePopupFrame(root, "GAME OVER", kSize, options);
    auto* popup = root.AddComponent<PopupResult>();
    popup->popupType = PopupType::LoseUI;
    popup->closeThroughGame = true;
    PopupLook::BindPopup(popup, frame);
    popup->titleText = frame.title;
    engine::Transform* content = frame.content->transform();

    // Left: the game.
    engine::Transform* s = EndGamePopups::MakeStatColumn(content, {0.0f, 0.0f}, {0.56f, 1.0f}, 12.0f);
    const glm::vec2 row{700.0f, 88.0f};
    popup->m_textRank = EndGamePopups::MakeStatRow(s, "rank", "icon_crown", "RANK", row);
    popup->m_textScore = EndGamePopups::MakeStatRow(s, "score", "icon_length", "SCORE", row);
    popup->m_textKill = EndGamePopups::MakeStatRow(s, "kills", "icon_skull", "KILLS", row);
    popup->m_textTime = EndGamePopups::MakeStatRow(s, "time", "icon_timer", "TIME", row);
    popup->m_textCoin = EndGamePopups::MakeStatRow(s, "coins", "icon_coin", "COINS WON", row);
    if (engine::Text* coins = popup->m_textCoin.get()) coins->color = Palette::kTextGold;

    // Right: the balance and the piggy bank.
    engine::RectTransform* side = engine::RectTransform::Create("side", content);
    // The stats column ends at 0.56 of the width and this one starts at 0.59, which leaves a gap
    // of 3% between them.
    side->SetAnchors({0.59f, 0.0f}, {1.0f, 1.0f});
    side->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    engine::RectTransform* balance = engine::RectTransform::Create("balance", side->transform());
    balance->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    balance->pivot = {0.5f, 1.0f};
    balance->sizeDelta = {440.0f, 96.0f};
    balance->SetAnchoredPosition({0.0f, -6.0f});
    engine::Image* pill = balance->gameObject()->AddComponent<engine::Image>();
    pill->sprite = Widgets::SpriteNamed("panel_inset");
    pill->type = engine::Image::Type::Sliced;
    pill->raycastTarget = false;
    engine::Image* coinsIcon = Widgets::MakeImage(balance->transform(), "icon", "icon_coins", {84.0f, 84.0f});
    coinsIcon->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    coinsIcon->rectTransform()->SetAnchoredPosition({58.0f, 0.0f});
    // The "0" stands only until WriteBalance puts the player's coins here.
    engine::Text* total = Widgets::MakeText(balance->transform(), "total", "0", 50.0f,
                                            engine::Text::Alignment::MiddleRight, Palette::kTextGold);
    total->rectTransform()->SetOffsets({110.0f, 0.0f}, {-28.0f, 0.0f});
    total->fontStyle = engine::Text::FontStyle::Bold;
    total->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    total->bestFit = true;
    total->minFontSize = 24.0f;
    total->outlineWidth = 3.0f;
    total->outlineColor = engine::Color::Hex(0x5A2A00);
    popup->m_textPlayerTotalCoin = total;

    PiggyBank* piggy = PiggyBank::Build(side->transform());
    engine::RectTransform* piggyRect = piggy->GetComponent<engine::RectTransform>();
    piggyRect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    piggyRect->SetAnchoredPosition({0.0f, 175.0f});
    popup->m_piggyBank = piggy;
    engine::Text* caption = Widgets::MakeText(side->transform(), "piggyCaption", "PIGGY BANK", 30.0f,
                                              engine::Text::Alignment::LowerCenter, Palette::kTextSoft);
    caption->fontStyle = engine::Text::FontStyle::Bold;
    caption->rectTransform()->SetOffsets({0.0f, 0.0f}, {0.0f, -470.0f});

    // The way on: home or no thanks, the x2 video, replay.
    const glm::vec2 button{390.0f, 140.0f};
    engine::Transform* footer = frame.footer->transform();
    engine::Button* home = PopupLook::MakeButton(footer, "HOME", "button_blue", "icon_home", button);
    // CloseOnclick comes from the base class and reaches OnCloseClicked below, so home leaves the
    // decline flag alone; the NO THANKS button has its own handler because it clears that flag.
    popup->subscriptions += home->onClick.Add([popup] { popup->CloseOnclick(); });
    popup->m_buttonHome = home;
    engine::Button* noThanks = PopupLook::MakeButton(footer, "NO THANKS", "button_grey", "", button);
    popup->subscriptions += noThanks->onClick.Add([popup] { popup->CloseOnclickByNoThank(); });
    popup->m_buttonNoThanks = noThanks;
    engine::Button* reward = PopupLook::MakeButton(footer, "CLAIM x2", "button_green", "icon_video", button);
    popup->subscriptions += reward->onClick.Add([popup] { popup->GetRewardCoins(2); });
    popup->m_buttonReward = reward;
    engine::Button* replay = PopupLook::MakeButton(footer, "REPLAY", "button_orange", "icon_replay", button);
    popup->subscriptions += replay->onClick.Add([popup] { popup->ReplayOnclick(); });
    popup->buttonReplay = replay;
    return popup;
}

// Both handlers are added here and not in OnEnable, which would add them again on each showing.
void PopupResult::Awake() {
    subscriptions += MainController::updateCoinEvent.Add(this, &PopupResult::OnUpdateCoin);
    subscriptions += GameController::onInitEvent.Add(this, &PopupResult::OnNewGame);
}

void PopupResult::OnEnable() {
    PopupBase::OnEnable();
    // Copies the flag as it stood before this showing; it must be read before the line below that
    // raises it, or the first result would drop itself.
    m_dropped = m_shownThisGame;
    if (m_dropped) {
        engine::Log::Info("PopupResult: this game's result was shown already; the second one closes unseen");
        EndGamePopups::HideAtOnce(*this);
        // The close waits a frame instead of running inside OnEnable, and HideAtOnce keeps the
        // panel out of sight until then.
        StartRoutine(CloseNextFrame());
        return;
    }
    m_shownThisGame = true;
    m_reported = false;
    m_rewardTaken = false;
    m_leaving = false;
    EndGamePopups::TakeTapsAgain(*this);
    // A result is shown only for a finished game.
    if (!MainModel::IsGameFinished()) MainModel::finishCount = 1;
    if (engine::Text* title = titleText.get())
        title->text = MainModel::sceneType == SceneType::Treasure ? "HUNT OVER" : "GAME OVER";
    // Drawn at once so the panel never grows in empty; the first frame writes them again.
    WriteTexts();
    // Chosen here for the first drawing and again in FirstFrame, because the game's coins may be
    // paid in between and a first coin changes which buttons apply.
    ChooseButtons();
    StartRoutine(FirstFrame());
}

// Runs the steps that must happen once per showing. They wait a frame so that rank, kills and
// coins are read after the mode scene has paid the game; a dropped showing never starts this
// routine.
engine::Routine PopupResult::FirstFrame() {
    co_await engine::Wait::NextFrame();
    const LevelResult& result = MainModel::levelResult;
    WriteTexts();
    ChooseButtons();
    if (PiggyBank* piggy = m_piggyBank.get()) piggy->DoAction(PIGGY_COINS);
    DailyQuestController::KillSnake(result.killer);
    DailyQuestController::TopPlayer(result.rank);
    // The lower bound matters as much as the upper: ranks 1, 2 and 3 are reported, while a rank of
    // 0 or 4 sends nothing.
    if (MainModel::sceneType == SceneType::Infinity && result.rank >= 1 && result.rank <= 3)
        TrackingManager::CompleteModeInfinityWithTop();
    // The review service sets canShowInAppReview once its flow has run.
    if (result.rank == 1 && !MainModel::canShowInAppReview) InAppReviewManager::Rate();
    MainModel::UpdateCountPlayInGame();
    // Raised last, so reported() turns true only after all the steps above have run.
    m_reported = true;
}

engine::Routine PopupResult::CloseNextFrame() {
    co_await engine::Wait::NextFrame();
    Close();
}

void PopupResult::WriteTexts() {
    const LevelResult& result = MainModel::levelResult;
    if (engine::Text* t = m_textScore.get())
        t->text = EndGamePopups::FormatPoints(EndGamePopups::PlayerPoints());
    if (engine::Text* t = m_textRank.get()) t->text = "#" + std::to_string(result.rank);
    if (engine::Text* t = m_textCoin.get()) t->text = GameExtension::CoinToString(result.levelCoin);
    if (engine::Text* t = m_textKill.get()) t->text = std::to_string(result.killer);
    if (engine::Text* t = m_textTime.get())
        t->text = EndGamePopups::FormatDuration(EndGamePopups::GameSeconds());
    // A count still running would overwrite the balance on its next step, so it is stopped before
    // the model's total is written directly.
    m_coinTween.Kill();
    m_currentCoins = MainModel::totalCoin;
    WriteBalance();
}

// Home and no-thanks are exact opposites, so one way to the main scene is always offered. With 0
// coins only home shows; with 40 coins and isShowNoThankOnFinish true, the reward and no-thanks
// show; with the flag false, the reward and home. Replay is not touched here and stays available
// in each case.
void PopupResult::ChooseButtons() {
    const bool coins = MainModel::levelResult.levelCoin > 0;
    const bool noThanks = coins && MainModel::isShowNoThankOnFinish;
    SetShown(m_buttonReward, coins && !m_rewardTaken);
    SetShown(m_buttonNoThanks, noThanks);
    SetShown(m_buttonHome, !noThanks);
    if (coins && !m_rewardTaken)
        if (engine::Button* b = m_buttonReward.get()) EndGamePopups::Pulse(b->transform());
}

void PopupResult::WriteBalance() {
    if (engine::Text* t = m_textPlayerTotalCoin.get()) t->text = GameExtension::CoinToString(m_currentCoins);
}

// Starts from the number on screen, not from the last target. If the text stands at 130 on its way
// from 100 to 200 and 250 arrives, the old count is dropped and a new one runs from 130 to 250.
void PopupResult::OnUpdateCoin(int32_t coin) {
    m_coinTween.Kill();
    // With nothing to count, the text is still rewritten so that it matches m_currentCoins.
    if (coin == m_currentCoins) {
        WriteBalance();
        return;
    }
    m_coinTween =
        engine::Tweens::Value<int>(this, m_currentCoins, coin, kCoinCountSeconds, [this](const int& value) {
            m_currentCoins = value;
            WriteBalance();
        }).SetUpdate(true);
}

void PopupResult::GetRewardCoins(int ratio) {
    PlayClickSound();
    // m_rewardTaken is only read here and raised in PayReward, so a video that ends without a
    // reward leaves the offer open for another press.
    if (m_rewardTaken || m_leaving || m_dropped) return;
    if (ratio < 1) {
        engine::Log::Warning("PopupResult: a coin ratio below 1 (" + std::to_string(ratio) +
                             ") pays nothing");
        return;
    }
    // Ratio 1 asks for no more than the game's own coins, so no video is requested; PayReward then
    // finds an extra of 0 and just closes the offer.
    if (ratio == 1) {
        PayReward(ratio, false);
        return;
    }
    // The reward can arrive after the popup is gone. The callback therefore holds a Ref and pays
    // only if it still yields the popup.
    engine::Ref<PopupResult> self(this);
    AdsManager::RequestVideoReward([self, ratio] {
        if (PopupResult* popup = self.get()) popup->PayReward(ratio, true);
    });
}

void PopupResult::PayReward(int ratio, bool afterVideo) {
    // Checked again although GetRewardCoins has done so: two videos could be requested before the
    // first one pays, and both callbacks would arrive here.
    if (m_rewardTaken) return;
    m_rewardTaken = true;
    SetShown(m_buttonReward, false);
    const int64_t levelCoin = MainModel::levelResult.levelCoin;
    // The row shows the whole product, while the payment below is only the part above the game's
    // own coins. For 40 coins at ratio 2 it reads 80 and 40 are added to the balance.
    if (engine::Text* t = m_textCoin.get()) t->text = GameExtension::CoinToString(ratio * levelCoin);
    // The product is formed in 64 bits and limited to 0..INT32_MAX, so the cast below cannot wrap.
    const int64_t extra = std::clamp<int64_t>((ratio - 1) * levelCoin, 0, INT32_MAX);
    if (extra > 0) {
        MainModel::UpdateCoin(static_cast<int32_t>(extra));
        // Must follow the model update, because the total is read as this argument; the event then
        // starts the count in OnUpdateCoin.
        MainController::UpdateCoin(MainModel::totalCoin);  // the balance counts up to it
    }
    // Only a watched video is tracked, and only in the Treasure and Infinity scenes; other scene
    // types send nothing.
    if (!afterVideo) return;
    if (MainModel::sceneType == SceneType::Treasure) {
        TrackingManager::WatchAdX2RewardTreasure();
    } else if (MainModel::sceneType == SceneType::Infinity) {
        TrackingManager::WatchAdX2RewardInfinity();
    }
}

void PopupResult::ReplayOnclick() {
    PlayClickSound();
    if (m_leaving) return;
    // GoHome uses the same flag, so of replay, home and no-thanks the first press wins and the
    // others do nothing.
    m_leaving = true;
    EndGamePopups::ShowInterstitial("replay", [] { GameController::Restart(); });
}

// No click sound here, because CloseOnclick has already played it before calling this.
void PopupResult::OnCloseClicked() {
    GoHome(false);
}

void PopupResult::CloseOnclickByNoThank() {
    PlayClickSound();
    GoHome(true);
}

void PopupResult::GoHome(bool noThanks) {
    if (m_leaving) return;
    m_leaving = true;
    // Set after the m_leaving check, so a late press on no-thanks, once replay or home is under
    // way, does not change what later results offer.
    if (noThanks) MainController::UpdateIsShowNoThankOnFinish(false);
    // The callback captures nothing, so it does not need the popup to be alive when the
    // interstitial ends.
    EndGamePopups::ShowInterstitial("back", [] { EndGamePopups::OpenMainScene(); });
}

// Without this reset the next game's result would be taken for a repeat and closed unseen.
void PopupResult::OnNewGame() {
    m_shownThisGame = false;
}
