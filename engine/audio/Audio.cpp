/*
 * Opens SDL_mixer and lends out its channels. PlayChunk starts a sound and stamps its channel with
 * a new play id; the other channel calls compare that id first, so a player holding an old channel
 * number cannot stop or change the sound that took its place. Without a device those calls do
 * nothing, but ids are still handed out. The state is static and unlocked.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

bool Audio::s_initialized = false;
bool Audio::s_deviceOpen = false;
uint64_t Audio::s_lastPlayId = 0;

namespace {
// Play id stamped on each channel by the last PlayChunk; 0 = none. Main thread only: SDL_mixer's
// finished-callback thread is never involved, Mix_Playing tells whether the sound is still on.
std::vector<uint64_t> g_channelOwner;
// Remembers that the SDL audio subsystem was started here, so that Shutdown balances that start
// exactly once.
bool g_subsystemStarted = false;

// Also false for -1, the "no channel" answer, and for every channel once Shutdown has emptied the
// table.
bool ValidChannel(int channel) {
    return channel >= 0 && channel < static_cast<int>(g_channelOwner.size());
}
}  // namespace

bool Audio::Init() {
    if (s_initialized) return s_deviceOpen;
    // Set whatever Open returns, so a failed attempt is not repeated on every later call.
    s_initialized = true;
    s_deviceOpen = Open();
    return s_deviceOpen;
}

bool Audio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportNoDevice(SDL_GetError());
        return false;
    }
    g_subsystemStarted = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kChunkFrames) != 0) {
        // Copied before the subsystem is shut down, since later SDL calls may overwrite the error
        // text.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_subsystemStarted = false;
        ReportNoDevice(reason.c_str());
        return false;
    }
    const int channels = Mix_AllocateChannels(kMixChannels);
    Mix_ReserveChannels(1);  // kMusicChannel: never handed out to effects
    // Sized by the count the mixer really allocated, which can differ from the count asked for.
    g_channelOwner.assign(static_cast<size_t>(std::max(0, channels)), 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info(std::string("Audio: device open (") + (driver ? driver : "unknown driver") + ", " +
              std::to_string(channels) + " channels)");
    return true;
}

void Audio::ReportNoDevice(const char* reason) {
    Log::Warning(std::string("Audio: no audio device (") + (reason && *reason ? reason : "unknown reason") +
                 "); sounds are silent and timed");
}

void Audio::InitForTesting(bool deviceAvailable) {
    // Starting from a closed state lets a test switch between the device and silent paths in
    // either direction.
    Shutdown();
    s_initialized = true;
    if (deviceAvailable) {
        s_deviceOpen = Open();
    } else {
        ReportNoDevice("disabled for testing");
        s_deviceOpen = false;
    }
}

// Playback is halted before the device closes. s_lastPlayId is left alone, so ids from before a
// restart do not match new ones.
void Audio::Shutdown() {
    if (s_deviceOpen) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (g_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_subsystemStarted = false;
    g_channelOwner.clear();
    s_deviceOpen = false;
    s_initialized = false;
}

int Audio::PlayChunk(Mix_Chunk* chunk, int loops, uint64_t& playId, int channel) {
    // Taken before the device check, so a silent play has its own id too.
    playId = NextPlayId();
    if (!s_deviceOpen || !chunk) return -1;
    const int got = Mix_PlayChannel(channel, chunk, loops);
    if (!ValidChannel(got)) return -1;
    g_channelOwner[static_cast<size_t>(got)] = playId;
    // A channel keeps its last volume and panning: start every play from neutral.
    Mix_Volume(got, MIX_MAX_VOLUME);
    Mix_SetPanning(got, 255, 255);
    return got;
}

bool Audio::ChannelPlaying(int channel, uint64_t playId) {
    // 0 marks a channel with no owner, so it must not match. The stamp outlives a sound that ends
    // by itself, which is why Mix_Playing is asked as well.
    if (!s_deviceOpen || !ValidChannel(channel) || playId == 0) return false;
    return g_channelOwner[static_cast<size_t>(channel)] == playId && Mix_Playing(channel) != 0;
}

void Audio::StopChannel(int channel, uint64_t playId) {
    if (!s_deviceOpen || !ValidChannel(channel)) return;
    if (g_channelOwner[static_cast<size_t>(channel)] != playId) return;
    Mix_HaltChannel(channel);
    g_channelOwner[static_cast<size_t>(channel)] = 0;
}

void Audio::SetChannelMix(int channel, uint64_t playId, float gain, float pan) {
    if (!s_deviceOpen || !ValidChannel(channel) || g_channelOwner[static_cast<size_t>(channel)] != playId)
        return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    pan = std::clamp(pan, -1.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    // Panning only lowers the far side. A pan of 0.5 gives left 128 and right 255; -1 gives left
    // 255 and right 0.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0.0f ? 1.0f - pan : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0.0f ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace engine
