#pragma once
// Shared set-up of the sound service tests: no audio device (players are silent and timed by their
// clip lengths), a fresh world, both profile switches on, and a folder of short generated clips.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/WavKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "profile/GameEnums.h"
#include "profile/MainModel.h"
#include "services/AudioHelper.h"
#include "services/GlobalsTestKit.h"
#include "services/SoundManager.h"

namespace soundtest {

// A 16-bit PCM mono tone of `seconds` as a RIFF WAV file.
inline std::string ToneWav(float seconds, int rate = 8000) {
    return wavkit::SineWav(seconds, rate, 440.0f, 4000.0);
}

// Lengths of the clips written for the tests; types not listed have no file.
inline const std::map<SoundType, float>& ClipSeconds() {
    static const std::map<SoundType, float> lengths = {
        {SoundType::MusicInfinity, 2.0f}, {SoundType::MusicMenu, 2.0f},     {SoundType::MusicWin, 0.5f},
        {SoundType::SoundDie, 0.5f},      {SoundType::SoundFruit, 0.25f},   {SoundType::SoundBooster, 0.25f},
        {SoundType::AudioClick, 0.1f},    {SoundType::AudioEatCoin, 0.05f},
    };
    return lengths;
}

struct LogCapture {
    std::vector<std::string> lines;
    static void Sink(engine::LogLevel, std::string_view line, void* user) {
        static_cast<LogCapture*>(user)->lines.emplace_back(line);
    }
    int Count(std::string_view word) const {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(word) != std::string::npos) ++n;
        return n;
    }
};

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Audio::InitForTesting(false);
        ResetServiceGlobalsForTests();
        engine::Music::Stop();
        engine::AudioListener::position = glm::vec3(0.0f);
        MainModel::isSound = true;
        MainModel::isMusic = true;

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::filesystem::temp_directory_path() / ("snake-sound-" + std::to_string(getpid()) + "-" +
                                                             info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        for (const auto& [type, seconds] : ClipSeconds())
            WriteFile(std::string(ToString(type)) + ".wav", ToneWav(seconds));

        engine::Log::SetSink(&LogCapture::Sink, &log);
        manager = SoundManager::Instance();
        manager->soundsFolder = m_folder.string();
    }
    void TearDown() override {
        ResetServiceGlobalsForTests();
        engine::Music::Stop();
        engine::Log::SetSink(nullptr, nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    void WriteFile(const std::string& name, const std::string& bytes) {
        std::ofstream out(m_folder / name, std::ios::binary);
        out << bytes;
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::World::Get().Step(engine::Time::kFixedStep);
    }
    // Frames that cover `seconds` plus the frame the player needs to report back.
    static int FramesFor(float seconds) {
        return static_cast<int>(std::ceil(seconds / engine::Time::kFixedStep)) + 2;
    }
    static engine::AudioSource* SourceOf(engine::GameObject* player) {
        return player ? player->GetComponent<engine::AudioSource>() : nullptr;
    }

    SoundManager* manager = nullptr;
    LogCapture log;
    std::filesystem::path m_folder;
};

}  // namespace soundtest
