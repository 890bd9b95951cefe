#pragma once

// One-note voices shared by the effects and the music. Each returns the note's samples (including
// its release tail) at the given rate; gate is how long the note is held, in seconds.

#include "Synth.h"

namespace snd {

Buffer bell(double hz, double seconds, float velocity, int rate);
Buffer pluck(double hz, double seconds, float velocity, int rate, double brightness = 0.5);
Buffer pad(double hz, double gate, float velocity, int rate);
Buffer bass(double hz, double gate, float velocity, int rate);
Buffer lead(double hz, double gate, float velocity, int rate);
Buffer brass(double hz, double gate, float velocity, int rate);
Buffer chip(double hz, double gate, float velocity, int rate, double pulseWidth = 0.5);

Buffer kick(int rate, float velocity = 1.0f);
Buffer snare(int rate, float velocity = 1.0f, uint32_t seed = 7);
Buffer clap(int rate, float velocity = 1.0f, uint32_t seed = 11);
Buffer hat(int rate, bool open, float velocity = 1.0f, uint32_t seed = 13);
Buffer crash(int rate, float velocity = 1.0f, uint32_t seed = 17);

}  // namespace snd
