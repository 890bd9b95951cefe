#pragma once
// What the two ends of a Collection game share (PopupWinCollection, PopupLoseCollection): the word's
// letter row, the board of the game (coins, time, kills), the piggy bank, and the staged reveal.
//
// When shown (once per game) the popup takes the word and counts the game; on its first frame it
// builds the row (cells dimmed, twice the HUD's size), hides the board and plays the reveal, all on
// real time with a linear ease so it runs while the game is stopped:
//   1. the cells the popup lights (LightsCell) turn to the got colour over 0.25 s, 0.2 s apart
//      (skipped cells take no time); 0.5 s;
//   2. the title banner fades in and the title text grows, 0.25 s; 0.25 s;
//   3. the board fades in over 0.5 s; 0.4 s; StageExtras (the win's rewards); then the piggy image,
//      the texts and the board's pieces fade in and the buttons grow, 0.2 s; the piggy drops 5 coins;
//   4. 2 s later the decline button grows, 0.25 s.
// A second showing for the same game closes unseen. Leaving acts once.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"
#include "play/PiggyBank.h"

struct PopupFrame;

class CollectionEndPopup : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1400.0f, 900.0f};
    static constexpr int PIGGY_COINS = 5;
    static constexpr float CELL_SCALE = 1.24f;  // twice the HUD's letter cells
    static constexpr float CELL_COLOR_SECONDS = 0.25f;
    static constexpr float CELL_EVERY_SECONDS = 0.2f;
    static constexpr float AFTER_ROW_SECONDS = 0.5f;
    static constexpr float TITLE_SECONDS = 0.25f;
    static constexpr float AFTER_TITLE_SECONDS = 0.25f;
    static constexpr float BOARD_SECONDS = 0.5f;
    static constexpr float AFTER_BOARD_SECONDS = 0.4f;
    static constexpr float DETAILS_SECONDS = 0.2f;
    static constexpr float NO_THANKS_AFTER_SECONDS = 2.0f;
    static constexpr float NO_THANKS_SECONDS = 0.25f;

    engine::Ref<engine::Image> m_boardResult;
    engine::Ref<engine::Image> m_title;
    engine::Ref<engine::GameObject> m_textTitle;
    engine::Ref<PiggyBank> m_piggyBank;
    engine::Ref<engine::Image> m_imagePiggy;
    engine::Ref<engine::Text> m_textCoins;
    engine::Ref<engine::Text> m_textTimes;
    engine::Ref<engine::Text> m_textKillers;
    engine::Ref<engine::RectTransform> m_content;
    engine::TemplateBuilder m_itemAlphabet;  // the letter cell: an Image on the root
    engine::Ref<engine::Button> m_buttonNoThanks;
    std::vector<engine::Ref<engine::Button>> m_buttons;
    std::vector<engine::Ref<engine::Text>> m_titleTexts;
    std::vector<engine::Ref<engine::Image>> m_hideObject;
    // Entry 0: a letter the player got; entry 1: one not got.
    std::array<engine::Color, 2> m_colors{engine::Color::White(), engine::Color(0.32f, 0.3f, 0.45f, 1.0f)};
    std::vector<char> m_charCollection;
    std::vector<engine::Ref<engine::Image>> m_itemCollection;

    // The reveal has played to its end (the decline button is up).
    bool revealed() const { return m_revealed; }
    // The first-frame steps ran (row built, board hidden, reveal started).
    bool started() const { return m_started; }
    bool isDropped() const { return m_dropped; }
    bool isLeaving() const { return m_leaving; }

    void Awake() override;
    void OnEnable() override;

protected:
    // The common look into a template's root: frame, letter row, board (a score row when
    // `withScore`), piggy bank, footer.
    static PopupFrame BuildCommon(engine::GameObject& root, CollectionEndPopup* popup,
                                  const std::string& title, bool withScore);
    // Adds a footer button that grows in with the board.
    static engine::Button* AddButton(CollectionEndPopup* popup, const PopupFrame& frame,
                                     const std::string& label, const std::string& sprite,
                                     const std::string& icon);

    // Showing steps of each popup (after the word is taken and the game counted).
    virtual void OnShown() {}
    // First-frame steps after the row is built and before the board is hidden.
    virtual void OnFirstFrame() {}
    // Whether cell `index` turns to the got colour.
    virtual bool LightsCell(size_t index) const = 0;
    // The popup's own stage after the board (tweens started); seconds to wait after it.
    virtual float StageExtras() { return 0.0f; }
    // Writes the board's values (score is the lose popup's).
    virtual void WriteTexts();

    // True once: the popup is leaving (later taps and late rewards do nothing).
    bool BeginLeave();
    // Still the open popup a late reward may pay into.
    bool CanPay() const;
    // A rewarded video asked for by this popup is showing or waiting to pay.
    bool VideoPending() const;
    bool m_askedVideo = false;
    // Shows or hides a button's object.
    static void SetShown(const engine::Ref<engine::Button>& button, bool shown);

    engine::Ref<engine::Text> m_textScore;  // the lose popup's

private:
    void BuildRow();
    void HideBoard();
    engine::Routine FirstFrame();
    engine::Routine Reveal();
    engine::Routine CloseNextFrame();
    void OnNewGame();

    bool m_shownThisGame = false;
    bool m_started = false;
    bool m_revealed = false;
    bool m_dropped = false;
    bool m_leaving = false;
};
