#pragma once
// The mode selection (PopupType Select): three cards, Infinity, Treasure and Collection.
//
// Infinity and Treasure start at once, or after the "play" interstitial once the player has started
// more games than RemoteConfig::intertitialStartAfter; their analytics event goes out at the tap,
// even while the start waits for the ad. Collection costs a rewarded video: no video, no start (the
// toast shows and the popup stays). Every choice marks isPlayGameMode (the main screen's skin-unlock
// check on the way back) and isPlayCollectionMode (the play scene's rank rule), the Collection one
// even when its video never comes.
//
// The start action (StartMode) is shared with the house ads' calls to action: RegisterTemplate
// declares the Treasure and Collection promo actions as served by it.
#include <any>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menu/PopupBase.h"
#include "profile/GameEnums.h"

class PopupSelect : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1580.0f, 880.0f};
    static constexpr const char* PLACEMENT_PLAY = "play";

    engine::Ref<engine::Button> buttonInfinity;
    engine::Ref<engine::Button> buttonTreasure;
    engine::Ref<engine::Button> buttonCollection;
    // Where the quests' hand tutorial points on the two instant modes.
    engine::Ref<engine::RectTransform> m_tutorialInfinity;
    engine::Ref<engine::RectTransform> m_tutorialTreasure;

    // The "PopupSelect" template, and the Treasure and Collection promo actions (PromoActions).
    static void RegisterTemplate();
    // Builds the popup into a template's root.
    static PopupSelect* Build(engine::GameObject& root);

    void PlayModeInfinityOnclick();
    void PlayModeCoinOnclick();
    void PlayModeCollectionOnclick();
    // The close button's clip: ButtonClose_MoveDown when active, ButtonClose_MoveUp otherwise.
    void ActiceAnimation(bool active);
    // The daily quests' go-to while the popup is shown: the play quests point the hand at a mode
    // button (Play2Mode: the mode not played yet, Treasure when only Infinity was).
    void OnHandTutorial(QuestType quest, std::any data);

    void OnEnable() override;
    void OnDisable() override;

    // The start action of a mode: the first Infinity (or Treasure) start marks that mode played for
    // the daily quest's pair of flags; then the Select popup closes and the mode's play scene opens.
    static void StartMode(SceneType mode);
    // A mode picked here or by a house ad: isPlayGameMode, and isPlayCollectionMode for Collection.
    static void MarkModeChosen(SceneType mode);
    // The "play" interstitial comes first: intertitialStartAfter < countStartGamePlay.
    static bool InterstitialBeforeStart();

private:
    engine::Subscription m_handTutorial;
    // Infinity and Treasure: marks, then the interstitial rule, then the analytics event.
    void ChooseInstantMode(SceneType mode);
};
