#include "Music.h"

#include <algorithm>

#include "Instruments.h"

namespace snd {

namespace {

Buffer voiceNote(Voice v, double hz, double gate, float vel, int rate) {
    switch (v) {
        case Voice::Bell:
            return bell(hz, std::max(0.6, gate * 2.5), vel, rate);
        case Voice::Pluck:
            return pluck(hz, std::max(0.5, gate * 2.0), vel, rate, 0.75);
        case Voice::Lead:
            return lead(hz, gate, vel, rate);
        case Voice::Chip:
            return chip(hz, gate, vel, rate, 0.25);
        default:
            return brass(hz, gate, vel, rate);
    }
}

// A bus the loop is mixed into; note positions are counted in beats.
struct Bus {
    Buffer buf;
    double samplesPerBeat;
    void add(double beat, const Buffer& b, float gain) {
        mixInto(buf, b, static_cast<long>(std::lround(beat * samplesPerBeat)), gain);
    }
};

// Small deterministic variation so repeated notes are not identical.
float humanize(int i) {
    return 0.9f + 0.1f * static_cast<float>(std::sin(i * 12.9898) * 0.5 + 0.5);
}

}  // namespace

Buffer renderLoop(const LoopScore& score, int rate) {
    const int bars = static_cast<int>(score.chords.size());
    const double beatSec = 60.0 / score.bpm;
    const double spb = beatSec * rate;
    const size_t loopLen = static_cast<size_t>(std::lround(bars * 4 * spb));
    Bus pads{Buffer(loopLen, 0.0f), spb}, arps{Buffer(loopLen, 0.0f), spb}, mel{Buffer(loopLen, 0.0f), spb};
    Bus bassBus{Buffer(loopLen, 0.0f), spb}, drums{Buffer(loopLen, 0.0f), spb};

    int counter = 0;
    std::vector<double> kicks;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& ch = score.chords[bar];
        const double b0 = bar * 4.0;
        for (int tone : ch.tones)
            pads.add(b0, pad(midiHz(tone), 4 * beatSec * 0.98, 0.8f, rate), score.padGain);

        // Arpeggio over the chord tones stacked into two octaves, an octave up.
        std::vector<int> stack;
        for (int oct = 0; oct < 2; ++oct)
            for (int tone : ch.tones) stack.push_back(tone + 12 + oct * 12);
        const int steps = 4 * score.arpPerBeat;
        for (int s = 0; s < steps; ++s) {
            int idx = score.arpPattern[s % score.arpPattern.size()] % static_cast<int>(stack.size());
            double beat = b0 + static_cast<double>(s) / score.arpPerBeat;
            float vel = (s % score.arpPerBeat == 0 ? 1.0f : 0.75f) * humanize(counter++);
            arps.add(
                beat,
                voiceNote(score.arpVoice, midiHz(stack[idx]), beatSec / score.arpPerBeat * 0.9, vel, rate),
                score.arpGain);
        }

        // Bass.
        const int root = ch.tones[0] - 24;
        auto bassAt = [&](double beat, int note, double beats, float vel) {
            bassBus.add(b0 + beat, bass(midiHz(note), beats * beatSec, vel * humanize(counter++), rate),
                        score.bassGain);
        };
        switch (score.bassStyle) {
            case 1:
                for (int e = 0; e < 8; ++e)
                    bassAt(e * 0.5, root + (e % 2 ? 12 : 0), 0.42, e % 2 ? 0.8f : 1.0f);
                break;
            case 2:
                for (double beat : {0.0, 1.5, 3.0}) bassAt(beat, root, 1.2, 1.0f);
                bassAt(3.5, root + 12, 0.4, 0.8f);
                break;
            default:
                bassAt(0, root, 1.6, 1.0f);
                bassAt(2, root, 1.2, 0.85f);
                bassAt(3.5, root + 7, 0.4, 0.7f);
                break;
        }

        // Drums.
        auto hit = [&](double beat, const Buffer& b, float gain) {
            drums.add(b0 + beat, b, gain * score.drumGain);
        };
        switch (score.drumStyle) {
            case 1:
                for (int q = 0; q < 4; ++q) {
                    hit(q, kick(rate), 1.0f);
                    kicks.push_back(b0 + q);
                }
                hit(1, snare(rate, 1.0f, 7 + bar), 0.7f);
                hit(3, snare(rate, 1.0f, 9 + bar), 0.7f);
                for (int s = 0; s < 16; ++s)
                    hit(s * 0.25, hat(rate, false, 1.0f, 21 + s), s % 4 == 2 ? 0.55f : 0.3f);
                hit(3.5, hat(rate, true, 1.0f, 5), 0.35f);
                if (bar == 0) hit(0, crash(rate), 0.45f);
                if (bar % 4 == 3) {
                    for (int f = 0; f < 4; ++f)
                        hit(3 + f * 0.25, snare(rate, 0.6f + f * 0.1f, 40 + f), 0.45f);
                }
                break;
            case 2:
                for (double k : {0.0, 1.5, 2.5}) {
                    hit(k, kick(rate), 0.95f);
                    kicks.push_back(b0 + k);
                }
                hit(1, clap(rate, 1.0f, 3 + bar), 0.6f);
                hit(3, snare(rate, 1.0f, 13 + bar), 0.65f);
                for (int s = 0; s < 16; ++s)
                    hit(s * 0.25, hat(rate, false, 1.0f, 31 + s), s % 2 ? 0.22f : 0.38f);
                if (bar == 0) hit(0, crash(rate), 0.4f);
                if (bar % 4 == 3) hit(3.5, hat(rate, true, 1.0f, 8), 0.4f);
                break;
            default:
                hit(0, kick(rate), 0.8f);
                hit(2, kick(rate), 0.65f);
                kicks.push_back(b0);
                kicks.push_back(b0 + 2);
                hit(1, clap(rate, 1.0f, 3 + bar), 0.35f);
                hit(3, clap(rate, 1.0f, 5 + bar), 0.35f);
                for (int e = 0; e < 8; ++e)
                    hit(e * 0.5, hat(rate, false, 1.0f, 51 + e), e % 2 ? 0.3f : 0.18f);
                if (bar % 2 == 1) hit(3.5, hat(rate, true, 1.0f, 2), 0.25f);
                break;
        }
    }
    for (const MelodyNote& m : score.melody) {
        mel.add(
            m.beat,
            voiceNote(score.melodyVoice, midiHz(m.note), m.beats * beatSec * 0.92, humanize(counter++), rate),
            score.melodyGain);
    }

    for (Bus* b : {&pads, &arps, &mel, &bassBus, &drums}) wrapTail(b->buf, loopLen);

    if (score.duckPad) {
        // Side-chain style pump: the pad dips after every kick (kicks wrap around the loop too).
        for (size_t i = 0; i < loopLen; ++i) {
            double beat = i / spb;
            double since = 1e9;
            for (double k : kicks) {
                double d = beat - k;
                if (d < 0) d += bars * 4.0;
                since = std::min(since, d);
            }
            pads.buf[i] *= static_cast<float>(1.0 - 0.45 * std::exp(-since * 6.0));
        }
    }

    Buffer send(loopLen, 0.0f), mix(loopLen, 0.0f);
    for (size_t i = 0; i < loopLen; ++i) {
        send[i] = pads.buf[i] + arps.buf[i] + mel.buf[i];
        mix[i] = send[i] + bassBus.buf[i] + drums.buf[i];
    }
    Buffer wet = reverb(send, rate, 0.8f, 0.45f, true);
    for (size_t i = 0; i < loopLen; ++i) mix[i] += wet[i] * score.reverbMix;
    dcBlock(mix, rate, true);
    normalize(mix, 1.0f);
    softClip(mix, 1.3f);
    normalize(mix, 0.85f);
    return mix;
}

LoopScore menuLoop() {
    LoopScore s;
    s.bpm = 96;
    const Chord C{{60, 64, 67}}, Am{{57, 60, 64}}, F{{53, 57, 60}}, G{{55, 59, 62}}, Em{{52, 55, 59}};
    s.chords = {C, Am, F, G, C, Em, F, G};
    s.melody = {{0, 76, 1.5}, {1.5, 79, 0.5}, {2, 79, 1},  {3, 76, 1},    {4, 81, 1.5},    {5.5, 79, 0.5},
                {6, 76, 2},   {8, 77, 1},     {9, 81, 1},  {10, 84, 1},   {11, 81, 1},     {12, 79, 3},
                {15, 74, 1},  {16, 76, 1},    {17, 79, 1}, {18, 84, 1.5}, {19.5, 83, 0.5}, {20, 83, 1},
                {21, 79, 1},  {22, 76, 2},    {24, 81, 1}, {25, 79, 1},   {26, 77, 1},     {27, 81, 1},
                {28, 79, 2},  {30, 77, 1},    {31, 74, 1}};
    s.melodyVoice = Voice::Pluck;
    s.arpVoice = Voice::Bell;
    s.arpPerBeat = 2;
    s.arpPattern = {0, 2, 3, 4, 3, 2, 1, 2};
    s.drumStyle = 0;
    s.bassStyle = 0;
    s.padGain = 0.45f;
    s.arpGain = 0.22f;
    s.melodyGain = 0.55f;
    s.bassGain = 0.42f;
    s.drumGain = 0.5f;
    s.reverbMix = 0.35f;
    return s;
}

LoopScore gameLoop() {
    LoopScore s;
    s.bpm = 120;
    const Chord Am{{57, 60, 64}}, F{{53, 57, 60}}, C{{60, 64, 67}}, G{{55, 59, 62}}, Em{{52, 55, 59}},
        E{{52, 56, 59}};
    s.chords = {Am, F, C, G, Am, F, C, G, F, G, Em, E};
    s.melody = {{16, 81, 0.5},   {16.5, 84, 0.5}, {17, 88, 1}, {18, 86, 0.5}, {18.5, 84, 0.5}, {19, 81, 1},
                {20, 81, 0.5},   {20.5, 84, 0.5}, {21, 84, 1}, {22, 81, 0.5}, {22.5, 79, 0.5}, {23, 77, 1},
                {24, 79, 0.5},   {24.5, 84, 0.5}, {25, 88, 1}, {26, 86, 1},   {27, 84, 1},     {28, 83, 1.5},
                {29.5, 86, 0.5}, {30, 79, 2},     {32, 81, 1}, {33, 84, 1},   {34, 89, 1},     {35, 88, 1},
                {36, 86, 1},     {37, 83, 1},     {38, 79, 1}, {39, 86, 1},   {40, 88, 2},     {42, 83, 1},
                {43, 79, 1},     {44, 80, 1},     {45, 83, 1}, {46, 88, 2}};
    s.melodyVoice = Voice::Lead;
    s.arpVoice = Voice::Pluck;
    s.arpPerBeat = 4;
    s.arpPattern = {0, 1, 2, 3, 2, 1, 3, 4};
    s.drumStyle = 1;
    s.bassStyle = 1;
    s.padGain = 0.4f;
    s.arpGain = 0.3f;
    s.melodyGain = 0.42f;
    s.bassGain = 0.45f;
    s.drumGain = 0.6f;
    s.reverbMix = 0.25f;
    s.duckPad = true;
    return s;
}

LoopScore treasureLoop() {
    LoopScore s;
    s.bpm = 132;
    const Chord Dm{{62, 65, 69}}, C{{60, 64, 67}}, Bb{{58, 62, 65}}, A{{57, 61, 64}}, Gm{{55, 58, 62}};
    s.chords = {Dm, C, Bb, C, Dm, C, Bb, A, Gm, Bb, C, A};
    s.melody = {{0, 74, 0.5},   {0.5, 77, 0.5}, {1, 81, 1},      {2, 79, 0.5},  {2.5, 77, 0.5},  {3, 76, 0.5},
                {3.5, 77, 0.5}, {4, 79, 1},     {5, 76, 1},      {6, 72, 1},    {7, 76, 1},      {8, 77, 1.5},
                {9.5, 74, 0.5}, {10, 70, 1},    {11, 74, 1},     {12, 76, 0.5}, {12.5, 79, 0.5}, {13, 84, 2},
                {16, 81, 1},    {17, 81, 0.5},  {17.5, 79, 0.5}, {18, 77, 1},   {19, 74, 1},     {20, 76, 1},
                {21, 79, 1},    {22, 76, 1},    {23, 72, 1},     {24, 74, 1},   {25, 77, 1},     {26, 82, 1},
                {27, 81, 1},    {28, 81, 1},    {29, 85, 1},     {30, 88, 2},   {32, 86, 1},     {33, 82, 1},
                {34, 79, 2},    {36, 77, 1},    {37, 82, 1},     {38, 86, 2},   {40, 88, 1},     {41, 84, 1},
                {42, 79, 1},    {43, 84, 1},    {44, 85, 1},     {45, 88, 1},   {46, 81, 2}};
    s.melodyVoice = Voice::Chip;
    s.arpVoice = Voice::Bell;
    s.arpPerBeat = 4;
    s.arpPattern = {0, 2, 4, 2, 3, 2, 4, 5};
    s.drumStyle = 2;
    s.bassStyle = 2;
    s.padGain = 0.35f;
    s.arpGain = 0.16f;
    s.melodyGain = 0.5f;
    s.bassGain = 0.5f;
    s.drumGain = 0.6f;
    s.reverbMix = 0.25f;
    return s;
}

}  // namespace snd
