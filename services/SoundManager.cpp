/*
 * Turns play requests into sounding players. An effect request is throttled, given a clip and a
 * player, booked with its volume and then started; a music request skips the throttle and the pool
 * and gets a player of its own. For effects, m_players holds the players made, m_pool the idle
 * ones and m_sounds the sources in use, so a player leaves m_pool when it is taken and returns
 * when it reports its end through AddToPool. These lists hold references that can outlive their
 * objects, so they are checked or pruned before use.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/app/AssetPath.h"
#include "engine/app/Runner.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "profile/MainModel.h"
#include "services/AudioHelper.h"

using namespace engine;

namespace {

// The player every sound plays on: heard from its position when placed in the world.
void DefaultAudioTemplate(GameObject& root) {
    AudioSource* source = root.AddComponent<AudioSource>();
    source->spatialBlend = 1.0f;
    root.AddComponent<AudioHelper>();
}

float SwitchVolume(bool on) {
    return on ? 1.0f : 0.0f;
}

// A reference can still yield an object whose destruction has been requested but not yet carried
// out. Such an object counts as gone here, so that a dying player is not reused.
template <class T>
bool IsLive(const Ref<T>& ref) {
    T* object = ref.get();
    return object && !object->IsDestroyRequested() && !object->gameObject()->IsDestroyRequested();
}

std::string TypeLabel(SoundType type) {
    const std::string_view name = ToString(type);
    return name.empty() ? "sound type " + std::to_string(ToInt(type)) : std::string(name);
}

}  // namespace

void SoundManager::Awake() {
    if (!RegisterSingleton()) return;
    m_duration.clear();
    m_pool.clear();
    m_subscriptions += Runner::onQuitRequested.Add(this, &SoundManager::OnApplicationQuit);
}

void SoundManager::OnDestroy() {
    Singleton<SoundManager>::OnDestroy();
}

void SoundManager::LateUpdate() {
    if (Camera* camera = Camera::main()) AudioListener::position = camera->transform()->position();
}

void SoundManager::OnApplicationQuit() {
    for (const Ref<AudioHelper>& player : m_players)
        if (AudioHelper* helper = player.get()) helper->OnApplicationQuit();
    // CreatePlayer leaves the music player out of m_players, so it has to be told separately.
    if (AudioSource* current = m_music.get())
        if (AudioHelper* helper = current->GetComponent<AudioHelper>()) helper->OnApplicationQuit();
}

void SoundManager::SetAudioTemplate(TemplateBuilder builder) {
    m_audioTemplate = std::move(builder);
}

// ---------------------------------------------------------------- playing

GameObject* SoundManager::PlaySound(SoundType sound, bool loop, bool music) {
    if (music) {
        if (AudioSource* current = this->music()) {
            // Within the scene that asked for it the current track stays, whatever type is
            // requested now, even if it was a one-shot that has already finished.
            if (MusicOfThisScene()) return current->gameObject();
            // The scene that asked for this music has ended: the request is the new scene's.
            if (m_musicType == sound && current->isPlaying()) {
                // Claims the running track for the new scene, so that its further music requests
                // take the early return above.
                MarkMusicScene();
                current->volume = SwitchVolume(MainModel::isMusic);
                return current->gameObject();
            }
            StopMusic();
        }
        return StartMusic(sound, loop);
    }

    if (Throttled(sound, loop)) return nullptr;
    // Noted before the clip lookup, so a type without a clip starts its interval too. Looping
    // plays are also noted, although they are not held back themselves.
    m_duration[sound] = Time::time;
    std::shared_ptr<AudioClip> clip = FindSound(sound);
    if (!clip) return nullptr;
    AudioHelper* player = TakePlayer();
    BookEffect(player);
    player->Play(clip, loop);
    return player->gameObject();
}

// Reads m_duration but does not write it: after PlaySound plays AudioEatCoin at 2.0 s, a one-shot
// of it here at 2.05 s is refused, while two one-shots placed here at the same moment, with no
// recent PlaySound, both sound.
GameObject* SoundManager::PlaySound3D(SoundType sound, float distance, bool loop, const glm::vec3& position) {
    if (Throttled(sound, loop)) return nullptr;
    // The negated test also catches NaN, for which distance > 0 is false; infinity passes it and
    // needs the second check.
    if (!(distance > 0.0f) || !std::isfinite(distance)) {
        Log::Warning("SoundManager: hearing distance " + std::to_string(distance) + " for " +
                     TypeLabel(sound) + " is not a positive number; using " +
                     std::to_string(kDefaultHearingDistance));
        distance = kDefaultHearingDistance;
    }
    std::shared_ptr<AudioClip> clip = FindSound(sound);
    if (!clip) return nullptr;
    AudioHelper* player = TakePlayer();
    BookEffect(player);
    player->Play3D(clip, distance, loop, position);
    return player->gameObject();
}

bool SoundManager::Throttled(SoundType sound, bool loop) const {
    if (loop) return false;
    const auto interval = m_durationConfig.find(sound);
    if (interval == m_durationConfig.end()) return false;
    const auto last = m_duration.find(sound);
    if (last == m_duration.end()) return false;
    // A hair of slack so that plays exactly one interval apart (summed frame steps) both sound.
    return Time::time - last->second < static_cast<double>(interval->second) - 1e-6;
}

void SoundManager::BookEffect(AudioHelper* player) {
    AudioSource* source = player->source();
    // MuteSound reaches booked sources only, so a player that sat idle while the switch changed
    // still has its old volume until this line.
    source->volume = SwitchVolume(MainModel::isSound);
    // A busy player cut by TakePlayer may still be booked, and a second entry would list its
    // source twice in activeSounds.
    const bool booked = std::any_of(m_sounds.begin(), m_sounds.end(),
                                    [source](const Ref<AudioSource>& s) { return s.get() == source; });
    if (!booked) m_sounds.emplace_back(source);
}

// Unlike a music request through PlaySound, this does not ask which scene owns the track: a
// different track, or the same one no longer playing, is replaced even within one scene.
GameObject* SoundManager::PlayMusic(SoundType track) {
    if (AudioSource* current = music()) {
        if (m_musicType == track && current->isPlaying()) {
            MarkMusicScene();
            current->volume = SwitchVolume(MainModel::isMusic);
            return current->gameObject();
        }
        StopMusic();
    }
    return StartMusic(track, true);
}

// The clip is looked up first, so a missing one creates no player. Callers have stopped any old
// track by then, so the result is silence, not the previous music.
GameObject* SoundManager::StartMusic(SoundType sound, bool loop) {
    std::shared_ptr<AudioClip> clip = FindMusic(sound);
    if (!clip) return nullptr;
    AudioHelper* player = CreatePlayer(false);
    player->source()->volume = SwitchVolume(MainModel::isMusic);
    player->Play(clip, loop);
    m_music = player->source();
    m_musicType = sound;
    MarkMusicScene();
    Log::Info("Music: " + TypeLabel(sound) + (MainModel::isMusic ? "" : " (music switched off: silent)"));
    return player->gameObject();
}

bool SoundManager::MusicOfThisScene() const {
    const GameObject* marker = m_musicScene.get();
    return marker && !marker->IsDestroyRequested() && marker->scene() == World::Get().activeScene();
}

void SoundManager::MarkMusicScene() {
    if (MusicOfThisScene()) return;
    if (GameObject* old = m_musicScene.get()) Destroy(old);
    m_musicScene = GameObject::Create("MusicOfScene");
}

// Clearing m_music first makes music() and currentMusic() report nothing at once, although the
// object lasts until the end of the frame. The scene marker stays and serves the next track of the
// same scene.
void SoundManager::StopMusic() {
    AudioSource* current = music();
    m_music.reset();
    if (!current) return;
    current->Stop();  // now, not at the end of the frame when the object goes
    Destroy(current->gameObject());
}

void SoundManager::MuteMusic(bool /*mute*/) {
    if (AudioSource* current = music()) current->volume = SwitchVolume(MainModel::isMusic);
}

void SoundManager::MuteSound(bool /*mute*/) {
    // Dead references must go first, because the loop below dereferences the rest without a check.
    std::erase_if(m_sounds, [](const Ref<AudioSource>& s) { return !IsLive(s); });
    for (const Ref<AudioSource>& s : m_sounds) s->volume = SwitchVolume(MainModel::isSound);
}

// ---------------------------------------------------------------- players

AudioHelper* SoundManager::TakePlayer() {
    // Takes from the front, so the player idle the longest is reused first. Dead entries are
    // dropped on the way: with A destroyed and B live, A is discarded and B returned.
    while (!m_pool.empty()) {
        Ref<AudioHelper> idle = m_pool.front();
        m_pool.erase(m_pool.begin());
        if (IsLive(idle)) return idle.get();
    }
    std::erase_if(m_players, [](const Ref<AudioHelper>& p) { return !IsLive(p); });
    if (static_cast<int>(m_players.size()) < kMaxPlayers) return CreatePlayer(true);
    if (AudioHelper* cut = QuietestBusyOneShot()) {
        cut->Stop();
        return cut;
    }
    if (!m_loggedOverCap) {
        Log::Warning("SoundManager: all " + std::to_string(kMaxPlayers) +
                     " sound players hold looping sounds; adding more");
        m_loggedOverCap = true;
    }
    return CreatePlayer(true);
}

// TakePlayer calls this once the pool has no live player left. With one-shots of gain 0.5, 0.2 and
// 0.2 started at 1 s, 4 s and 3 s, the third is chosen: it ties for the lowest gain and started
// earlier. The result is null when only loops are found.
AudioHelper* SoundManager::QuietestBusyOneShot() {
    AudioHelper* best = nullptr;
    float bestGain = 0.0f;
    for (const Ref<AudioHelper>& p : m_players) {
        AudioHelper* player = p.get();
        if (!player || player->looping()) continue;
        const float gain = player->source()->Gain();
        if (!best || gain < bestGain || (gain == bestGain && player->startTime() < best->startTime())) {
            best = player;
            bestGain = gain;
        }
    }
    return best;
}

AudioHelper* SoundManager::CreatePlayer(bool effect) {
    const TemplateBuilder& builder =
        m_audioTemplate ? m_audioTemplate : TemplateBuilder(DefaultAudioTemplate);
    GameObject* object = Instantiate(builder, effect ? "AudioHelper" : "Music", transform()->position(),
                                     glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
    AudioHelper* player = object->GetComponent<AudioHelper>();
    if (!player) player = object->AddComponent<AudioHelper>();
    // Being absent from this list keeps the music player out of the cap and out of the search for
    // a player to cut.
    if (effect) m_players.emplace_back(player);
    return player;
}

void SoundManager::AddToPool(AudioHelper* player) {
    if (!player) return;
    AudioSource* source = player->source();
    // A music track played once keeps its object: it is still the music until StopMusic.
    if (source && source == m_music.get()) return;
    // A player pooled twice could be handed out by TakePlayer to two sounds at once.
    const bool pooled = std::any_of(m_pool.begin(), m_pool.end(),
                                    [player](const Ref<AudioHelper>& p) { return p.get() == player; });
    if (!pooled) m_pool.emplace_back(player);
    std::erase_if(m_sounds, [source](const Ref<AudioSource>& s) { return !s || s.get() == source; });
}

void SoundManager::RemoveSoundInPool(AudioHelper* player) {
    std::erase_if(m_pool, [player](const Ref<AudioHelper>& p) { return !p || p.get() == player; });
    std::erase_if(m_players, [player](const Ref<AudioHelper>& p) { return !p || p.get() == player; });
    AudioSource* source = player ? player->source() : nullptr;
    std::erase_if(m_sounds, [source](const Ref<AudioSource>& s) { return !s || s.get() == source; });
}

AudioSource* SoundManager::music() const {
    return IsLive(m_music) ? m_music.get() : nullptr;
}

std::optional<SoundType> SoundManager::currentMusic() const {
    if (!music()) return std::nullopt;
    return m_musicType;
}

int SoundManager::playerCount() const {
    return static_cast<int>(std::count_if(m_players.begin(), m_players.end(),
                                          [](const Ref<AudioHelper>& p) { return IsLive(p); }));
}

int SoundManager::idleCount() const {
    return static_cast<int>(
        std::count_if(m_pool.begin(), m_pool.end(), [](const Ref<AudioHelper>& p) { return IsLive(p); }));
}

std::vector<AudioSource*> SoundManager::activeSounds() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>& s : m_sounds)
        if (IsLive(s)) out.push_back(s.get());
    return out;
}

// ---------------------------------------------------------------- clips

std::shared_ptr<AudioClip> SoundManager::AuthoredClip(SoundType type) const {
    // An entry without a clip is passed over, so a later entry of the same type can still supply
    // one; if none does, the callers load the file.
    for (const AudioInfo& info : sounds)
        if (info.type == type && info.clip) return info.clip;
    return nullptr;
}

std::shared_ptr<AudioClip> SoundManager::FindSound(SoundType type) {
    if (std::shared_ptr<AudioClip> clip = AuthoredClip(type)) return clip;
    return LoadClip(type, false);
}

std::shared_ptr<AudioClip> SoundManager::FindMusic(SoundType type) {
    if (std::shared_ptr<AudioClip> clip = AuthoredClip(type)) return clip;
    return LoadClip(type, true);
}

std::shared_ptr<AudioClip> SoundManager::LoadClip(SoundType type, bool streamed) {
    auto& cache = streamed ? m_loadedMusic : m_loadedEffects;
    // Inserts an empty pointer before loading is tried. The failure returns below leave it there,
    // so later requests get null without another file check or log line. A file added or a
    // soundsFolder changed afterwards is therefore not noticed for a type already asked for.
    const auto [entry, first] = cache.try_emplace(type);
    if (!first) return entry->second;  // loaded, or missing and already reported

    const std::string_view name = ToString(type);
    if (name.empty()) {
        Log::Warning("SoundManager: " + TypeLabel(type) + " is no known sound; it stays silent");
        return nullptr;
    }
    const std::string folder = soundsFolder.empty() ? AssetPath("sounds") : soundsFolder;
    const std::string path = folder + "/" + std::string(name) + ".wav";
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        Log::Warning("SoundManager: no clip for " + std::string(name) + " at '" + path +
                     "'; it stays silent");
        return nullptr;
    }
    // Unreadable files are reported by the loader itself.
    entry->second = streamed ? AudioClip::LoadMusic(path) : AudioClip::LoadWav(path);
    return entry->second;
}
