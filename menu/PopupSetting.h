#pragma once
// The settings popup (PopupType Setting): six tabs chosen by the toggles down its left side - SOUND,
// THEMES, FOODS, CONTROLS, and two picture tabs (the radar and the emoji faces) with nothing to set.
// Every showing opens on the SOUND tab one frame after the popup appears, whatever was open last.
// A tab toggle acts only as it turns on. The close button and a tap on the dim close it once per
// showing. Each choice is stored at once and read by the next game.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Toggle.h"
#include "menu/PopupBase.h"

class TabSettings;
class TabThemes;
class TabFoods;
class TabControls;

class PopupSetting : public PopupBase {
public:
    engine::Ref<engine::Toggle> m_toggleSetting;
    engine::Ref<engine::Toggle> m_toggleThemes;
    engine::Ref<engine::Toggle> m_toggleFoods;
    engine::Ref<engine::Toggle> m_toggleInputs;
    engine::Ref<engine::Toggle> m_toggleRadas;
    engine::Ref<engine::Toggle> m_toggleEmojis;
    engine::Ref<engine::GameObject> m_tabSetting;
    engine::Ref<engine::GameObject> m_tabThemes;
    engine::Ref<engine::GameObject> m_tabFoods;
    engine::Ref<engine::GameObject> m_tabInputs;
    engine::Ref<engine::GameObject> m_tabRadas;
    engine::Ref<engine::GameObject> m_tabEmojis;

    // The "PopupSetting" template.
    static void RegisterTemplate();
    // Builds the popup into a template's root; `desktop` puts the fullscreen switch on the SOUND tab.
    static PopupSetting* Build(engine::GameObject& root, bool desktop);

    void HideAllTab();
    void TabSettingOnclick(bool on);
    void TabThemesOnclick(bool on);
    void TabFoodOnclick(bool on);
    void TabInputOnclick(bool on);
    void TabRadaOnclick(bool on);
    void TabEmojiOnclick(bool on);
    // Once per showing: click, then the popup closes.
    void CloseOnclick() override;

    TabSettings* tabSettings() const;
    TabThemes* tabThemes() const;
    TabFoods* tabFoods() const;
    TabControls* tabControls() const;
    // Which content shows now (nullptr before the first frame of a showing).
    engine::GameObject* shownTab() const;

    void OnEnable() override;
    // The tabs go with the popup, so the next showing never flashes (or rebuilds) the last one.
    void OnDisable() override;

private:
    engine::Routine ShowFirstTab();
    void ShowOnly(const engine::Ref<engine::GameObject>& tab);

    bool m_opened = false;
};
