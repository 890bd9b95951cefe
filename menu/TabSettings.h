#pragma once
// The settings' SOUND tab: the music and sound switches and, on a desktop, the window's fullscreen
// switch. Each switch is stored in the profile at once (through MainController) and applied to what
// plays now (SoundManager); the marks follow the hub's music and sound events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

class TabSettings : public engine::Component {
public:
    engine::Ref<engine::Toggle> m_toggleMusic;
    engine::Ref<engine::Toggle> m_toggleSound;
    engine::Ref<engine::GameObject> m_checkMaskMusic;
    engine::Ref<engine::GameObject> m_checkMaskSound;
    engine::Ref<engine::Image> m_iconMusic;
    engine::Ref<engine::Image> m_iconSound;
    // Empty where the game has no window to switch (phones).
    engine::Ref<engine::Toggle> m_toggleFullscreen;

    // The tab's rows into `page`; `desktop` adds the fullscreen row.
    static TabSettings* Build(engine::RectTransform& page, bool desktop);

    // First show: the switches from the profile, written back through the hub.
    void OnDisplay();
    // Click first (heard when switching off), then the stored switch, then the playing music / effects.
    void MusicOnclick(bool on);
    void SoundOnclick(bool on);
    void FullscreenOnclick(bool on);
    void OnUpdateMusic(bool active);
    void OnUpdateSound(bool active);

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    engine::Subscriptions m_subscriptions;
};
