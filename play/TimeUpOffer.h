#pragma once
// What the timed modes' time-up offers share: more time for a rewarded video, within a 3-second
// countdown on the scaled clock; time-out or refusal finish the game. Each mode's offer gives its own
// look (pitch, button) and the seconds it grants (GameController::RewardTimeModeCoin).
//
// The countdown holds while the video asked for is pending (showing, or waiting for its reward), so
// the game cannot finish behind the player's back; it goes on if the video is skipped or none was
// available. A reward that arrives after the game finished, or after the offer closed, grants
// nothing. Shown for a game that has already finished, the offer closes itself unseen; a finish
// from elsewhere while it is up closes it too.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/PopupLook.h"
#include "play/EndGameOffer.h"

class TimeUpOffer : public EndGameOffer {
public:
    static constexpr glm::vec2 kSize{1080.0f, 760.0f};
    static constexpr float TIME_OFFER = 3.0f;

    // A mode's offer as the player sees it.
    struct Look {
        PopupType type;
        const char* pitch;  // rich text beside the dial
        float pitchFontSize;
        float pitchHeight;
        const char* rewardLabel;  // the video button
    };

    engine::Ref<engine::Text> m_textRank;
    engine::Ref<engine::Text> m_textSize;
    engine::Ref<engine::Button> buttonReward;

    // Click, ask for a rewarded video; its reward stops the count, grants the offer's seconds and
    // closes.
    void RewardOnclick();

    // The count stands still for the video asked for.
    bool isHolding() const;
    float bonusSeconds() const { return m_bonusSeconds; }

    void OnEnable() override;

protected:
    TimeUpOffer(const char* name, float bonusSeconds)
        : EndGameOffer(name), m_name(name), m_bonusSeconds(bonusSeconds) {}

    // The frame of a template's root, before the offer's component is added to it.
    static PopupFrame MakeFrame(engine::GameObject& root);
    // Fills the frame with the dial, the pitch, the stats and the video button.
    static void Fill(TimeUpOffer* popup, const PopupFrame& frame, const Look& look);

    // Rank and size; TIME_OFFER seconds.
    float Present() override;
    // Holds while the video asked for is pending; once it is not, the count goes on for good.
    bool HoldCount() override;
    // The refusal: stop the count, close, finish the game.
    void OnCloseClicked() override;

private:
    void OnReward();

    const char* m_name;
    float m_bonusSeconds;
    bool m_videoPending = false;
};
