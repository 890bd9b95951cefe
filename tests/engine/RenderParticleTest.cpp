// Particle systems: bursts, rates, lifetimes, forces and drawing with the sprites.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Advances by whole frames of 1/60 s, so a lifetime of 0.5 s spans 30 of them.
void StepFrames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(kStep);
}

class RenderParticleTest : public rendertest::OffscreenFixture {
protected:
    // Gives short-lived particles and a burst of 8, but starts nothing; tests change the fields
    // before they call Play or Emit.
    ParticleSystem* MakeSystem() {
        auto* go = GameObject::Create("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->lifetime = 0.5f;
        ps->burstCount = 8;
        return ps;
    }
};

TEST_F(RenderParticleTest, BurstEmitsAndParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = MakeSystem();
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Play emits the burst within the call, before a step has run.
    EXPECT_EQ(ps->particleCount(), 8);
    StepFrames(25);  // ~0.42 s
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isPlaying());
    // 25 + 6 = 31 steps are about 0.517 s. With a burst alone, the system stops playing when its
    // last particles die.
    StepFrames(6);  // past 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(RenderParticleTest, ParticlesFlyOutAtTheirSpeedAndFall) {
    ParticleSystem* ps = MakeSystem();
    ps->transform()->SetPosition({2, 3, 0});
    ps->startSpeedMin = ps->startSpeedMax = 2.0f;
    ps->Play();
    // Particle positions are in world space: the particles are born at the system's own place, not
    // at zero.
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 2.0f);
        EXPECT_FLOAT_EQ(p.position.y, 3.0f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4);
    }
    // 15 steps also stay below the lifetime of 0.5 s, so the loops still have particles to look
    // at.
    StepFrames(15);  // 0.25 s: half a unit out
    for (const auto& p : ps->particles()) EXPECT_NEAR(glm::length(p.position - glm::vec2(2, 3)), 0.5f, 1e-3);

    ParticleSystem* falling = MakeSystem();
    falling->startSpeedMin = falling->startSpeedMax = 0.0f;
    falling->gravity = {0, -4};
    falling->Play();
    StepFrames(15);
    // Free fall gives 4 * 0.25 * 0.25 / 2 = 0.125 units. The bound of 0.1 leaves room for the
    // error of moving in steps.
    for (const auto& p : falling->particles()) EXPECT_LT(p.position.y, -0.1f);
}

TEST_F(RenderParticleTest, RateEmitsOverTimeUntilStopOrDuration) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 0;
    ps->emissionRate = 30.0f;  // one every other frame
    // Longer than both runs of 60 frames together, so no particle dies and the count shows births
    // alone.
    ps->lifetime = 10.0f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    StepFrames(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ps->Stop();
    // Stop ends playing at once even with particles alive; they neither vanish nor gain new ones
    // in the next second.
    EXPECT_FALSE(ps->isPlaying());
    StepFrames(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // the live ones go on

    ParticleSystem* timed = MakeSystem();
    timed->burstCount = 0;
    timed->emissionRate = 60.0f;
    timed->duration = 0.5f;
    timed->lifetime = 0.25f;
    timed->Play();
    StepFrames(30);
    // Emission lasts 0.5 s, but particles born near its end live 0.25 s more, so the system plays
    // until about 0.75 s. The check after 60 frames lies past that.
    EXPECT_TRUE(timed->isPlaying());
    StepFrames(30);
    EXPECT_EQ(timed->particleCount(), 0);
    EXPECT_FALSE(timed->isPlaying());
}

TEST_F(RenderParticleTest, EmitWorksWithoutPlayAndRespectsTheCap) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 5;
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_FALSE(ps->isPlaying());
    // Three are alive and the cap is 5, so only two of these ten are born.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // A negative count is accepted and emits nothing.
    ps->Emit(-4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(RenderParticleTest, PausedTimeFreezesUnlessUnscaled) {
    ParticleSystem* scaled = MakeSystem();
    ParticleSystem* unscaled = MakeSystem();
    unscaled->useUnscaledTime = true;
    scaled->Play();
    unscaled->Play();
    Time::timeScale = 0.0f;
    // 40 frames are 0.67 s of real time, past the 0.5 s lifetime, while scaled time does not move
    // at all.
    StepFrames(40);
    EXPECT_EQ(scaled->particleCount(), 8);
    EXPECT_EQ(unscaled->particleCount(), 0);
}

TEST_F(RenderParticleTest, DrawnWithTheSpritesInTheirSortingOrder) {
    MakeCamera();
    MakeSprite({0, 0}, 0x0000FF, 1);
    ParticleSystem* ps = MakeSystem();
    // At rest and without a step in this test, the particles stay on the centre pixel that is read
    // below.
    ps->startSpeedMin = ps->startSpeedMax = 0.0f;
    ps->startSize = ps->endSize = 2.0f;
    ps->startColor = ps->endColor = Color::Hex(0xFF0000);
    ps->sortingOrder = 2;
    ps->burstCount = 3;
    ps->Play();
    RenderSystem::RenderFrame(*graphics);
    // The counter covers one frame and includes particles; the last frame of this test is back at
    // 1.
    EXPECT_EQ(graphics->spritesDrawn, 4);  // the sprite and three particles
    EXPECT_TRUE(rendertest::Near(graphics->ReadPixel(80, 45), 0xFF0000, 12));

    ps->sortingOrder = 0;  // now under the sprite
    RenderSystem::RenderFrame(*graphics);
    EXPECT_TRUE(rendertest::Near(graphics->ReadPixel(80, 45), 0x0000FF, 12));

    ps->transform()->SetPosition({40, 0, 0});  // new births out of view are culled
    // Particles already born would not follow the system to x 40, so they are cleared. The view
    // ends at x 8, and what remains to be counted is the sprite.
    ps->Clear();
    ps->Emit(3);
    RenderSystem::RenderFrame(*graphics);
    EXPECT_EQ(graphics->spritesDrawn, 1);
}

TEST_F(RenderParticleTest, PlayOnStartBeginsOnTheFirstFrame) {
    ParticleSystem* ps = MakeSystem();
    // Set after the component is added but before the first step, which is when the flag is acted
    // on.
    ps->playOnStart = true;
    EXPECT_FALSE(ps->isPlaying());
    StepFrames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 8);
}

}  // namespace
