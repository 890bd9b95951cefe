/*
 * Links the sound, music and fullscreen switches to the profile's settings and the window. A press
 * on music or sound goes to MainController and to SoundManager, while the mark and icon are
 * redrawn by the handlers of MainController's update events, so a change announced from elsewhere
 * shows here too. Fullscreen has no such event: its toggle is read again from Runner on each show.
 */
#include "menu/TabSettings.h"

#include "engine/app/Runner.h"
#include "engine/core/GameObject.h"
#include "hubs/MainController.h"
#include "look/Widgets.h"
#include "menu/PopupBase.h"
#include "menu/SettingsLook.h"
#include "profile/MainModel.h"
#include "services/SoundManager.h"

TabSettings* TabSettings::Build(engine::RectTransform& page, bool desktop) {
    auto* tab = page.gameObject()->AddComponent<TabSettings>();
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "SOUND", -34.0f);
    const SettingsLook::SwitchRow music =
        SettingsLook::MakeSwitchRow(root, "Music", "MUSIC", "icon_music_on", -130.0f);
    const SettingsLook::SwitchRow sound =
        SettingsLook::MakeSwitchRow(root, "Sound", "SOUND", "icon_sound_on", -290.0f);
    tab->m_toggleMusic = music.toggle;
    tab->m_checkMaskMusic = music.checkMask;
    tab->m_iconMusic = music.icon;
    tab->m_toggleSound = sound.toggle;
    tab->m_checkMaskSound = sound.checkMask;
    tab->m_iconSound = sound.icon;
    tab->m_subscriptions += music.toggle->onValueChanged.Add(tab, &TabSettings::MusicOnclick);
    tab->m_subscriptions += sound.toggle->onValueChanged.Add(tab, &TabSettings::SoundOnclick);
    // Without `desktop` the row is not built and m_toggleFullscreen stays empty, which OnEnable
    // allows for.
    if (desktop) {
        SettingsLook::Caption(root, "WindowTitle", "WINDOW", -460.0f);
        const SettingsLook::SwitchRow full =
            SettingsLook::MakeSwitchRow(root, "Fullscreen", "FULLSCREEN", "icon_fullscreen", -556.0f);
        // Its knob is the toggle's own graphic: nothing else changes the window's state.
        full.toggle->graphic = full.checkMask->GetComponent<engine::Image>();
        tab->m_toggleFullscreen = full.toggle;
        tab->m_subscriptions += full.toggle->onValueChanged.Add(tab, &TabSettings::FullscreenOnclick);
        SettingsLook::Line(root, "WindowHint", "F11 switches it too", -700.0f, 28.0f);
    }
    return tab;
}

// These handlers have to be in place before OnDisplay reports the settings, or the marks and icons
// would miss that first update.
void TabSettings::Awake() {
    m_subscriptions += MainController::updateMusicEvent.Add(this, &TabSettings::OnUpdateMusic);
    m_subscriptions += MainController::updateSoundEvent.Add(this, &TabSettings::OnUpdateSound);
}

void TabSettings::Start() {
    OnDisplay();
}

// Set without notifying, since a notification would run FullscreenOnclick, with its click sound
// and a needless window switch.
void TabSettings::OnEnable() {
    // F11 may have switched the window since the tab was last shown.
    if (engine::Toggle* full = m_toggleFullscreen.get())
        full->SetIsOnWithoutNotify(engine::Runner::fullscreen());
}

// Copies the saved settings into the toggles without notifying, so opening the tab plays no click
// sound, then passes the values on through MainController. If a toggle is gone, the profile's own
// value is passed instead.
void TabSettings::OnDisplay() {
    engine::Toggle* music = m_toggleMusic.get();
    engine::Toggle* sound = m_toggleSound.get();
    if (music) music->SetIsOnWithoutNotify(MainModel::isMusic);
    if (sound) sound->SetIsOnWithoutNotify(MainModel::isSound);
    MainController::UpdateMusic(music ? music->isOn() : MainModel::isMusic);
    MainController::UpdateSound(sound ? sound->isOn() : MainModel::isSound);
}

// The mark and icon are not touched here; OnUpdateMusic does that. Without a SoundManager the
// setting is still passed to MainController.
void TabSettings::MusicOnclick(bool on) {
    PopupBase::PlayClickSound();
    MainController::UpdateMusic(on);
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->MuteMusic(on);
}

// The click sound is requested before the new state is applied, so it is played under the old
// setting.
void TabSettings::SoundOnclick(bool on) {
    PopupBase::PlayClickSound();
    MainController::UpdateSound(on);
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->MuteSound(on);
}

void TabSettings::FullscreenOnclick(bool on) {
    PopupBase::PlayClickSound();
    engine::Runner::SetFullscreen(on);
}

// Changes the mark and icon but not the toggle, so it can't set off MusicOnclick again. Either
// widget may be missing.
void TabSettings::OnUpdateMusic(bool active) {
    if (engine::GameObject* mark = m_checkMaskMusic.get()) mark->SetActive(active);
    if (engine::Image* icon = m_iconMusic.get())
        icon->SetSprite(Widgets::SpriteNamed(active ? "icon_music_on" : "icon_music_off"));
}

void TabSettings::OnUpdateSound(bool active) {
    if (engine::GameObject* mark = m_checkMaskSound.get()) mark->SetActive(active);
    if (engine::Image* icon = m_iconSound.get())
        icon->SetSprite(Widgets::SpriteNamed(active ? "icon_sound_on" : "icon_sound_off"));
}
