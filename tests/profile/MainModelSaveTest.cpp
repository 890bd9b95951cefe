// Which operations reach the disk at once and which only change memory until the next full save.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MainModelFixture.h"
#include "profile/GameConstant.h"

namespace {

using K = GameConstant;
using M = MainModel;

// One row of the save table: an operation on the model and whether a full save is expected to
// result from it. The label goes into the failure trace, so it should tell apart two rows that
// call the same method.
struct SaveCase {
    const char* label;
    std::function<void()> operation;
    bool saves;
    // Runs before the baseline save, so whatever it changes is already stored when the operation
    // starts. The empty default lets rows with no special starting state leave it out.
    std::function<void()> setup = [] {};
};

// Each row is judged by a marker. removeAds is stored as false, set to true in memory only, and
// read back from a reopened store after the operation. A stored 1 means that the whole model was
// written, a stored 0 that the operation left the disk alone.
TEST_F(MainModelTest, OnlyTheSavingOperationsWriteToDisk) {
    // The rows run in this order on one model that is not reset between them, so later rows see
    // the coins, skins and timers left by earlier ones. A row whose result depends on a certain
    // state has to build it in its setup. UpdateStatDailyQuest does so twice: with an emptied list
    // it appends and saves, with Upgrade already in the list it does not save.
    const std::vector<SaveCase> cases = {
        // The operations that save.
        {"UpdateLoseCount", [] { M::UpdateLoseCount(1); }, true},
        {"UpdateSpin", [] { M::UpdateSpin(-1); }, true},
        {"UpdateShowRate", [] { M::UpdateShowRate(true); }, true},
        {"UpdateDailyQuest", [] { M::UpdateDailyQuest(QuestType::Spin, 1); }, true},
        {"UpdateDailyQuest with a value it ignores",
         [] { M::UpdateDailyQuest(QuestType::Spin, std::make_pair(true, true)); }, true},
        {"UpdateStatDailyQuest appending", [] { M::UpdateStatDailyQuest(QuestType::Upgrade); }, true,
         [] { M::completeDailyQuest.clear(); }},
        {"UpdateStatDailyQuest already claimed", [] { M::UpdateStatDailyQuest(QuestType::Upgrade); }, false,
         [] { M::completeDailyQuest = {QuestType::Upgrade}; }},
        {"ClearDailyQuest", [] { M::ClearDailyQuest(); }, true},
        {"SaveConfig", [] { M::SaveConfig(); }, true},
        {"SaveIfLoaded", [] { M::SaveIfLoaded(); }, true},
        // Everything else stays in memory.
        {"UpdateCoin", [] { M::UpdateCoin(100); }, false},
        {"UpdatePiggyBank", [] { M::UpdatePiggyBank(10); }, false},
        {"UpdateGiftQuantity", [] { M::UpdateGiftQuantity(1); }, false},
        {"UpdateMagnetQuantity", [] { M::UpdateMagnetQuantity(1); }, false},
        {"UpdateSpeedUpQuantity", [] { M::UpdateSpeedUpQuantity(1); }, false},
        {"UpdateZoomQuantity", [] { M::UpdateZoomQuantity(1); }, false},
        {"UpdateFreeColor", [] { M::UpdateFreeColor(1); }, false},
        {"UpdateFreeFace", [] { M::UpdateFreeFace(1); }, false},
        {"UpdateReviveTicker", [] { M::UpdateReviveTicker(1); }, false},
        {"UpdateIncreaseSize", [] { M::UpdateIncreaseSize(1); }, false},
        {"UpdateCountPlayInGame", [] { M::UpdateCountPlayInGame(); }, false},
        {"UpgradeLevelBooster", [] { M::UpgradeLevelBooster(BoosterType::Zoom); }, false},
        {"BuyCoinSkin", [] { M::BuyCoinSkin(7); }, false},
        {"UsedSkin", [] { M::UsedSkin(7); }, false},
        {"BuyCustomizeColor",
         [] {
             M::BuyCustomizeColor({3, 4});
         },
         false},
        {"BuyCoinFace",
         [] {
             M::BuyCoinFace({2, 3});
         },
         false},
        {"UpdateSounds", [] { M::UpdateSounds(false); }, false},
        {"UpdateMusic", [] { M::UpdateMusic(false); }, false},
        {"UpdateThemes", [] { M::UpdateThemes(2); }, false},
        {"UpdateFood", [] { M::UpdateFood(2); }, false},
        {"UpdateListFoodCheckBox",
         [] {
             M::UpdateListFoodCheckBox({1, 2});
         },
         false},
        {"UpdateHandControl", [] { M::UpdateHandControl(1); }, false},
        {"UpdateControl", [] { M::UpdateControl(1); }, false},
        {"UpdateIsShowNoThankOnFinish", [] { M::UpdateIsShowNoThankOnFinish(false); }, false},
        {"UpdateTimeGifts", [] { M::UpdateTimeGifts(); }, false},
        {"UpdateTimeLuckySpin", [] { M::UpdateTimeLuckySpin(); }, false},
        {"ResetTimeLuckySpin", [] { M::ResetTimeLuckySpin(); }, false},
        {"UpdateTimeStartOffline", [] { M::UpdateTimeStartOffline(); }, false},
        {"UpdateTimeStartOnline", [] { M::UpdateTimeStartOnline(); }, false},
        {"UpdateTimeDailyQuest", [] { M::UpdateTimeDailyQuest(); }, false},
        {"UpdateLastTimeGetDailyReward", [] { M::UpdateLastTimeGetDailyReward(); }, false},
        {"UpdateTimeStartCountingIdleChest", [] { M::UpdateTimeStartCountingIdleChest(); }, false},
        {"ResetLastTimeDailyReward", [] { M::ResetLastTimeDailyReward(); }, false},
        {"UpdateTimeOnline", [] { M::UpdateTimeOnline(90); }, false},
        {"UpdateDailyRewardProgress", [] { M::UpdateDailyRewardProgress(1); }, false},
        {"UpdateDailyRewardBundle", [] { M::UpdateDailyRewardBundle(1); }, false},
        {"UpdatePrevDailyRewardProgress", [] { M::UpdatePrevDailyRewardProgress(1); }, false},
        {"UpdatePrevDailyRewardBundle", [] { M::UpdatePrevDailyRewardBundle(1); }, false},
        {"UpdateIsClaimTheLastDailyReward", [] { M::UpdateIsClaimTheLastDailyReward(true); }, false},
        {"UpdateOnlineTimeIdleChest", [] { M::UpdateOnlineTimeIdleChest(30); }, false},
        {"UpdateIdleChestRewardProgress", [] { M::UpdateIdleChestRewardProgress(1); }, false},
        {"UpdateIsIdleChestComplete", [] { M::UpdateIsIdleChestComplete(true); }, false},
        {"ResetIdleChestInfo", [] { M::ResetIdleChestInfo(); }, false},
        {"UpdateCurrentProgressUnlockSkin", [] { M::UpdateCurrentProgressUnlockSkin(20); }, false},
        {"UpdatePreProgressUnlockSkin", [] { M::UpdatePreProgressUnlockSkin(); }, false},
        {"ResetCurrentProgressUnlockSkin", [] { M::ResetCurrentProgressUnlockSkin(); }, false},
        {"UpdateCurrentIndexSkinProgressUnlock", [] { M::UpdateCurrentIndexSkinProgressUnlock(2); }, false},
        {"UpdatePreIndexSkinProgressUnlock", [] { M::UpdatePreIndexSkinProgressUnlock(); }, false},
        {"Init", [] { M::Init(); }, false},
        {"UpdateScenePlaying", [] { M::UpdateScenePlaying(SceneType::Treasure); }, false},
        {"ResetBooster", [] { M::ResetBooster(); }, false},
        {"UpdateCurrentRankWhenDied", [] { M::UpdateCurrentRankWhenDied(3); }, false},
    };
    // Called once for the whole table, not once per row.
    FirstStart();
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.setup();
        // The previous row left the flag true in memory and perhaps on disk. It has to be stored
        // as false again, or that old 1 would pass for a save by this row.
        M::removeAds = false;
        // A failed baseline save ends the test, since the comparison below would then say nothing
        // about the operation.
        ASSERT_TRUE(M::SaveConfig());
        // Nothing in the game sets removeAds, so it marks whether this operation ran a full save.
        M::removeAds = true;
        {
            // The braces end the capture right after the operation, so the check below runs with
            // normal logging.
            LogCapture quiet;
            c.operation();
        }
        // The fallback of -1 matches neither expected value, so a missing key fails saving and
        // non-saving rows alike.
        EXPECT_EQ(Reopen().GetInt(K::PLAYER_PREF_REMOVE_ADS, -1), c.saves ? 1 : 0);
    }
}

// The same two changes are made twice, first without and then with a saving operation before the
// restart, so the only difference between the halves is that operation.
TEST_F(MainModelTest, ChangesInMemoryAreLostWithoutAFullSave) {
    FirstStart();
    M::UpdateCoin(300);
    M::UpdateMagnetQuantity(2);
    // Restart() stands for closing and starting the game again; coins and magnets come back as 0
    // because nothing stored them.
    Restart();
    EXPECT_EQ(M::totalCoin, 0);
    EXPECT_EQ(M::magnetQuantity, 0);

    // The totals start from 0 again here, which is why 300 and not 600 is expected below.
    M::UpdateCoin(300);
    M::UpdateMagnetQuantity(2);
    M::UpdateSpin(1);  // a saving operation takes the earlier changes along
    Restart();
    EXPECT_EQ(M::totalCoin, 300);
    EXPECT_EQ(M::magnetQuantity, 2);
    // The argument of UpdateSpin is a change and not the new total: 1 added to a starting count of
    // 1 gives 2.
    EXPECT_EQ(M::spinQuantity, 2);
}

}  // namespace
