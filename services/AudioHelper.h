#pragma once
// One sound player of the SoundManager: an AudioSource on a child object of the manager. A one-shot
// hands the player back to the manager's pool once its clip has finished (checked from the next frame
// on); a looping clip keeps its player until it is stopped.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioHelper : public engine::Component {
public:
    // Plays `clip` from its start as a plain 2D sound (spatial blend 0).
    void Play(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    // Moves the player to `position` (world) and plays `clip` there, silent beyond `distance` world
    // units from the listener. Uses the spatial blend the player was authored with, even after a 2D
    // play on the same player.
    void Play3D(const std::shared_ptr<engine::AudioClip>& clip, float distance, bool loop,
                const glm::vec3& position);
    // Silences the player and cancels its pending return to the pool.
    void Stop();

    // The player's audio source (the first one on its object; one is added if the template had none).
    engine::AudioSource* source();
    // The clip started by the last Play or Play3D loops.
    bool looping() const { return m_loop; }
    // Unscaled seconds at the last Play or Play3D.
    double startTime() const { return m_startTime; }
    // The app is quitting: the player no longer reports its destruction to the manager.
    void OnApplicationQuit() { m_stop = true; }
    bool stopping() const { return m_stop; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Begin(const std::shared_ptr<engine::AudioClip>& clip, bool loop);
    engine::Routine ReturnToPoolWhenDone();

    engine::Ref<engine::AudioSource> m_source;
    bool m_stop = false;
    bool m_loop = false;
    float m_worldSpatialBlend = 1.0f;  // the template's blend, kept for positional plays
    double m_startTime = 0.0;
    engine::RoutineHandle m_returnRoutine;
};
