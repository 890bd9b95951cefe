#pragma once
// The pause panel (PopupType Pause). While it is shown MainModel::isStop is set, which freezes the
// snakes and the mode clocks; it is cleared when the panel is hidden (the end of its closing).
// Resume (or the back key) closes it; Home closes it, shows the "back" interstitial and then opens the main
// scene. Leaving this way ends the game without a finish: no coins paid, no piggy bank, no loss counted.
//
// Shown for a game that has already finished (its request waited behind the revival offer), it
// closes itself unseen and leaves isStop alone: a finished game stays stopped.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menu/PopupBase.h"

class PopupPause : public PopupBase {
public:
    static constexpr glm::vec2 kSize{1040.0f, 760.0f};

    // The game so far, for a glance while paused.
    engine::Ref<engine::Text> textSize;
    engine::Ref<engine::Text> textCoin;
    engine::Ref<engine::Text> textKill;
    engine::Ref<engine::Button> buttonResume;
    engine::Ref<engine::Button> buttonHome;

    // Builds the popup into a template's root.
    static PopupPause* Build(engine::GameObject& root);

    // Click, close: play resumes once the panel is hidden.
    void ResumeOnclick();
    // Click, close, the "back" interstitial, then the main scene. Once.
    void HomeOnclick();
    // The back key resumes, as the Resume button does.
    bool OnBackKey() override;

    bool isDropped() const { return m_dropped; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CloseNextFrame();

    bool m_dropped = false;
    bool m_stopping = false;  // this panel set isStop and clears it when hidden
    bool m_leaving = false;
};
