#pragma once
// The endless mode (Infinity): the player plays until the snake dies and the revival offer is
// declined or runs out; the game then pays its coins, feeds the piggy bank, counts a loss and shows
// the result popup. There is no clock.
//
//   creation   base step, hub subscriptions, GameController::Init (reaches OnInit: the mode's track),
//              counter drawn
//   ready      camera rig by tag (none: nothing starts), player found and shielded for 5 s, camera at
//              80, first camera move after 2 s, protected period, difficulty timer
//   finish     once per game: a second Finish (a late popup, a clock) pays nothing and opens nothing
//   destroy    subscriptions removed, the profile saved when it is loaded
#include <cstdint>

#include "play/SceneGameUI.h"

class GamePlayScene : public SceneGameUI {
public:
    // Hub handlers (a mode that plays other rules overrides the virtual ones; the subscriptions
    // reach the override).
    virtual void OnInit();
    virtual void OnReady();
    virtual void OnFinish();
    void OnRestart();
    void OnRevival();
    // Camera requests: one that is not forced (need false) is dropped while a tween runs; a size the
    // camera already has is dropped; otherwise the size tweens to ratio x 30 over `time` seconds,
    // replacing a running tween.
    virtual void OnUpdateCamera(float ratio, float time, bool need);
    void OnUpdateCoin(int32_t coin) override;
    // That share (smart / 10) of the AI snakes plays smart.
    virtual void OnUpdateSmartSnake(int32_t smart);

    // The track a game of `mode` plays: Treasure has its own, Infinity and Collection share the endless one.
    static SoundType MusicOf(SceneType mode);
    // This game has been finished (and paid): the game state's fact.
    bool finished() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
};
