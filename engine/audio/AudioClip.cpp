/*
 * Builds clips from files or memory in one of two ways, depending on whether Audio::Init found a
 * device. With one, SDL_mixer decodes the effect or opens the music, and the clip owns the result.
 * Without one, only the name and a length measured by WavSeconds are kept, so timed playback still
 * works. Failures are logged and give a null pointer, which callers have to check.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "engine/audio/Audio.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// "sounds/eat.wav" gives "eat".
std::string StemOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Length of decoded sample data in the device's format.
float ChunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open; the length is then reported as unknown, 0.
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return 0.0f;
    // The mixer converts samples to the device's format on loading, so that format is the one to
    // divide by. For 16-bit stereo a frame is 2 * 2 = 4 bytes: 176400 bytes are 44100 frames, one
    // second at 44100 Hz.
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    if (bytesPerFrame <= 0) return 0.0f;
    return static_cast<float>(chunk->alen / static_cast<Uint32>(bytesPerFrame)) /
           static_cast<float>(frequency);
}

// Length from a WAV's own header and data, without a device; false when it is no readable WAV.
bool WavSeconds(const void* data, size_t size, float& seconds, std::string& error) {
    SDL_AudioSpec wavFormat;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 hands the stream to SDL, which closes it on failure too, so there is nothing to close
    // here.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
        error = SDL_GetError();
        return false;
    }
    // Only the byte count and format are needed, and both stay valid after the samples are freed.
    SDL_FreeWAV(buffer);
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(wavFormat.format) / 8) * wavFormat.channels;
    seconds = (bytesPerFrame > 0 && wavFormat.freq > 0)
                  ? static_cast<float>(length / static_cast<Uint32>(bytesPerFrame)) /
                        static_cast<float>(wavFormat.freq)
                  : 0.0f;
    return true;
}

}  // namespace

// A clip holds a chunk, a track or, in silent mode, neither, hence the two checks.
AudioClip::~AudioClip() {
    if (m_chunk) Mix_FreeChunk(m_chunk);
    if (m_music) Mix_FreeMusic(m_music);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::string bytes;
    if (!ReadTextFile(path, bytes)) {
        Log::Warning("Audio: cannot read clip '" + path + "'");
        return nullptr;
    }
    // The local bytes may go after this call, because the decoded chunk has its own memory.
    return FromBytes(StemOf(path), bytes.data(), bytes.size(), path);
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFromMemory(const std::string& name, const void* data,
                                                        size_t size) {
    if (!data || size == 0) {
        Log::Warning("Audio: clip '" + name + "' has no data");
        return nullptr;
    }
    return FromBytes(name, data, size, name);
}

std::shared_ptr<AudioClip> AudioClip::LoadMusic(const std::string& path) {
    // Must come before the deviceOpen check, which would otherwise read false simply because
    // nobody had opened the device yet.
    Audio::Init();
    if (!Audio::deviceOpen()) {
        std::string bytes;
        if (!ReadTextFile(path, bytes)) {
            Log::Warning("Audio: cannot read music '" + path + "'");
            return nullptr;
        }
        // The constructor is private, so make_shared cannot reach it; the same goes for the other
        // places that use new here.
        std::shared_ptr<AudioClip> clip(new AudioClip());
        clip->m_name = StemOf(path);
        clip->m_isMusic = true;
        std::string error;
        float seconds = 0.0f;
        // Other formats than WAV: length unknown without a decoder; a looping track does not care.
        if (WavSeconds(bytes.data(), bytes.size(), seconds, error)) clip->m_lengthSeconds = seconds;
        return clip;
    }
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        Log::Warning("Audio: cannot load music '" + path + "': " + Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = StemOf(path);
    clip->m_isMusic = true;
    clip->m_music = music;
    // SDL_mixer answers with a negative number when it cannot tell the duration; that becomes 0,
    // this class's "unknown".
    const double seconds = Mix_MusicDuration(music);
    clip->m_lengthSeconds = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::string& name, const void* data, size_t size,
                                                const std::string& source) {
    Audio::Init();
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->m_name = name;
    if (!Audio::deviceOpen()) {
        std::string error;
        // Unlike music, an effect that is no readable WAV is refused even in silent mode, since
        // its length is what times the playback.
        if (!WavSeconds(data, size, clip->m_lengthSeconds, error)) {
            Log::Warning("Audio: cannot decode clip '" + source + "': " + error);
            return nullptr;
        }
        return clip;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    clip->m_chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!clip->m_chunk) {
        Log::Warning("Audio: cannot decode clip '" + source + "': " + Mix_GetError());
        // Dropping the clip here runs its destructor, which finds both mixer pointers null and
        // frees nothing.
        return nullptr;
    }
    clip->m_lengthSeconds = ChunkSeconds(clip->m_chunk);
    return clip;
}

}  // namespace engine
