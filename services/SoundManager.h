#pragma once
// The game's one audio service: one music track at a time and any number of effects, each on a
// pooled AudioHelper player. Volumes are only ever 1 or 0, following MainModel::isMusic / isSound.
//
// Players live as children of the manager's object, so they survive scene changes with it (a click
// that starts a scene switch is heard to its end). Idle players are reused before a new one is made;
// the pool grows while every player is busy, up to kMaxPlayers (one per mixer channel left after
// the music's). Past that, the quietest busy one-shot (ties: the oldest) is cut and reused, so a
// burst of far-away world effects cannot pile up players.
//
// Clips: an entry of `sounds` wins; otherwise <soundsFolder>/<SoundType name>.wav is loaded on first
// use (a streamed track for music requests, a decoded effect otherwise). A type whose clip is missing
// or unreadable logs one line and stays silent: nothing plays and nothing is returned.
//
// Every frame (LateUpdate) the listener follows the main camera, so world effects fade with their
// distance from the middle of the screen.
//
// Music and scenes: the music player lives with the manager, but the music belongs to the scene that
// asked for it. Within that scene a second music request is ignored (StopMusic first to change
// track); once that scene has ended, the next request is the new scene's: another track replaces it,
// the same track goes on unrestarted. PlayMusic is the one call a scene makes on its start.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "profile/GameEnums.h"
#include "profile/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine
class AudioHelper;

// The clip of one SoundType.
struct AudioInfo {
    SoundType type = SoundType::MusicInfinity;
    std::shared_ptr<engine::AudioClip> clip;
};

class SoundManager : public Singleton<SoundManager> {
public:
    static constexpr int kMaxPlayers = engine::Audio::kMixChannels - 1;
    // Used for a positional effect asked with a distance that is not a positive number.
    static constexpr float kDefaultHearingDistance = 80.0f;

    // Authored clips; the first entry of a type is its clip. Types without one load from soundsFolder.
    std::vector<AudioInfo> sounds;
    // Folder of the generated sounds; empty means AssetPath("sounds").
    std::string soundsFolder;

    // music true: starts `sound` as the music unless music is already on (then the request is
    // ignored and the playing track goes on); returns the music's object. music false: an effect on a
    // pooled player; nullptr when throttled. nullptr when the clip is missing. Do not keep the object
    // across frames: a one-shot's player is reused once it has finished.
    engine::GameObject* PlaySound(SoundType sound, bool loop = false, bool music = false);
    // An effect placed at `position` (world), audible up to `distance` world units from the main
    // camera. Throttled like PlaySound but does not count as a play for the throttle.
    engine::GameObject* PlaySound3D(SoundType sound, float distance, bool loop, const glm::vec3& position);
    // The scene's track, asked for on the scene's start: `track` loops as the music, replacing any
    // other track; the same track already sounding goes on (not restarted). With music switched off
    // in the profile it still starts, at volume 0, so switching music on later plays the right track.
    engine::GameObject* PlayMusic(SoundType track);
    // Ends the music and removes its object; the next music request starts a new track.
    void StopMusic();
    // Both ignore `mute` and apply the profile's current switch (MainModel::isMusic / isSound).
    void MuteMusic(bool mute);
    void MuteSound(bool mute);

    // The effect clip of `type` (nullptr when it has none); FindSound and GetClip are the same.
    std::shared_ptr<engine::AudioClip> FindSound(SoundType type);
    std::shared_ptr<engine::AudioClip> GetClip(SoundType type) { return FindSound(type); }

    // A one-shot finished: `player` becomes idle (called by the player itself).
    void AddToPool(AudioHelper* player);
    // `player` is being destroyed: forget it.
    void RemoveSoundInPool(AudioHelper* player);

    // The player object every effect and the music play on: it must carry an AudioSource (an
    // AudioHelper is added when missing). The default one is positional for world effects.
    void SetAudioTemplate(engine::TemplateBuilder builder);

    // The music's source, nullptr when there is none.
    engine::AudioSource* music() const;
    // The track the music plays, empty when there is none.
    std::optional<SoundType> currentMusic() const;
    // Live effect players, busy or idle (never more than kMaxPlayers unless loops hold them all).
    int playerCount() const;
    // Idle effect players waiting in the pool.
    int idleCount() const;
    // Sources of the effects in use.
    std::vector<engine::AudioSource*> activeSounds() const;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Throttle test of one play: a one-shot of a type with an interval, played less than that long ago.
    bool Throttled(SoundType sound, bool loop) const;
    AudioHelper* TakePlayer();
    // A new player under the manager; effect players count towards kMaxPlayers, the music does not.
    AudioHelper* CreatePlayer(bool effect);
    AudioHelper* QuietestBusyOneShot();
    // Starts `sound` as the music of the active scene.
    engine::GameObject* StartMusic(SoundType sound, bool loop);
    // The music was asked for in the scene now active (its marker there still stands).
    bool MusicOfThisScene() const;
    void MarkMusicScene();
    // Gives the player its volume from isSound (before it starts) and books its source as in use.
    void BookEffect(AudioHelper* player);
    std::shared_ptr<engine::AudioClip> FindMusic(SoundType type);
    std::shared_ptr<engine::AudioClip> AuthoredClip(SoundType type) const;
    std::shared_ptr<engine::AudioClip> LoadClip(SoundType type, bool streamed);
    void OnApplicationQuit();

    engine::TemplateBuilder m_audioTemplate;
    engine::Ref<engine::AudioSource> m_music;
    SoundType m_musicType = SoundType::MusicInfinity;
    // An empty object in the scene that asked for the music: it goes with that scene.
    engine::Ref<engine::GameObject> m_musicScene;
    std::vector<engine::Ref<engine::AudioSource>> m_sounds;
    std::map<SoundType, float> m_durationConfig{{SoundType::AudioEatCoin, 0.1f}};
    std::map<SoundType, double> m_duration;  // game time (Time::time) of the last play
    std::vector<engine::Ref<AudioHelper>> m_pool;
    std::vector<engine::Ref<AudioHelper>> m_players;  // every effect player made, for the cap
    std::map<SoundType, std::shared_ptr<engine::AudioClip>> m_loadedEffects;  // null: missing, logged
    std::map<SoundType, std::shared_ptr<engine::AudioClip>> m_loadedMusic;
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
    bool m_loggedOverCap = false;
};
