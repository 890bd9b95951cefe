#pragma once
// Builds the in-game HUD with the generated art, laid out for a 16:9 landscape screen (canvas units
// of the 1920x1080 design) inside the screen's safe area:
//
//   top-left      pause button, coin counter, the booster bar (icons of the boosters in effect, each
//                 with a radial fill of its time left), and a slot for the idle-chest widget
//   top-right     left free for the live leaderboard (leaderBoardSlot)
//   top middle    the first game's control hint (ControlHint; hidden once the profile has steered),
//                 and under it the rank bar with its stones (UIProcessRankInGame)
//   crossing      the super star, now and then, down the side away from the joystick (SuperStart)
//   bottom        the joystick on the player's hand side with the mini-map slot in that corner; the
//                 sprint button in the other corner with the three stocked booster buttons around it
//
// Joystick layouts: one UIControl per control id (0 fixed ring, 1 floating ring, 2 dynamic ring), each
// with a left-hand and a right-hand object, all hidden; the mode scene shows the stored one. Their
// JoystickInput starts disabled (the mode scene connects it to the player's snake) and does not feed
// sprint (UISprint raises it). The joystick areas lie under the rest of the HUD, so buttons take
// their touches first.
//
// The scene builder, inside the mode tree's build:
//
//   auto* mode = root.AddComponent<GamePlayScene>();
//   Hud hud = HudBuilder::Build(root.transform());
//   HudBuilder::Bind(mode, hud);                   // before the tree's creation hooks run
//   UILeaderBoard::Build(hud.leaderBoardSlot);     // fills the safe area's top-right corner
//   MiniMap::Build(hud.miniMapSlot);               // the slot is the bottom corner square
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SceneGameUI;
class UIBooster;
class UIChooseItem;
class ControlHint;
class UIControl;
class UISprint;
class SuperStart;
class UIProcessRankInGame;

struct HudOptions {
    int32_t hand = -1;      // 1 right-handed, anything else left; -1: MainModel::currentHandControl
    int sortingOrder = 10;  // the HUD canvas; popups draw above it
};

// The parts of a built HUD; every pointer is set.
struct Hud {
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* safeArea = nullptr;  // the screen minus its cut-outs; the widgets live here
    engine::RectTransform* controls = nullptr;  // the joystick layouts' layer (full screen)
    std::vector<UIControl*> controlLayouts;     // one per control id, in id order
    // A full safe-area layer under the widgets, for a panel that places itself in the top-right corner.
    engine::RectTransform* leaderBoardSlot = nullptr;
    // A square in the bottom corner on the joystick's side, for the mini-map panel (kMiniMapSlot units).
    engine::RectTransform* miniMapSlot = nullptr;
    // Below the booster bar, for the idle-chest widget.
    engine::RectTransform* idleChestSlot = nullptr;
    engine::Button* pauseButton = nullptr;
    engine::Image* coinIcon = nullptr;
    engine::Text* textCoin = nullptr;
    UIBooster* booster = nullptr;
    UIChooseItem* chooseItem = nullptr;
    engine::Button* magnetButton = nullptr;
    engine::Button* speedUpButton = nullptr;
    engine::Button* zoomButton = nullptr;
    UISprint* sprint = nullptr;
    engine::Button* sprintButton = nullptr;
    ControlHint* controlHint = nullptr;
    // The super star crossing the screen now and then, over the other widgets.
    SuperStart* superStar = nullptr;
    engine::Text* textTime = nullptr;  // a timed mode's clock: set by AddClock only
    // The rank bar at the top middle, below the hint and the clock (hidden when no stones are set).
    UIProcessRankInGame* processRank = nullptr;
};

class HudBuilder {
public:
    static constexpr int32_t CONTROL_LAYOUTS = 3;  // joystick layout ids 0..2
    static constexpr float kMiniMapSlot = 348.0f;  // a 300-unit panel with its 24-unit margin
    static constexpr float kBoosterIconSize = 112.0f;

    // The HUD canvas under `parent` (nullptr: the scene root) with everything above.
    static Hud Build(engine::Transform* parent, const HudOptions& options = {});
    // Gives the mode scene its authored references: the joystick layouts, the coin counter and icon,
    // the pause button's action and, when given, the idle-chest widget (placed in its slot).
    // Call it before the scene's creation hook runs.
    static void Bind(SceneGameUI* scene, const Hud& hud, engine::GameObject* idleChest = nullptr);
    // A timed mode's clock at the top middle, the control hint moved down below it; returns its
    // label (also kept in hud.textTime).
    static engine::Text* AddClock(Hud& hud);
};
