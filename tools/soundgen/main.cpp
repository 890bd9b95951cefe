// snake_soundgen: synthesises every sound of the game into <out>/sounds as 16-bit mono WAV, with a
// manifest.json. Effects are 44.1 kHz; music loops are 22.05 kHz to keep the files small.
//   snake_soundgen <out>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace {

constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

// One output file. The name serves as both file stem and manifest name, and make delays the
// synthesis until the entry's turn in the loop.
struct Entry {
    std::string name;
    int soundType;  // SoundType value, or -1 for files outside the enumeration
    int rate;
    bool loop;
    std::function<snd::Buffer()> make;
};

}  // namespace

// Exit codes: 2 for wrong usage, 1 when the folder, a sound or the manifest could not be written,
// 0 when everything succeeded.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: snake_soundgen <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/sounds";
    std::error_code ec;
    // The error_code overload reports failure through ec instead of throwing, and a folder that
    // already exists is not an error, so repeated runs work.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();

    // Each loop is rendered once and written under both of its names.
    snd::Buffer menu = snd::renderTrack(snd::menuTrack(), kMusicRate);
    // The entries below capture menu and game by reference and return copies, so both buffers must
    // outlive the list. The treasure track is instead rendered when its entry is reached.
    snd::Buffer game = snd::renderTrack(snd::gameTrack(), kMusicRate);
    const int e = kEffectRate;
    const std::vector<Entry> entries = {
        {"MusicInfinity", 0, kMusicRate, true, [&] { return game; }},
        {"MusicTreasure", 1, kMusicRate, true,
         [] { return snd::renderTrack(snd::treasureTrack(), kMusicRate); }},
        {"MusicMenu", 2, kMusicRate, true, [&] { return menu; }},
        {"MusicWin", 3, e, false, [e] { return snd::musicWin(e); }},
        {"MusicLose", 4, e, false, [e] { return snd::musicLose(e); }},
        {"SoundDie", 5, e, false, [e] { return snd::soundDie(e); }},
        {"SoundAccelerate", 6, e, false, [e] { return snd::soundAccelerate(e); }},
        {"SoundBooster", 7, e, false, [e] { return snd::soundBooster(e); }},
        {"SoundCoin", 8, e, false, [e] { return snd::soundCoin(e); }},
        {"SoundFruit", 9, e, false, [e] { return snd::soundFruit(e); }},
        {"AudioClick", 10, e, false, [e] { return snd::audioClick(e); }},
        {"AudioConfirm", 11, e, false, [e] { return snd::audioConfirm(e); }},
        {"AudioReward", 12, e, false, [e] { return snd::audioReward(e); }},
        {"AudioSpin", 13, e, false, [e] { return snd::audioSpin(e); }},
        {"AudioStartGame", 14, e, false, [e] { return snd::audioStartGame(e); }},
        {"AudioEatCoin", 15, e, false, [e] { return snd::audioEatCoin(e); }},
    };

    int failures = 0;
    size_t bytes = 0;
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& en : entries) {
        // Rendered, written and released one at a time, so the effects are not all held in memory
        // together.
        snd::Buffer b = en.make();
        const std::string file = en.name + ".wav";
        if (!snd::writeWav(folder + "/" + file, b, en.rate)) {
            // A failed file is counted and left out of the manifest, while the remaining sounds
            // are still written.
            ++failures;
            continue;
        }
        // 44 header bytes plus two per sample, matching what writeWav puts out.
        bytes += 44 + b.size() * 2;
        nlohmann::json j;
        j["name"] = en.name;
        j["file"] = file;
        // A negative type means the key is absent from the manifest, so a reader has to treat
        // soundType as optional.
        if (en.soundType >= 0) j["soundType"] = en.soundType;
        j["sampleRate"] = en.rate;
        // Rounded to milliseconds: 12345 samples at 44100 are 0.27993 s, stored as 0.28.
        j["seconds"] = std::round(static_cast<double>(b.size()) / en.rate * 1000.0) / 1000.0;
        j["loop"] = en.loop;
        list.push_back(j);
    }
    nlohmann::json root;
    root["version"] = 1;
    root["format"] = "wav pcm16 mono";
    root["sounds"] = list;
    // Written last because it lists only the sounds that reached the disk; it is produced even if
    // some of them failed.
    std::ofstream out(folder + "/manifest.json");
    out << root.dump(1) << "\n";
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s/manifest.json\n", folder.c_str());
        ++failures;
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The count and size cover successful sounds only, and the time includes rendering the menu
    // and game tracks up front.
    std::printf("soundgen: %zu sounds, %.1f MB in %.2f s%s\n", list.size(), bytes / 1048576.0, secs,
                failures ? " (with failures)" : "");
    return failures ? 1 : 0;
}
