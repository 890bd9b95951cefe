/*
 * Builds one-shot sounds sample by sample. An effect fills a buffer from its own oscillators,
 * noise and filters, places notes from Instruments on a timeline through at, or does both. Where
 * reverb is wanted, a wet copy of the dry mix is rendered and added back more quietly. Each sound
 * ends in finish, so the gains inside an effect set the balance between its layers rather than the
 * final loudness. Generators are locals with fixed seeds, so calls share no state.
 */
#include "Effects.h"

#include <algorithm>

#include "Instruments.h"

namespace snd {

namespace {

// Mixes a voice in at a time in seconds.
void at(Buffer& dst, double seconds, const Buffer& src, float gain, int rate) {
    // The cast drops the fraction: 0.045 s at 44100 Hz is 1984.5 and becomes 1984. Callers that
    // begin with an empty buffer rely on mixInto lengthening it.
    mixInto(dst, src, static_cast<long>(seconds * rate), gain);
}

// Final polish shared by the effects: trim silence at the end, level, tiny fade.
Buffer finish(Buffer b, int rate, float peak = 0.85f) {
    // A constant offset has to go first: it would hold the silent tail above the threshold below,
    // and the trim would find nothing to cut.
    dcBlock(b, rate, false);
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < 1e-4f) --end;
    // Keeps one sample even when all of them fell under 1e-4 or the input was empty, so the later
    // steps have something to work on.
    b.resize(std::max<size_t>(end, 1));
    // Levelling and fading follow the trim, so the 10 ms ramp lands on the real last samples. The
    // 1e-4 threshold is therefore measured at the effect's raw level.
    normalize(b, peak);
    fadeOut(b, 0.01, rate);
    return b;
}

double easeInOutQuint(double x) {
    // The halves meet at 0.5 and mirror each other: 0.25 gives 16 / 1024 = 0.0156 and 0.75 gives
    // 0.9844, so the motion is slow at both ends.
    return x < 0.5 ? 16 * x * x * x * x * x : 1 - std::pow(-2 * x + 2, 5) / 2;
}

}  // namespace

Buffer soundFruit(int rate) {
    // A soft rising "bloop": eaten dozens of times a minute, so short and round.
    Buffer out(samplesFor(0.14, rate));
    Osc o, h;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 520 + 520 * (1 - std::exp(-t * 28.0));
        float env = static_cast<float>(std::min(1.0, t / 0.004)) * decay60(t, 0.13);
        out[i] = (o.sine(f, rate) + h.sine(f * 2.0, rate) * 0.18f) * env;
    }
    return finish(out, rate, 0.7f);
}

Buffer soundCoin(int rate) {
    Buffer out;
    at(out, 0.0, chip(987.77, 0.06, 0.9f, rate, 0.5), 1.0f, rate);
    Buffer second = chip(1318.5, 0.22, 0.9f, rate, 0.5);
    // chip holds a level sustain, so this extra decay is what makes the second note ring away.
    for (size_t i = 0; i < second.size(); ++i) second[i] *= decay60(static_cast<double>(i) / rate, 0.3);
    at(out, 0.06, second, 1.0f, rate);
    echo(out, rate, 0.09, 0.25, 0.35f);
    return finish(out, rate);
}

Buffer audioEatCoin(int rate) {
    Buffer out;
    at(out, 0.0, bell(1567.98, 0.35, 1.0f, rate), 0.8f, rate);
    at(out, 0.0, bell(2349.3, 0.2, 0.6f, rate), 0.35f, rate);
    return finish(out, rate, 0.75f);
}

Buffer soundDie(int rate) {
    // Pop and crunch: a filtered noise blast sweeping down over a falling thump.
    Buffer out(samplesFor(0.9, rate));
    Noise n(99);
    Biquad lp, lp2;
    Osc thump, wobble;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Filter settings are refreshed on every eighth sample to save work. Sample 0 is one of
        // them, so both filters are set before their first use.
        if (i % 8 == 0) {
            lp.lowpass(180 + 5200 * std::exp(-t * 7.0), 0.9, rate);
            lp2.lowpass(900 * std::exp(-t * 3.0) + 120, 0.7, rate);
        }
        // crunch and rumble draw in turn from the same generator, so adding or moving a next()
        // call changes both.
        float crunch = lp.process(n.next()) * decay60(t, 0.55);
        double f = 70 + 260 * std::exp(-t * 10.0);
        float body = thump.sine(f * (1.0 + 0.04 * wobble.sine(18, rate)), rate) * decay60(t, 0.6);
        float rumble = lp2.process(n.next()) * decay60(t, 0.9) * 0.5f;
        out[i] = crunch * 0.9f + body * 0.9f + rumble;
    }
    // A few sparks on top.
    Noise pick(5);
    for (int k = 0; k < 6; ++k) {
        double when = 0.02 + 0.05 * k + 0.02 * pick.next();
        Buffer spark = chip(1800 + 400 * pick.next(), 0.015, 0.35f, rate, 0.25);
        at(out, when, spark, 0.5f, rate);
    }
    softClip(out, 1.4f);
    return finish(out, rate, 0.9f);
}

Buffer soundAccelerate(int rate) {
    // Whoosh: band-passed noise sweeping up, with a rising engine tone under it.
    Buffer out(samplesFor(0.8, rate));
    Noise n(23);
    Biquad bp;
    Osc engine;
    Biquad lp;
    lp.lowpass(1400, 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double x = t / 0.8;
        if (i % 8 == 0) bp.bandpass(400 + 3600 * x * x, 1.6, rate);
        // Half a sine wave rises and falls over the sound. The factor 1.05 brings it to zero at x
        // = 0.952, about 0.76 s, and min holds it there instead of letting it go negative.
        float env = static_cast<float>(std::sin(kTau * 0.5 * std::min(1.0, x * 1.05)));
        float whoosh = bp.process(n.next()) * env * 1.6f;
        float tone = lp.process(engine.saw(110 + 240 * x * x, rate)) * env * 0.25f;
        out[i] = whoosh + tone;
    }
    return finish(out, rate);
}

Buffer soundBooster(int rate) {
    // Power-up: a fast rising arpeggio with a shimmer tail.
    Buffer out;
    const double notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i)
        at(out, i * 0.045, chip(midiHz(notes[i]), 0.05, 0.8f, rate, 0.25), 0.9f, rate);
    at(out, 0.27, bell(midiHz(96), 0.45, 0.8f, rate), 0.5f, rate);
    // Rendered from the dry mix into a buffer of its own, so adding it back does not feed the
    // reverb into itself.
    Buffer wet = reverb(out, rate, 0.4f, 0.3f, false);
    mixInto(out, wet, 0, 0.35f);
    return finish(out, rate);
}

Buffer audioClick(int rate) {
    Buffer out(samplesFor(0.05, rate));
    Osc o;
    Noise n(3);
    Biquad hp;
    hp.highpass(3000, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 1500 - 600 * std::min(1.0, t / 0.03);
        out[i] = o.sine(f, rate) * decay60(t, 0.045) * 0.8f + hp.process(n.next()) * decay60(t, 0.006) * 0.5f;
    }
    return finish(out, rate, 0.6f);
}

Buffer audioConfirm(int rate) {
    Buffer out;
    at(out, 0.0, bell(midiHz(76), 0.4, 0.9f, rate), 0.8f, rate);
    at(out, 0.09, bell(midiHz(81), 0.55, 1.0f, rate), 0.9f, rate);
    Buffer wet = reverb(out, rate, 0.3f, 0.4f, false);
    mixInto(out, wet, 0, 0.25f);
    return finish(out, rate, 0.8f);
}

Buffer audioReward(int rate) {
    Buffer out;
    const double arp[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) at(out, i * 0.07, bell(midiHz(arp[i]), 0.9, 0.9f, rate), 0.7f, rate);
    for (double n : {72.0, 76.0, 79.0, 84.0}) at(out, 0.38, pad(midiHz(n), 0.5, 0.9f, rate), 0.5f, rate);
    // Glitter: quick random high bells.
    Noise pick(41);
    for (int k = 0; k < 10; ++k) {
        // Rounding before doubling keeps the notes whole tones apart around 96: a draw of 0.3
        // gives round(1.2) = 1 and note 98.
        double note = 96 + std::round(pick.next() * 4) * 2;
        at(out, 0.35 + k * 0.06, bell(midiHz(note), 0.25, 0.5f, rate), 0.25f, rate);
    }
    Buffer wet = reverb(out, rate, 0.6f, 0.35f, false);
    mixInto(out, wet, 0, 0.35f);
    return finish(out, rate, 0.85f);
}

Buffer audioSpin(int rate) {
    // A tick each time a segment passes the pointer, timed by the wheel's easing, over a soft whirr
    // that follows the wheel's speed.
    const double duration = 2.0;
    const int segments = 16;
    Buffer out(samplesFor(duration + 0.2, rate));
    Buffer tick(samplesFor(0.03, rate));
    Noise n(61);
    Biquad bp;
    bp.bandpass(2600, 2.0, rate);
    Osc o;
    for (size_t i = 0; i < tick.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        tick[i] =
            bp.process(n.next()) * decay60(t, 0.012) * 1.5f + o.sine(1900, rate) * decay60(t, 0.02) * 0.4f;
    }
    mixInto(out, tick, 0, 0.6f);
    for (int k = 1; k <= segments; ++k) {
        // Invert the easing by bisection: when does the wheel reach k / segments of its turn?
        double lo = 0, hi = 1, goal = static_cast<double>(k) / segments;
        // The curve only rises, so halving the interval closes in on the single crossing. For k =
        // 1, 16x^5 = 1/16 gives x = 0.33, a tick at 0.66 s; k = 15 gives 1.34 s. The ticks
        // therefore crowd together around the middle of the spin.
        for (int it = 0; it < 40; ++it) {
            double mid = (lo + hi) / 2;
            (easeInOutQuint(mid) < goal ? lo : hi) = mid;
        }
        mixInto(out, tick, static_cast<long>(lo * duration * rate), 0.9f);
    }
    Noise air(62);
    Biquad whirr;
    for (size_t i = 0; i < out.size(); ++i) {
        double x = std::min(1.0, static_cast<double>(i) / rate / duration);
        // A forward difference of the same easing that times the ticks, so both follow one motion.
        // Once x reaches 1 the two terms are equal, and the whirr is silent for the last 0.2 s.
        double speed = (easeInOutQuint(std::min(1.0, x + 0.01)) - easeInOutQuint(x)) / 0.01;  // 0 .. ~2.3
        if (i % 16 == 0) whirr.bandpass(500 + 700 * speed, 1.2, rate);
        out[i] += whirr.process(air.next()) * static_cast<float>(speed * 0.06);
    }
    return finish(out, rate, 0.7f);
}

Buffer audioStartGame(int rate) {
    Buffer out;
    // Rising sweep into a bright major stab.
    Buffer sweep(samplesFor(0.45, rate));
    Osc o;
    Biquad lp;
    for (size_t i = 0; i < sweep.size(); ++i) {
        double t = static_cast<double>(i) / rate, x = t / 0.45;
        if (i % 8 == 0) lp.lowpass(600 + 5000 * x, 1.5, rate);
        sweep[i] = lp.process(o.saw(220 * std::pow(4.0, x), rate)) * static_cast<float>(x) * 0.4f;
    }
    at(out, 0.0, sweep, 1.0f, rate);
    for (double n : {72.0, 76.0, 79.0, 84.0}) at(out, 0.45, brass(midiHz(n), 0.35, 1.0f, rate), 0.45f, rate);
    at(out, 0.45, kick(rate), 0.8f, rate);
    at(out, 0.45, crash(rate, 0.8f), 0.5f, rate);
    Buffer wet = reverb(out, rate, 0.5f, 0.4f, false);
    mixInto(out, wet, 0, 0.25f);
    softClip(out, 1.2f);
    return finish(out, rate, 0.85f);
}

Buffer musicWin(int rate) {
    Buffer out;
    const double beat = 0.15;
    // Melody over a I - IV - V - I fanfare, ending on a held chord with a cymbal.
    const std::pair<double, double> melody[] = {{67, 1}, {72, 1}, {76, 1}, {79, 2}, {76, 1}, {79, 4}};
    double t = 0;
    // t runs on through the note lengths, 10 beats in all, and stands at 1.5 s after the loop.
    // Later lines count back from it to the held last note at 0.9 s.
    for (const auto& [note, len] : melody) {
        at(out, t, brass(midiHz(note), len * beat * 0.9, 1.0f, rate), 0.7f, rate);
        at(out, t, bell(midiHz(note + 12), 0.5, 0.6f, rate), 0.25f, rate);
        t += len * beat;
    }
    const double chords[][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}};
    for (int i = 0; i < 4; ++i) {
        double start = i * 2 * beat, len = i == 3 ? 1.2 : 2 * beat * 0.95;
        // Ties the closing chord to the start of the melody's last note, four beats before the
        // end.
        if (i == 3) start = t - 4 * beat;
        for (double n : chords[i]) at(out, start, brass(midiHz(n - 12), len, 0.8f, rate), 0.3f, rate);
        at(out, start, bass(midiHz(chords[i][0] - 24), len, 0.9f, rate), 0.5f, rate);
        at(out, start, kick(rate), 0.6f, rate);
    }
    // A snare roll that grows louder from 0.6 s to 0.845 s, just ahead of the crash at 0.9 s. The
    // seed changes with k so the hits do not repeat the same noise.
    for (int k = 0; k < 8; ++k)
        at(out, t - 4 * beat - 0.3 + k * 0.035, snare(rate, 0.4f + k * 0.07f, 7 + k), 0.35f, rate);
    at(out, t - 4 * beat, crash(rate), 0.6f, rate);
    Buffer wet = reverb(out, rate, 0.7f, 0.35f, false);
    mixInto(out, wet, 0, 0.3f);
    softClip(out, 1.2f);
    return finish(out, rate, 0.85f);
}

Buffer musicLose(int rate) {
    // The classic falling "wah wah wah waah", the last one wobbling.
    Buffer out;
    const double notes[] = {67, 66, 65, 64};
    double t = 0;
    for (int i = 0; i < 4; ++i) {
        double len = i == 3 ? 1.1 : 0.32;
        Buffer b(samplesFor(len + 0.3, rate));
        Osc o, vib;
        Biquad lp;
        for (size_t s = 0; s < b.size(); ++s) {
            double x = static_cast<double>(s) / rate;
            float env = adsr(x, len, 0.03, 0.1, 0.85, 0.25);
            double f = midiHz(notes[i] - 12) * (1.0 + (i == 3 ? 0.02 * vib.sine(6, rate) : 0.0));
            // The sine peaks about 0.17 s into a note, so the filter opens and closes once over a
            // short note, which gives the vowel-like "wah".
            if (s % 16 == 0) lp.lowpass(300 + 1500 * env * (0.6 + 0.4 * std::sin(x * 9.0)), 1.4, rate);
            b[s] = lp.process(o.saw(f, rate)) * env * 0.6f;
        }
        at(out, t, b, 1.0f, rate);
        at(out, t, bass(midiHz(notes[i] - 24), len, 0.7f, rate), 0.3f, rate);
        t += 0.36;
    }
    Buffer wet = reverb(out, rate, 0.5f, 0.4f, false);
    mixInto(out, wet, 0, 0.25f);
    return finish(out, rate, 0.8f);
}

}  // namespace snd
