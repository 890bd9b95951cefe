#pragma once
// The revival offer, shown when the player's snake dies (PopupType Revival).
//
// When shown it writes the life that just ended (rank, size, coins, kills, time alive), shows the
// ticket button when the player owns a revive ticket and the video button otherwise, and counts
// down TIME_REVIVAL (5) seconds on the scaled clock; at 0 the game finishes and the offer closes.
// A revive button stops the count for good (a missing video leaves the offer waiting for another
// press); the close button refuses: the game finishes and the offer closes.
//
// A game finishes once: the offer finishes it only through EndGamePopups::FinishGame; a finish
// coming from elsewhere while it is up (a mode clock) closes it without reviving; shown for a game
// that has already finished it closes itself unseen; a video reward that arrives after the finish
// revives nobody.
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "play/EndGameOffer.h"

class PopupRevival : public EndGameOffer {
public:
    static constexpr glm::vec2 kSize{1240.0f, 800.0f};

    PopupRevival() : EndGameOffer("PopupRevival") {}

    engine::Ref<engine::Text> m_textRank;
    engine::Ref<engine::Text> m_textSize;
    engine::Ref<engine::Text> m_textCoin;
    engine::Ref<engine::Text> m_textKill;
    engine::Ref<engine::Text> m_textTimeLife;
    engine::Ref<engine::Button> m_buttonRevivalAd;
    engine::Ref<engine::Button> m_buttonRevivalTicker;
    engine::Ref<engine::Text> ticketCount;  // "x3" on the ticket button

    // Builds the popup into a template's root.
    static PopupRevival* Build(engine::GameObject& root);

    // Ticket button (isFree = true) or video button (false): revives the player's snake through
    // GameController::Revival and closes. A ticket is spent at once; a video revives only from its
    // reward callback and sends WATCH_AD_REVIVE. With no ticket, isFree does nothing (logged).
    void RevivalOnclick(bool isFree);

protected:
    // The life that just ended and the way back in (ticket or video); TIME_REVIVAL seconds.
    float Present() override;
    // The refusal: stop the count, finish the game, close.
    void OnCloseClicked() override;

private:
    void Revive();
};
