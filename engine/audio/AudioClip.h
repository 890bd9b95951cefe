#pragma once
// A sound: an effect decoded into memory (WAV through Mix_LoadWAV) or a music track streamed from
// its file (Mix_LoadMUS). Shared by every player using it; the mixer data goes with the last owner.
// Loading opens the audio device first if nobody has. Without a device the clip keeps only its
// name and length (read from the WAV header), which is all silent playback needs.
#include <cstddef>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Effect from a file; nullptr and a log line when it cannot be read or decoded.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // Effect from bytes in memory (a bundle entry); `name` names it in logs.
    static std::shared_ptr<AudioClip> LoadWavFromMemory(const std::string& name, const void* data,
                                                        size_t size);
    // Streamed music from a file (WAV, OGG, ... as SDL_mixer reads them); nullptr and a log line on failure.
    static std::shared_ptr<AudioClip> LoadMusic(const std::string& path);

    // File name without folder and extension, or the name given.
    const std::string& name() const { return m_name; }
    // Seconds; 0 when unknown (music formats that do not tell, without a device).
    float length() const { return m_lengthSeconds; }
    bool isMusic() const { return m_isMusic; }

    // Mixer data; null in silent mode.
    Mix_Chunk* chunk() const { return m_chunk; }
    _Mix_Music* music() const { return m_music; }

private:
    AudioClip() = default;
    static std::shared_ptr<AudioClip> FromBytes(const std::string& name, const void* data, size_t size,
                                                const std::string& source);

    std::string m_name;
    float m_lengthSeconds = 0.0f;
    bool m_isMusic = false;
    Mix_Chunk* m_chunk = nullptr;
    _Mix_Music* m_music = nullptr;
};

}  // namespace engine
