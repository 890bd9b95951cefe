/*
 * Drives one audio source through a play. Play and Play3D set the blend and position, then both
 * hand over to Begin, which starts the clip and, for a one-shot, a routine that waits for the end
 * and returns the player to the SoundManager. The source is looked up on first use and remembered.
 */
#include "services/AudioHelper.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "services/SoundManager.h"

using namespace engine;

AudioSource* AudioHelper::source() {
    if (AudioSource* current = m_source.get()) return current;
    if (!gameObject()) return nullptr;
    AudioSource* found = GetComponent<AudioSource>();
    if (!found) {
        Log::Warning("AudioHelper: player '" + gameObject()->name + "' has no audio source; adding one");
        found = gameObject()->AddComponent<AudioSource>();
    }
    m_source = found;
    // Read here, before Play can write 0 to the same field; read later, it could pick up the 2D
    // value.
    m_worldSpatialBlend = found->spatialBlend;
    return found;
}

void AudioHelper::Awake() {
    source();
}

void AudioHelper::Play(const std::shared_ptr<AudioClip>& clip, bool loop) {
    AudioSource* player = source();
    if (!player) return;
    player->spatialBlend = 0.0f;
    Begin(clip, loop);
}

void AudioHelper::Play3D(const std::shared_ptr<AudioClip>& clip, float distance, bool loop,
                         const glm::vec3& position) {
    AudioSource* player = source();
    if (!player) return;
    transform()->SetPosition(position);
    player->maxDistance = distance;
    player->spatialBlend = m_worldSpatialBlend;
    Begin(clip, loop);
}

void AudioHelper::Begin(const std::shared_ptr<AudioClip>& clip, bool loop) {
    // A reused player may still have a routine waiting from its last one-shot, which could return
    // it to the pool during the new play.
    StopRoutine(m_returnRoutine);
    AudioSource* player = source();
    player->clip = clip;
    player->loop = loop;
    m_loop = loop;
    m_startTime = Time::unscaledTime;
    player->Play();
    if (!loop) m_returnRoutine = StartRoutine(ReturnToPoolWhenDone());
}

void AudioHelper::Stop() {
    StopRoutine(m_returnRoutine);
    // Uses the remembered source directly, so stopping a player does not add a source to it.
    if (AudioSource* player = m_source.get()) player->Stop();
}

Routine AudioHelper::ReturnToPoolWhenDone() {
    // Never in the frame of the play: the manager books the player as busy right after Play.
    co_await Wait::NextFrame();
    // A source that is gone ends the wait as well.
    co_await Wait::While([this] { return m_source && m_source->isPlaying(); });
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->AddToPool(this);
}

void AudioHelper::OnDestroy() {
    if (m_stop) return;
    if (SoundManager* manager = SoundManager::InstanceIfAny()) manager->RemoveSoundInPool(this);
}
