/*
 * Produces and shapes sound as float samples: oscillators and the envelope give one value per
 * call, while the buffer functions work on whole sounds. An Osc keeps its phase and a Biquad its
 * last two inputs and outputs between calls, so an instance belongs to one signal, stepped once
 * per sample in time order. For loops, wrapTail has to cut the buffer to its final length before
 * reverb or dcBlock runs with loop set, because both carry their state from the buffer's end to
 * its start.
 */
#include "Synth.h"

#include <algorithm>

namespace snd {

namespace {

// Correction that rounds off a jump of height 2 at phase 0, reaching one sample (dt of phase) to
// each side. It is -1 just after the jump, +1 just before it and 0 elsewhere. For a saw at p = 0,
// the raw -1 minus -1 gives 0, the middle of the jump.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Returns the phase before stepping, so the first sample uses the phase given to the constructor.
// Subtracting the floor keeps the phase in 0..1 even when hz exceeds rate or is negative.
double Osc::advance(double hz, int rate) {
    double p = m_phase;
    m_phase += hz / rate;
    m_phase -= std::floor(m_phase);
    return p;
}

float Osc::sine(double hz, int rate) {
    return static_cast<float>(std::sin(kTau * advance(hz, rate)));
}

float Osc::saw(double hz, int rate) {
    double dt = hz / rate;
    double p = advance(hz, rate);
    return static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
}

float Osc::square(double hz, int rate, double pulseWidth) {
    double dt = hz / rate;
    double p = advance(hz, rate);
    double v = p < pulseWidth ? 1.0 : -1.0;
    // The rising edge sits at phase 0 and the falling edge at pulseWidth. Shifting the phase by
    // pulseWidth and wrapping it lets the same correction serve the falling edge with its sign
    // reversed.
    v += polyBlep(p, dt);
    double q = p - pulseWidth;
    q -= std::floor(q);
    v -= polyBlep(q, dt);
    return static_cast<float>(v);
}

float Osc::triangle(double hz, int rate) {
    // Leaky integration of the band-limited square.
    float sq = square(hz, rate);
    // The factor makes each half cycle move the state by about 2, whatever the pitch: at 441 Hz
    // and rate 44100 a step is 0.04, over 50 samples.
    m_triState = static_cast<float>(m_triState + sq * 4.0 * hz / rate);
    m_triState *= 0.9995f;
    return std::clamp(m_triState, -1.0f, 1.0f);
}

// Release starts from the level held at the gate, not from sustain, so a short note does not jump:
// attack 0.1 with gate 0.05 releases from 0.5. The linear factor brings the exponential, still
// near 0.007 at the end, down to exactly zero.
float adsr(double t, double gate, double attack, double decay, double sustain, double release) {
    if (t < 0) return 0.0f;
    auto held = [&](double x) {
        if (x < attack) return attack > 0 ? x / attack : 1.0;
        x -= attack;
        if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
        return sustain;
    };
    if (t < gate) return static_cast<float>(held(t));
    double level = held(gate);
    double r = t - gate;
    if (release <= 0 || r >= release) return 0.0f;
    return static_cast<float>(level * std::exp(-5.0 * r / release) * (1.0 - r / release));
}

// Divides by a0 so that process needs no division. The sample history is left alone, which lets a
// cutoff sweep carry on without restarting the filter.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void Biquad::lowpass(double hz, double q, int rate) {
    // Keeps the cutoff under half the sample rate, where sin(w) stays positive; at 22050 the
    // ceiling is 9922.5 Hz.
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTau * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

void Biquad::highpass(double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTau * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    set((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

void Biquad::bandpass(double hz, double q, int rate) {
    hz = std::clamp(hz, 10.0, rate * 0.45);
    double w = kTau * hz / rate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

float Biquad::process(float x) {
    double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return static_cast<float>(y);
}

void mixInto(Buffer& dst, const Buffer& src, long offset, float gain) {
    // The casts keep the comparison signed; in unsigned arithmetic a negative offset would turn
    // into a huge one. Offset -3 with 10 source samples needs only 7 in dst.
    if (offset + static_cast<long>(src.size()) > static_cast<long>(dst.size()))
        dst.resize(static_cast<size_t>(offset + static_cast<long>(src.size())), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) {
        long j = offset + static_cast<long>(i);
        if (j >= 0) dst[static_cast<size_t>(j)] += src[i] * gain;
    }
}

void wrapTail(Buffer& buf, size_t loopLength) {
    if (loopLength == 0) return;
    // The modulo lets a tail longer than the loop wrap repeatedly: with length 10, sample 23 lands
    // on 3. A buffer shorter than the loop is padded with silence by the resize.
    for (size_t i = loopLength; i < buf.size(); ++i) buf[i % loopLength] += buf[i];
    buf.resize(loopLength, 0.0f);
}

// Returns only the wet signal, so the caller mixes in the dry one. With loop set the length stays
// that of dry; otherwise a tail of 1.5 * roomSeconds is appended.
Buffer reverb(const Buffer& dry, int rate, float roomSeconds, float damping, bool loop) {
    // Four damped combs in parallel, two allpasses in series.
    const double scale = rate / 44100.0;
    const int combLen[4] = {1557, 1617, 1491, 1422};
    const int apLen[2] = {225, 556};
    struct Comb {
        std::vector<float> line;
        size_t pos = 0;
        float store = 0;
    };
    std::vector<Comb> combs(4);
    for (int i = 0; i < 4; ++i)
        combs[i].line.assign(static_cast<size_t>(combLen[i] * scale * (0.6 + roomSeconds)), 0.0f);
    std::vector<std::vector<float>> aps(2);
    std::vector<size_t> apPos(2, 0);
    for (int i = 0; i < 2; ++i) aps[i].assign(static_cast<size_t>(apLen[i] * scale) + 1, 0.0f);
    // Feedback must stay below 1 or the combs would never die away. A room of 1 gives 0.82, and
    // the cap takes over from about 1.9.
    const float feedback = std::clamp(0.7f + roomSeconds * 0.12f, 0.0f, 0.93f);

    size_t n = dry.size();
    Buffer out(n, 0.0f);
    int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            float x = dry[i] * 0.25f;
            float acc = 0;
            for (Comb& c : combs) {
                float y = c.line[c.pos];
                // A one-pole low-pass inside the feedback path, so high frequencies fade faster
                // than low ones; larger damping gives a darker tail.
                c.store = y * (1 - damping) + c.store * damping;
                c.line[c.pos] = x + c.store * feedback;
                c.pos = (c.pos + 1) % c.line.size();
                acc += y;
            }
            for (int a = 0; a < 2; ++a) {
                float b = aps[a][apPos[a]];
                float y = -acc + b;
                aps[a][apPos[a]] = acc + b * 0.5f;
                apPos[a] = (apPos[a] + 1) % aps[a].size();
                acc = y;
            }
            // With loop set, the first pass only fills the delay lines, so the kept pass begins
            // with the ending still ringing.
            if (pass == passes - 1) out[i] = acc;
        }
    }
    if (!loop) {
        // Let the tail ring out past the end of a one-shot.
        size_t tail = samplesFor(roomSeconds * 1.5, rate);
        // Same network with no input, continuing from the delay lines and positions left by the
        // main loop.
        for (size_t i = 0; i < tail; ++i) {
            float acc = 0;
            for (Comb& c : combs) {
                float y = c.line[c.pos];
                c.store = y * (1 - damping) + c.store * damping;
                c.line[c.pos] = c.store * feedback;
                c.pos = (c.pos + 1) % c.line.size();
                acc += y;
            }
            for (int a = 0; a < 2; ++a) {
                float b = aps[a][apPos[a]];
                float y = -acc + b;
                aps[a][apPos[a]] = acc + b * 0.5f;
                apPos[a] = (apPos[a] + 1) % aps[a].size();
                acc = y;
            }
            out.push_back(acc);
        }
    }
    return out;
}

void echo(Buffer& buf, int rate, double delaySeconds, float feedback, float mix) {
    // At least one sample, since with a delay of 0 wet[i] would depend on itself.
    size_t d = std::max<size_t>(1, samplesFor(delaySeconds, rate));
    buf.resize(buf.size() + d * 4, 0.0f);
    Buffer wet(buf.size(), 0.0f);
    // Reading wet as well as buf makes the echoes repeat: feedback 0.5 gives 0.5, 0.25, 0.125 and
    // so on, before mix. The four delays added above leave room for four repeats of the last
    // sample.
    for (size_t i = d; i < buf.size(); ++i) wet[i] = (buf[i - d] + wet[i - d]) * feedback;
    for (size_t i = 0; i < buf.size(); ++i) buf[i] += wet[i] * mix;
}

void dcBlock(Buffer& buf, int rate, bool loop) {
    const double r = 1.0 - kTau * 20.0 / rate;
    double x1 = 0, y1 = 0;
    if (loop) {
        // Output is discarded here; only x1 and y1 matter, holding the state at the loop's end for
        // the real pass.
        for (float s : buf) {
            double y = s - x1 + r * y1;
            x1 = s;
            y1 = y;
        }
    }
    for (float& s : buf) {
        double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void normalize(Buffer& buf, float peak) {
    float m = 0;
    for (float s : buf) m = std::max(m, std::fabs(s));
    // A silent or empty buffer has no peak to scale by and would divide by zero.
    if (m <= 0) return;
    float k = peak / m;
    for (float& s : buf) s *= k;
}

void softClip(Buffer& buf, float drive) {
    // Dividing by tanh(drive) maps an input of 1 back to 1, so more drive lifts the quieter
    // samples rather than the peak.
    float norm = std::tanh(drive);
    for (float& s : buf) s = std::tanh(s * drive) / norm;
}

void fadeOut(Buffer& buf, double seconds, int rate) {
    size_t n = std::min(buf.size(), samplesFor(seconds, rate));
    // Runs backwards from the last sample, which becomes exactly 0. With n = 4 the final gains are
    // 0.75, 0.5, 0.25, 0.
    for (size_t i = 0; i < n; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / n;
}

void fadeIn(Buffer& buf, double seconds, int rate) {
    size_t n = std::min(buf.size(), samplesFor(seconds, rate));
    for (size_t i = 0; i < n; ++i) buf[i] *= static_cast<float>(i) / n;
}

}  // namespace snd
