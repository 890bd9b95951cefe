#pragma once
// Simple world-space particles: bursts and an optional steady rate, each particle flying straight
// out from the emitter in a random direction, pulled by gravity, its colour and size blended from
// start to end over its life. Drawn as one renderer at its sortingOrder (older particles below).
// Uses its own generator so effects never shift the game's random sequence.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Renderer {
public:
    Sprite sprite;               // empty: a built-in soft disc
    int burstCount = 10;         // particles emitted by Play
    float lifetime = 1.0f;       // seconds
    float startSpeedMin = 1.0f;  // world units per second
    float startSpeedMax = 2.0f;
    float startSize = 0.25f;  // particle width in world units at birth...
    float endSize = 0.0f;     // ...and at death
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    glm::vec2 gravity{0.0f};       // world units per second squared
    float emissionRate = 0.0f;     // particles per second while playing; 0: bursts only
    float duration = 0.0f;         // seconds the rate runs after Play; 0: until Stop
    float spawnRadius = 0.0f;      // births spread over a disc of this radius
    int maxParticles = 1000;       // further births are dropped
    bool playOnStart = false;      // Play on the first frame
    bool useUnscaledTime = false;  // keep moving while the game is paused

    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        float lifetime;
    };

    // Emits the burst and starts the rate (if any).
    void Play();
    // Ends emission now; live particles finish their lives.
    void Stop();
    // Births `count` particles at the emitter now, playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear();
    // From Play until Stop or, once emission is over, until the last particle dies.
    bool isPlaying() const { return m_playing; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }

    void Start() override;
    void Update() override;
    bool WorldBounds(glm::vec2& min, glm::vec2& max) const override;
    void Draw(Graphics& graphics, const Camera& camera) override;

private:
    float NextUnit();  // [0, 1)
    // Advances the particles and the emission by `dt` seconds.
    void Simulate(float dt);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_emitting = false;
    float m_emitClock = 0.0f;
    float m_emitCarry = 0.0f;
    uint32_t m_rng = 0;
};

}  // namespace engine
