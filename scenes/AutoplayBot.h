#pragma once
// A bot that plays the player's snake through a person's inputs: a finger on the on-screen joystick,
// the sprint key and taps on the buttons. It reads the field (snake positions, food, walls) to decide,
// and never writes game state. Installed by the runner for --autoplay; its own random stream keeps
// the game's randomness untouched, so the same seed gives the same game.
//
// Like a player who sometimes watches, it now and then asks for a rewarded video: the revival offer's
// video button instead of refusing (no ticket held), the result's doubling offer, a HUD booster
// button showing its video badge. It watches the video to its reward, then closes it. When no video
// comes (the "no video" toast) it carries on as if it had declined: refuses, replays, steers on.
// When the timed mode's clock runs out, it takes the bonus time by video now and then, else says no.
//
// The super star crossing the HUD is tapped now and then (its video watched); a piggy-bank popup open
// on the main screen is claimed when full (now and then by its x2 video), else closed.
//
// Like a player who steps away, every few minutes of play it pauses with P or the back key (Escape)
// and resumes with the back key; on the main screen it looks around, sometimes takes the x2 length
// offer by video, closes the store when it comes up, then plays. On its first visit to the main screen it
// presses back once and answers No to "Quit the game?", so the question never holds a run.
//
// With the store's SKILL tab open it now and then buys a booster level it can afford, and it reads
// and closes the booster information popup.
//
// Like a player who shops, on every third visit of the main screen it opens the store, walks the
// wardrobe to the cheapest skin its coins buy, buys and wears it, or with no skin to buy looks at the
// boosters, then closes the store and plays.
//
// Modes. Without --mode it presses the main screen's Play as a player does; when that leads to the
// mode selection it picks Infinity or Treasure, now and then Collection by video (no video: Infinity
// instead). With --mode it opens the mode selection from the main screen (the way a daily quest's
// go-to does) and picks that mode's card. The app opens straight into an Infinity game; set on another
// mode, the bot leaves it after a moment through the pause panel's home button.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "profile/GameEnums.h"

class AutoplayBot {
public:
    // How often the bot takes an offer; each is the chance per offer seen, except the booster ones,
    // which are chances per second of play, and the breaks.
    struct Habits {
        float reviveByVideo = 0.35f;   // the revival offer without a ticket
        float doubleByVideo = 0.3f;    // the result's x2 offer (the wheel's too)
        float spinByVideo = 0.3f;      // the wheel with no free spin left
        float x2LengthByVideo = 0.3f;  // the main screen's x2 length offer
        float boosterFromStockPerSecond = 1.0f / 20.0f;
        float boosterByVideoPerSecond = 1.0f / 90.0f;  // a HUD button with an empty stock
        float collectionByVideo = 0.25f;   // the mode selection without --mode: Collection's video
        float pauseEverySeconds = 240.0f;  // of steering, then P or Escape; back resumes (0: never)
        float upgradeBoosterPerSecond = 1.0f / 4.0f;  // with the store's SKILL tab open and coins enough
        float superStarByVideo = 0.5f;                // a crossing super star tapped (its video watched)
        float piggyBankByVideo = 0.5f;                // the full piggy bank broken by its x2 video
        // The timed mode's time-up offer.
        float bonusTimeByVideo = 0.5f;
        float freeTimeByVideo = 0.5f;    // the Collection time-up offer
        float replayByVideo = 0.3f;      // the Collection loss's replay
        float seekLetterStretch = 0.6f;  // Collection: a stretch of wandering spent heading for a letter
    };

    // Adds the bot to the input phase; call after the runner's input backend and before the UI system.
    // Habits go back to the defaults.
    static void Install(uint32_t seed);
    static void Uninstall();
    static bool installed();
    // Replaces the habits (tests: a bot that never or always watches).
    static void SetHabits(const Habits& habits);
    static const Habits& habits();

    // Takes "--mode infinity|treasure|collection" out of `args` (the runner knows no game modes).
    // A bad or missing value: `warning` names it and no mode is chosen; no flag: no mode, no warning.
    static std::optional<SceneType> TakeModeOption(std::vector<std::string>& args, std::string& warning);
    // The mode the bot plays (empty: its own choice); kept across Install.
    static void SetMode(std::optional<SceneType> mode);
    static std::optional<SceneType> mode();

    // One decision (frame phase: input); public so tests can drive it.
    static void Step();

    // The direction the bot steered last (diagnostics).
    static glm::vec2 lastDirection();
    // Rewarded videos asked for so far, and how many of them were shown (diagnostics).
    static int videosAsked();
    static int videosWatched();
    // Pauses the bot made, and quit questions it answered No (diagnostics).
    static int pausesMade();
    static int quitQuestionsDeclined();
    // Store visits the bot made from the main screen, and skins it bought there (diagnostics).
    static int storeVisits();
    static int skinsBought();
    // Settings showings the bot went through, and the tabs it looked at in them (diagnostics).
    static int settingsVisits();
    static int settingsTabsSeen();
};
