#pragma once

#include <string>

#include "Synth.h"

namespace snd {

// Writes 16-bit mono PCM WAV (RIFF/WAVE, one "fmt " and one "data" chunk). Samples are clamped to
// -1..1. False (with a message on stderr) when the file cannot be written.
bool writeWav(const std::string& path, const Buffer& samples, int rate);

}  // namespace snd
