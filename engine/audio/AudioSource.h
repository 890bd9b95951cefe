#pragma once
// A sound player on a scene object. 2D by default; with spatialBlend 1 it is heard from its
// position: the gain falls linearly from full at the listener (AudioListener::position) to silence
// at maxDistance, and it pans by its x offset from the listener over the same distance. Distances
// are measured in the x/y plane (the camera's z is ignored). spatialBlend in between mixes the two.
// Settings (volume, mute, position) are applied on Play and then every frame in LateUpdate.
// Music clips (AudioClip::LoadMusic) play through Music, one at a time, the source's gain setting
// the music volume while it owns the track.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;    // plays `clip` each time the source is enabled
    float volume = 1.0f;         // 0..1
    float spatialBlend = 0.0f;   // 0 = 2D, 1 = positional
    float maxDistance = 500.0f;  // world units at which a positional sound is silent; <= 0 means 2D

    // Plays `clip` from its start, replacing what this source played (one-shots go on).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // The clip or a one-shot is still sounding (in silent mode: for its length in unscaled time;
    // looping clips until stopped).
    bool isPlaying() const;
    // Plays another clip once on top, with this source's settings times volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // What the listener gets now: gain 0..1 (volume, mute, distance) and pan -1..1.
    float Gain() const;
    float Pan() const;
    // Mixer channel of the clip started by Play, -1 when none (silent mode, music, diagnostics).
    int channel() const { return m_hasMain ? m_main.channel : -1; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        uint64_t playId = 0;
        double startUnscaled = 0.0;
        bool loop = false;
        bool music = false;
        float volumeScale = 1.0f;
    };
    Voice Start(const std::shared_ptr<AudioClip>& what, bool looping, float volumeScale) const;
    bool Sounding(const Voice& v) const;
    void Silence(Voice& v) const;
    void Mix(const Voice& v) const;

    Voice m_main;
    bool m_hasMain = false;
    std::vector<Voice> m_oneShots;
};

}  // namespace engine
