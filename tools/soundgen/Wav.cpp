/*
 * Turns a float buffer into a WAV file: a 44-byte header written field by field, then the samples
 * in one block. The put helpers split numbers into bytes low end first, as RIFF requires, so the
 * result does not depend on the byte order of the machine.
 */
#include "Wav.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace snd {

namespace {

void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}

void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}

}  // namespace

bool writeWav(const std::string& path, const Buffer& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 36 of the 44 header bytes plus the
    // data.
    put32(out, 36 + dataBytes);
    out.write("WAVE", 4);
    out.write("fmt ", 4);
    put32(out, 16);  // chunk size
    put16(out, 1);   // PCM
    put16(out, 1);   // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);  // byte rate
    put16(out, 2);                                // block align
    put16(out, 16);                               // bits per sample
    out.write("data", 4);
    put32(out, dataBytes);
    std::vector<char> pcm(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the conversion because a value past full scale would not fit 16
        // bits. Full scale is symmetric: 1 becomes 32767 and -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        pcm[i * 2] = static_cast<char>(v & 0xff);
        pcm[i * 2 + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
    // Stream errors stick, so this one check also covers the header writes above.
    if (!out) {
        std::fprintf(stderr, "soundgen: failed while writing %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace snd
