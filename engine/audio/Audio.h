#pragma once
// The audio device (SDL2_mixer): 44100 Hz stereo, 1024-frame buffers, 32 mixing channels, the first
// kept for music clips.
//
// No device: when the device cannot be opened (a machine without sound, a CI box), Init logs one line
// and every player keeps working silently on simulated time: a clip "plays" for its length in
// unscaled time (Time::unscaledTime), so logic that waits for a sound to finish (pooled players)
// behaves as it does with sound. With a device, "playing" is what the mixer reports.
#include <cstdint>

struct Mix_Chunk;

namespace engine {

class Audio {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kChunkFrames = 1024;
    static constexpr int kMixChannels = 32;
    static constexpr int kMusicChannel = 0;  // reserved for music clips that are not streamed

    // Opens the device once (later calls return the first answer). False: no device, silent mode.
    static bool Init();
    // Tests: reopen the real device (true) or force the no-device path (false), logging as Init does.
    static void InitForTesting(bool deviceAvailable);
    // Stops everything and closes the device; Init opens it again.
    static void Shutdown();

    static bool initialized() { return s_initialized; }
    // A real device is open (false in silent mode).
    static bool deviceOpen() { return s_deviceOpen; }

    // For the players. Plays `chunk` on a free channel (or `channel`), `loops` as SDL_mixer counts
    // them (0 once, -1 for ever). Returns the channel or -1 (no device, no free channel), and stamps
    // the channel with a fresh play id in `playId`.
    static int PlayChunk(Mix_Chunk* chunk, int loops, uint64_t& playId, int channel = -1);
    // Whether `channel` still plays the sound stamped `playId` (false once another took the channel).
    static bool ChannelPlaying(int channel, uint64_t playId);
    // Stops `channel` if it still plays `playId`.
    static void StopChannel(int channel, uint64_t playId);
    // Gain 0..1 and pan -1 (left) .. 1 (right) of `channel` if it still plays `playId`.
    static void SetChannelMix(int channel, uint64_t playId, float gain, float pan);
    // A fresh id for plays that never reach a channel (silent mode).
    static uint64_t NextPlayId() { return ++s_lastPlayId; }

private:
    static bool Open();
    static void ReportNoDevice(const char* reason);

    static bool s_initialized;
    static bool s_deviceOpen;
    static uint64_t s_lastPlayId;
};

}  // namespace engine
