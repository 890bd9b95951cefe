#pragma once
// What the popups at the end of a life and of a game share: their templates, the record of the
// game's finish, the way home, the ad calls with their fallbacks, and the widgets of their look.
//
// A game finishes once. Finish can be asked for from several places (a mode clock, the revival
// offer's refusal or time-out, the time-up offers); these popups only ask through FinishGame, which
// refuses a second finish, and an offer shown for a game that has already finished closes itself
// unseen instead of offering anything. Whether the game has finished is the game state's own fact
// (MainModel::IsGameFinished: set by GameController::Finish, cleared by GameController::Init).
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PopupBase;

// The parts of a countdown dial: a track ring, the radial fill that empties and the seconds.
struct CountdownDial {
    engine::RectTransform* root = nullptr;
    engine::Image* fill = nullptr;
    engine::Text* seconds = nullptr;
};

class EndGamePopups {
public:
    // Registers "PopupRevival", "PopupPause", "PopupLoseUI", "PopupFreeTimeCollection",
    // "PopupOnceTime", "PopupWinCollection" and "PopupLoseCollection" (the names
    // PopupManager::TemplateName gives those types), replacing any template of those names.
    static void RegisterTemplates();

    // ---- The game's finish ----
    // GameController::Finish unless the game has finished already (then logged and refused). True
    // when it finished.
    static bool FinishGame();

    // ---- Ads, with what to do without the ad service ----
    // (Rewarded videos are asked for through AdsManager::RequestVideoReward, and are pending while
    // AdsManager::IsVideoPending.)
    // An interstitial at `location`, then `then`; without the ad service `then` runs at once.
    static void ShowInterstitial(const std::string& location, std::function<void()> then);

    // ---- Leaving the game ----
    // The catalog's main scene (AssetGameManager::OpenSceneMain); logged when there is no catalog.
    static void OpenMainScene();
    // Replaces OpenMainScene's catalog call when set (tests, tools); empty: the catalog.
    static inline std::function<void()> mainSceneOpener;

    // ---- Values shown ----
    // Seconds played in this game: engine time now minus levelResult.timePlaying, never negative.
    static double GameSeconds();
    // "mm:ss": the minutes part (0 to 59) and seconds of a duration, two digits each.
    static std::string FormatDuration(double seconds);
    // A points total with thousands grouping (the device's culture, like coins).
    static std::string FormatPoints(int64_t points);
    // The player's points, 0 without a player snake.
    static int32_t PlayerPoints();
    // Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
    static int RoundHalfEven(float value);

    // ---- Look ----
    // A stat row: a dark inset with an icon and a caption on the left and the value on the right
    // (an empty caption: the value centred beside the icon); returns the value's label.
    static engine::Text* MakeStatRow(engine::Transform* parent, const std::string& name,
                                     const std::string& iconName, const std::string& caption, glm::vec2 size);
    // A "stats" rect between the anchors of `parent` that stacks its children top down, centred and
    // stretched to its width, `spacing` apart; returns its transform.
    static engine::Transform* MakeStatColumn(engine::Transform* parent, glm::vec2 anchorMin,
                                             glm::vec2 anchorMax, float spacing);
    // The countdown dial, `diameter` across, centred in `parent`.
    static CountdownDial MakeCountdownDial(engine::Transform* parent, float diameter);
    // The dial's fill at `ratio` (clamped to 0..1), gold turning red as time runs out.
    static void SetCountdownFill(engine::Image* fill, float ratio);
    // The countdown's whole seconds left (ties to even) and its fill of `fullSeconds`; either may be absent.
    static void ShowCountdown(engine::Text* label, engine::Image* fill, float secondsLeft, float fullSeconds);
    // A small round badge with a number at the top-right corner of a button (the ticket count).
    static engine::Text* MakeCountBadge(engine::Transform* button, const std::string& text);
    // Makes a popup invisible and deaf to taps at once (panel and dim), for an offer that closes
    // itself unseen; TakeTapsAgain undoes the deafness when it is next shown for real.
    static void HideAtOnce(PopupBase& popup);
    static void TakeTapsAgain(PopupBase& popup);
    // A gentle endless pulse of a transform's scale (the offer's main button), on unscaled time.
    static void Pulse(engine::Transform* transform);
};
