// The sound service's effect players: reuse, the cap under bursts, and positional effects.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/services/SoundTestKit.h"

using namespace engine;
using soundtest::SoundFixture;

namespace {

// ---------------------------------------------------------------- pooling

using SoundPoolTest = SoundFixture;

// The second sound has another type and is positional, yet it gets the same object: one pool
// serves every kind of effect. The new clip name shows that the player was loaded afresh and did
// not just replay the click.
TEST_F(SoundPoolTest, AFinishedPlayerIsReusedBeforeANewOneIsMade) {
    GameObject* first = manager->PlaySound(SoundType::AudioClick);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parentObject(), manager->gameObject());
    EXPECT_EQ(manager->idleCount(), 0);
    EXPECT_EQ(manager->activeSounds().size(), 1u);

    Step(soundtest::SoundFixture::FramesFor(0.1f));
    EXPECT_EQ(manager->idleCount(), 1);
    EXPECT_TRUE(manager->activeSounds().empty());

    GameObject* second =
        manager->PlaySound3D(SoundType::SoundFruit, 80.0f, false, glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(second, first);
    EXPECT_EQ(manager->playerCount(), 1);
    EXPECT_EQ(manager->idleCount(), 0);
    EXPECT_EQ(SourceOf(second)->clip->name(), "SoundFruit");
}

TEST_F(SoundPoolTest, BusyPlayersAreNotSharedAndReturnOnlyOnceTheirClipEnds) {
    GameObject* die = manager->PlaySound(SoundType::SoundDie);      // 0.5 s
    GameObject* click = manager->PlaySound(SoundType::AudioClick);  // 0.1 s
    ASSERT_NE(die, nullptr);
    ASSERT_NE(click, nullptr);
    EXPECT_NE(die, click);
    EXPECT_EQ(manager->playerCount(), 2);

    // The wait covers the 0.1 s click plus the frames for reporting back, which is still well
    // short of the 0.5 s of SoundDie. Exactly one player is therefore free.
    Step(FramesFor(0.1f));
    EXPECT_EQ(manager->idleCount(), 1);
    EXPECT_TRUE(SourceOf(die)->isPlaying());
    EXPECT_EQ(manager->PlaySound(SoundType::SoundFruit), click);  // the free one, not the busy one
    EXPECT_EQ(SourceOf(die)->clip->name(), "SoundDie");

    // By now SoundDie has been running for more than 0.5 s, and the 0.25 s fruit sound that took
    // over the click's player has ended as well.
    Step(FramesFor(0.5f));
    EXPECT_EQ(manager->idleCount(), 2);
}

TEST_F(SoundPoolTest, ALoopingEffectKeepsItsPlayer) {
    GameObject* loop = manager->PlaySound(SoundType::AudioClick, true, false);
    ASSERT_NE(loop, nullptr);
    // 120 frames are 2 s, twenty times the length of the clip, so a player that was handed back at
    // the clip's end would have shown up as idle long before.
    Step(120);
    EXPECT_EQ(manager->idleCount(), 0);
    EXPECT_TRUE(SourceOf(loop)->isPlaying());
    EXPECT_NE(manager->PlaySound(SoundType::AudioClick), loop);
}

// No frame runs during the burst, so no player becomes free by itself. Once the cap is reached
// each further play must take over a busy player, and it still returns one and not null. The
// positions lie far beyond the hearing distance, which shows that unheard effects take up players
// too.
TEST_F(SoundPoolTest, ABurstIsCappedAndThePoolStaysThatSizeAfterwards) {
    std::set<GameObject*> players;
    for (int i = 0; i < 100; ++i) {
        GameObject* p =
            manager->PlaySound3D(SoundType::SoundFruit, 80.0f, false, glm::vec3(1000.0f + i, 0.0f, 0.0f));
        ASSERT_NE(p, nullptr);
        players.insert(p);
    }
    EXPECT_EQ(static_cast<int>(players.size()), SoundManager::kMaxPlayers);
    EXPECT_EQ(manager->playerCount(), SoundManager::kMaxPlayers);
    EXPECT_EQ(static_cast<int>(manager->activeSounds().size()), SoundManager::kMaxPlayers);

    Step(FramesFor(0.25f));
    EXPECT_EQ(manager->idleCount(), SoundManager::kMaxPlayers);
    for (int i = 0; i < 100; ++i) manager->PlaySound(SoundType::AudioClick);
    EXPECT_EQ(manager->playerCount(), SoundManager::kMaxPlayers);
    Step(FramesFor(0.1f));
    EXPECT_EQ(manager->idleCount(), SoundManager::kMaxPlayers);
    // Counts the manager's child objects and not its own figures, so a player object left behind
    // by the takeovers would be noticed.
    EXPECT_EQ(manager->gameObject()->children().size(), static_cast<size_t>(SoundManager::kMaxPlayers));
}

// The victim is chosen by loudness first and by age second. The near effect is the oldest but has
// full gain, so it is spared; the far ones all have gain 0 at 500 units with a range of 80, so
// among them the earliest start decides.
TEST_F(SoundPoolTest, WhenEveryPlayerIsBusyTheQuietestOldestOneShotIsCut) {
    // The oldest effect right at the listener, the later ones far out of hearing (2 s clips: all
    // still sound when the pool is full).
    GameObject* near = manager->PlaySound3D(SoundType::MusicInfinity, 80.0f, false, glm::vec3(0.0f));
    std::vector<GameObject*> far;
    for (int i = 1; i < SoundManager::kMaxPlayers; ++i) {
        far.push_back(
            manager->PlaySound3D(SoundType::MusicInfinity, 80.0f, false, glm::vec3(500.0f, 0.0f, 0.0f)));
        // Without a frame in between, the far effects would share one start time and the oldest
        // could not be told apart.
        Step();  // distinct start times
    }
    ASSERT_EQ(manager->playerCount(), SoundManager::kMaxPlayers);
    GameObject* cut = manager->PlaySound(SoundType::AudioClick);
    EXPECT_EQ(cut, far.front());
    EXPECT_EQ(SourceOf(cut)->clip->name(), "AudioClick");
    EXPECT_EQ(SourceOf(near)->clip->name(), "MusicInfinity");
    EXPECT_TRUE(SourceOf(near)->isPlaying());
    EXPECT_EQ(manager->playerCount(), SoundManager::kMaxPlayers);
    EXPECT_EQ(static_cast<int>(manager->activeSounds().size()), SoundManager::kMaxPlayers);  // booked once
}

TEST_F(SoundPoolTest, PlayersSurviveASceneChangeAndADestroyedOneIsForgotten) {
    GameObject* player = manager->PlaySound(SoundType::AudioClick);
    ASSERT_NE(player, nullptr);
    World::Get().SwitchScene("Next", [](Scene&) {});
    Step(FramesFor(0.1f));
    EXPECT_EQ(manager->idleCount(), 1);
    EXPECT_EQ(manager->PlaySound(SoundType::SoundFruit), player);

    Ref<GameObject> gone = player;
    // Destroyed while its fruit sound is still playing, so the manager has to drop it from the
    // list of active sounds as well as from the pool. Otherwise a later play could be given a dead
    // object.
    Destroy(player);
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(manager->playerCount(), 0);
    EXPECT_EQ(manager->idleCount(), 0);
    EXPECT_TRUE(manager->activeSounds().empty());
    GameObject* fresh = manager->PlaySound(SoundType::SoundFruit);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(manager->playerCount(), 1);
}

// ---------------------------------------------------------------- positional effects

using SoundPositionTest = SoundFixture;

// The gain is 1 minus distance over range, never below 0, measured in x and y only. For example
// (30, 40) is 50 units away, and with a range of 200 that gives 1 - 50/200 = 0.75. The fixture
// puts the listener at the origin.
TEST_F(SoundPositionTest, VolumeFallsLinearlyWithDistanceFromTheListener) {
    struct Case {
        glm::vec3 position;
        float distance;
        float gain;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 80.0f, 1.0f},    {{40.0f, 0.0f, 0.0f}, 80.0f, 0.5f},
        {{0.0f, -60.0f, 0.0f}, 80.0f, 0.25f}, {{30.0f, 40.0f, 0.0f}, 200.0f, 0.75f},
        {{80.0f, 0.0f, 0.0f}, 80.0f, 0.0f},   {{500.0f, 0.0f, 0.0f}, 80.0f, 0.0f},
        {{0.0f, 0.0f, 90.0f}, 80.0f, 1.0f},  // depth does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y << " within " << c.distance);
        AudioSource* s = SourceOf(manager->PlaySound3D(SoundType::SoundFruit, c.distance, false, c.position));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->transform()->position(), c.position);
        EXPECT_EQ(s->maxDistance, c.distance);
        EXPECT_NEAR(s->Gain(), c.gain, 1e-4f);
    }
}

TEST_F(SoundPositionTest, TheListenerFollowsTheMainCameraEveryFrame) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->SetPosition(glm::vec3(100.0f, 50.0f, -10.0f));
    Step();
    EXPECT_EQ(AudioListener::position, glm::vec3(100.0f, 50.0f, -10.0f));

    AudioSource* s =
        SourceOf(manager->PlaySound3D(SoundType::SoundDie, 200.0f, false, glm::vec3(200.0f, 50.0f, 0.0f)));
    ASSERT_NE(s, nullptr);
    // The sound is 100 units from the camera in x with a range of 200, which gives 0.5; the 10
    // units between them in depth do not matter.
    EXPECT_NEAR(s->Gain(), 0.5f, 1e-4f);
    cameraObject->transform()->SetPosition(glm::vec3(200.0f, 50.0f, -10.0f));
    // The sound is still playing while the camera moves onto it, so its gain must be worked out
    // anew and not fixed when it started.
    Step();
    EXPECT_NEAR(s->Gain(), 1.0f, 1e-4f);
}

TEST_F(SoundPositionTest, APlayerThatPlayedA2DSoundIsPositionalAgainForAWorldEffect) {
    GameObject* player = manager->PlaySound(SoundType::AudioClick);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(SourceOf(player)->spatialBlend, 0.0f);
    // Far out of range on purpose: with a spatial blend of 0 the position must have no influence.
    // It also leaves the player in a bad spot, so the reuse below has to set both the blend and
    // the position, or the gain would be 0 and not 0.5.
    player->transform()->SetPosition(glm::vec3(1000.0f, 0.0f, 0.0f));
    EXPECT_EQ(SourceOf(player)->Gain(), 1.0f);  // 2D: heard anywhere
    Step(FramesFor(0.1f));
    ASSERT_EQ(manager->PlaySound3D(SoundType::SoundFruit, 80.0f, false, glm::vec3(40.0f, 0.0f, 0.0f)),
              player);
    EXPECT_EQ(SourceOf(player)->spatialBlend, 1.0f);
    EXPECT_NEAR(SourceOf(player)->Gain(), 0.5f, 1e-4f);
}

TEST_F(SoundPositionTest, AHearingDistanceThatIsNoPositiveNumberFallsBackToTheDefault) {
    // NaN is included because it compares false with everything, so a plain test for zero or less
    // would let it through.
    for (const float distance : {0.0f, -5.0f, std::nanf("")}) {
        SCOPED_TRACE(distance);
        const size_t lines = log.lines.size();
        AudioSource* s = SourceOf(
            manager->PlaySound3D(SoundType::SoundFruit, distance, false, glm::vec3(40.0f, 0.0f, 0.0f)));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->maxDistance, SoundManager::kDefaultHearingDistance);
        // Each bad distance is reported with exactly one line, and the sound still plays.
        EXPECT_EQ(log.lines.size(), lines + 1);
    }
}

}  // namespace
