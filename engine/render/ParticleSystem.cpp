/*
 * Simulates and draws short-lived sprites. Play resets the emission clocks and fires the burst;
 * each Update then runs Simulate, which ages and moves the live particles before adding the births
 * due from the rate. All births pass through Emit, which applies the particle limit. Draw and
 * WorldBounds read the same particle list, so the bounds must allow for the size Draw gives a
 * particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
uint32_t g_seedCounter = 0;

// One shared disc for sprite-less systems, remade if its backend went away.
const Sprite& DefaultSprite() {
    static Sprite sprite;
    if (!sprite.valid() || !sprite.texture->handle()) {
        if (Graphics::Get()) sprite = Sprite::FromTexture(Texture::SoftCircle(32, "particle"), 32.0f);
    }
    return sprite;
}
}  // namespace

float ParticleSystem::NextUnit() {
    // Zero means not yet seeded. The final | 1 keeps the seed non-zero, since xorshift would stay
    // at zero forever.
    if (m_rng == 0) m_rng = 0x9E3779B9u * (++g_seedCounter) | 1u;
    // xorshift32
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // Only the top 24 bits are kept: a float holds them exactly, so the result cannot round up to
    // 1.
    return static_cast<float>(m_rng >> 8) / 16777216.0f;
}

void ParticleSystem::Play() {
    m_playing = true;
    m_emitting = emissionRate > 0.0f;
    m_emitClock = 0.0f;
    m_emitCarry = 0.0f;
    Emit(burstCount);
    // With no rate and no live particle there is nothing to wait for, so playing ends at once.
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::Stop() {
    // Simulate does not test this flag, which is why live particles go on moving after a stop.
    m_playing = false;
    m_emitting = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || lifetime <= 0.0f) return;
    const glm::vec3 p = transform()->position();
    const float lo = std::min(startSpeedMin, startSpeedMax), hi = std::max(startSpeedMin, startSpeedMax);
    const int room = std::max(0, maxParticles - static_cast<int>(m_particles.size()));
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        const float angle = NextUnit() * 6.2831853f;
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        glm::vec2 at{p.x, p.y};
        if (spawnRadius > 0.0f) {
            // The square root spreads births evenly over the disc; a plain factor would crowd the
            // centre. A draw of 0.25 gives half the radius, and that inner disc holds a quarter of
            // the area.
            const float a = NextUnit() * 6.2831853f, r = spawnRadius * std::sqrt(NextUnit());
            at += glm::vec2(std::cos(a), std::sin(a)) * r;
        }
        const float speed = lo + (hi - lo) * NextUnit();
        m_particles.push_back(Particle{at, dir * speed, 0.0f, lifetime});
    }
}

void ParticleSystem::Start() {
    if (playOnStart) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt > 0.0f) {
        for (Particle& q : m_particles) {
            q.age += dt;
            q.velocity += gravity * dt;
            q.position += q.velocity * dt;
        }
        std::erase_if(m_particles, [](const Particle& q) { return q.age >= q.lifetime; });
    }
    if (m_emitting) {
        m_emitClock += dt;
        // The fraction of a birth is carried to the next step. At 25 per second and dt 0.1 the
        // carry is 2.5: two births, 0.5 kept, then 3.0 and three births.
        m_emitCarry += emissionRate * dt;
        const int births = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(births);
        Emit(births);
        if (duration > 0.0f && m_emitClock >= duration) m_emitting = false;
        if (emissionRate <= 0.0f) m_emitting = false;
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

bool ParticleSystem::WorldBounds(glm::vec2& min, glm::vec2& max) const {
    if (m_particles.empty()) return false;
    min = max = m_particles.front().position;
    for (const Particle& q : m_particles) {
        min = glm::min(min, q.position);
        max = glm::max(max, q.position);
    }
    // Height can exceed width for tall sprites; pad by the larger side.
    float aspect =
        sprite.valid() ? static_cast<float>(sprite.height) / static_cast<float>(sprite.width) : 1.0f;
    // Positions are particle centres, so half the largest side is added. Sizes 0.2 to 0.5 with a
    // sprite twice as tall as wide give 0.5 * 2 * 0.5 = 0.5 units.
    const float pad = std::max(std::abs(startSize), std::abs(endSize)) * std::max(1.0f, aspect) * 0.5f;
    min -= glm::vec2(pad);
    max += glm::vec2(pad);
    return true;
}

void ParticleSystem::Draw(Graphics& graphics, const Camera& camera) {
    const Sprite& s = sprite.valid() ? sprite : DefaultSprite();
    if (!s.valid()) return;
    const float ppu = camera.pixelsPerUnit();
    const float aspect = static_cast<float>(s.height) / static_cast<float>(s.width);
    for (const Particle& q : m_particles) {
        // Emit refuses a lifetime of zero or less, so the divisor is positive.
        const float t = std::clamp(q.age / q.lifetime, 0.0f, 1.0f);
        const float w = (startSize + (endSize - startSize) * t) * ppu;
        if (w <= 0.0f) continue;
        const float h = w * aspect;
        const glm::vec2 at = camera.WorldToScreen(q.position);
        graphics.DrawSprite(s, RectF{at.x - w * 0.5f, at.y - h * 0.5f, w, h}, 0.0f, 0.5f, 0.5f,
                            Color::Lerp(startColor, endColor, t));
    }
}

}  // namespace engine
