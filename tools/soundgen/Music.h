#pragma once

// Seamless music loops: a small sequencer plays chords, bass, arpeggio, melody and drums from a
// loop description, wraps every ringing tail to the loop start and reverbs the result as a loop.

#include <vector>

#include "Synth.h"

namespace snd {

enum class Voice { Bell, Pluck, Lead, Chip, Brass };

struct Chord {
    std::vector<int> tones;  // MIDI notes of the chord around octave 4; tones[0] is the root
};

struct MelodyNote {
    double beat;   // from the loop start
    int note;      // MIDI
    double beats;  // length
};

struct LoopScore {
    double bpm = 110;
    std::vector<Chord> chords;  // one per bar (4/4)
    std::vector<MelodyNote> melody;
    Voice melodyVoice = Voice::Pluck;
    Voice arpVoice = Voice::Bell;
    int arpPerBeat = 2;                       // 2 = eighths, 4 = sixteenths
    std::vector<int> arpPattern{0, 1, 2, 3};  // indices into the chord tones stacked over two octaves
    int drumStyle = 0;                        // 0 soft, 1 driving, 2 adventure
    int bassStyle = 0;                        // 0 root pulse, 1 octave eighths, 2 syncopated 3-3-2
    float padGain = 0.5f, arpGain = 0.35f, melodyGain = 0.5f, bassGain = 0.6f, drumGain = 0.6f;
    float reverbMix = 0.3f;
    bool duckPad = false;  // pump the pad under the kick
};

// The loop as samples; its length is exactly bars * 4 beats.
Buffer renderLoop(const LoopScore& score, int rate);

// The three loops of the game.
LoopScore menuLoop();
LoopScore gameLoop();
LoopScore treasureLoop();

}  // namespace snd
