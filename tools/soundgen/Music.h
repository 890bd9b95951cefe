#pragma once

// Seamless music loops: a small sequencer plays chords, bass, arpeggio, melody and drums from a
// track of parts (intro, verses, a break, the return of the main part), wraps every ringing tail to
// the loop start and reverbs the result as a loop. A track lasts well over a minute so a player does
// not hear it come round every few seconds.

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
    // Which layers play in this part (an intro or a break leaves some out).
    bool pads = true, arps = true, bassLine = true, drumKit = true;
};

// Parts played one after another, then from the top again. Tempo, reverb and ducking come from the
// first part; each part brings its own chords, melody, instruments and layers.
struct Track {
    std::vector<LoopScore> parts;
    float drive = 1.3f;  // saturation before the final level: more drive, louder body for the same peak
};

// The track as one loop; its length is exactly (all parts' bars) * 4 beats. The loop starts a few
// milliseconds before the first downbeat, at the quietest step, so its seam is a small step.
Buffer renderTrack(const Track& track, int rate);
// A single part as a loop.
Buffer renderLoop(const LoopScore& score, int rate);

// The three looping tracks of the game.
Track menuTrack();
Track gameTrack();
Track treasureTrack();

}  // namespace snd
