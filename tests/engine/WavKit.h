#pragma once
// Sound files made in memory for the audio tests: a 16-bit PCM mono sine as a RIFF WAV file.
#include <cmath>
#include <cstdint>
#include <string>

namespace wavkit {

inline void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline std::string SineWav(float seconds, int rate, float hz, double amplitude) {
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * static_cast<float>(rate)));
    std::string data;
    for (uint32_t i = 0; i < frames; ++i)
        Put16(data,
              static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(6.283185307 * hz * i / rate))));
    std::string wav = "RIFF";
    Put32(wav, 36 + static_cast<uint32_t>(data.size()));
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);  // PCM
    Put16(wav, 1);  // mono
    Put32(wav, static_cast<uint32_t>(rate));
    Put32(wav, static_cast<uint32_t>(rate * 2));
    Put16(wav, 2);
    Put16(wav, 16);
    wav += "data";
    Put32(wav, static_cast<uint32_t>(data.size()));
    return wav + data;
}

}  // namespace wavkit
