#pragma once
// What a house-ad card's call to action leads to, and who serves it. A screen that can take the
// player there declares it (Serve) when its templates are registered; services never include a
// screen, they only Run an action someone declared. Cards whose action nobody serves stay out of the
// house ads' rotation, so a button never promises a screen that does not exist.
#include <functional>

enum class PromoAction {
    None,            // a card that only informs
    PlayTreasure,    // start a Treasure game
    PlayCollection,  // start a Collection game
    OpenStore,       // the skin store
    UpgradeBooster,  // the booster upgrades
    LuckySpin,       // the lucky spin
};

class PromoActions {
public:
    // Declares who runs `action` (replacing an earlier declaration); an empty function withdraws it.
    // None cannot be served.
    static void Serve(PromoAction action, std::function<void()> run);
    static bool IsServed(PromoAction action);
    // Runs the action's server; false (logged) when nobody serves it.
    static bool Run(PromoAction action);
    // Forgets every declaration (tests).
    static void ClearAllForTests();
};

const char* ToString(PromoAction action);
