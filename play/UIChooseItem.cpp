/*
 * Handles the HUD buttons that spend a stored booster or earn one with a video. Every click goes
 * through Choose, which takes one from the stock and calls Raise, or leaves Raise to the reward
 * callback when the stock is empty. The stocks live in MainModel and change through
 * GameController, so OnUpdate must follow each change to bring labels and badges up to date.
 */
#include "play/UIChooseItem.h"

#include <string>

#include "arena/Snake.h"
#include "hubs/GameController.h"
#include "menu/PopupBase.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {
int32_t StockOf(BoosterType booster) {
    switch (booster) {
        case BoosterType::Magnet:
            return MainModel::magnetQuantity;
        case BoosterType::SpeedUp:
            return MainModel::speedUpQuantity;
        case BoosterType::Zoom:
            return MainModel::zoomQuantity;
        default:
            // A booster without a button counts as out of stock.
            return 0;
    }
}
}  // namespace

void UIChooseItem::Start() {
    OnUpdate();
}

void UIChooseItem::ChooseMagnetOnclick() {
    Choose(BoosterType::Magnet);
}
void UIChooseItem::ChooseSpeedUpOnclick() {
    Choose(BoosterType::SpeedUp);
}
void UIChooseItem::ChooseZoomOnclick() {
    Choose(BoosterType::Zoom);
}

void UIChooseItem::Choose(BoosterType booster) {
    const Snake* player = MainModel::snakePlayer.get();
    if (!player || player->dieing) return;
    PopupBase::PlayClickSound();
    if (StockOf(booster) > 0) {
        // The quantity is a change, not a new total. With one left, this makes it 0 and the
        // OnUpdate below swaps the label for the badge.
        GameController::UpdateChooseBooster(booster, -1);
        OnUpdate();
        Raise(booster);
        return;
    }
    engine::Ref<UIChooseItem> self(this);
    AdsManager::RequestVideoReward([self, booster] {
        // The buttons may be gone when the reward arrives. Only the redraw needs them; Raise is
        // static and still gives the player the booster.
        if (UIChooseItem* items = self.get()) items->OnUpdate();
        Raise(booster);
        TrackingManager::WatchAdsGetBoosterInGame();
    });
}

void UIChooseItem::Raise(BoosterType booster) {
    // Fetched again rather than passed in, because a video can lie between the click and this
    // call.
    Snake* player = MainModel::snakePlayer.get();
    if (!player) return;
    using C = GameConstant;
    switch (booster) {
        case BoosterType::Magnet:
            GameController::ActiveMagnet(player, C::TIME_MAGNET_BOOSTER);
            break;
        case BoosterType::SpeedUp:
            GameController::SpeedUp(player, C::RATIO_SPEEDUP_BOOSTER, C::TIME_SPEEDUP_BOOSTER);
            break;
        case BoosterType::Zoom:
            GameController::ViewCamera(player, C::RATIO_ZOOM_BOOSTER, C::TIME_ZOOM_BOOSTER);
            break;
        default:
            break;
    }
}

void UIChooseItem::UpdateBooster(BoosterType booster, int32_t quantity) {
    GameController::UpdateChooseBooster(booster, quantity);
    OnUpdate();
}

void UIChooseItem::CheatBooster() {
    for (BoosterType booster : {BoosterType::Magnet, BoosterType::SpeedUp, BoosterType::Zoom})
        GameController::UpdateChooseBooster(booster, 2);
    OnUpdate();
}

void UIChooseItem::OnUpdate() {
    Draw(MainModel::magnetQuantity, m_textMagnetQuantity.get(), m_magnetAds.get(), m_isMagnetTextActive);
    Draw(MainModel::speedUpQuantity, m_textSpeedUpQuantity.get(), m_speedUpAds.get(), m_isSpeedUpTextActive);
    Draw(MainModel::zoomQuantity, m_textZoomQuantity.get(), m_zoomAds.get(), m_isZoomTextActive);
}

void UIChooseItem::Draw(int32_t stock, engine::Text* label, engine::GameObject* badge, bool& labelShown) {
    const bool showLabel = stock > 0;
    // labelShown starts as true, so the authored scene must show the label and hide the badge. A
    // first stock of 0 then flips both; a first stock above 0 touches neither.
    if (showLabel != labelShown) {
        labelShown = showLabel;
        if (label) label->gameObject()->SetActive(showLabel);
        if (badge) badge->SetActive(!showLabel);
    }
    // Written even while the label is hidden, so the number is right when it reappears.
    if (label) label->SetText(std::to_string(stock));
}
