// The first game's control hint in a whole autoplay run: a new profile boots into a game that shows
// the hint, the bot's first drag of the stick sends it away, and the profile keeps that it did.
#include "PlayLoopKit.h"
#include "play/ControlHint.h"
#include "profile/GameConstant.h"

namespace {

class PlayLoopHint : public PlayLoopTest {};

TEST_F(PlayLoopHint, TheBotsFirstSteerSendsTheHintAwayAndTheProfileKeepsIt) {
    RunOptions options;
    options.seed = 3;
    BeginRun(options);
    ASSERT_FALSE(MainModel::isControlHintSeen) << "a new profile";
    ControlHint* shown = nullptr;
    ASSERT_TRUE(FramesUntil(Frames(15.0), [&] {
        shown = FindShown<ControlHint>();
        return shown != nullptr;
    })) << "the first game showed no hint";
    const engine::Ref<ControlHint> hint(shown);
    EXPECT_FALSE(hint->dismissed());

    ASSERT_TRUE(FramesUntil(Frames(5.0), [] { return MainModel::isControlHintSeen; }))
        << "the bot never steered the hint away";
    ASSERT_TRUE(FramesUntil(Frames(1.0), [&] { return !hint || !hint->gameObject()->activeInHierarchy(); }))
        << "the hint stayed on screen";

    // The runner saves the profile as the app closes; the hint is part of it.
    MainModel::SaveIfLoaded();
    EXPECT_EQ(StoredOnDisk(GameConstant::PLAYER_PREF_IS_CONTROL_HINT_SEEN), 1);
}

}  // namespace
