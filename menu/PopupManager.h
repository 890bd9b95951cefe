#pragma once
// Opens and closes every popup of a scene, one at a time (one manager per scene, menu and play alike).
// It listens to the popup requests of both hubs (MainController and GameController): a request made
// while a popup is open, or still closing, waits in m_queue and opens, in request order, once the
// open one has finished closing.
//
// Where a popup comes from: its field below when the scene set it; otherwise the template named
// TemplateName(type) ("Popup" + the type's name, e.g. "PopupLuckySpin"), built on first use under the
// manager's object and kept (hidden) for later requests. A type with neither cannot be opened: the
// request is dropped with a log line and the next queued request opens instead, so the queue never
// stalls. FreeCoins never opens here (its popup is shown through noticeFreeCoins); its requests are
// ignored without a word.
//
// Every popup root has a child named "panel": opening scales it from 0.8 to 1.0 (LuckySpin 0.6 to
// 0.8) over 0.25 s with an out-back ease; closing shrinks it to 0 over 0.25 s with an in-back ease and
// only then hides the popup (Select hides at once). A popup counts as open until it is hidden. The
// tweens run on unscaled time. A PopupBase on the popup root gets the type it is opened as and is
// told when its closing begins.
#include <any>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "menu/PopupData.h"
#include "profile/GameEnums.h"

class PopupManager : public engine::Component {
public:
    static constexpr float kTweenSeconds = 0.25f;

    // The popups of this scene (their root objects); empty where the scene has none or where the
    // template is to be used.
    engine::Ref<engine::GameObject> select;
    engine::Ref<engine::GameObject> onceTime;
    engine::Ref<engine::GameObject> loseUI;
    engine::Ref<engine::GameObject> revival;
    engine::Ref<engine::GameObject> upgradeBooster;
    engine::Ref<engine::GameObject> luckySpin;
    engine::Ref<engine::GameObject> piggyBank;
    engine::Ref<engine::GameObject> gifts;
    engine::Ref<engine::GameObject> settings;
    engine::Ref<engine::GameObject> dailyQuest;
    engine::Ref<engine::GameObject> freeTimeCollection;
    engine::Ref<engine::GameObject> winCollection;
    engine::Ref<engine::GameObject> loseCollection;
    engine::Ref<engine::GameObject> processRank;
    engine::Ref<engine::GameObject> offlineReward;
    engine::Ref<engine::GameObject> boosterInfo;
    engine::Ref<engine::GameObject> dailyReward;
    engine::Ref<engine::GameObject> unlockSkinProgress;
    engine::Ref<engine::GameObject> pausePanel;

    // "Popup" + the type's name.
    static std::string TemplateName(PopupType type);
    // The field of a type; nullptr for FreeCoins (and values outside PopupType).
    engine::Ref<engine::GameObject>* Field(PopupType type);

    // Hub handlers: open now when nothing is open, else queue.
    void OnOpenPopup(PopupType type, std::any data);
    void OnClosePopup(PopupType type);
    // Opens at once, queue or not. False when the type has no popup here (nothing is recorded).
    bool OpenPopup(PopupType type, std::any data = {});
    // Starts closing the type's popup (see above); a type that is not open still runs the finishing
    // step, which may open the next queued request. Nothing for a type with no popup here.
    void ClosePopup(PopupType type);

    // Popups open now (their roots, in opening order) and requests waiting.
    const std::vector<engine::Ref<engine::GameObject>>& openPopups() const { return m_prev; }
    const std::deque<PopupData>& queue() const { return m_queue; }
    // The popup shown for a type now or earlier in this scene; nullptr when none was made yet.
    engine::GameObject* PopupObject(PopupType type);
    // Shrunk to 80 % of their size: LuckySpin.
    bool IsScaledDown(PopupType type) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // The popup for a type, built from its template when needed; nullptr when it cannot be had.
    engine::GameObject* Obtain(PopupType type);
    // Hides the popup, forgets it as open, and opens queued requests until one opens.
    void FinishClose(const engine::Ref<engine::GameObject>& popup);
    void OpenNextQueued();
    // Drops open popups whose objects were destroyed behind the manager's back.
    bool ForgetDestroyed();

    std::deque<PopupData> m_queue;
    std::vector<engine::Ref<engine::GameObject>> m_prev;
    std::vector<PopupType> m_popupScale;
    std::vector<PopupType> m_reportedMissing;
    bool m_hideBoosterInfo = false;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
