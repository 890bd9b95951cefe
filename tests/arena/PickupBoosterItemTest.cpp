// Booster items: the event each one raises, the points paid, magnet takes, the flight and the return.
#include <string>
#include <tuple>

#include "PickupFixture.h"

namespace {

// Tests booster pickups by standing them on or near a snake's head, stepping the world and
// checking what came of it. The fixture subscribes a lambda to each booster event and flattens its
// arguments into a Raised record, so that events of different shapes fit one table. The text hook
// is replaced by one that records into texts. Both lists grow for a whole test, so a test that
// loops or switches on a magnet clears the list it checks first.
struct Raised {
    std::string event;
    Snake* snake = nullptr;
    float a = 0.0f;
    float b = 0.0f;
};

class PickupBoosterItemTest : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        m_boosterListening += GameController::onSpeedUpBoosterEvent.Add([this](Snake* s, float a, float b) {
            raised.push_back({"SpeedUp", s, a, b});
        });
        // Events that carry a single value store 0 in b, which is why the Magnet, Rada and
        // Accelerate rows of the case table expect 0 there.
        m_boosterListening += GameController::onMagnetBoosterEvent.Add([this](Snake* s, float a) {
            raised.push_back({"Magnet", s, a, 0.0f});
        });
        m_boosterListening +=
            GameController::onMultiplierBoosterEvent.Add([this](Snake* s, float a, float b) {
                raised.push_back({"Multiplier", s, a, b});
            });
        m_boosterListening += GameController::onViewBoosterEvent.Add([this](Snake* s, float a, float b) {
            raised.push_back({"View", s, a, b});
        });
        m_boosterListening +=
            GameController::onManeuverabilityBoosterEvent.Add([this](Snake* s, float a, float b) {
                raised.push_back({"Maneuverability", s, a, b});
            });
        m_boosterListening += GameController::onRadaBoosterEvent.Add([this](Snake* s, float a) {
            raised.push_back({"Rada", s, a, 0.0f});
        });
        m_boosterListening += GameController::onAccelerateBoosterEvent.Add([this](Snake* s, float a) {
            raised.push_back({"Accelerate", s, a, 0.0f});
        });
        // The transform is kept next to the number, so a test can check where the text was asked
        // for as well as what it says.
        Snake::spawnTextPoint = [this](engine::Transform* at, int32_t point) {
            texts.emplace_back(at, point);
        };
    }
    // The lambdas hold a pointer to this fixture, so they are dropped before the base class takes
    // the arena down and cannot push into the lists after that.
    void TearDown() override {
        m_boosterListening.Clear();
        PickupTest::TearDown();
    }
    // Respawning, as the food field places them.
    Booster* PlaceBooster(BoosterType type, glm::vec3 at) {
        Booster* item = Place<Booster>(Booster::TemplateFor(type), at);
        // The template leaves respawn off, and an item without it is destroyed when its flight
        // ends. Tests that go on using the pointer after a take depend on this line.
        item->SetRespawn(true);
        return item;
    }

    std::vector<Raised> raised;
    engine::Subscriptions m_boosterListening;
    std::vector<std::pair<engine::Transform*, int32_t>> texts;
};

TEST_F(PickupBoosterItemTest, EachItemRaisesItsBoosterForTheTaker) {
    // Columns are the type, the event name and the event's first and second value.
    const std::tuple<BoosterType, const char*, float, float> cases[] = {
        {BoosterType::SpeedUp, "SpeedUp", 1.5f, 10.0f},
        {BoosterType::Magnet, "Magnet", 15.0f, 0.0f},
        {BoosterType::Multipliper, "Multiplier", 5.0f, 10.0f},
        {BoosterType::Zoom, "View", 1.0f, 10.0f},
        {BoosterType::Maneuverability, "Maneuverability", 5.0f, 20.0f},
        {BoosterType::Rada, "Rada", 10.0f, 0.0f},
        {BoosterType::Accelerate, "Accelerate", 10.0f, 0.0f},
    };
    for (const auto& [type, event, a, b] : cases) {
        SCOPED_TRACE(event);
        raised.clear();
        Snake* ai = StartedAi();
        // Placed exactly on the head, so the next step already makes the contact.
        Booster* item = PlaceBooster(type, HeadPosition(ai));
        EXPECT_EQ(item->point, 250);
        Step();
        // An assertion and not an expectation, because raised[0] is read right after it.
        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].event, event);
        EXPECT_EQ(raised[0].snake, ai);
        EXPECT_FLOAT_EQ(raised[0].a, a);
        EXPECT_FLOAT_EQ(raised[0].b, b);
        // Both are removed and a step is run, so the next case does not start with the old snake
        // and item still at the origin.
        engine::Destroy(item->gameObject());
        engine::Destroy(ai->gameObject());
        Step();
    }
}

TEST_F(PickupBoosterItemTest, ThePlayerIsPaidThePointsTimesTheRatioRoundedHalfToEven) {
    // Columns are the ratio, the item's points and the payment. The products 4.5, 7.5 and 2.5
    // become 4, 8 and 2. Rounding halves up would give 5, 8 and 3, while cutting off would give 4,
    // 7 and 2, so the three rows together admit only half to even.
    const std::tuple<float, int32_t, int32_t> cases[] = {
        {1.0f, 250, 250}, {5.0f, 250, 1250}, {7.5f, 250, 1875}, {1.5f, 3, 4}, {1.5f, 5, 8}, {2.5f, 1, 2},
    };
    for (const auto& [ratio, point, paid] : cases) {
        SCOPED_TRACE(testing::Message() << ratio << " x " << point);
        MainModel::ratioPoint = ratio;
        texts.clear();
        Snake* player = StartedPlayer();
        const int32_t before = player->points();
        Booster* item = PlaceBooster(BoosterType::Rada, HeadPosition(player));
        // Replaces the template's 250 before the step in which the item is taken.
        item->point = point;
        Step();
        EXPECT_EQ(player->points(), before + paid);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].first, player->snakeHead->transform()) << "the text shows at the head";
        EXPECT_EQ(texts[0].second, paid);
        engine::Destroy(item->gameObject());
        engine::Destroy(player->gameObject());
        Step();
    }
}

TEST_F(PickupBoosterItemTest, AnAiSnakeGetsThePlainPointsAndItsSpeedUp) {
    // With the player's ratio the payment would be 5 x 250 = 1250, so the 250 expected below shows
    // that the ratio is not applied to an AI snake.
    MainModel::ratioPoint = 5.0f;
    MainModel::levelBoosterSpeedUp = 10;  // the player's level is not the AI's
    Snake* ai = StartedAi();
    const int32_t before = ai->points();
    PlaceBooster(BoosterType::SpeedUp, HeadPosition(ai));
    Step();
    EXPECT_EQ(ai->points(), before + 250);
    EXPECT_TRUE(texts.empty());
    EXPECT_FLOAT_EQ(ai->speedUpMultiplier, 1.5f);
    // The item is taken inside the step, so a little of the ten seconds may already have run off
    // when it is read. Two fixed steps are allowed for that.
    EXPECT_NEAR(ai->BoosterTimeLeft(BoosterType::SpeedUp), 10.0f, 2 * engine::Time::kFixedStep);
}

TEST_F(PickupBoosterItemTest, AMagnetAreaTakesABoosterItemForItsSnake) {
    Snake* player = StartedPlayer();
    GameController::ActiveMagnet(player, 15.0f);
    // Switching the magnet on may itself raise an event, so only what comes after it is counted.
    raised.clear();
    // Four units across the heading: off the head but within the magnet's reach, so the contact
    // comes from the magnet area.
    Booster* item = PlaceBooster(BoosterType::Rada, HeadPosition(player) + glm::vec3(0.0f, 4.0f, 0.0f));
    Step();
    EXPECT_TRUE(item->beingEat());
    EXPECT_EQ(player->points(), 250);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].snake, player);
    EXPECT_EQ(item->transform()->parent(), player->objectMagnet->transform()) << "flies into the magnet";
}

TEST_F(PickupBoosterItemTest, ADyingSnakeTakesNothing) {
    Snake* ai = StartedAi();
    // Only the flag is set and no death is run, so the snake still stands on the item and nothing
    // but the flag can stop the take.
    ai->dieing = true;
    Booster* item = PlaceBooster(BoosterType::SpeedUp, HeadPosition(ai));
    Step(3);
    EXPECT_FALSE(item->beingEat());
    EXPECT_TRUE(raised.empty());
}

TEST_F(PickupBoosterItemTest, AnItemTwentyFiveUnitsAwayArrivesInHalfASecondAndIsGoneWithoutRespawn) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition(glm::vec3(0.0f, 25.0f, 0.0f));
    // Placed without PlaceBooster, which would switch respawn on and keep the item alive after its
    // flight.
    Booster* item = Place<Booster>(Booster::TemplateFor(BoosterType::Magnet), glm::vec3(0.0f));
    ASSERT_FALSE(item->respawn) << "off until the field sets it";
    // The reference turns false once the item is destroyed, so the checks after the flight never
    // read through the raw pointer.
    engine::Ref<Booster> ref = item;
    item->MoveAndDisappear(target->transform());
    EXPECT_TRUE(item->beingEat());
    // 27 frames at 60 per second are 0.45 s and the 6 below bring it to 0.55 s, which brackets the
    // half second without depending on the exact frame of arrival.
    Step(27);
    ASSERT_TRUE(ref);
    EXPECT_TRUE(ref->beingEat());
    Step(6);
    EXPECT_FALSE(ref) << "destroyed on arrival";
}

TEST_F(PickupBoosterItemTest, ARespawningItemReturnsToTheFieldAtOnce) {
    Snake* ai = StartedAi();
    Booster* item = PlaceBooster(BoosterType::Accelerate, HeadPosition(ai) + glm::vec3(1.0f, 0.0f, 0.0f));
    // The item starts under the field, so waiting only for the field as parent would succeed in
    // the first frame. This wait first sees it leave for the taker, and the next one sees it
    // return.
    ASSERT_GT(
        StepUntil([item, field = m_field] { return item->transform()->parent() != field->transform(); }, 10),
        0);
    ASSERT_GT(
        StepUntil([item, field = m_field] { return item->transform()->parent() == field->transform(); }, 120),
        0);
    EXPECT_FALSE(item->beingEat());
    const glm::vec3 at = item->transform()->localPosition();
    // Places are drawn up to five units short of the spawn radius on each axis.
    EXPECT_LE(std::abs(at.x), Population::SpawnRadius() - 5.0f);
    EXPECT_LE(std::abs(at.y), Population::SpawnRadius() - 5.0f);
    // 13 frames are about 0.217 s, just past the 0.2 s in which a returned pickup grows to full
    // size.
    Step(13);
    EXPECT_EQ(item->transform()->localScale(), glm::vec3(1.0f)) << "shown again";

    // And it can be taken again.
    raised.clear();
    // The snake has moved on since the first take, so its head position is read again here.
    item->transform()->SetPosition(HeadPosition(ai));
    Step();
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(PickupBoosterItemTest, TheTemplatesUseTheItemSprites) {
    // Walks the enum by number, which needs its values to run from 0 without gaps.
    for (int i = 0; i < EnumCount<BoosterType>(); ++i) {
        const auto type = static_cast<BoosterType>(i);
        Booster* item = PlaceBooster(type, glm::vec3(50.0f * static_cast<float>(i), 0.0f, 0.0f));
        auto* sprite = item->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite.name, "item_" + std::string(ToString(type)));
    }
    // A number outside the enum gives a null template name, not that of some other type.
    EXPECT_EQ(Booster::TemplateFor(static_cast<BoosterType>(42)), nullptr);
}

}  // namespace
