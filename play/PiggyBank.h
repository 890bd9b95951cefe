#pragma once
// The coin-drop of the end-of-game popups: a piggy bank that coins fall into, then a "+N" label that
// rises and fades. The result popups always drop 5, whatever the game fed into the real piggy bank.
//
// DoAction(coin): `coin` coins, 0.25 s apart, each appearing at m_spawnPos behind the piggy, moving to
// its centre over 0.5 s (linear) while it shrinks to nothing over 0.6 s from 0.1 s on, then removed;
// 0.2 s after the last one the label shows "+coin", rises to the spawn height over 1 s and fades out
// over 0.5 s. Everything runs on unscaled time (popups play while the game is stopped). The label is
// hidden whenever the piggy is shown again.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PiggyBank : public engine::Component {
public:
    static constexpr float COIN_EVERY_SECONDS = 0.25f;
    static constexpr float COIN_FLY_SECONDS = 0.5f;
    static constexpr float COIN_SHRINK_DELAY = 0.1f;
    static constexpr float COIN_SHRINK_SECONDS = 0.6f;
    static constexpr float PLUS_AFTER_SECONDS = 0.2f;
    static constexpr float PLUS_RISE_SECONDS = 1.0f;
    static constexpr float PLUS_FADE_SECONDS = 0.5f;
    static constexpr const char* COIN_NAME = "flyingCoin";  // the name each flying coin gets

    // The sprite each flying coin is made of.
    std::string m_coins = "coin";
    engine::Ref<engine::RectTransform> m_spawnPos;
    engine::Ref<engine::Text> m_textCountCoin;

    // The piggy (glow, picture, spawn point above it, hidden plus label) as a `size` rect centred in
    // `parent`; the caller places it.
    static PiggyBank* Build(engine::Transform* parent, glm::vec2 size = {300.0f, 260.0f});

    // Drops `coin` coins (nothing for 0 or less), restarting a drop in progress.
    void DoAction(int coin);
    // Flying coins under the piggy now.
    int flyingCoins() const;

    void OnEnable() override;
    void Start() override;

private:
    void SpawnCoin();
    void HideLabel();
};
