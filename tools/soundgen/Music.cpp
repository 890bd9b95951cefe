/*
 * Turns track data into seamless music loops. The functions at the end describe tracks as lists of
 * LoopScore parts, made by copying a main loop and changing chords, melody, patterns or layers.
 * renderTrack places the parts one after another on five buses, with renderPart turning chords and
 * rhythms into notes and voiceNote picking the instrument. Then the order matters: tails are
 * wrapped, kicks pump the pad, reverb is added, and the mix is levelled, clipped and turned to its
 * start point. Tempo, pumping and reverb level come from the first part.
 */
#include "Music.h"

#include <algorithm>

#include "Instruments.h"

namespace snd {

namespace {

// Bell and pluck ring out instead of being held, so they get a total length of 2.5 or 2 gates with
// a floor. A game arpeggio gate of 0.1125 s would give 0.225 s and is raised to 0.5 s.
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
    // Rounding is applied to the whole position, so errors do not add up along the loop: at 120
    // bpm and 44100 Hz, beat 1.5 is sample 33075.
    double samplesPerBeat;
    void add(double beat, const Buffer& b, float gain) {
        mixInto(buf, b, static_cast<long>(std::lround(beat * samplesPerBeat)), gain);
    }
};

// Small deterministic variation so repeated notes are not identical.
float humanize(int i) {
    return 0.9f + 0.1f * static_cast<float>(std::sin(i * 12.9898) * 0.5 + 0.5);
}

// Every part's notes go onto the shared buses at its own beat offset.
struct Buses {
    Bus pads, arps, mel, bass, drums;
    std::vector<double> kicks;  // beats of every kick, for the pad pump
    // Adding or removing a note shifts the index, and so the loudness, of the humanized notes
    // rendered after it.
    int counter = 0;            // humanize index, running over the whole track
};

// p0 is the part's first beat within the track, and beatSec is the track's tempo; the part's own
// bpm is not read here. Chords need at least one tone, and arps need a non-empty pattern.
void renderPart(const LoopScore& score, double beatSec, double p0, Buses& out, int rate) {
    const int bars = static_cast<int>(score.chords.size());
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& ch = score.chords[bar];
        const double b0 = p0 + bar * 4.0;
        if (score.pads)
            for (int tone : ch.tones)
                out.pads.add(b0, pad(midiHz(tone), 4 * beatSec * 0.98, 0.8f, rate), score.padGain);

        // Arpeggio over the chord tones stacked into two octaves, an octave up.
        std::vector<int> stack;
        // A triad 60, 64, 67 becomes 72, 76, 79, 84, 88, 91.
        for (int oct = 0; oct < 2; ++oct)
            for (int tone : ch.tones) stack.push_back(tone + 12 + oct * 12);
        const int steps = 4 * score.arpPerBeat;
        for (int s = 0; score.arps && s < steps; ++s) {
            // Both the step and the pattern entry wrap, so a pattern may be shorter than the bar
            // and an entry may exceed the stack: with six tones, 7 means 1.
            int idx = score.arpPattern[s % score.arpPattern.size()] % static_cast<int>(stack.size());
            double beat = b0 + static_cast<double>(s) / score.arpPerBeat;
            float vel = (s % score.arpPerBeat == 0 ? 1.0f : 0.75f) * humanize(out.counter++);
            out.arps.add(
                beat,
                voiceNote(score.arpVoice, midiHz(stack[idx]), beatSec / score.arpPerBeat * 0.9, vel, rate),
                score.arpGain);
        }

        // Bass.
        const int root = ch.tones[0] - 24;
        auto bassAt = [&](double beat, int note, double beats, float vel) {
            out.bass.add(b0 + beat, bass(midiHz(note), beats * beatSec, vel * humanize(out.counter++), rate),
                         score.bassGain);
        };
        switch (score.bassLine ? score.bassStyle : -1) {
            case -1:
                break;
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

        // Drums; a crash opens each part that has them.
        auto hit = [&](double beat, const Buffer& b, float gain) {
            out.drums.add(b0 + beat, b, gain * score.drumGain);
        };
        switch (score.drumKit ? score.drumStyle : -1) {
            case -1:
                break;
            case 1:
                for (int q = 0; q < 4; ++q) {
                    hit(q, kick(rate), 1.0f);
                    // The pump in renderTrack reads this list, not the audio, so a kick that is
                    // mixed in needs its beat recorded as well.
                    out.kicks.push_back(b0 + q);
                }
                hit(1, snare(rate, 1.0f, 7 + bar), 0.7f);
                hit(3, snare(rate, 1.0f, 9 + bar), 0.7f);
                for (int s = 0; s < 16; ++s)
                    hit(s * 0.25, hat(rate, false, 1.0f, 21 + s), s % 4 == 2 ? 0.55f : 0.3f);
                hit(3.5, hat(rate, true, 1.0f, 5), 0.35f);
                if (bar == 0) hit(0, crash(rate), 0.45f);
                // Every fourth bar ends in a four-hit snare fill on its last beat. bar counts from
                // the start of the part, so the fill leads out of parts whose length is a multiple
                // of four.
                if (bar % 4 == 3) {
                    for (int f = 0; f < 4; ++f)
                        hit(3 + f * 0.25, snare(rate, 0.6f + f * 0.1f, 40 + f), 0.45f);
                }
                break;
            case 2:
                for (double k : {0.0, 1.5, 2.5}) {
                    hit(k, kick(rate), 0.95f);
                    out.kicks.push_back(b0 + k);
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
                out.kicks.push_back(b0);
                out.kicks.push_back(b0 + 2);
                hit(1, clap(rate, 1.0f, 3 + bar), 0.35f);
                hit(3, clap(rate, 1.0f, 5 + bar), 0.35f);
                for (int e = 0; e < 8; ++e)
                    hit(e * 0.5, hat(rate, false, 1.0f, 51 + e), e % 2 ? 0.3f : 0.18f);
                if (bar % 2 == 1) hit(3.5, hat(rate, true, 1.0f, 2), 0.25f);
                break;
        }
    }
    for (const MelodyNote& m : score.melody) {
        out.mel.add(p0 + m.beat,
                    voiceNote(score.melodyVoice, midiHz(m.note), m.beats * beatSec * 0.92,
                              humanize(out.counter++), rate),
                    score.melodyGain);
    }
}

// Starts the loop at the smoothest step within the last few milliseconds, so the sample after the
// seam follows the one before it closely. The loop is circular, so turning it keeps it seamless.
void turnToQuietSeam(Buffer& buf, int rate) {
    // buf must hold at least one sample: buf[0] is read below, and n - 1 would wrap around for an
    // empty buffer.
    const size_t n = buf.size();
    // 15 ms is 661 samples at 44100 Hz. The limit n - 1 keeps k at 1 or more, so buf[k - 1]
    // exists.
    const size_t window = std::min(n - 1, static_cast<size_t>(rate * 0.015));
    size_t best = 0;
    // The cost is the jump across the cut plus half the level after it, so a small step near zero
    // wins. Position 0 is the baseline, with the last sample as its predecessor.
    float bestCost = std::fabs(buf[0] - buf[n - 1]) + 0.5f * std::fabs(buf[0]);
    for (size_t k = n - window; k < n; ++k) {
        const float cost = std::fabs(buf[k] - buf[k - 1]) + 0.5f * std::fabs(buf[k]);
        if (cost < bestCost) {
            bestCost = cost;
            best = k;
        }
    }
    // The chosen sample becomes the first, which moves up to 15 ms from the end to the front, so
    // the first beat sits that much later in the buffer.
    std::rotate(buf.begin(), buf.begin() + static_cast<long>(best), buf.end());
}

}  // namespace

Buffer renderTrack(const Track& track, int rate) {
    if (track.parts.empty()) return {};
    const LoopScore& first = track.parts.front();
    int bars = 0;
    for (const LoopScore& part : track.parts) bars += static_cast<int>(part.chords.size());
    const double beatSec = 60.0 / first.bpm;
    const double spb = beatSec * rate;
    const size_t loopLen = static_cast<size_t>(std::lround(bars * 4 * spb));
    const Bus silent{Buffer(loopLen, 0.0f), spb};
    Buses b{silent, silent, silent, silent, silent, {}, 0};
    double p0 = 0;
    for (const LoopScore& part : track.parts) {
        renderPart(part, beatSec, p0, b, rate);
        p0 += part.chords.size() * 4.0;
    }
    // Must follow the last part and precede the passes below, which work on exactly loopLen
    // samples of each bus. Notes that ring past the end carry on over the start.
    for (Bus* bus : {&b.pads, &b.arps, &b.mel, &b.bass, &b.drums}) wrapTail(bus->buf, loopLen);

    if (first.duckPad && !b.kicks.empty()) {
        // Side-chain style pump: the pad dips after every kick (kicks wrap around the loop too).
        std::sort(b.kicks.begin(), b.kicks.end());
        const double loopBeats = bars * 4.0;
        size_t next = 0;
        for (size_t i = 0; i < loopLen; ++i) {
            const double beat = i / spb;
            while (next < b.kicks.size() && b.kicks[next] <= beat) ++next;
            // Before the first kick, the distance runs back across the seam to the last one. The
            // game track has 192 beats and its last kick at 190.5, so beat 2 gives 2 + 192 - 190.5
            // = 3.5.
            const double since = next ? beat - b.kicks[next - 1] : beat + loopBeats - b.kicks.back();
            // The gain is 0.55 on the kick, about 0.90 a quarter beat later and practically 1
            // after a full beat.
            b.pads.buf[i] *= static_cast<float>(1.0 - 0.45 * std::exp(-since * 6.0));
        }
    }

    Buffer send(loopLen, 0.0f), mix(loopLen, 0.0f);
    for (size_t i = 0; i < loopLen; ++i) {
        // Only pads, arps and melody feed the reverb; bass and drums join the mix dry, which keeps
        // the low end from blurring.
        send[i] = b.pads.buf[i] + b.arps.buf[i] + b.mel.buf[i];
        mix[i] = send[i] + b.bass.buf[i] + b.drums.buf[i];
    }
    Buffer wet = reverb(send, rate, 0.8f, 0.45f, true);
    for (size_t i = 0; i < loopLen; ++i) mix[i] += wet[i] * first.reverbMix;
    dcBlock(mix, rate, true);
    // Peak 1 comes first, so track.drive pushes a known level into the clipper whatever the buses
    // sum to; the second pass sets the final peak. Turning comes last, as it moves samples without
    // changing their level.
    normalize(mix, 1.0f);
    softClip(mix, track.drive);
    normalize(mix, 0.85f);
    turnToQuietSeam(mix, rate);
    return mix;
}

Buffer renderLoop(const LoopScore& score, int rate) {
    return renderTrack(Track{{score}}, rate);
}

namespace {

// The main part of each track (its hook); the other parts are variations around it.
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
    // Entries index the six stacked tones: over C they play 72, 79, 84, 88, 84, 79, 76, 79,
    // filling one bar at two steps a beat.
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
    // The first four bars have no melody; it enters at beat 16, when the opening chords come round
    // again.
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
    // renderTrack reads this from the track's first part; variation and layers copy it along, so
    // the intro carries it for the whole game track.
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

// A melody that follows the chords: per bar, the rhythm's slots take chord tones (stacked over two
// octaves) in the order of the contour; every fourth bar ends the phrase on a long root.
std::vector<MelodyNote> chordMelody(const std::vector<Chord>& chords,
                                    const std::vector<std::pair<double, double>>& rhythm,
                                    const std::vector<int>& contour, int transpose) {
    std::vector<MelodyNote> notes;
    // Not reset per bar, so the contour runs across bar lines. In the menu, 4 slots over 3 bars
    // use its 12 entries exactly; the game's 5 slots take 15 steps through 10 entries, so its
    // second phrase starts halfway in.
    size_t step = 0;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const std::vector<int>& t = chords[bar].tones;
        const double b0 = bar * 4.0;
        // The closing bar takes nothing from the contour: one beat of the first tone an octave up,
        // then three beats of the third tone, so chords need three tones. G with transpose 12
        // gives 79, then 74.
        if (bar % 4 == 3) {
            notes.push_back({b0, t[0] + 12 + transpose, 1.0});
            notes.push_back({b0 + 1, t[2] + transpose, 3.0});
            continue;
        }
        for (const auto& [beat, beats] : rhythm) {
            const int k = contour[step++ % contour.size()];
            // k / 3 picks the octave and k % 3 the tone: over Am with transpose 12, k = 4 is 60 +
            // 12 + 12 = 84.
            notes.push_back({b0 + beat, t[k % 3] + 12 * (k / 3) + transpose, beats});
        }
    }
    return notes;
}

// A copy of part with other chords and melody, for a contrasting section.
LoopScore variation(LoopScore part, std::vector<Chord> chords, std::vector<MelodyNote> melody) {
    // part arrives by value, so the source score keeps its own chords and melody; tempo, voices,
    // gains and styles carry over.
    part.chords = std::move(chords);
    part.melody = std::move(melody);
    return part;
}

// The first bars of part only (melody notes past them dropped).
LoopScore firstBars(LoopScore part, size_t bars) {
    part.chords.resize(std::min(bars, part.chords.size()));
    // The test is on the start beat, so with 4 bars a note at 16 goes, while one starting earlier
    // keeps its full length.
    std::erase_if(part.melody, [&](const MelodyNote& m) { return m.beat >= bars * 4.0; });
    return part;
}

LoopScore layers(LoopScore part, bool pads, bool arps, bool bassLine, bool drumKit, bool melody) {
    part.pads = pads;
    part.arps = arps;
    part.bassLine = bassLine;
    part.drumKit = drumKit;
    // The melody has no switch of its own here, so it is silenced by emptying the list.
    if (!melody) part.melody.clear();
    return part;
}

}  // namespace

// Menu, 96 bpm, 40 bars (100 s): intro, A, B, A, break, A again.
Track menuTrack() {
    const LoopScore a = menuLoop();
    const Chord C{{60, 64, 67}}, Am{{57, 60, 64}}, F{{53, 57, 60}}, G{{55, 59, 62}}, Em{{52, 55, 59}},
        Dm{{62, 65, 69}};
    const std::vector<Chord> bChords{Am, Em, F, C, Dm, G, Em, G};
    LoopScore b = variation(a, bChords,
                            chordMelody(bChords, {{0, 1}, {1, 0.5}, {1.5, 1.5}, {3, 1}},
                                        {3, 4, 2, 3, 5, 4, 3, 1, 2, 4, 3, 2}, 12));
    b.arpPattern = {0, 1, 2, 1, 3, 2, 4, 2};
    b.bassStyle = 2;
    LoopScore again = a;
    again.arpPattern = {0, 2, 4, 5, 4, 2, 3, 1};
    // The break's melody beats count from the start of the break, not of the track.
    return Track{
        {layers(firstBars(a, 4), true, true, false, false, false), a, b, a,
         layers(variation(a, {F, G, Em, Am}, {{0, 72, 2}, {2, 74, 2}, {4, 76, 3}, {8, 72, 4}, {12, 76, 4}}),
                true, true, true, false, true),
         again}};
}

// Endless, 120 bpm, 48 bars (96 s): intro, A, B, break, A, B with the other kit.
Track gameTrack() {
    const LoopScore a = gameLoop();
    const Chord Am{{57, 60, 64}}, F{{53, 57, 60}}, C{{60, 64, 67}}, G{{55, 59, 62}}, Em{{52, 55, 59}},
        E{{52, 56, 59}};
    const std::vector<Chord> bChords{F, G, Am, Em, F, G, E, E};
    LoopScore b = variation(a, bChords,
                            chordMelody(bChords, {{0, 0.5}, {0.5, 0.5}, {1, 1}, {2, 1.5}, {3.5, 0.5}},
                                        {3, 4, 5, 4, 3, 2, 3, 4, 1, 2}, 12));
    b.bassStyle = 2;
    // Copied once b is finished, so it keeps the new melody and bass style and differs only in
    // drums and arpeggio.
    LoopScore b2 = b;
    b2.drumStyle = 2;
    b2.arpPattern = {0, 2, 1, 3, 2, 4, 3, 5};
    return Track{{layers(variation(a, {Am, F, C, G}, {}), true, true, false, false, false), a, b,
                  layers(variation(a, {F, G, Am, E}, {}), true, true, true, false, false), a, b2}};
}

// Treasure, 132 bpm, 52 bars (94.5 s): intro, A, B, break, A, B again, outro into the intro.
Track treasureTrack() {
    const LoopScore a = treasureLoop();
    const Chord Dm{{62, 65, 69}}, C{{60, 64, 67}}, Bb{{58, 62, 65}}, A{{57, 61, 64}}, Gm{{55, 58, 62}},
        F{{53, 57, 60}};
    const std::vector<Chord> bChords{Gm, Bb, F, C, Gm, Bb, A, A};
    LoopScore b = variation(a, bChords,
                            chordMelody(bChords, {{0, 0.5}, {0.5, 0.5}, {1, 0.5}, {1.5, 1.5}, {3, 1}},
                                        {2, 3, 4, 3, 5, 4, 3, 2, 1, 3}, 12));
    b.bassStyle = 1;
    b.arpPattern = {0, 3, 1, 4, 2, 5, 1, 3};
    LoopScore b2 = b;
    b2.drumStyle = 1;
    // The intro and the outro share these chords; the closing A pulls back to Dm, where the loop
    // restarts.
    const std::vector<Chord> frame{Dm, C, Bb, A};
    return Track{{layers(variation(a, frame, {}), false, true, false, true, false), a, b,
                  layers(variation(a, {Bb, C, Dm, A}, {}), true, true, false, false, false), a, b2,
                  layers(variation(a, frame, {}), true, false, true, true, false)},
                 1.6f};
}

}  // namespace snd
