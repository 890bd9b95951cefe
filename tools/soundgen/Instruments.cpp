/*
 * Synthesises single notes and drum hits, each returned as a fresh buffer for the caller to mix.
 * Voices with a gate render the gate plus a fixed release, so the buffer outlasts the held note;
 * bell, pluck and the drums die away by themselves over a set length. The sample loops follow one
 * pattern: draw oscillators or noise, filter where needed, shape with an envelope and scale by
 * velocity. Noise is seeded from the arguments, so the same arguments give the same samples.
 */
#include "Instruments.h"

#include <algorithm>

namespace snd {

Buffer bell(double hz, double seconds, float velocity, int rate) {
    // Two-operator FM with a decaying index: bright strike, soft ring.
    Buffer out(samplesFor(seconds, rate));
    Osc mod, car, partial;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // The modulation depth falls from 2.5 at the strike towards 0.3, which mellows the tone as
        // it rings; at 0.1 s it is about 1.2.
        double index = 2.2 * std::exp(-t * 9.0) + 0.3;
        float m = mod.sine(hz * 3.5, rate);
        // Reads the carrier's phase here; the sine call below steps it, and its return value is
        // dropped. Without that call the carrier would stand still.
        float c = static_cast<float>(std::sin(kTau * car.phase() + index * m));
        car.sine(hz, rate);
        float p = partial.sine(hz * 2.0, rate) * 0.25f * decay60(t, seconds * 0.4);
        float attack = static_cast<float>(std::min(1.0, t / 0.002));
        out[i] = (c * 0.8f + p) * decay60(t, seconds) * attack * velocity;
    }
    return out;
}

Buffer pluck(double hz, double seconds, float velocity, int rate, double brightness) {
    // Karplus-Strong string: a filtered noise burst circulating in a damped delay line.
    size_t period = std::max<size_t>(2, static_cast<size_t>(rate / hz + 0.5));
    // Holds one period of the string: 44100 Hz and 440 Hz give 100 samples. The minimum of 2 keeps
    // a sample and its neighbour distinct.
    std::vector<float> line(period);
    Noise noise(static_cast<uint32_t>(hz * 977.0) + 3u);
    float smooth = 0;
    const float k = static_cast<float>(0.15 + 0.85 * brightness);
    for (float& s : line) {
        smooth += (noise.next() - smooth) * k;
        s = smooth;
    }
    Buffer out(samplesFor(seconds, rate));
    // A sample goes round about seconds * hz times, so each pass takes that root of 0.001. One
    // second at 440 Hz gives 0.984.
    const float damp = static_cast<float>(std::pow(0.001, 1.0 / (seconds * hz)));  // -60 dB over the note
    for (size_t i = 0; i < out.size(); ++i) {
        size_t j = i % period;
        float cur = line[j], next = line[(j + 1) % period];
        // Averaging neighbours is a low-pass that acts once per trip, so high overtones die first.
        // cur has to be read before this write, since the slot now holds the value for the next
        // period.
        line[j] = damp * 0.5f * (cur + next);
        out[i] = cur * velocity * static_cast<float>(std::min(1.0, static_cast<double>(i) / rate / 0.0015));
    }
    fadeOut(out, std::min(0.05, seconds * 0.3), rate);
    return out;
}

Buffer pad(double hz, double gate, float velocity, int rate) {
    const double release = 0.8;
    Buffer out(samplesFor(gate + release, rate));
    Osc a(0.0), b(0.31), c(0.67);
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float s = a.saw(hz * 0.996, rate) + b.saw(hz * 1.004, rate) + c.saw(hz * 2.001, rate) * 0.35f;
        if (i % 32 == 0) lp.lowpass(1400 + 500 * std::sin(t * 1.3), 0.7, rate);
        out[i] = lp.process(s) * 0.28f * adsr(t, gate, 0.35, 0.4, 0.8, release) * velocity;
    }
    return out;
}

Buffer bass(double hz, double gate, float velocity, int rate) {
    const double release = 0.08;
    Buffer out(samplesFor(gate + release, rate));
    Osc saw, sub;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        if (i % 16 == 0) lp.lowpass(220 + 1400 * std::exp(-t * 14.0), 1.1, rate);
        float s = lp.process(saw.saw(hz, rate)) * 0.6f + sub.sine(hz, rate) * 0.55f;
        out[i] = s * adsr(t, gate, 0.004, 0.12, 0.7, release) * velocity;
    }
    return out;
}

Buffer lead(double hz, double gate, float velocity, int rate) {
    const double release = 0.18;
    Buffer out(samplesFor(gate + release, rate));
    Osc sq, vib;
    Biquad lp;
    lp.lowpass(4500, 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Vibrato waits 0.15 s and grows to 0.6% by 0.4 s, so short notes stay steady.
        double depth = std::min(1.0, std::max(0.0, (t - 0.15) / 0.25)) * 0.006;
        double f = hz * (1.0 + depth * vib.sine(5.5, rate));
        float pulse = sq.square(f, rate, 0.35) + 0.3f;  // minus the pulse's DC
        out[i] = lp.process(pulse) * 0.35f * adsr(t, gate, 0.01, 0.1, 0.75, release) * velocity;
    }
    return out;
}

Buffer brass(double hz, double gate, float velocity, int rate) {
    const double release = 0.25;
    Buffer out(samplesFor(gate + release, rate));
    Osc a, b;
    Biquad lp;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float env = adsr(t, gate, 0.03, 0.2, 0.8, release);
        // The envelope drives the cutoff as well as the level, so louder is also brighter: 3500 Hz
        // at full envelope, 2900 Hz at the 0.8 sustain.
        if (i % 16 == 0) lp.lowpass(500 + 3000 * env, 0.9, rate);
        float s = a.saw(hz, rate) + b.saw(hz * 1.003, rate);
        out[i] = lp.process(s) * 0.3f * env * velocity;
    }
    return out;
}

// pulseWidth sets both the tone and the offset to remove. At 0.25 the mean is 2 * 0.25 - 1 = -0.5,
// and subtracting it moves levels of 1 and -1 to 1.5 and -0.5, which average zero.
Buffer chip(double hz, double gate, float velocity, int rate, double pulseWidth) {
    const double release = 0.04;
    Buffer out(samplesFor(gate + release, rate));
    Osc sq;
    Biquad lp;
    lp.lowpass(7000, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // A narrow pulse carries DC; take it out so envelopes do not thump.
        float pulse = sq.square(hz, rate, pulseWidth) - static_cast<float>(2.0 * pulseWidth - 1.0);
        out[i] = lp.process(pulse) * 0.3f * adsr(t, gate, 0.002, 0.05, 0.7, release) * velocity;
    }
    return out;
}

Buffer kick(int rate, float velocity) {
    Buffer out(samplesFor(0.42, rate));
    Osc o;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double f = 46 + 120 * std::exp(-t * 30.0);
        float click = static_cast<float>(std::exp(-t * 400.0)) * 0.3f;
        float attack = static_cast<float>(std::min(1.0, t / 0.0015));
        out[i] = (o.sine(f, rate) * decay60(t, 0.4) + click) * attack * velocity;
    }
    return out;
}

Buffer snare(int rate, float velocity, uint32_t seed) {
    Buffer out(samplesFor(0.25, rate));
    Noise n(seed);
    Osc tone;
    Biquad bp;
    bp.bandpass(2200, 0.8, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        float body = tone.sine(190 + 60 * std::exp(-t * 40), rate) * decay60(t, 0.09) * 0.6f;
        float rattle = bp.process(n.next()) * decay60(t, 0.2) * 1.1f;
        out[i] = (body + rattle) * static_cast<float>(std::min(1.0, t / 0.001)) * velocity;
    }
    return out;
}

Buffer clap(int rate, float velocity, uint32_t seed) {
    Buffer out(samplesFor(0.3, rate));
    Noise n(seed);
    Biquad bp;
    bp.bandpass(1500, 1.2, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // Three quick bursts, then a short room tail.
        double burst = std::fmod(t, 0.011);
        // burst restarts at 0, 11 and 22 ms, and its envelope falls to about 0.04 before the next
        // one. From 33 ms the tail runs on its own clock, starting at zero.
        float env = t < 0.033 ? static_cast<float>(std::exp(-burst * 300.0)) : decay60(t - 0.033, 0.2);
        out[i] = bp.process(n.next()) * env * static_cast<float>(std::min(1.0, t / 0.001)) * 1.4f * velocity;
    }
    return out;
}

Buffer hat(int rate, bool open, float velocity, uint32_t seed) {
    double len = open ? 0.3 : 0.06;
    Buffer out(samplesFor(len, rate));
    Noise n(seed);
    Biquad hp;
    // Capped in proportion to the rate, so the cutoff stays below half the sample rate when the
    // rate is low: at 11025 Hz it is about 4190 Hz.
    hp.highpass(std::min(6000.0, rate * 0.38), 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        out[i] = hp.process(n.next()) * decay60(t, len) * static_cast<float>(std::min(1.0, t / 0.0008)) *
                 0.9f * velocity;
    }
    return out;
}

Buffer crash(int rate, float velocity, uint32_t seed) {
    Buffer out(samplesFor(1.6, rate));
    Noise n(seed);
    Biquad hp, bp;
    hp.highpass(std::min(5000.0, rate * 0.3), 0.6, rate);
    bp.bandpass(std::min(8000.0, rate * 0.4), 0.5, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        // One draw feeds both filters, so they shape the same noise; separate draws would mix two
        // unrelated hisses.
        float x = n.next();
        float attack = static_cast<float>(std::min(1.0, t / 0.003));
        out[i] = (hp.process(x) * 0.6f + bp.process(x) * 0.4f) * decay60(t, 1.6) * attack * 0.55f * velocity;
    }
    return out;
}

}  // namespace snd
