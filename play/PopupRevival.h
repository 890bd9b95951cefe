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
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupRevival : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1240.0f, 800.0f};

    engine::Ref<engine::Image> m_barProcess;  // the countdown dial's fill
    engine::Ref<engine::Text> m_timeCountDown;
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

    float timer() const { return m_timer; }
    bool isCounting() const { return static_cast<bool>(m_countDown); }
    // Shown for a game that had finished already: closing unseen.
    bool isDropped() const { return m_dropped; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    // The refusal: stop the count, finish the game, close.
    void OnCloseClicked() override;

private:
    void Show();
    void StopCountDown();
    void Revive();
    void OnGameFinished();
    void OnNewGame();
    engine::Routine ICountDown();
    engine::Routine CloseNextFrame();

    engine::RoutineHandle m_countDown;
    float m_timer = 0.0f;
    bool m_dropped = false;
    bool m_subscribed = false;
};
