#pragma once
// The three booster buttons of the HUD (Magnet, SpeedUp, Zoom). A button with stock spends one and
// raises the booster for the player's snake; with none it offers a rewarded video, and the booster
// runs only from the video's reward (the stock stays as it is). Each button shows its stock label, or
// its video badge when the stock is empty.
//
// Values raised: Magnet 15 s, SpeedUp x1.5 for 10 s, Zoom +1 for 10 s (the bar and the snake apply
// the player's level on top).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "profile/GameEnums.h"

class UIChooseItem : public engine::Component {
public:
    // ---- authored ----
    engine::Ref<engine::Text> m_textMagnetQuantity;
    engine::Ref<engine::Text> m_textSpeedUpQuantity;
    engine::Ref<engine::Text> m_textZoomQuantity;
    engine::Ref<engine::GameObject> m_magnetAds;
    engine::Ref<engine::GameObject> m_speedUpAds;
    engine::Ref<engine::GameObject> m_zoomAds;
    // The three buttons' handlers: they go with this component.
    engine::Subscriptions subscriptions;

    // Button actions. Ignored while the player's snake is dying (or there is none).
    void ChooseMagnetOnclick();
    void ChooseSpeedUpOnclick();
    void ChooseZoomOnclick();
    // Adds quantity to the booster's stock (GameController::UpdateChooseBooster), then redraws.
    void UpdateBooster(BoosterType booster, int32_t quantity);
    // Redraws the three buttons from the stored stocks.
    void OnUpdate();
    // Development action: two more of each of the three.
    void CheatBooster();

    // Whether each stock label is the one shown (else the video badge is).
    bool isMagnetTextActive() const { return m_isMagnetTextActive; }
    bool isSpeedUpTextActive() const { return m_isSpeedUpTextActive; }
    bool isZoomTextActive() const { return m_isZoomTextActive; }

    void Start() override;

private:
    void Choose(BoosterType booster);
    static void Raise(BoosterType booster);
    // One button: the label or the badge, switched only when the state flips; the number written.
    static void Draw(int32_t stock, engine::Text* label, engine::GameObject* badge, bool& labelShown);

    bool m_isMagnetTextActive = true;
    bool m_isSpeedUpTextActive = true;
    bool m_isZoomTextActive = true;
};
