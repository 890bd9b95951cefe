/*
 * Pins the integers and names of the game's enums and checks the helpers that convert between
 * member, integer and text. A table covers chosen members, and the counts then catch members added
 * or dropped beyond those rows. The last two tests feed the conversions values that belong to no
 * member and expect an empty result, and send the whole of PopupType through its names and back.
 */
#include "profile/GameEnums.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "profile/GameConstant.h"

namespace {

// The stored profile and the hubs carry these integers, so each value is pinned here.
struct EnumCase {
    // name and value are the expected pair typed in the table; actual and actualName are what the
    // helpers return. Plain types let rows of different enums share one vector.
    std::string_view name;
    int32_t value;
    int32_t actual;
    std::string_view actualName;
};

template <GameEnum E>
EnumCase Case(E member, std::string_view name, int32_t value) {
    return {name, value, ToInt(member), ToString(member)};
}

TEST(GameEnumsTest, MembersKeepTheirStoredValues) {
    // The same name can carry different integers: Coin is 3 in RewardType, 2 in
    // RewardCollectionType and 0 in IdleChestRewardType. An integer therefore means nothing
    // without its enum.
    const std::vector<EnumCase> cases = {
        Case(SceneType::Infinity, "Infinity", 0),
        Case(SceneType::Treasure, "Treasure", 1),
        Case(SceneType::Collection, "Collection", 2),
        Case(BoosterType::SpeedUp, "SpeedUp", 0),
        Case(BoosterType::Multipliper, "Multipliper", 2),
        Case(BoosterType::Maneuverability, "Maneuverability", 4),
        Case(BoosterType::Accelerate, "Accelerate", 6),
        Case(PopupType::Select, "Select", 0),
        Case(PopupType::Revival, "Revival", 3),
        Case(PopupType::DailyQuest, "DailyQuest", 10),
        Case(PopupType::ProcessRank, "ProcessRank", 14),
        Case(PopupType::UnlockSkinProgress, "UnlockSkinProgress", 18),
        Case(PopupType::Pause, "Pause", 19),
        Case(GoToType::Unknown, "Unknown", 0),
        Case(GoToType::StoreFace, "StoreFace", 2),
        Case(GoToType::Spin, "Spin", 3),
        Case(SoundType::MusicInfinity, "MusicInfinity", 0),
        Case(SoundType::MusicLose, "MusicLose", 4),
        Case(SoundType::SoundFruit, "SoundFruit", 9),
        Case(SoundType::AudioClick, "AudioClick", 10),
        Case(SoundType::AudioEatCoin, "AudioEatCoin", 15),
        Case(TabSelect::Skins, "Skins", 0),
        Case(TabSelect::Cultivate, "Cultivate", 3),
        Case(QuestType::Top, "Top", 0),
        Case(QuestType::Recive1IdleChest, "Recive1IdleChest", 4),
        Case(QuestType::X2Lenght, "X2Lenght", 5),
        Case(QuestType::Kill20Snake, "Kill20Snake", 8),
        Case(QuestType::RecivePiggyBank, "RecivePiggyBank", 9),
        Case(RewardType::Magnet, "Magnet", 0),
        Case(RewardType::Coin, "Coin", 3),
        Case(RewardType::Lenght, "Lenght", 4),
        Case(RewardCollectionType::FreeColor, "FreeColor", 0),
        Case(RewardCollectionType::Coin, "Coin", 2),
        Case(RewardCollectionType::IncreaseSize, "IncreaseSize", 5),
        Case(IdleChestRewardType::Coin, "Coin", 0),
        Case(IdleChestRewardType::CoinAndRandomBooster, "CoinAndRandomBooster", 2),
        Case(ShowSuperStarState::First, "First", 0),
        Case(ShowSuperStarState::Four, "Four", 3),
        Case(ShowSuperStarState::OtherTimes, "OtherTimes", 5),
    };
    for (const EnumCase& c : cases) {
        // Each check prints the other half of the pair, so a wrong integer is reported by name and
        // a wrong name by its integer.
        EXPECT_EQ(c.actual, c.value) << c.name;
        EXPECT_EQ(c.actualName, c.name) << "value " << c.value;
    }
}

// Values start at 0, so a count is one more than the highest value: Pause is 19 and PopupType has
// 20. A member appended at the end passes the table above but fails here.
TEST(GameEnumsTest, CountsMatchTheMemberLists) {
    EXPECT_EQ(EnumCount<SceneType>(), 3);
    EXPECT_EQ(EnumCount<BoosterType>(), 7);
    EXPECT_EQ(EnumCount<PopupType>(), 20);
    EXPECT_EQ(EnumCount<GoToType>(), 4);
    EXPECT_EQ(EnumCount<SoundType>(), 16);
    EXPECT_EQ(EnumCount<TabSelect>(), 4);
    EXPECT_EQ(EnumCount<QuestType>(), 10);
    EXPECT_EQ(EnumCount<RewardType>(), 5);
    EXPECT_EQ(EnumCount<RewardCollectionType>(), 6);
    EXPECT_EQ(EnumCount<IdleChestRewardType>(), 3);
    EXPECT_EQ(EnumCount<ShowSuperStarState>(), 6);
    // Ties the separate constant to the enum, so adding a booster means raising both.
    EXPECT_EQ(GameConstant::TOTAL_ITEM_BOOSTER, EnumCount<BoosterType>());
}

TEST(GameEnumsTest, IntegersFromStorageAreCheckedBeforeUse) {
    EXPECT_EQ(EnumFromInt<QuestType>(8), QuestType::Kill20Snake);
    EXPECT_EQ(EnumFromInt<PopupType>(19), PopupType::Pause);
    EXPECT_EQ(EnumFromInt<PopupType>(20), std::nullopt);
    EXPECT_EQ(EnumFromInt<BoosterType>(-1), std::nullopt);
    // The low 32 bits of 2^40 are all zero. Narrowing before the range check would turn it into 0,
    // which is Infinity, so the check has to see the full 64 bits.
    EXPECT_EQ(EnumFromInt<SceneType>(int64_t{1} << 40), std::nullopt);

    // A cast checks nothing: 7 is one past Accelerate, which is 6.
    const auto bad = static_cast<BoosterType>(7);
    EXPECT_FALSE(IsDefined(bad));
    EXPECT_EQ(ToString(bad), "");
    EXPECT_TRUE(IsDefined(BoosterType::Accelerate));
}

TEST(GameEnumsTest, NamesRoundTripExactly) {
    EXPECT_EQ(EnumFromString<SoundType>("AudioSpin"), SoundType::AudioSpin);
    EXPECT_EQ(EnumFromString<GoToType>("StoreColor"), GoToType::StoreColor);
    EXPECT_EQ(EnumFromString<SoundType>("audiospin"), std::nullopt);
    EXPECT_EQ(EnumFromString<SoundType>(""), std::nullopt);
    // This also proves the names distinct: if two members shared one, at least one of them would
    // come back as the other.
    for (int32_t v = 0; v < EnumCount<PopupType>(); ++v) {
        const auto member = static_cast<PopupType>(v);
        EXPECT_EQ(EnumFromString<PopupType>(ToString(member)), member) << v;
    }
}

}  // namespace
