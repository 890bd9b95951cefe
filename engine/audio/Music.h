#pragma once
// The one music track: a streamed music clip (Mix_PlayMusic) or an effect clip on the reserved
// music channel. Starting a track replaces the one playing. Silent mode times the track as
// Audio.h describes.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

class Music {
public:
    // Plays `clip` from its start, for ever with loop, else once. A null clip stops the music.
    static void Play(const std::shared_ptr<AudioClip>& clip, bool loop = true);
    static void Stop();
    // 0..1, kept across tracks.
    static void SetVolume(float volume);
    static float volume() { return s_volume; }
    static bool isPlaying();
    static const std::shared_ptr<AudioClip>& clip() { return s_clip; }
    // Changes with every Play; a player that started the music checks it still owns it.
    static uint64_t playId() { return s_playId; }

private:
    static void ApplyVolume();

    static std::shared_ptr<AudioClip> s_clip;
    static bool s_loop;
    static float s_volume;
    static uint64_t s_playId;
    static int s_channel;           // kMusicChannel for effect clips, -1 otherwise
    static bool s_streamed;         // on Mix_PlayMusic
    static bool s_active;           // between Play and Stop
    static double s_startUnscaled;  // silent mode clock
};

}  // namespace engine
