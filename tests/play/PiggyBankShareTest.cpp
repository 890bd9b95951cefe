// What a finished game puts into the piggy bank, and the coin-drop of the end-of-game popups.
#include <gtest/gtest.h>

#include "engine/UITestKit.h"
#include "engine/core/Time.h"
#include "look/Widgets.h"
#include "play/GlobalsTestKit.h"
#include "play/PiggyBank.h"
#include "play/SceneGameUI.h"

namespace {

// Checks the share rule with a table of values, then steps a real PiggyBank through its coin drop.
// The fixture resets the play globals before the base set-up and again after the base tear-down,
// so nothing carries over between tests.
TEST(PiggyBankShare, TheLargerOfFiveAndHalfTheCoinsRoundedHalfToEven) {
    struct Case {
        int32_t coins;
        int32_t share;
    };
    // Up to 10 coins the floor of 5 wins. 11 coins halve to 5.5 and go to the even 6, 13 halve to
    // 6.5 and also give 6, and 15 halve to 7.5 and give 8.
    const Case cases[] = {{0, 5}, {9, 5}, {10, 5}, {11, 6}, {13, 6}, {15, 8}, {500, 250}};
    for (const Case& c : cases)
        EXPECT_EQ(SceneGameUI::PiggyBankShare(c.coins), c.share) << c.coins << " coins";
}

class PiggyBankDropTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        ResetPlayGlobalsForTests();
        uitest::UIFixture::SetUp();
    }
    void TearDown() override {
        uitest::UIFixture::TearDown();
        ResetPlayGlobalsForTests();
    }
    // Adding 0.5 before the cast rounds to the nearest step, so an inexact division does not drop
    // a frame.
    void StepSeconds(float seconds) { Frames(static_cast<int>(seconds / engine::Time::kFixedStep + 0.5f)); }
};

TEST_F(PiggyBankDropTest, TheLabelIsHiddenUntilTheLastCoinThenReadsPlusTheCoins) {
    PiggyBank* piggy = PiggyBank::Build(Widgets::MakeCanvas("UI", 0)->transform());
    Frames(1);
    engine::Text* plus = piggy->m_textCountCoin.get();
    ASSERT_NE(plus, nullptr);
    EXPECT_FALSE(plus->gameObject()->activeSelf());
    piggy->DoAction(5);
    StepSeconds(1.1f);  // the fifth coin left at 1.0 s; the label follows 0.2 s after it
    EXPECT_FALSE(plus->gameObject()->activeSelf());
    EXPECT_GE(piggy->flyingCoins(), 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(plus->gameObject()->activeSelf());
    EXPECT_EQ(plus->text, "+5");
    StepSeconds(2.0f);
    EXPECT_EQ(piggy->flyingCoins(), 0);
    EXPECT_LT(plus->color.a, 0.05f);
}

}  // namespace
