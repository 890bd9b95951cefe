#pragma once
// The Treasure mode's time-up offer (PopupType OnceTime): two more minutes (TIME_BONUS_TIME_COIN)
// for a rewarded video, within a 3-second countdown on the scaled clock; coins count double in that
// time. Time-out or refusal finish the game. The mode shows it once per game.
//
// The countdown holds while the video asked for is pending (showing, or waiting for its reward), so
// the game cannot finish behind the player's back; it goes on if the video is skipped or none was
// available. A reward that arrives after the game finished, or after the offer closed, grants
// nothing. Shown for a game that has already finished, the offer closes itself unseen; a finish
// from elsewhere while it is up closes it too.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/EndGameOffer.h"

class PopupOnceTime : public EndGameOffer {
public:
    static constexpr glm::vec2 kSize{1080.0f, 760.0f};
    static constexpr float TIME_OFFER = 3.0f;

    PopupOnceTime() : EndGameOffer("PopupOnceTime") {}

    engine::Ref<engine::Text> m_textRank;
    engine::Ref<engine::Text> m_textSize;
    engine::Ref<engine::Button> buttonReward;

    // Builds the popup into a template's root.
    static PopupOnceTime* Build(engine::GameObject& root);

    // Click, ask for a rewarded video; its reward stops the count, grants 120 s
    // (GameController::RewardTimeModeCoin) and closes.
    void RewardOnclick();

    // The count stands still for the video asked for.
    bool isHolding() const;

    void OnEnable() override;

protected:
    // Rank and size; TIME_OFFER seconds.
    float Present() override;
    // Holds while the video asked for is pending; once it is not, the count goes on for good.
    bool HoldCount() override;
    // The refusal: stop the count, close, finish the game.
    void OnCloseClicked() override;

private:
    void OnReward();

    bool m_videoPending = false;
};
