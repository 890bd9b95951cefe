// The player's protected time is visible: the shield bubble sits over the head from the start of a
// game and from a revival until the protected period ends, and is gone after it.
#include "arena/SnakeTemplates.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

using GC = GameController;

class ShieldLookTest : public GamePlayTest {
protected:
    // Drawn over the head at full size, with the bubble's art.
    bool ShieldShown() const {
        const engine::GameObject* shield = m_player->objectShield.get();
        if (!shield || !shield->activeInHierarchy()) return false;
        const auto* picture = shield->GetComponent<engine::SpriteRenderer>();
        if (!picture || !picture->enabled() || picture->sprite.name != SnakeTemplates::SHIELD_SPRITE)
            return false;
        return shield->transform()->localScale().x > 0.9f * SnakeTemplates::SHIELD_SCALE;
    }
    bool ShieldGone() const {
        const engine::GameObject* shield = m_player->objectShield.get();
        return shield && !shield->activeSelf();
    }
    // Steps until the protected period is over, checking the bubble on every protected frame.
    void ExpectShownUntilTheProtectionEnds(const char* after) {
        int frames = 0;
        StepSeconds(0.25f);  // the bubble grows in over 0.2 s
        while (MainModel::isShield && frames < 600) {
            ASSERT_TRUE(ShieldShown()) << after << ", protected frame " << frames;
            Step();
            ++frames;
        }
        ASSERT_FALSE(MainModel::isShield) << after << ": the protected period ends";
        EXPECT_GT(frames, 200) << after << ": about five seconds";
        StepSeconds(0.25f);  // and shrinks away over 0.2 s
        EXPECT_TRUE(ShieldGone()) << after;
    }
};

TEST_F(ShieldLookTest, TheBubbleCoversThePlayerDuringTheProtectedTimeAfterTheStartAndAfterARevival) {
    BuildGame();
    ExpectShownUntilTheProtectionEnds("the start");
    StepSeconds(2.0f);
    EXPECT_TRUE(ShieldGone()) << "no bubble while unprotected";

    m_player->dieing = true;
    m_player->gameObject()->SetActive(false);
    StepSeconds(1.0f);
    GC::Revival();
    ExpectShownUntilTheProtectionEnds("a revival");
}

TEST_F(ShieldLookTest, ARivalBackFromTheDeadWearsTheBubbleForItsTwoProtectedSeconds) {
    BuildGame({.aiSnakes = 1});
    Snake* rival = nullptr;
    for (const LeaderboardEntry& entry : m_population->snakeList)
        if (Snake* s = entry.get(); s && s != m_player) rival = s;
    ASSERT_NE(rival, nullptr);
    EXPECT_FALSE(rival->objectShield->activeSelf()) << "the player's shield event leaves rivals alone";

    m_population->RespawnSnake(rival, 100);
    StepSeconds(1.0f);
    EXPECT_TRUE(rival->isImmport);
    EXPECT_TRUE(rival->objectShield->activeInHierarchy());
    EXPECT_EQ(rival->objectShield->GetComponent<engine::SpriteRenderer>()->sprite.name,
              SnakeTemplates::SHIELD_SPRITE);
    StepSeconds(1.3f);
    EXPECT_FALSE(rival->isImmport);
    EXPECT_FALSE(rival->objectShield->activeSelf());
}

}  // namespace
