// The mini-map: dot placement on the panel, the player's and dying snakes' looks, letter dots and the
// twice-a-second refresh.
#include <glm/gtc/epsilon.hpp>

#include "ArenaFixture.h"
#include "arena/ItemMiniDot.h"
#include "arena/MiniMap.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Puts snakes and letters on a field, rebuilds the map and checks the dots' position, type, colour
// and scale. A rebuild divides a position by the field size and multiplies it by half the panel,
// so (500, -250) on a field of 1000 lands at (50, -25) on a 200 x 200 panel. Snake dots and letter
// dots are kept in separate lists. Tests rebuild by calling GenerateMiniMap or by stepping the
// clock past the refresh period.
class MiniMapTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // No per-frame pass: snakes stay where they are put while the game (and its clock) runs.
        m_population->SetEnabled(false);
        // Has to be set before a test makes its map, which takes the field size on creation. With
        // 1000, a 200-unit panel shows field positions divided by ten.
        m_population->spawnCircleLenght = 1000.0f;
    }
    void TearDown() override {
        // The hook is static and may hold a reference to a test's local list; left in place, a
        // later rebuild would read a vector that no longer exists.
        MiniMap::lettersOnField = nullptr;
        ArenaTest::TearDown();
    }

    static MiniMap* MakeMap(glm::vec2 size) {
        engine::RectTransform* panel = engine::RectTransform::Create("Panel");
        // Sized before the component is added, because the map takes half the panel's size when it
        // is created.
        panel->sizeDelta = size;
        return panel->gameObject()->AddComponent<MiniMap>();
    }
    // The dot standing at `at`, or nullptr.
    static ItemMiniDot* DotAt(const MiniMap* map, glm::vec2 at) {
        // A reference can be empty, so it is checked before the position is read. The first match
        // wins, which is enough while the snakes stand at different places.
        for (const auto& ref : map->listDots())
            if (ItemMiniDot* dot = ref.get();
                dot && glm::all(glm::epsilonEqual(dot->anchoredPosition(), at, 1e-3f)))
                return dot;
        return nullptr;
    }
    static bool Near(glm::vec2 a, glm::vec2 b) { return glm::all(glm::epsilonEqual(a, b, 1e-3f)); }
    static glm::vec3 Scale(const ItemMiniDot* dot) { return dot->dot->transform()->localScale(); }
    // Exact comparison works because the expected colour is an entry of the dot's own table, not a
    // computed value.
    static bool SameColor(const engine::Color& a, const engine::Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

TEST_F(MiniMapTest, CreationTakesTheFieldSizeAndHalfThePanel) {
    // The sides differ on purpose: the pair holds half the height first and half the width second,
    // and a square panel could not show a swap.
    MiniMap* map = MakeMap({200.0f, 120.0f});
    EXPECT_FLOAT_EQ(map->sizeMap(), 1000.0f);
    EXPECT_FLOAT_EQ(map->sizeMiniMap().first, 60.0f);    // half the height
    EXPECT_FLOAT_EQ(map->sizeMiniMap().second, 100.0f);  // half the width
    EXPECT_FLOAT_EQ(map->generateDelay(), 0.5f);
    // 500 / 1000 and -250 / 1000; the z of 7 plays no part.
    const glm::vec2 n = map->ConvertNormalized({500.0f, -250.0f, 7.0f});
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.y, -0.25f);
}

TEST_F(MiniMapTest, HeadsAreScaledFromTheFieldOntoThePanelAroundItsCentre) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    SpawnAi(400, {500.0f, -250.0f, 0.0f});
    SpawnAi(400, {-1000.0f, 1000.0f, 0.0f});
    Snake* player = SpawnPlayer(400);
    Step();  // the player registers on its first frame
    // Placed after that frame, so nothing the frame does can shift the player from the expected
    // (0, 10).
    player->InitPosition({0.0f, 100.0f, 0.0f});

    map->GenerateMiniMap();
    ASSERT_EQ(map->listDots().size(), 3u);

    ItemMiniDot* ai = DotAt(map, {50.0f, -25.0f});
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->dotType(), DotMiniType::Unknown);
    EXPECT_FLOAT_EQ(Scale(ai).x, 1.0f);
    EXPECT_TRUE(SameColor(ai->dot->color, ai->colors[0]));
    ASSERT_NE(DotAt(map, {-100.0f, 100.0f}), nullptr);  // the field's corner is the panel's corner

    ItemMiniDot* own = DotAt(map, {0.0f, 10.0f});
    ASSERT_NE(own, nullptr);
    // The player's dot differs from the others in scale, colour and drawing order.
    EXPECT_FLOAT_EQ(Scale(own).x, 1.2f);
    EXPECT_FLOAT_EQ(Scale(own).y, 1.2f);
    EXPECT_TRUE(SameColor(own->dot->color, own->colors[2]));
    // Drawn over the others.
    EXPECT_EQ(own->transform()->GetSiblingIndex(), own->transform()->parent()->childCount() - 1);
}

TEST_F(MiniMapTest, ADyingSnakeShowsAsDeadOnlyWhileTheRadarIsOn) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    Snake* snake = SpawnAi(400, {100.0f, 0.0f, 0.0f});
    struct Case {
        bool dying, radar;
        DotMiniType expected;
    };
    // The same dot serves all four cases, so the last two also check that the dead look is taken
    // off again.
    for (const Case& c :
         {Case{true, false, DotMiniType::Unknown}, Case{true, true, DotMiniType::Died},
          Case{false, true, DotMiniType::Unknown}, Case{false, false, DotMiniType::Unknown}}) {
        SCOPED_TRACE(testing::Message() << "dying " << c.dying << " radar " << c.radar);
        snake->dieing = c.dying;
        MainModel::levelResult.usedRada = c.radar;
        map->GenerateMiniMap();
        ItemMiniDot* dot = map->listDots().at(0).get();
        // The type's numeric value is the index into both the sprite and the colour table, so
        // their order must follow the enum.
        const auto kind = static_cast<size_t>(c.expected);
        EXPECT_EQ(dot->dotType(), c.expected);
        EXPECT_EQ(dot->dot->sprite.name, dot->sprites.at(kind).name);
        EXPECT_TRUE(SameColor(dot->dot->color, dot->colors.at(kind)));
        EXPECT_FLOAT_EQ(Scale(dot).x, 1.0f);
    }
    snake->dieing = false;
}

TEST_F(MiniMapTest, DotsAreReusedAndNeverDestroyed) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    Snake* first = SpawnAi(400, {100.0f, 0.0f, 0.0f});
    SpawnAi(400, {0.0f, 500.0f, 0.0f});
    m_population->FakeSpawnSnake(700);  // a name only: no dot
    map->GenerateMiniMap();
    ASSERT_EQ(map->listDots().size(), 2u);
    // Kept as a raw pointer to prove later that the very same dot is still in the list.
    ItemMiniDot* second = map->listDots()[1].get();

    engine::Destroy(first->gameObject());
    Step();
    map->GenerateMiniMap();
    ASSERT_EQ(map->listDots().size(), 2u);
    EXPECT_EQ(map->listDots()[1].get(), second);
    // Dots are handed out in list order, so the remaining snake moves up to the first one. The
    // surplus dot is neither moved nor removed, which leaves both at (0, 50).
    EXPECT_TRUE(Near(map->listDots()[0]->anchoredPosition(), glm::vec2(0.0f, 50.0f)));  // the remaining snake
    EXPECT_TRUE(Near(second->anchoredPosition(), glm::vec2(0.0f, 50.0f)));              // kept its last place
}

TEST_F(MiniMapTest, ANewDotStartsAsAnOrdinarySnakeAtThePanelCentre) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    // Added without a rebuild, so this is the state of a dot before any snake has been assigned to
    // it.
    ItemMiniDot* dot = map->AddDotMini();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->dotType(), DotMiniType::Unknown);
    EXPECT_TRUE(Near(dot->anchoredPosition(), glm::vec2(0.0f)));
    EXPECT_EQ(dot->transform()->parent(), map->transform());
}

TEST_F(MiniMapTest, RebuildsTwiceASecondNotEveryFrame) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    Snake* snake = SpawnAi(400, {100.0f, 0.0f, 0.0f});
    // 25 frames are 0.42 s; the next ten bring the clock to 0.58 s, past the first rebuild.
    Step(25);
    EXPECT_TRUE(map->listDots().empty()) << "nothing before the first half second";
    Step(10);
    ASSERT_EQ(map->listDots().size(), 1u);
    EXPECT_TRUE(Near(map->listDots()[0]->anchoredPosition(), glm::vec2(10.0f, 0.0f)));

    snake->InitPosition({-500.0f, 0.0f, 0.0f});
    Step(20);  // ~0.9 s in: the next rebuild is still ahead
    EXPECT_TRUE(Near(map->listDots()[0]->anchoredPosition(), glm::vec2(10.0f, 0.0f)));
    // 67 frames in all, about 1.12 s, so the rebuild due at one second has happened.
    Step(12);
    EXPECT_TRUE(Near(map->listDots()[0]->anchoredPosition(), glm::vec2(-50.0f, 0.0f)));

    // Over four seconds, eight rebuilds: the dot follows a snake moved every frame only 8 times.
    int changes = 0;
    glm::vec2 last = map->listDots()[0]->anchoredPosition();
    for (int frame = 0; frame < 240; ++frame) {
        // One field unit a frame is 0.1 on the panel, well above rounding, so each rebuild shows
        // up as a change.
        snake->InitPosition({-500.0f + frame, 0.0f, 0.0f});
        Step();
        const glm::vec2 now = map->listDots()[0]->anchoredPosition();
        if (now != last) ++changes;
        last = now;
    }
    // 240 frames at 30 a rebuild give eight; seven is accepted because the last one may fall just
    // outside the counted frames.
    EXPECT_GE(changes, 7);
    EXPECT_LE(changes, 8);
}

TEST_F(MiniMapTest, LettersGetDotsThatShrinkOnceTakenAndANarrowI) {
    MiniMap* map = MakeMap({200.0f, 200.0f});
    auto letter = [](const char* name, glm::vec3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    };
    engine::GameObject* a = letter("A", {200.0f, 0.0f, 0.0f});
    engine::GameObject* i = letter("I", {0.0f, -300.0f, 0.0f});
    engine::GameObject* taken = letter("B", {-100.0f, 0.0f, 0.0f});
    engine::GameObject* gone = letter("C", {0.0f, 0.0f, 0.0f});
    // An inactive object stands for a letter already taken.
    taken->SetActive(false);
    engine::Sprite spriteA, spriteI, spriteB;
    spriteA.name = "letter_mini_a";
    spriteI.name = "letter_mini_i";
    spriteB.name = "letter_mini_b";
    // The destroyed letter comes first, so the checks also prove that skipping it leaves no gap:
    // the first dot belongs to A.
    std::vector<MiniMapLetter> letters{{gone, spriteA}, {a, spriteA}, {i, spriteI}, {taken, spriteB}};
    engine::Destroy(gone);
    Step();
    MiniMap::lettersOnField = [&letters] { return letters; };

    map->GenerateMiniMap();
    const auto& dots = map->listAlphDots();
    ASSERT_EQ(dots.size(), 3u);  // the destroyed letter is skipped
    EXPECT_TRUE(Near(dots[0]->anchoredPosition(), glm::vec2(20.0f, 0.0f)));
    EXPECT_EQ(dots[0]->dot->sprite.name, "letter_mini_a");
    EXPECT_EQ(Scale(dots[0].get()), glm::vec3(1.3f));
    EXPECT_TRUE(Near(dots[1]->anchoredPosition(), glm::vec2(0.0f, -30.0f)));
    EXPECT_EQ(Scale(dots[1].get()), glm::vec3(0.6f, 1.3f, 0.0f));
    EXPECT_TRUE(Near(dots[2]->anchoredPosition(), glm::vec2(-10.0f, 0.0f)));
    // A taken letter keeps its dot, scaled to nothing, so it still counts among the three.
    EXPECT_EQ(Scale(dots[2].get()), glm::vec3(0.0f));
    // There are no snakes here, and letters must not end up in the snakes' list.
    EXPECT_TRUE(map->listDots().empty());
}

TEST_F(MiniMapTest, NarrowLetterNames) {
    struct Case {
        const char* name;
        bool narrow;
    };
    // Ending in i is not enough, as "hi" shows: the letter has to stand alone or follow the sprite
    // prefix, in either case. The empty name checks that there need not be a last character.
    for (const Case& c :
         {Case{"i", true}, Case{"I", true}, Case{"letter_mini_i", true}, Case{"letter_mini_I", true},
          Case{"letter_mini_a", false}, Case{"hi", false}, Case{"", false}}) {
        engine::Sprite s;
        s.name = c.name;
        EXPECT_EQ(ItemMiniDot::IsNarrowLetter(s), c.narrow) << c.name;
    }
}

TEST_F(MiniMapTest, BuildMakesACornerPanelWhoseInsetFieldTakesTheDots) {
    engine::RectTransform* hud = engine::RectTransform::Create("Hud");
    hud->sizeDelta = {1920.0f, 1080.0f};
    MiniMap* map = MiniMap::Build(hud, 300.0f);
    ASSERT_NE(map, nullptr);
    engine::RectTransform* frame = map->rectTransform();
    // Anchor (0, 0) is the parent's bottom-left corner.
    EXPECT_EQ(frame->anchorMin, glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(frame->size(), glm::vec2(300.0f, 300.0f));
    ASSERT_NE(map->panel(), nullptr);
    EXPECT_NE(map->panel(), frame);
    // Half of the 300 frame would be 150; a smaller value shows that dots are scaled to the inset
    // field, not to the frame.
    EXPECT_LT(map->sizeMiniMap().first, 150.0f);
    SpawnAi(400, {1000.0f, -1000.0f, 0.0f});
    map->GenerateMiniMap();
    ASSERT_EQ(map->listDots().size(), 1u);
    // Being children of the inset panel, the dots are placed around its centre, even for a snake
    // in the field's corner.
    EXPECT_EQ(map->listDots()[0]->transform()->parent(), map->panel()->transform());
}

}  // namespace
