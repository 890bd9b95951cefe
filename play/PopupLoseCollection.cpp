/*
 * Runs the end popup of a lost letter game, with three ways on: double the coins, replay or leave.
 * The first two wait for a rewarded video, whose callback can come after the popup has closed or
 * gone, so it checks the popup again before acting. PayReward is the one place here that adds
 * coins, and m_rewardTaken keeps it to one payment per showing.
 */
#include "play/PopupLoseCollection.h"

#include <algorithm>
#include <string>

#include "arena/Snake.h"
#include "engine/core/Log.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

PopupLoseCollection* PopupLoseCollection::Build(engine::GameObject& root) {
    auto* popup = root.AddComponent<PopupLoseCollection>();
    popup->popupType = PopupType::LoseCollection;
    PopupFrame frame = BuildCommon(root, popup, "WORD LOST", true);
    engine::Button* reward = AddButton(popup, frame, "CLAIM x2", "button_green", "icon_video");
    popup->subscriptions += reward->onClick.Add([popup] { popup->GetRewardCoins(2); });
    popup->m_buttonReward = reward;
    engine::Button* replay = AddButton(popup, frame, "REPLAY", "button_orange", "icon_video");
    popup->subscriptions += replay->onClick.Add([popup] { popup->ReplayOnclick(); });
    popup->buttonReplay = replay;
    engine::Button* noThanks =
        PopupLook::MakeButton(frame.footer->transform(), "NO THANKS", "button_grey", "", {360.0f, 120.0f});
    popup->subscriptions += noThanks->onClick.Add([popup] { popup->NoThanksOnclick(); });
    popup->m_buttonNoThanks = noThanks;
    return popup;
}

void PopupLoseCollection::OnShown() {
    // Cleared at each showing, so a popup shown again can pay again.
    m_rewardTaken = false;
    // Nothing to double without coins.
    SetShown(m_buttonReward, MainModel::levelResult.levelCoin > 0);
}

// Copies the letters, so later changes to the snake do not alter the board. Without a player the
// map is empty and no cell lights.
void PopupLoseCollection::OnFirstFrame() {
    Snake* player = MainModel::snakePlayer.get();
    m_dictCollection = player ? player->DictionaryCollection() : std::map<int32_t, int32_t>{};
}

// Only the presence of the index counts, not how many times the letter was collected.
bool PopupLoseCollection::LightsCell(size_t index) const {
    return m_dictCollection.count(static_cast<int32_t>(index)) > 0;
}

void PopupLoseCollection::GetRewardCoins(int ratio) {
    PlayClickSound();
    if (m_rewardTaken || VideoPending() || isLeaving() || isDropped()) return;
    if (ratio < 1) {
        engine::Log::Warning("PopupLoseCollection: a coin ratio below 1 (" + std::to_string(ratio) +
                             ") pays nothing");
        return;
    }
    if (ratio == 1) {
        PayReward(ratio, false);
        return;
    }
    // The popup may be destroyed while the video plays; the callback holds a Ref, which then gives
    // null, rather than the raw pointer.
    engine::Ref<PopupLoseCollection> self(this);
    m_askedVideo = AdsManager::RequestVideoReward([self, ratio] {
        PopupLoseCollection* popup = self.get();
        if (!popup || !popup->CanPay()) {
            engine::Log::Info("PopupLoseCollection: the x2 reward came after the popup closed; nothing paid");
            return;
        }
        popup->PayReward(ratio, true);
    });
}

void PopupLoseCollection::PayReward(int ratio, bool afterVideo) {
    // Tested again because the check in GetRewardCoins was made before the video, not when the
    // reward arrives.
    if (m_rewardTaken) return;
    m_rewardTaken = true;
    SetShown(m_buttonReward, false);
    const int64_t levelCoin = MainModel::levelResult.levelCoin;
    // The label shows the whole sum while only the part above the game's own coins is added: with
    // 120 coins and ratio 2 it reads 240 and 120 are paid. Ratio 1 gives an extra of 0, so nothing
    // is added or saved, yet the offer is used up.
    if (engine::Text* t = m_textCoins.get()) t->text = GameExtension::CoinToString(ratio * levelCoin);
    // Clamped so that the cast to int32_t below cannot wrap.
    const int64_t extra = std::clamp<int64_t>((ratio - 1) * levelCoin, 0, INT32_MAX);
    if (extra > 0) {
        // MainModel takes the difference, MainController the new total, so this order matters.
        MainModel::UpdateCoin(static_cast<int32_t>(extra));
        MainController::UpdateCoin(MainModel::totalCoin);
        // Paid is kept: a closed window must not lose it.
        MainModel::SaveIfLoaded();
    }
    if (afterVideo) TrackingManager::WatchAdX2RewardABC();
}

void PopupLoseCollection::ReplayOnclick() {
    PlayClickSound();
    if (VideoPending() || isLeaving() || isDropped()) return;
    engine::Ref<PopupLoseCollection> self(this);
    m_askedVideo = AdsManager::RequestVideoReward([self] {
        PopupLoseCollection* popup = self.get();
        // BeginLeave stands last: a reward that is refused must not start the leaving.
        if (!popup || !popup->CanPay() || !popup->BeginLeave()) {
            engine::Log::Info(
                "PopupLoseCollection: the replay video ended after the popup closed; no replay");
            return;
        }
        GameController::Restart();
    });
}

void PopupLoseCollection::NoThanksOnclick() {
    PlayClickSound();
    // A pending video is tested first, so a click during it does not start the leaving.
    if (VideoPending() || !BeginLeave()) return;
    EndGamePopups::ShowInterstitial("lose", [] { EndGamePopups::OpenMainScene(); });
}
