// The generated music: looped tracks are long, join without a click, and each track is its own.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/AssetPath.h"

namespace {

// 16-bit mono samples of a WAV as -1..1; empty when it cannot be read.
std::vector<float> ReadSamples(const std::string& path, int& rate) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    std::vector<float> samples;
    // A file that fails to load leaves `rate` untouched; one in another format sets `rate` but
    // still returns no samples.
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) return samples;
    if (wav.format == AUDIO_S16LSB && wav.channels == 1) {
        const auto* pcm = reinterpret_cast<const int16_t*>(data);
        // Two bytes make one sample. Dividing by 32768 maps -32768 to exactly -1 and 32767 to just
        // under 1.
        samples.resize(bytes / 2);
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = pcm[i] / 32768.0f;
    }
    rate = wav.freq;
    SDL_FreeWAV(data);
    return samples;
}

struct Track {
    std::string name;
    bool loop = false;
    std::vector<float> samples;
    int rate = 0;
};

class MusicLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string folder = engine::AssetPath("sounds");
        std::ifstream in(folder + "/manifest.json");
        // Missing sounds skip the tests instead of failing them. A manifest that exists but cannot
        // be parsed does fail: parsing without exceptions yields a discarded value, which contains
        // no "sounds".
        if (!in) GTEST_SKIP() << "no generated sounds at " << folder;
        const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(manifest.contains("sounds"));
        for (const auto& entry : manifest["sounds"]) {
            const std::string name = entry.value("name", "");
            // Finding the prefix at position 0 means the name starts with it; other sounds are
            // ignored.
            if (name.rfind("Music", 0) != 0 && name.rfind("music_", 0) != 0) continue;
            Track t{name, entry.value("loop", false), {}, 0};
            t.samples = ReadSamples(folder + "/" + entry.value("file", ""), t.rate);
            // Later tests divide by the sample count, so an empty track must stop here.
            ASSERT_FALSE(t.samples.empty()) << name;
            m_tracks.push_back(std::move(t));
        }
    }

    // The pointer refers into `m_tracks` and stays valid because the list does not change after
    // SetUp. A missing name gives null.
    const Track* Find(const std::string& name) const {
        for (const Track& t : m_tracks)
            if (t.name == name) return &t;
        return nullptr;
    }

    std::vector<Track> m_tracks;
};

TEST_F(MusicLoopTest, EveryLoopLastsAtLeastNinetySecondsAndJoinsWithinASmallStep) {
    int loops = 0;
    for (const Track& t : m_tracks) {
        if (!t.loop) continue;
        SCOPED_TRACE(t.name);
        ++loops;
        // Samples divided by rate give seconds: at 44100 Hz, 90 seconds are 3,969,000 samples.
        EXPECT_GE(static_cast<double>(t.samples.size()) / t.rate, 90.0);
        // The seam is one more step of the waveform: no larger than a quiet sample-to-sample move.
        EXPECT_LE(std::fabs(t.samples.back() - t.samples.front()), 0.02f);
    }
    // Without this, a manifest with no loops would pass the checks above by never running them.
    EXPECT_GE(loops, 3);
}

TEST_F(MusicLoopTest, TheLoopsAreTheOnesTheGamePlaysOnRepeat) {
    for (const char* name : {"MusicMenu", "MusicInfinity", "MusicTreasure"}) {
        const Track* t = Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->loop) << name;
    }
}

TEST_F(MusicLoopTest, TheMenuEndlessTreasureWinAndLoseTracksAreDistinct) {
    const char* names[] = {"MusicMenu", "MusicInfinity", "MusicTreasure", "MusicWin", "MusicLose"};
    // Starting `j` after `i` compares each pair once: five names give ten pairs.
    for (size_t i = 0; i < std::size(names); ++i)
        for (size_t j = i + 1; j < std::size(names); ++j) {
            const Track* a = Find(names[i]);
            const Track* b = Find(names[j]);
            ASSERT_TRUE(a && b);
            SCOPED_TRACE(std::string(names[i]) + " / " + names[j]);
            // Tracks may differ in length, so only the shared beginning is compared. Identical
            // audio would average a difference of 0.
            const size_t n = std::min(a->samples.size(), b->samples.size());
            double diff = 0;
            for (size_t k = 0; k < n; ++k) diff += std::fabs(a->samples[k] - b->samples[k]);
            EXPECT_GT(diff / n, 0.01);
        }
}

// Every music track is measured here, looped or not. The level is the root mean square in decibels
// relative to full scale: 0.2 gives about -14 and passes, while 0.1 gives -20 and is too quiet.
TEST_F(MusicLoopTest, LoopsKeepAFullLevelWithoutClipping) {
    for (const Track& t : m_tracks) {
        SCOPED_TRACE(t.name);
        double sum = 0;
        float peak = 0;
        for (float s : t.samples) {
            sum += s * s;
            peak = std::max(peak, std::fabs(s));
        }
        const double rmsDb = 20 * std::log10(std::sqrt(sum / t.samples.size()));
        EXPECT_LT(peak, 0.99f);
        EXPECT_GT(rmsDb, -18.0);
        EXPECT_LT(rmsDb, -10.0);
    }
}

}  // namespace
