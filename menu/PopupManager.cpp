/*
 * Turns open and close requests into one visible popup at a time. Requests arrive through the hub
 * events; OnOpenPopup shows or queues them, and FinishClose, or Update when an open popup's object
 * has vanished, brings up the next. m_prev is the gate: an entry goes in before its popup wakes
 * and comes out once the popup is hidden or destroyed, and the queue moves only while m_prev is
 * empty. Obtain supplies the object for a type, filling the slot that Field points to when it is
 * empty.
 */
#include "menu/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "menu/PopupBase.h"

std::string PopupManager::TemplateName(PopupType type) {
    return "Popup" + std::string(ToString(type));
}

engine::Ref<engine::GameObject>* PopupManager::Field(PopupType type) {
    // The result points at the member itself, not a copy, so Obtain can store a newly built popup
    // through it.
    switch (type) {
        case PopupType::Select:
            return &select;
        case PopupType::OnceTime:
            return &onceTime;
        case PopupType::LoseUI:
            return &loseUI;
        case PopupType::Revival:
            return &revival;
        case PopupType::UpgradeBooster:
            return &upgradeBooster;
        case PopupType::LuckySpin:
            return &luckySpin;
        case PopupType::PiggyBank:
            return &piggyBank;
        case PopupType::Gifts:
            return &gifts;
        case PopupType::Setting:
            return &settings;
        case PopupType::FreeCoins:
            return nullptr;
        case PopupType::DailyQuest:
            return &dailyQuest;
        case PopupType::FreeTimeCollection:
            return &freeTimeCollection;
        case PopupType::WinCollection:
            return &winCollection;
        case PopupType::LoseCollection:
            return &loseCollection;
        case PopupType::ProcessRank:
            return &processRank;
        case PopupType::OfflineReward:
            return &offlineReward;
        case PopupType::BoosterInfo:
            return &boosterInfo;
        case PopupType::DailyReward:
            return &dailyReward;
        case PopupType::UnlockSkinProgress:
            return &unlockSkinProgress;
        case PopupType::Pause:
            return &pausePanel;
    }
    return nullptr;
}

engine::GameObject* PopupManager::PopupObject(PopupType type) {
    engine::Ref<engine::GameObject>* field = Field(type);
    // Only looks, unlike Obtain: closing a type that was never shown must not build its popup.
    return field ? field->get() : nullptr;
}

bool PopupManager::IsScaledDown(PopupType type) const {
    // The list is filled in Awake; until then each type gets the normal scale.
    return std::find(m_popupScale.begin(), m_popupScale.end(), type) != m_popupScale.end();
}

void PopupManager::Awake() {
    m_popupScale = {PopupType::LuckySpin};
    m_subscriptions += MainController::openPopupEvent.Add(this, &PopupManager::OnOpenPopup);
    m_subscriptions += GameController::openPopupEvent.Add(this, &PopupManager::OnOpenPopup);
    m_subscriptions += MainController::closePopupEvent.Add(this, &PopupManager::OnClosePopup);
    m_subscriptions += GameController::closePopupEvent.Add(this, &PopupManager::OnClosePopup);
    // The booster info popup is woken once, hidden, so that it listens for onUpdateBoosterInfo.
    const bool hasBoosterInfo = boosterInfo || engine::Templates::Has(TemplateName(PopupType::BoosterInfo));
    // Looking for a slot or a template first keeps Obtain from logging a warning in scenes that
    // have no booster info popup.
    if (hasBoosterInfo) {
        if (engine::GameObject* info = Obtain(PopupType::BoosterInfo)) {
            info->SetActive(true);
            // This path skips m_prev, so the woken popup neither counts as open nor holds up
            // requests. OnEnable hides it again.
            m_hideBoosterInfo = true;
        }
    }
}

void PopupManager::OnEnable() {
    // The flag limits the hiding to the first enable after Awake. Without it, re-enabling the
    // manager would hide a booster info popup the player has open.
    if (!m_hideBoosterInfo) return;
    m_hideBoosterInfo = false;
    if (engine::GameObject* info = boosterInfo.get()) info->SetActive(false);
}

void PopupManager::Update() {
    // An ordinary close moves the queue from FinishClose. This covers an open popup destroyed from
    // outside, which never reaches that step and would otherwise block the waiting requests.
    if (ForgetDestroyed()) OpenNextQueued();
}

void PopupManager::OnOpenPopup(PopupType type, std::any data) {
    // A popup destroyed since the last Update must not make this request wait.
    ForgetDestroyed();
    if (!m_prev.empty()) {
        // Duplicates are not merged: asking again for the type that is already open queues a
        // second showing of it.
        m_queue.push_back(PopupData{type, std::move(data)});
        return;
    }
    OpenPopup(type, std::move(data));
}

void PopupManager::OnClosePopup(PopupType type) {
    ClosePopup(type);
}

engine::GameObject* PopupManager::Obtain(PopupType type) {
    engine::Ref<engine::GameObject>* field = Field(type);
    if (!field) return nullptr;  // FreeCoins: shown through noticeFreeCoins, never here
    if (engine::GameObject* existing = field->get()) return existing;
    const std::string name = TemplateName(type);
    const engine::TemplateBuilder* builder = engine::Templates::Find(name);
    if (!builder) {
        engine::Log::Warning("PopupManager: no " + std::string(ToString(type)) +
                             " popup in this scene (no template \"" + name + "\"); the request is dropped");
        return nullptr;
    }
    // Built hidden, like a popup authored inactive in the scene: it wakes when it is first shown.
    engine::TemplateBuilder hidden = [copy = *builder](engine::GameObject& root) {
        // The lambda holds its own copy of the builder, so the call does not depend on the pointer
        // that Find returned.
        copy(root);
        root.SetActive(false);
    };
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    engine::GameObject* popup = engine::Instantiate(hidden, name, transform()->position(),
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
    *field = popup;
    return popup;
}

bool PopupManager::OpenPopup(PopupType type, std::any /*data*/) {
    engine::GameObject* popup = Obtain(type);
    // Returning before m_prev changes matters to OpenNextQueued, whose loop goes on to the next
    // request only while m_prev is still empty.
    if (!popup) return false;
    // A popup closes itself as the type it was opened for.
    if (PopupBase* base = popup->GetComponent<PopupBase>()) base->popupType = type;
    // Recorded before it wakes, so requests made by its own creation hooks wait in the queue.
    m_prev.emplace_back(popup);
    popup->transform()->SetAsLastSibling();
    popup->SetActive(true);
    engine::Transform* panel = popup->transform()->Find("panel");
    if (!panel) {
        engine::Log::Warning("PopupManager: popup \"" + popup->name +
                             "\" has no \"panel\" child; shown without animation");
        return true;
    }
    const bool scaledDown = IsScaledDown(type);
    const float from = scaledDown ? 0.6f : 0.8f;
    const float to = scaledDown ? 0.8f : 1.0f;
    // A tween still running on the panel would compete with the new one for its scale. The start
    // scale is then set outright, because an earlier close left a reused panel at 0.
    engine::Tweens::KillAll(panel);
    panel->SetLocalScale(glm::vec3(from));
    engine::Tweens::Scale(panel, glm::vec3(to), kTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    return true;
}

void PopupManager::ClosePopup(PopupType type) {
    engine::GameObject* popup = PopupObject(type);
    if (!popup) return;
    // A popup that is already hidden is not told that it is closing, though the steps below still
    // run for it.
    if (popup->activeSelf())
        if (PopupBase* base = popup->GetComponent<PopupBase>()) base->OnPopupClosing();
    engine::Transform* panel = popup->transform()->Find("panel");
    // Stops the opening tween if the close comes early, and an earlier shrink if the close is
    // requested twice.
    if (panel) engine::Tweens::KillAll(panel);
    engine::Ref<engine::GameObject> ref(popup);
    if (type == PopupType::Select || !panel) {
        FinishClose(ref);
        return;
    }
    // The completion uses this manager, hence the link to it. The popup is held as a Ref, so one
    // destroyed during the shrink reads as null in FinishClose.
    engine::Tweens::Scale(panel, glm::vec3(0.0f), kTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .SetLink(this)
        .OnComplete([this, ref] { FinishClose(ref); });
}

void PopupManager::FinishClose(const engine::Ref<engine::GameObject>& popup) {
    if (engine::GameObject* object = popup.get()) {
        object->SetActive(false);
        // Matches by object, so closing a popup that was never recorded removes nothing and leaves
        // the open one in place.
        auto it = std::find_if(
            m_prev.begin(), m_prev.end(),
            [object](const engine::Ref<engine::GameObject>& open) { return open.get() == object; });
        if (it != m_prev.end()) m_prev.erase(it);
    }
    // If the popup was destroyed while shrinking, the block above is skipped and its entry is
    // removed here, before the queue is asked to move.
    ForgetDestroyed();
    OpenNextQueued();
}

void PopupManager::OpenNextQueued() {
    // A queued popup that cannot be opened is dropped and the next one tried, so the queue never stalls.
    while (m_prev.empty() && !m_queue.empty()) {
        // The request leaves the queue before it opens, so requests made by the waking popup are
        // appended behind the rest. With two waiting and no template for the first, the first is
        // dropped, the second opens, and the loop ends because m_prev is no longer empty.
        PopupData next = std::move(m_queue.front());
        m_queue.pop_front();
        OpenPopup(next.pType, std::move(next.data));
    }
}

bool PopupManager::ForgetDestroyed() {
    const size_t before = m_prev.size();
    std::erase_if(m_prev, [](const engine::Ref<engine::GameObject>& open) { return !open; });
    return m_prev.size() != before;
}
