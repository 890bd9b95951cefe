/*
 * Drives the single music track through SDL_mixer, either as a stream or as a chunk on the
 * reserved channel, with at most one of the two in use. Play records which one it got in
 * s_streamed or s_channel, and the other methods choose their path from those. When neither is
 * set, isPlaying falls back to a clock.
 */
#include "engine/audio/Music.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

std::shared_ptr<AudioClip> Music::s_clip;
bool Music::s_loop = true;
float Music::s_volume = 1.0f;
uint64_t Music::s_playId = 0;
int Music::s_channel = -1;
bool Music::s_streamed = false;
bool Music::s_active = false;
double Music::s_startUnscaled = 0.0;

void Music::Play(const std::shared_ptr<AudioClip>& clip, bool loop) {
    // Must run before s_playId is replaced, since Stop passes the old id along with the old
    // channel.
    Stop();
    if (!clip) return;
    Audio::Init();
    s_clip = clip;
    s_loop = loop;
    s_active = true;
    s_startUnscaled = Time::unscaledTime;
    s_playId = Audio::NextPlayId();
    if (Audio::deviceOpen() && clip->music()) {
        s_streamed = Mix_PlayMusic(clip->music(), loop ? -1 : 0) == 0;
    } else if (Audio::deviceOpen() && clip->chunk()) {
        s_channel = Audio::PlayChunk(clip->chunk(), loop ? -1 : 0, s_playId, Audio::kMusicChannel);
    }
    ApplyVolume();
}

void Music::Stop() {
    if (s_streamed && Audio::deviceOpen()) Mix_HaltMusic();
    if (s_channel >= 0) Audio::StopChannel(s_channel, s_playId);
    s_streamed = false;
    s_channel = -1;
    s_active = false;
    s_clip.reset();
}

void Music::SetVolume(float volume) {
    s_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void Music::ApplyVolume() {
    if (!Audio::deviceOpen()) return;
    if (s_streamed) Mix_VolumeMusic(static_cast<int>(std::lround(s_volume * MIX_MAX_VOLUME)));
    if (s_channel >= 0) Audio::SetChannelMix(s_channel, s_playId, s_volume, 0.0f);
}

bool Music::isPlaying() {
    if (!s_active || !s_clip) return false;
    if (s_streamed) return Audio::deviceOpen() && Mix_PlayingMusic() != 0;
    if (s_channel >= 0) return Audio::ChannelPlaying(s_channel, s_playId);
    // No audio is running, so unscaled time stands in for it: a 3 s clip started at 10.0 counts as
    // playing until 13.0, a looping one until Stop.
    return s_loop || Time::unscaledTime - s_startUnscaled < s_clip->length();
}

}  // namespace engine
