#pragma once

// Small synthesis kit: oscillators, envelopes, filters, noise, reverb and buffer helpers. Samples are
// floats in -1..1; every function takes the sample rate it works at.

#include <cmath>
#include <cstdint>
#include <vector>

namespace snd {

constexpr double kTau = 6.283185307179586;
using Buffer = std::vector<float>;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline size_t samplesFor(double seconds, int rate) {
    return static_cast<size_t>(std::max(0.0, seconds) * rate + 0.5);
}

// Deterministic white noise (xorshift), so every build writes identical files.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : m_state(seed ? seed : 1u) {}
    float next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(m_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t m_state;
};

// Phase-accumulating oscillator; saw and square are band-limited with polyBLEP.
class Osc {
public:
    explicit Osc(double phase = 0.0) : m_phase(phase) {}
    float sine(double hz, int rate);
    float saw(double hz, int rate);
    float square(double hz, int rate, double pulseWidth = 0.5);
    float triangle(double hz, int rate);
    double phase() const { return m_phase; }

private:
    double advance(double hz, int rate);
    double m_phase;
    float m_triState = 0.0f;
};

// Attack-decay-sustain-release level at time t for a note held for gate seconds.
float adsr(double t, double gate, double attack, double decay, double sustain, double release);

// Exponential decay from 1 with the given time to fall to about -60 dB.
inline float decay60(double t, double seconds) {
    return t < 0 ? 0.0f : static_cast<float>(std::exp(-6.9 * t / seconds));
}

// RBJ biquad; set a shape, then process one sample at a time. Cutoff may be changed per sample.
class Biquad {
public:
    void lowpass(double hz, double q, int rate);
    void highpass(double hz, double q, int rate);
    void bandpass(double hz, double q, int rate);
    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Adds src into dst starting at sample offset (negative offsets drop the leading part).
void mixInto(Buffer& dst, const Buffer& src, long offset, float gain = 1.0f);

// Folds everything past loopLength back onto the start, then trims: notes ringing over the loop
// point continue at its beginning, so the loop has no seam.
void wrapTail(Buffer& buf, size_t loopLength);

// Schroeder-style reverb; when loop is set, the buffer is run twice so the tail wraps seamlessly.
Buffer reverb(const Buffer& dry, int rate, float roomSeconds, float damping, bool loop);

// Feedback echo.
void echo(Buffer& buf, int rate, double delaySeconds, float feedback, float mix);

// Removes DC and sub-sonic rumble (first-order high-pass near 20 Hz); loop primes the filter with
// one pass so the loop point stays seamless.
void dcBlock(Buffer& buf, int rate, bool loop);

// Scales so the loudest sample reaches peak.
void normalize(Buffer& buf, float peak);
// Gentle saturation that keeps levels below 1.
void softClip(Buffer& buf, float drive);
void fadeOut(Buffer& buf, double seconds, int rate);
void fadeIn(Buffer& buf, double seconds, int rate);

}  // namespace snd
