/*
 * Plays one main sound and a list of overlapping one-shots. Start turns a clip into a Voice that
 * records how to find the sound again: a channel with its play id, the music play id, or just a
 * start time when no channel was had. Sounding, Silence and Mix all branch on that record.
 * LateUpdate mixes live voices again each frame, so changes in volume or position are heard while
 * a sound plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Music.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Blends between plain volume and linear distance falloff. Volume 0.8, blend 0.5 and a source 5
// away with maxDistance 10 give falloff 0.5, so 0.8 * (0.5 + 0.25) = 0.6. Depth (z) is ignored.
float AudioSource::Gain() const {
    if (mute) return 0.0f;
    float gain = std::clamp(volume, 0.0f, 1.0f);
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f && maxDistance > 0.0f && transform()) {
        const glm::vec3 offset = transform()->position() - AudioListener::position;
        const float distance = std::hypot(offset.x, offset.y);
        const float falloff = std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f);
        gain *= (1.0f - blend) + blend * falloff;
    }
    return gain;
}

// Follows the horizontal offset only: 5 to the right with maxDistance 10 and blend 0.5 gives 0.25.
float AudioSource::Pan() const {
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend <= 0.0f || maxDistance <= 0.0f || !transform()) return 0.0f;
    const float dx = transform()->position().x - AudioListener::position.x;
    return blend * std::clamp(dx / maxDistance, -1.0f, 1.0f);
}

// Needs a non-null clip; Play and PlayOneShot check for that first.
AudioSource::Voice AudioSource::Start(const std::shared_ptr<AudioClip>& what, bool looping,
                                      float volumeScale) const {
    Voice v;
    v.clip = what;
    v.loop = looping;
    v.volumeScale = volumeScale;
    v.startUnscaled = Time::unscaledTime;
    if (what->isMusic()) {
        Music::Play(what, looping);
        v.music = true;
        v.playId = Music::playId();
    } else {
        v.channel = Audio::PlayChunk(what->chunk(), looping ? -1 : 0, v.playId);
    }
    return v;
}

bool AudioSource::Sounding(const Voice& v) const {
    if (!v.clip) return false;
    if (v.music) return Music::playId() == v.playId && Music::isPlaying();
    // The play id matters, because the mixer may have given the channel to another sound since.
    if (v.channel >= 0) return Audio::ChannelPlaying(v.channel, v.playId);
    // Silent mode, or no channel was free: timed.
    return v.loop || Time::unscaledTime - v.startUnscaled < v.clip->length();
}

void AudioSource::Silence(Voice& v) const {
    if (v.music) {
        // Music is shared by all sources, so it is stopped only while this voice's track is still
        // the current one.
        if (Music::playId() == v.playId) Music::Stop();
    } else if (v.channel >= 0) {
        Audio::StopChannel(v.channel, v.playId);
    }
    // The emptied voice has no clip, so Sounding is false for it from here on.
    v = Voice{};
}

void AudioSource::Mix(const Voice& v) const {
    const float gain = Gain() * std::clamp(v.volumeScale, 0.0f, 1.0f);
    if (v.music) {
        if (Music::playId() == v.playId) Music::SetVolume(gain);
    } else if (v.channel >= 0) {
        Audio::SetChannelMix(v.channel, v.playId, gain, Pan());
    }
}

void AudioSource::Play() {
    if (m_hasMain) Silence(m_main);
    // Cleared before the clip check, so Play with no clip still ends the previous sound and leaves
    // no main voice.
    m_hasMain = false;
    if (!clip) return;
    Audio::Init();
    m_main = Start(clip, loop, 1.0f);
    m_hasMain = true;
    Mix(m_main);
}

void AudioSource::Stop() {
    if (m_hasMain) Silence(m_main);
    m_hasMain = false;
    for (Voice& v : m_oneShots) Silence(v);
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (m_hasMain && Sounding(m_main)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(), [this](const Voice& v) { return Sounding(v); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    Audio::Init();
    // Finished voices are dropped here too, so many calls within one frame do not pile up dead
    // entries.
    std::erase_if(m_oneShots, [this](const Voice& v) { return !Sounding(v); });
    m_oneShots.push_back(Start(oneShot, false, volumeScale));
    Mix(m_oneShots.back());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() {
    // A main voice that has ended stays recorded, so it is tested before each mix.
    if (m_hasMain && Sounding(m_main)) Mix(m_main);
    std::erase_if(m_oneShots, [this](const Voice& v) { return !Sounding(v); });
    for (const Voice& v : m_oneShots) Mix(v);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Stop empties its own records, so running it again after OnDisable finds nothing to do.
    Stop();
}

}  // namespace engine
