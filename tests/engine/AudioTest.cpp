/*
 * Exercises the engine's sound layer against SDL_mixer's dummy driver and against no device at
 * all, and checks that both behave alike to game code. Each test picks its mode, writes a small
 * sine WAV into its own temp folder, loads it as a clip and plays it through a source or the music
 * track. With a device, the results are read back from SDL_mixer, whose mixer thread runs in real
 * time. Without one, playback is timed by world steps, so the tests move it on with Step instead
 * of sleeping. Device, music, listener and world are global state, so the fixture resets them
 * around each test.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "WavKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A 16-bit PCM mono sine as a RIFF WAV file.
std::string SineWav(float seconds, int rate = 22050, float hz = 440.0f) {
    return wavkit::SineWav(seconds, rate, hz, 8000.0);
}

// Log sink that keeps each line and counts the ones containing "Audio", with that exact case. Sink
// is static because the log takes a plain function and a user pointer, so the counter must stay
// alive for as long as it is installed.
struct LogCounter {
    int audioLines = 0;
    std::vector<std::string> lines;
    static void Sink(LogLevel, std::string_view line, void* user) {
        auto* self = static_cast<LogCounter*>(user);
        self->lines.emplace_back(line);
        if (line.find("Audio") != std::string_view::npos) ++self->audioLines;
    }
};

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // ctest sets it; a bare run gets it too
        World::Get().Reset();
        AudioListener::position = glm::vec3(0.0f);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps tests that run at the same time in separate processes
        // out of each other's files.
        m_folder =
            fs::temp_directory_path() / ("snake-audio-" + std::to_string(getpid()) + "-" + info->name());
        fs::create_directories(m_folder);
    }
    void TearDown() override {
        // Goes first because a test's LogCounter is a local of its body and is already destroyed
        // here; a line logged by the calls below would otherwise be written through a dangling
        // pointer.
        Log::SetSink(nullptr, nullptr);
        Music::Stop();
        World::Get().Reset();
        Audio::Shutdown();
        fs::remove_all(m_folder);
    }
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path p = m_folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed to a loader.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    static void Step(int frames = 1) {
        // Advances game time without waiting. It moves silent playback forward, but not the mixer
        // thread, which needs real time to pass.
        for (int i = 0; i < frames; ++i) World::Get().Step(Time::kFixedStep);
    }
    // Waits (bounded) for the mixer thread to finish a short clip; not a speed check.
    static bool WaitUntil(const std::function<bool()>& done) {
        // At most 500 waits of 10 ms, so a clip that never ends fails the test after about 5 s
        // instead of hanging it.
        for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }
    // The object belongs to the world, so the caller must not delete the source. A null clip is
    // allowed, for tests that use only one-shots or the gain formulas.
    AudioSource* MakeSource(const std::shared_ptr<AudioClip>& clip) {
        auto* source = GameObject::Create("player")->AddComponent<AudioSource>();
        source->clip = clip;
        return source;
    }

    fs::path m_folder;
};

}  // namespace

TEST_F(AudioTest, DummyDriverOpensTheDevice) {
    Audio::InitForTesting(true);
    EXPECT_TRUE(Audio::deviceOpen());
    EXPECT_TRUE(Audio::Init()) << "Init after a successful open keeps the answer";
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns 0 when no device is open and the three values would then mean nothing,
    // hence the ASSERT.
    ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0);
    EXPECT_EQ(frequency, Audio::kFrequency);
    EXPECT_EQ(channels, Audio::kOutputChannels);
    // Passing -1 asks for the current number of channels without changing it.
    EXPECT_EQ(Mix_AllocateChannels(-1), Audio::kMixChannels);
}

TEST_F(AudioTest, ClipKnowsItsNameAndLengthWithOrWithoutDevice) {
    const std::string path = WriteFile("coin_pop.wav", SineWav(0.25f));
    // Name and length have to come from the file itself, as they are expected in both rounds; the
    // decoded chunk exists only in the round with a device.
    for (bool device : {true, false}) {
        SCOPED_TRACE(device);
        Audio::InitForTesting(device);
        auto clip = AudioClip::LoadWav(path);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "coin_pop");
        // 0.25 s at 22050 Hz is 5512.5 samples, so no whole number of samples gives exactly this
        // length; the tolerance absorbs the rounding.
        EXPECT_NEAR(clip->length(), 0.25f, 0.002f);
        EXPECT_FALSE(clip->isMusic());
        EXPECT_EQ(clip->chunk() != nullptr, device);

        // A different sample rate shows that the length follows the rate in the header: these
        // 22050 samples last 0.5 s at 44100 Hz, but would count as 1 s at the rate used above.
        const std::string bytes = SineWav(0.5f, 44100);
        auto fromMemory = AudioClip::LoadWavFromMemory("from_bundle", bytes.data(), bytes.size());
        ASSERT_TRUE(fromMemory);
        EXPECT_EQ(fromMemory->name(), "from_bundle");
        EXPECT_NEAR(fromMemory->length(), 0.5f, 0.002f);

        auto music = AudioClip::LoadMusic(path);
        ASSERT_TRUE(music);
        EXPECT_TRUE(music->isMusic());
        EXPECT_NEAR(music->length(), 0.25f, 0.002f);
    }
}

TEST_F(AudioTest, UnreadableClipsGiveNullAndALogLine) {
    LogCounter log;
    Log::SetSink(&LogCounter::Sink, &log);
    Audio::InitForTesting(true);
    const std::string garbage = WriteFile("noise.wav", "this is not a sound file at all");
    for (bool device : {true, false}) {
        Audio::InitForTesting(device);
        // Cleared after InitForTesting, because starting without a device can log an "Audio" line
        // of its own that must not count as a bad clip.
        log.audioLines = 0;
        EXPECT_EQ(AudioClip::LoadWav((m_folder / "missing.wav").string()), nullptr);
        EXPECT_EQ(AudioClip::LoadWav(garbage), nullptr);
        EXPECT_EQ(AudioClip::LoadWavFromMemory("empty", nullptr, 0), nullptr);
        EXPECT_EQ(AudioClip::LoadMusic((m_folder / "missing.ogg").string()), nullptr);
        EXPECT_EQ(log.audioLines, 4) << "one line per bad clip";
    }
    AudioSource* source = MakeSource(nullptr);
    source->Play();  // no clip: nothing happens
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SourcePlaysStopsAndFinishesOnTheDevice) {
    Audio::InitForTesting(true);
    ASSERT_TRUE(Audio::deviceOpen());
    auto clip = AudioClip::LoadWav(WriteFile("blip.wav", SineWav(0.05f)));
    ASSERT_TRUE(clip);
    AudioSource* source = MakeSource(clip);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    EXPECT_TRUE(WaitUntil([&] { return !source->isPlaying(); })) << "a one-time clip ends by itself";

    source->loop = true;
    source->Play();
    // Four times the 0.05 s length, so a clip that did not loop would be over by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(source->isPlaying()) << "a looping clip goes on past its length";
    EXPECT_EQ(Mix_Playing(-1), 1);
    World::Get().Destroy(source->gameObject());
    // The check comes after a full step, so the test does not depend on Destroy acting inside the
    // call.
    Step();
    EXPECT_EQ(Mix_Playing(-1), 0) << "destroying the player stops its channel";
}

TEST_F(AudioTest, OneShotsAndTheirChannels) {
    Audio::InitForTesting(true);
    auto clip = AudioClip::LoadWav(WriteFile("blip.wav", SineWav(1.0f)));
    // The source has no clip of its own: a one-shot brings its clip along, takes a separate
    // channel and still counts for isPlaying and Stop.
    AudioSource* source = MakeSource(nullptr);
    source->PlayOneShot(clip);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 2);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);

    // More sounds than channels: the extra ones play timed and silent instead of failing.
    std::vector<AudioSource*> many;
    // Four more sources than there are channels, so at least four get none. The 1 s clip keeps the
    // early ones busy while the rest start.
    for (int i = 0; i < Audio::kMixChannels + 4; ++i) {
        many.push_back(MakeSource(clip));
        many.back()->Play();
    }
    for (AudioSource* s : many) EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(Mix_Playing(Audio::kMusicChannel), 0) << "effects never take the music channel";
}

TEST_F(AudioTest, PositionalGainAndPan) {
    // The rows follow from two formulas. Distance in x and y gives a falloff of 1 - distance /
    // maxDistance, not below 0; blend mixes that with 1, and volume scales the result. Pan is x /
    // maxDistance, held within -1 and 1, times blend. For x 100, blend 0.5 and maxDistance 100 the
    // falloff is 0, so gain is 0.5 * 1 + 0.5 * 0 = 0.5 and pan is 1 * 0.5 = 0.5.
    struct Case {
        glm::vec3 position;
        float blend, maxDistance, volume;
        bool mute;
        float gain, pan;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1, 100, 1, false, 1.0f, 0.0f},
        {{50, 0, 0}, 1, 100, 1, false, 0.5f, 0.5f},
        {{-25, 0, 0}, 1, 100, 1, false, 0.75f, -0.25f},
        {{0, 80, 0}, 1, 100, 1, false, 0.2f, 0.0f},
        {{-100, 0, 0}, 1, 100, 1, false, 0.0f, -1.0f},
        {{300, 400, 0}, 1, 200, 1, false, 0.0f, 1.0f},
        {{0, 0, -10}, 1, 100, 1, false, 1.0f, 0.0f},  // the camera's z does not count
        {{50, 0, 0}, 0, 100, 1, false, 1.0f, 0.0f},   // 2D: position ignored
        {{100, 0, 0}, 0.5f, 100, 1, false, 0.5f, 0.5f},
        {{50, 0, 0}, 1, 100, 0.5f, false, 0.25f, 0.5f},
        {{0, 0, 0}, 1, 100, 1, true, 0.0f, 0.0f},
        {{50, 0, 0}, 1, 0, 1, false, 1.0f, 0.0f},  // no distance: heard as 2D
    };
    // Listener and sources are shifted by the same amount, so code that used the absolute position
    // instead of the offset would fail the rows.
    AudioListener::position = glm::vec3(10, 20, 0);
    for (const Case& c : cases) {
        AudioSource* s = MakeSource(nullptr);
        s->transform()->SetPosition(c.position + glm::vec3(10, 20, 0));
        s->spatialBlend = c.blend;
        s->maxDistance = c.maxDistance;
        s->volume = c.volume;
        s->mute = c.mute;
        EXPECT_NEAR(s->Gain(), c.gain, 1e-5f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(s->Pan(), c.pan, 1e-5f) << c.position.x << "," << c.position.y;
    }
}

TEST_F(AudioTest, NoDeviceMeansOneLogLineAndTimedSilentPlayback) {
    LogCounter log;
    Log::SetSink(&LogCounter::Sink, &log);
    Audio::InitForTesting(false);
    EXPECT_FALSE(Audio::deviceOpen());
    // Asking again must repeat the first answer and must not log a second line; the count at the
    // end covers both.
    EXPECT_FALSE(Audio::Init());
    auto clip = AudioClip::LoadWav(WriteFile("die.wav", SineWav(0.25f)));
    ASSERT_TRUE(clip);

    AudioSource* once = MakeSource(clip);
    AudioSource* looping = MakeSource(clip);
    looping->loop = true;
    looping->spatialBlend = 1.0f;
    once->Play();
    looping->Play();
    once->PlayOneShot(clip);
    Music::Play(clip, false);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(Music::isPlaying());
    Time::timeScale = 0.0f;  // sounds run on real time
    // The clip lasts 0.25 s: it must still play after 14 steps and be over after 16. The step on
    // which it ends is left open, so rounding in the summed time cannot break the test.
    Step(14);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_TRUE(Music::isPlaying());
    Step(2);
    EXPECT_FALSE(once->isPlaying()) << "finished after its length";
    EXPECT_FALSE(Music::isPlaying());
    Step(100);
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    // timeScale is global, so it is put back before the next part.
    Time::timeScale = 1.0f;

    Music::Play(clip, true);
    Step(100);
    EXPECT_TRUE(Music::isPlaying());
    Music::Stop();
    EXPECT_FALSE(Music::isPlaying());
    EXPECT_EQ(log.audioLines, 1) << "exactly one line for the missing device, nothing per sound";
}

// Runs without a device, so the stop and the restart are seen right after SetActive, with no step
// in between.
TEST_F(AudioTest, DeactivatingThePlayerStopsIt) {
    Audio::InitForTesting(false);
    auto clip = AudioClip::LoadWav(WriteFile("fruit.wav", SineWav(1.0f)));
    AudioSource* source = MakeSource(clip);
    source->loop = true;
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->playOnAwake = true;
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake plays again when enabled";
}

// Music has two routes: a clip from LoadMusic goes through Mix_Music, while a clip from LoadWav
// plays as a chunk on kMusicChannel. There is one track in all, so starting either route must
// silence the other, and each switch is checked on both.
TEST_F(AudioTest, MusicOnTheDevice) {
    Audio::InitForTesting(true);
    const std::string path = WriteFile("menu.wav", SineWav(1.0f));
    auto streamed = AudioClip::LoadMusic(path);
    auto effect = AudioClip::LoadWav(path);
    ASSERT_TRUE(streamed && effect);

    Music::SetVolume(0.5f);
    Music::Play(streamed, true);
    EXPECT_TRUE(Music::isPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // Volume -1 only reads the current value. MIX_MAX_VOLUME is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    Music::Play(effect, true);  // replaces the track, on the music channel
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(Mix_Playing(Audio::kMusicChannel), 1);
    EXPECT_EQ(Music::clip(), effect);

    // A source playing a music clip owns the track until someone else starts one.
    AudioSource* source = MakeSource(streamed);
    source->volume = 0.25f;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Playing(Audio::kMusicChannel), 0);
    // The source's volume replaces the music volume and is not multiplied with it: 0.25 * 128 =
    // 32, where a product with the earlier 0.5 would give 16.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    Music::Play(effect, true);
    EXPECT_FALSE(source->isPlaying());
    // The source no longer owns the track, so this Stop must do nothing to it.
    source->Stop();
    EXPECT_TRUE(Music::isPlaying()) << "stopping a source that lost the music leaves the new track alone";
    Music::Stop();
    EXPECT_FALSE(Music::isPlaying());
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, PositionalMixReachesTheChannelEveryFrame) {
    Audio::InitForTesting(true);
    auto clip = AudioClip::LoadWav(WriteFile("die.wav", SineWav(1.0f)));
    AudioSource* source = MakeSource(clip);
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->maxDistance = 200.0f;
    source->transform()->SetPosition({100, 0, 0});
    source->Play();
    // Must hold before the volume queries, because SDL_mixer takes channel -1 to mean all
    // channels.
    ASSERT_GE(source->channel(), 0);
    // Already mixed by Play, before any step: distance 100 of 200 gives gain 0.5, so 64 of 128.
    EXPECT_EQ(Mix_Volume(source->channel(), -1), MIX_MAX_VOLUME / 2);
    AudioListener::position = glm::vec3(100, 150, 0);  // the camera followed the player away
    Step();
    // The source is now straight below the listener at distance 150 of 200: gain 0.25, and 0.25 *
    // 128 = 32.
    EXPECT_EQ(Mix_Volume(source->channel(), -1), 32);
    source->mute = true;
    Step();
    EXPECT_EQ(Mix_Volume(source->channel(), -1), 0);
    EXPECT_TRUE(source->isPlaying()) << "a muted source still plays, at volume 0";
}

TEST_F(AudioTest, MissingDriverFallsBackToSilenceWithOneLogLine) {
    // Closes whatever is open and drops the remembered answer, so that the Init below really tries
    // the bad driver.
    Audio::Shutdown();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer from getenv; after that, old only
    // tells whether the variable was set.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCounter log;
    Log::SetSink(&LogCounter::Sink, &log);
    EXPECT_FALSE(Audio::Init());
    EXPECT_FALSE(Audio::Init());
    auto clip = AudioClip::LoadWav(WriteFile("click.wav", SineWav(0.1f)));
    ASSERT_TRUE(clip);
    AudioSource* source = MakeSource(clip);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Step(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.audioLines, 1);
    Log::SetSink(nullptr, nullptr);
    // Done before the variable is restored, so the next Init starts afresh with the usual driver
    // instead of keeping this failure.
    Audio::Shutdown();
    if (old) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioTest, ClipsMayOutliveTheDevice) {
    Audio::InitForTesting(true);
    const std::string path = WriteFile("long.wav", SineWav(1.0f));
    auto effect = AudioClip::LoadWav(path);
    auto music = AudioClip::LoadMusic(path);
    ASSERT_TRUE(effect && music && effect->chunk() && music->music());
    AudioSource* source = MakeSource(effect);
    source->Play();
    Music::Play(music, true);
    // Shutdown comes while an effect and a track are playing and must end both, so that neither
    // reports itself as playing afterwards.
    Audio::Shutdown();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(Music::isPlaying());
    Music::Stop();
    effect.reset();  // freed after the device closed: no crash, no leak
    music.reset();
    source->Play();  // the source still holds its clip; playing now opens the device again
    EXPECT_TRUE(Audio::deviceOpen());
    EXPECT_TRUE(source->isPlaying());
}
