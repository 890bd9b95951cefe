// The sound service: registration, music, throttling, the profile switches and clip lookup.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AssetPath.h"
#include "engine/app/Runner.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/services/SoundTestKit.h"

using namespace engine;
using soundtest::SoundFixture;

namespace {

// ---------------------------------------------------------------- registration

using SoundManagerSingletonTest = SoundFixture;

// The manager refuses a second instance by itself: the copy hooks up no quit handler and is gone
// after the next Step, while Instance() keeps pointing at the first. The copy is watched through a
// Ref, which turns false when its object is destroyed, so the check never reads a dead pointer.
TEST_F(SoundManagerSingletonTest, OneInstanceSurvivesSceneChangesAndALaterCopyRemovesItself) {
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(manager->gameObject()->scene(), World::Get().persistentScene());

    // Taken before the copy exists, so only the difference counts and the test does not depend on
    // how many handlers the engine itself adds.
    const size_t quitHandlers = Runner::onQuitRequested.Count();
    GameObject* copy = GameObject::Create("another sound manager");
    Ref<GameObject> copyAlive = copy;
    copy->AddComponent<SoundManager>();
    EXPECT_EQ(Runner::onQuitRequested.Count(), quitHandlers);  // the copy hooks nothing
    Step();
    EXPECT_FALSE(copyAlive);
    EXPECT_EQ(SoundManager::Instance(), manager);

    // The manager sits in the persistent scene, as checked above, so replacing the active scene
    // must leave both the object and its registration alone.
    World::Get().SwitchScene("Other", [](Scene&) {});
    Step();
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_TRUE(manager->isRegisteredInstance());
}

// One effect and one music player are needed because music is kept apart from the effect players
// and is not in playerCount(). The quit handler therefore has to reach both kinds, or one of them
// would still report its end during shutdown.
TEST_F(SoundManagerSingletonTest, QuittingMarksEveryPlayerSoItNoLongerReportsItsEnd) {
    GameObject* effect = manager->PlaySound(SoundType::AudioClick);
    GameObject* music = manager->PlaySound(SoundType::MusicMenu, true, true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(music, nullptr);
    Runner::onQuitRequested.Raise();
    EXPECT_TRUE(effect->GetComponent<AudioHelper>()->stopping());
    EXPECT_TRUE(music->GetComponent<AudioHelper>()->stopping());
}

// ---------------------------------------------------------------- music

using SoundManagerMusicTest = SoundFixture;

// PlaySound takes the type, then loop, then whether it is a music request. Within one scene the
// first music request wins, and later ones are ignored until StopMusic clears the slot.
TEST_F(SoundManagerMusicTest, AMusicRequestWhileMusicPlaysChangesNothingUntilStopMusic) {
    GameObject* endless = manager->PlaySound(SoundType::MusicInfinity, true, true);
    ASSERT_NE(endless, nullptr);
    ASSERT_NE(manager->music(), nullptr);
    EXPECT_EQ(manager->music()->gameObject(), endless);
    EXPECT_TRUE(manager->music()->isPlaying());
    ASSERT_NE(Music::clip(), nullptr);
    EXPECT_EQ(Music::clip()->name(), "MusicInfinity");
    EXPECT_TRUE(Music::clip()->isMusic());  // streamed, on the music track

    // A refused request returns the player that is already running, not null. A caller therefore
    // cannot read a non-null result as a sign that its own track has started.
    EXPECT_EQ(manager->PlaySound(SoundType::MusicMenu, true, true), endless);
    EXPECT_EQ(Music::clip()->name(), "MusicInfinity");

    // StopMusic empties music() and silences the channel at once, but the old object is only
    // required to be gone after the next Step. Until then the old and the new player can overlap,
    // so the old one is followed through a Ref.
    Ref<GameObject> endlessAlive = endless;
    manager->StopMusic();
    EXPECT_EQ(manager->music(), nullptr);
    EXPECT_FALSE(Music::isPlaying());  // silenced at once, not when the object goes
    GameObject* menu = manager->PlaySound(SoundType::MusicMenu, true, true);
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu, endless);
    EXPECT_EQ(Music::clip()->name(), "MusicMenu");
    Step();
    EXPECT_FALSE(endlessAlive);
    // Checked after the Step that removes the old player: its removal must not stop the music
    // channel, which by now belongs to the new track.
    EXPECT_TRUE(manager->music()->isPlaying());
    EXPECT_EQ(manager->playerCount(), 0);  // the music is no effect player
}

// MuteMusic takes the volume from MainModel::isMusic and not from its parameter. Each change of
// the switch is tried with both argument values; in the first case the argument is false and the
// switch goes from true to false, so the volume must end at 0.
TEST_F(SoundManagerMusicTest, MusicVolumeFollowsTheProfileSwitchAndMuteMusicIgnoresItsArgument) {
    struct Case {
        bool isMusicAtStart;
        bool isMusicLater;
        bool argument;
    };
    for (const Case c : {Case{true, false, false}, Case{true, false, true}, Case{false, true, false},
                         Case{false, true, true}}) {
        SCOPED_TRACE(testing::Message()
                     << "start " << c.isMusicAtStart << " later " << c.isMusicLater << " arg " << c.argument);
        // Without this the PlaySound below would just return the player of the previous round,
        // with the volume that round left on it.
        manager->StopMusic();
        MainModel::isMusic = c.isMusicAtStart;
        ASSERT_NE(manager->PlaySound(SoundType::MusicMenu, true, true), nullptr);
        EXPECT_EQ(manager->music()->volume, c.isMusicAtStart ? 1.0f : 0.0f);
        EXPECT_TRUE(manager->music()->isPlaying());  // switched off still plays, silently
        MainModel::isMusic = c.isMusicLater;
        manager->MuteMusic(c.argument);
        EXPECT_EQ(manager->music()->volume, c.isMusicLater ? 1.0f : 0.0f);
    }
    manager->StopMusic();
    manager->MuteMusic(true);  // no music: nothing to do
    EXPECT_EQ(manager->music(), nullptr);
}

// A scene's own component asking for its track on creation, as a screen does when it starts.
class AsksForMusicOnCreation : public Component {
public:
    // Static because Awake takes no arguments and reads the track as soon as it runs. It has to be
    // set before the component is added.
    static inline SoundType track = SoundType::MusicMenu;
    void Awake() override { SoundManager::Instance()->PlaySound(track, true, true); }
};

// Reads the music channel itself and not the manager's record, so a track counts only while it
// really runs. A clip that is set but stopped gives the same text as no clip at all.
std::string PlayingTrack() {
    return Music::clip() && Music::isPlaying() ? Music::clip()->name() : std::string("(silence)");
}

// PlayMusic differs from a music request through PlaySound: another track replaces the running one
// without StopMusic, even within the same scene. Asking for the current track returns the same
// player and does not restart it.
TEST_F(SoundManagerMusicTest, PlayMusicSwitchesToAnotherTrackAndLeavesTheSameTrackPlaying) {
    struct Ask {
        SoundType track;
        bool newPlayer;  // a fresh music object, so the track starts from its beginning
    };
    const std::vector<Ask> asks = {{SoundType::MusicInfinity, true},
                                   {SoundType::MusicInfinity, false},
                                   {SoundType::MusicMenu, true},
                                   {SoundType::MusicMenu, false},
                                   {SoundType::MusicInfinity, true}};
    GameObject* before = nullptr;
    // The first ask expects a new play, so the channel must give an id other than 0 for it.
    uint64_t playIdBefore = 0;
    for (const Ask& step : asks) {
        SCOPED_TRACE(ToString(step.track));
        GameObject* music = manager->PlayMusic(step.track);
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(manager->currentMusic(), step.track);
        EXPECT_EQ(PlayingTrack(), ToString(step.track));
        EXPECT_EQ(music != before, step.newPlayer);
        // The object and the play id have to change together. The same object with a new id would
        // mean that the track had jumped back to its beginning.
        EXPECT_EQ(Music::playId() != playIdBefore, step.newPlayer);
        EXPECT_TRUE(music->GetComponent<AudioSource>()->loop);
        before = music;
        playIdBefore = Music::playId();
        // Gives a replaced player a frame to go away before the next ask, so that its removal
        // would show up if it disturbed the new track.
        Step();
    }
    EXPECT_EQ(manager->playerCount(), 0);  // music players are no effect players
}

// Music left over from an earlier scene does not block the first request of a new one, although
// nobody called StopMusic. The three cases make that request at different moments of the switch,
// because the manager has to notice the new scene in each of them.
TEST_F(SoundManagerMusicTest, TheFirstMusicRequestOfANewSceneIsHeardWhenItWantsAnotherTrack) {
    struct Case {
        const char* when;
        std::function<void()> askForMenu;  // made in the new scene, without StopMusic
    };
    const std::vector<Case> cases = {
        {"while the new scene is built",
         [] {
             AsksForMusicOnCreation::track = SoundType::MusicMenu;
             World::Get().SwitchScene("Menu", [](Scene&) {
                 GameObject::Create("screen")->AddComponent<AsksForMusicOnCreation>();
             });
         }},
        {"on the new scene's first frame",
         [this] {
             // Here the scene is built empty and a frame passes first, so the request comes from
             // outside the scene's construction.
             World::Get().SwitchScene("Menu", [](Scene&) {});
             Step();
             manager->PlaySound(SoundType::MusicMenu, true, true);
         }},
        {"switched at the end of a frame by the scene manager",
         [this] {
             SceneManager::RegisterScene("Menu", [](Scene&) {
                 AsksForMusicOnCreation::track = SoundType::MusicMenu;
                 GameObject::Create("screen")->AddComponent<AsksForMusicOnCreation>();
             });
             // The switch is carried out by the Step below, so the builder, and with it the
             // request, runs inside a frame and not inside this call.
             SceneManager::LoadScene("Menu");
             Step();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        // Clears the menu track that the previous case left behind, so each case starts
        // MusicInfinity from silence in the Game scene.
        manager->StopMusic();
        World::Get().SwitchScene("Game", [](Scene&) {});
        ASSERT_NE(manager->PlaySound(SoundType::MusicInfinity, true, true), nullptr);
        Step();
        c.askForMenu();
        EXPECT_EQ(World::Get().activeScene()->name(), "Menu");
        EXPECT_EQ(manager->currentMusic(), SoundType::MusicMenu);
        EXPECT_EQ(PlayingTrack(), "MusicMenu");
        // The replaced player leaves during this frame, and the new track must still be running
        // afterwards.
        Step();
        EXPECT_EQ(PlayingTrack(), "MusicMenu");
        // From here on it is this scene's music: within the scene the one-track rule holds again.
        manager->PlaySound(SoundType::MusicInfinity, true, true);
        EXPECT_EQ(PlayingTrack(), "MusicMenu");
    }
    // The third case registers a scene with the static SceneManager, which would otherwise stay
    // registered for tests that run later in the same process.
    SceneManager::Clear();
}

// Asking for the track that is already running changes nothing audible: the player and the play id
// stay the same. The request still counts, because it makes the track the new scene's own, and
// from then on the one-track rule protects it.
TEST_F(SoundManagerMusicTest, TheSameTrackAskedForByTheNextSceneGoesOnUnrestarted) {
    GameObject* endless = manager->PlaySound(SoundType::MusicInfinity, true, true);
    ASSERT_NE(endless, nullptr);
    const uint64_t playId = Music::playId();
    Step();
    World::Get().SwitchScene("Next game", [](Scene&) {});
    Step();
    EXPECT_EQ(manager->PlaySound(SoundType::MusicInfinity, true, true), endless);
    EXPECT_EQ(Music::playId(), playId);
    EXPECT_EQ(PlayingTrack(), "MusicInfinity");
    // It now belongs to this scene: another track needs StopMusic first.
    EXPECT_EQ(manager->PlaySound(SoundType::MusicMenu, true, true), endless);
    EXPECT_EQ(PlayingTrack(), "MusicInfinity");
}

// Switching music off only sets the volume to 0; the choice of track goes on as usual. That is why
// switching it on again in the last scene needs no new request and the right track is already
// running.
TEST_F(SoundManagerMusicTest, MusicSwitchedOffStaysSilentAcrossScenesButFollowsTheScenesTrack) {
    MainModel::isMusic = false;
    const std::vector<std::pair<const char*, SoundType>> scenes = {{"Game", SoundType::MusicInfinity},
                                                                   {"Menu", SoundType::MusicMenu},
                                                                   {"Game again", SoundType::MusicInfinity}};
    for (const auto& [scene, track] : scenes) {
        SCOPED_TRACE(scene);
        World::Get().SwitchScene(scene, [](Scene&) {});
        Step();
        ASSERT_NE(manager->PlayMusic(track), nullptr);
        EXPECT_EQ(manager->currentMusic(), track);
        EXPECT_EQ(PlayingTrack(), ToString(track));  // it runs, unheard
        EXPECT_EQ(manager->music()->volume, 0.0f);
        Step();
        // The source's volume is checked right after the request, but the channel's only after a
        // Step, since the two are only required to agree once a frame has run.
        EXPECT_EQ(Music::volume(), 0.0f);
    }
    // Switched on again, the scene's own track is what is heard.
    MainModel::isMusic = true;
    manager->MuteMusic(false);
    EXPECT_EQ(manager->music()->volume, 1.0f);
    EXPECT_EQ(PlayingTrack(), "MusicInfinity");
    Step();
    EXPECT_EQ(Music::volume(), 1.0f);
}

// ---------------------------------------------------------------- throttling

using SoundManagerThrottleTest = SoundFixture;

// A skipped play returns null. The coin clip lasts 0.05 s, or 3 frames, so after 5 frames the
// first play is over and only the interval can refuse the second. 5 frames are about 0.083 s and
// are refused, 6 frames are 0.1 s and are accepted, so the limit itself already counts as far
// enough apart.
TEST_F(SoundManagerThrottleTest, ASecondPlayWithinTheTypesIntervalIsSkipped) {
    struct Case {
        SoundType type;
        int framesApart;  // 1/60 s each
        bool loop;
        bool secondPlays;
    };
    const Case cases[] = {
        {SoundType::AudioEatCoin, 0, false, false}, {SoundType::AudioEatCoin, 3, false, false},  // 0.05 s
        {SoundType::AudioEatCoin, 5, false, false}, {SoundType::AudioEatCoin, 6, false, true},   // 0.1 s
        {SoundType::AudioEatCoin, 12, false, true}, {SoundType::AudioEatCoin, 0, true, true},  // loops: never
        {SoundType::AudioClick, 0, false, true},    {SoundType::SoundFruit, 0, false, true},   // no interval
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << ToString(c.type) << " " << c.framesApart << " frames loop " << c.loop);
        // Resetting the world drops the manager along with its remembered play times, so no case
        // is throttled by the one before it. The old pointer is dead afterwards, so the manager is
        // fetched again and the new one is given the clip folder.
        World::Get().Reset();
        manager = SoundManager::Instance();
        manager->soundsFolder = m_folder.string();
        EXPECT_NE(manager->PlaySound(c.type, c.loop, false), nullptr);
        // With 0 no frame runs, so both plays fall at the same time.
        Step(c.framesApart);
        EXPECT_EQ(manager->PlaySound(c.type, c.loop, false) != nullptr, c.secondPlays);
    }
}

TEST_F(SoundManagerThrottleTest, WorldEffectsAreTestedButNotCountedAsPlays) {
    // Two world plays in one frame both sound: the world play does not record its time...
    EXPECT_NE(manager->PlaySound3D(SoundType::AudioEatCoin, 80.0f, false, glm::vec3(0.0f)), nullptr);
    EXPECT_NE(manager->PlaySound3D(SoundType::AudioEatCoin, 80.0f, false, glm::vec3(0.0f)), nullptr);
    // ...but it does respect a plain play's time.
    EXPECT_NE(manager->PlaySound(SoundType::AudioEatCoin), nullptr);
    // The plain play just above recorded its time in this very frame, so the world play is
    // refused; 6 frames later the 0.1 s have passed and it is accepted.
    EXPECT_EQ(manager->PlaySound3D(SoundType::AudioEatCoin, 80.0f, false, glm::vec3(0.0f)), nullptr);
    Step(6);
    EXPECT_NE(manager->PlaySound3D(SoundType::AudioEatCoin, 80.0f, false, glm::vec3(0.0f)), nullptr);
}

// ---------------------------------------------------------------- sound switch

using SoundManagerSwitchTest = SoundFixture;

TEST_F(SoundManagerSwitchTest, ASwitchedOffSoundStillPlaysAtVolumeZeroAndHoldsAPlayer) {
    MainModel::isSound = false;
    AudioSource* click = SourceOf(manager->PlaySound(SoundType::AudioClick));
    // Placed exactly at the listener, where distance takes nothing off, so a gain of 0 below can
    // only come from the switch.
    AudioSource* fruit = SourceOf(manager->PlaySound3D(SoundType::SoundFruit, 80.0f, false, glm::vec3(0.0f)));
    ASSERT_NE(click, nullptr);
    ASSERT_NE(fruit, nullptr);
    for (AudioSource* s : {click, fruit}) {
        EXPECT_EQ(s->volume, 0.0f);
        EXPECT_EQ(s->Gain(), 0.0f);
        EXPECT_TRUE(s->isPlaying());
    }
    EXPECT_EQ(manager->playerCount(), 2);
    EXPECT_EQ(manager->idleCount(), 0);
    EXPECT_EQ(manager->activeSounds().size(), 2u);

    MainModel::isSound = true;
    // The switch is read when a sound starts, so a new effect is audible without any call to
    // MuteSound.
    EXPECT_EQ(SourceOf(manager->PlaySound(SoundType::SoundDie))->volume, 1.0f);
}

// The effects start under the opposite switch, so each has the wrong volume until MuteSound
// corrects it. In the third round they start at 0, the switch goes to true and MuteSound(false)
// must still raise them to 1. A plain, a positional and a looping effect are covered.
TEST_F(SoundManagerSwitchTest, MuteSoundAppliesTheProfileSwitchToEveryEffectInUseWhateverItsArgument) {
    struct Case {
        bool isSound;
        bool argument;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "isSound " << c.isSound << " arg " << c.argument);
        MainModel::isSound = !c.isSound;
        manager->PlaySound(SoundType::SoundDie);
        manager->PlaySound3D(SoundType::SoundBooster, 80.0f, false, glm::vec3(10.0f, 0.0f, 0.0f));
        manager->PlaySound(SoundType::AudioClick, true, false);
        MainModel::isSound = c.isSound;
        manager->MuteSound(c.argument);
        // With an empty list the loop below would check nothing and pass. No frame runs between
        // the rounds, so effects of earlier rounds can still be in the list and are checked again.
        ASSERT_FALSE(manager->activeSounds().empty());
        for (AudioSource* s : manager->activeSounds()) EXPECT_EQ(s->volume, c.isSound ? 1.0f : 0.0f);
    }
}

// ---------------------------------------------------------------- clips

using SoundManagerClipTest = SoundFixture;

// The fixture writes no file for AudioSpin or MusicTreasure. A failed lookup is remembered per
// type, so however many calls follow, and by whichever method, the log gets one line. No player
// may be taken for a sound that has no clip.
TEST_F(SoundManagerClipTest, AMissingClipLogsOnceAndPlaysNothing) {
    EXPECT_EQ(manager->FindSound(SoundType::AudioSpin), nullptr);
    EXPECT_EQ(manager->PlaySound(SoundType::AudioSpin), nullptr);
    EXPECT_EQ(manager->PlaySound3D(SoundType::AudioSpin, 80.0f, false, glm::vec3(0.0f)), nullptr);
    EXPECT_EQ(log.Count("AudioSpin"), 1);
    EXPECT_EQ(manager->playerCount(), 0);

    EXPECT_EQ(manager->PlaySound(SoundType::MusicTreasure, true, true), nullptr);
    EXPECT_EQ(manager->PlaySound(SoundType::MusicTreasure, true, true), nullptr);
    EXPECT_EQ(manager->music(), nullptr);
    EXPECT_EQ(log.Count("MusicTreasure"), 1);

    // A value cast from outside the enum's known sounds takes the same path as a missing file and
    // is logged by its number.
    const SoundType unknown = static_cast<SoundType>(99);
    EXPECT_EQ(manager->PlaySound(unknown), nullptr);
    EXPECT_EQ(manager->PlaySound(unknown), nullptr);
    EXPECT_EQ(log.Count("sound type 99"), 1);  // not just "99": the folder path holds the pid

    Step(3);  // nothing left behind that breaks a frame
    EXPECT_EQ(manager->playerCount(), 0);
}

TEST_F(SoundManagerClipTest, AnUnreadableClipIsReportedOnceByTheLoaderAndStaysSilent) {
    WriteFile("AudioConfirm.wav", "not a wave file at all");
    EXPECT_EQ(manager->PlaySound(SoundType::AudioConfirm), nullptr);
    // The loader may word its report in more than one line, so the test fixes the total after the
    // first attempt. The second attempt must add no line of any kind, which shows that the failure
    // is remembered and the file is not parsed again.
    const size_t lines = log.lines.size();
    EXPECT_GE(log.Count("AudioConfirm"), 1);
    EXPECT_EQ(manager->PlaySound(SoundType::AudioConfirm), nullptr);
    EXPECT_EQ(log.lines.size(), lines);
    EXPECT_EQ(manager->playerCount(), 0);
}

TEST_F(SoundManagerClipTest, ClipsLoadLazilyByTypeNameAndAuthoredEntriesWin) {
    std::shared_ptr<AudioClip> click = manager->FindSound(SoundType::AudioClick);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->name(), "AudioClick");
    EXPECT_FALSE(click->isMusic());
    EXPECT_EQ(manager->GetClip(SoundType::AudioClick), click);  // loaded once, kept

    const std::string bytes = soundtest::ToneWav(0.3f);
    std::shared_ptr<AudioClip> authored =
        AudioClip::LoadWavFromMemory("authored", bytes.data(), bytes.size());
    ASSERT_NE(authored, nullptr);
    // Added after the file's clip has already been loaded and kept, so the lookup has to consult
    // the authored entries before its own cache.
    manager->sounds.push_back({SoundType::AudioClick, authored});
    EXPECT_EQ(manager->FindSound(SoundType::AudioClick), authored);
    EXPECT_EQ(SourceOf(manager->PlaySound(SoundType::AudioClick))->clip, authored);
    // An authored clip serves a music request too (it plays on an effect channel).
    manager->sounds.push_back({SoundType::MusicTreasure, authored});
    EXPECT_EQ(manager->music(), nullptr);
    ASSERT_NE(manager->PlaySound(SoundType::MusicTreasure, true, true), nullptr);
    // Read from the manager's music source and not from Music::clip(), because this clip does not
    // run on the streamed music channel.
    EXPECT_EQ(manager->music()->clip, authored);
}

TEST_F(SoundManagerClipTest, TheGeneratedAssetsHaveAClipForEverySoundType) {
    manager->soundsFolder.clear();  // the build's assets folder
    // The generated sounds are a product of the build, so a tree without them skips this test and
    // does not fail it.
    if (!std::filesystem::exists(AssetPath("sounds/AudioClick.wav")))
        GTEST_SKIP() << "no generated sounds at " << AssetPath("sounds");
    // Counts through the enum, so a newly added sound type is covered without touching the test.
    // This needs the values to run from 0 without gaps.
    for (int32_t value = 0; value < EnumCount<SoundType>(); ++value) {
        const SoundType type = static_cast<SoundType>(value);
        SCOPED_TRACE(std::string(ToString(type)));
        std::shared_ptr<AudioClip> clip = manager->FindSound(type);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), ToString(type));
        EXPECT_GT(clip->length(), 0.0f);
    }
}

}  // namespace
