#pragma once
// The gift box (PopupType Gifts): MIN_COIN to MAX_COIN - 1 coins, drawn each time it is shown. Taken
// twice over with a rewarded video, or as it is with "no thanks" (shown after 3 seconds). Either way
// one gift is used up (giftQuantity - 1), the gift cooldown starts again (MainController::UpdateGiftsUi:
// the main screen's gift timer restarts reading the old stamp, then timeGifts is stamped now) and the
// popup closes. One box pays once per showing, and only while a gift is held; the payment is saved at
// once.
//
// The cooldown: with no gift held, a new one is ready COUNT_DOWN_TIME_GIFTS seconds after timeGifts
// (SecondsToNextGift, UpdateGiftReady), read through TimeText, the game's one settable clock.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupGifts : public PopupBase {
public:
    static constexpr int32_t MAX_COIN = 200;
    static constexpr int32_t MIN_COIN = 80;
    static constexpr int32_t VIDEO_RATIO = 2;
    static constexpr float NO_THANKS_DELAY_SECONDS = 3.0f;

    engine::Ref<engine::Image> m_iconGifts;
    engine::Ref<engine::Button> m_buttonNoThanks;
    engine::Ref<engine::Button> m_buttonVideo;
    engine::Ref<engine::Text> m_textReward;       // the coins in the box
    engine::Ref<engine::Text> m_textVideoReward;  // the coins by video, on its button
    std::vector<engine::Sprite> m_sprites;        // gift icons; the first is shown

    // The box's draw, MIN_COIN..MAX_COIN-1; empty: engine::Random (tests pin it).
    static inline std::function<int32_t()> draw;

    // Builds the popup into a template's root.
    static PopupGifts* Build(engine::GameObject& root);
    // The template "PopupGifts".
    static void RegisterTemplate();

    // Seconds until the next gift (0 when it is due), from timeGifts; an unreadable stamp counts as due.
    static double SecondsToNextGift();
    // The gift timer's end: with no gift held and the cooldown over, one gift is added (and saved).
    // True while a gift is held.
    static bool UpdateGiftReady();

    // Buttons: the video one takes the box times `ratio` after the video; no thanks takes it as it is.
    void GetGiftRewardOnclick(int32_t ratio);
    void NoThanksOnclick();

    int32_t piece() const { return m_piece; }
    // This showing has paid its box.
    bool claimed() const { return m_claimed; }

    void OnEnable() override;
    // The back key takes the box as "no thanks" does, once that button is shown.
    bool OnBackKey() override;

private:
    // Pays the box times `ratio` once; false when it was paid already or no gift is held.
    bool Pay(int32_t ratio);
    void CloseGifts();
    // Where the daily quests count an opened gift box.
    static void CountGiftForQuests();

    int32_t m_piece = 0;
    bool m_claimed = false;
    bool m_videoPending = false;
    engine::RoutineHandle m_noThanks;
};
