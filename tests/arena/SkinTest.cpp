// Snake skins and faces: which record a snake wears and how it lands on the head and the pieces.
#include <memory>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "SkinCatalogKit.h"
#include "engine/core/Random.h"

namespace {

using engine::Color;
using skinkit::MakeBone;
using skinkit::Named;

// Builds a small skin catalog in memory, lets snakes dress themselves from it over real frames,
// then reads the sprites and colours that ended up on their renderers. MainModel's static fields
// say what the player has chosen and are set before the snake spawns, because the look is picked
// up while the first frames run. A player's snake wears the shared catalog record, or a private
// copy when it mixes its own colours; an AI snake draws one of the other records. Bones are handed
// out by index, with the head at index 0.
const Color kRed(1, 0, 0, 1);
const Color kGreen(0, 1, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Color kGrey(0.5f, 0.5f, 0.5f, 1);

// Each record sits at the position equal to its skin id, so skinsData[3] is also skin 3; tests
// index the vector on that basis. Every call builds new data, so a test may replace or drop it
// without touching the next one.
std::shared_ptr<AssetDataObject> MakeSkins() {
    auto d = std::make_shared<AssetDataObject>();
    SkinDataObject base;  // 0: the plain base of the player's own mix
    base.skin = 0;
    base.bones = {MakeBone("body_base", kGrey)};
    SkinDataObject three;
    three.skin = 1;
    three.bones = {MakeBone("bone_a", kRed), MakeBone("bone_b", kGreen), MakeBone("bone_c", kBlue)};
    SkinDataObject one;
    one.skin = 2;
    one.bones = {MakeBone("bone_only", kGreen)};
    SkinDataObject cat;  // a head of its own: face, eyes, mouth, one ear, hair
    cat.skin = 3;
    cat.bones = {MakeBone("cat_body", kRed), MakeBone("cat_stripe", kBlue)};
    cat.head.spriteFace = Named("cat_face");
    cat.head.eye = Named("cat_eye");
    cat.head.mouth = Named("cat_mouth");
    // One ear against the head's two ear renderers, so that the unused one can be checked as
    // switched off.
    cat.head.ears = {Named("cat_ear")};
    cat.head.hair = Named("cat_hair");
    SkinDataObject plain4;
    plain4.skin = 4;
    plain4.bones = {MakeBone("bone_four", kBlue)};
    d->skinsData = {base, three, one, cat, plain4};
    // These ids are what customizeSkin lists, and they are separate from skin ids: 4 here gives
    // mix_four, while skin 4 wears bone_four.
    d->customizeColorData = {{4, 10, Named("mix_four"), Color(1, 1, 0, 1)},
                             {9, 10, Named("mix_nine"), Color(0, 1, 1, 1)}};
    d->eyesData = {{1, 0, Named("eyes_round")}, {2, 0, Named("eyes_sleepy")}};
    d->mouthsData = {{1, 0, Named("mouth_smile")}, {2, 0, Named("mouth_cat")}};
    return d;
}

class SkinTest : public ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        m_data = MakeSkins();
        m_catalog = skinkit::InstallCatalog(m_data);
    }
    void TearDown() override {
        ArenaTest::TearDown();
        skinkit::RemoveCatalog();
    }

    // Index counts through snakePieces, where 0 is the head, so callers start at 1 and read the
    // head through HeadSprite.
    static engine::SpriteRenderer* Body(Snake* snake, size_t index) {
        return PieceAt(snake, index)->spriteRenderer.get();
    }
    static engine::SpriteRenderer* HeadSprite(Snake* snake) { return snake->snakeHead->spriteRenderer.get(); }
    // Grown to `points` and three frames past the first one, so the head has its colours too.
    static void Settle(Snake* snake) {
        Step(4);
        GrowFully(snake);
        Step(2);
    }

    std::shared_ptr<AssetDataObject> m_data;
    // Not owned here. SetUp fills it in, and a test that resets the world has to install a catalog
    // again before using it.
    AssetGameManager* m_catalog = nullptr;
};

TEST_F(SkinTest, AnAiSnakeNeverWearsThePlayersSkin) {
    // With 1, 2 or 3 worn by the player, three skins are left to draw; with 0, the player's own
    // mix, all four are. Skin 4 is never the player's, so it must turn up in every round.
    for (int32_t current : {1, 2, 3, 0}) {
        SCOPED_TRACE(current);
        MainModel::currentSkin = current;
        // A fixed seed for each round (18, 19, 20, then 17) keeps the 40 draws the same from run
        // to run, so the "never drawn" check below cannot fail by chance now and then.
        engine::Random::InitState(static_cast<uint32_t>(current) + 17u);
        std::vector<Snake*> snakes;
        for (int i = 0; i < 40; ++i) snakes.push_back(SpawnAi(0, glm::vec3(5.0f * i, 0.0f, 0.0f)));
        Step();
        // One counter for each id from 0 to 4. The EXPECT lines do not stop the test, so at() is
        // what catches an id outside that range instead of writing past the vector.
        std::vector<int> seen(5, 0);
        for (Snake* snake : snakes) {
            ASSERT_TRUE(snake->skinTemplate);
            EXPECT_NE(snake->skinTemplate->skin, current);
            EXPECT_GT(snake->skinTemplate->skin, 0);
            ++seen.at(static_cast<size_t>(snake->skinTemplate->skin));
            engine::Destroy(snake->gameObject());
        }
        for (int id = 1; id <= 4; ++id) {
            if (id == current) continue;
            EXPECT_GT(seen[static_cast<size_t>(id)], 0) << "skin " << id << " never drawn";
        }
        Step();
    }
}

TEST_F(SkinTest, ThePlayerWearsTheSharedRecordOfItsSkinAndItsChosenFace) {
    MainModel::currentSkin = 1;
    // Eyes first, then mouth. The two numbers differ so that swapping them would show.
    MainModel::currentFace = {2, 1};
    Snake* player = SpawnPlayer(0);
    Step();
    // Compares addresses, not contents: an equal copy would fail.
    EXPECT_EQ(player->skinTemplate.get(), m_catalog->GetSkin(1)) << "no copy for a catalog skin";
    EXPECT_EQ(player->snakeHead->eyes->sprite.name, "eyes_sleepy");
    EXPECT_EQ(player->snakeHead->mouth->sprite.name, "mouth_smile");
}

TEST_F(SkinTest, PiecesCycleThroughTheBonesAndTheHeadTakesTheFirst) {
    MainModel::currentSkin = 1;       // three bones
    Snake* player = SpawnPlayer(30);  // 6 parts
    Settle(player);
    ASSERT_EQ(player->snakePieces.size(), 6u);
    // Piece i wears bone i % 3: piece 1 gets bone_b, piece 3 wraps to bone_a and piece 5 gets
    // bone_c. Slot 0 is the head, which is checked on its own below.
    const char* expected[] = {nullptr, "bone_b", "bone_c", "bone_a", "bone_b", "bone_c"};
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(Body(player, i)->sprite.name, expected[i]) << i;
    EXPECT_EQ(Body(player, 1)->color, kGreen);
    EXPECT_EQ(Body(player, 3)->color, kRed);
    EXPECT_EQ(HeadSprite(player)->sprite.name, "bone_a");
    EXPECT_EQ(HeadSprite(player)->color, kRed);
}

TEST_F(SkinTest, PooledPiecesTakeTheColoursOfTheSnakeTheyJoin) {
    MainModel::currentSkin = 2;
    Snake* first = SpawnPlayer(30);
    Settle(first);
    first->SetPoints(0);  // 5 parts: one piece goes back to the pool
    Step(8);
    ASSERT_GE(m_population->poolCount(), 1u);

    // An AI snake cannot draw the player's skin 2, so a reused piece still showing bone_only would
    // be noticed.
    Snake* other = SpawnAi(30, glm::vec3(50.0f, 0.0f, 0.0f));
    Settle(other);
    ASSERT_EQ(other->snakePieces.size(), 6u);
    for (size_t i = 1; i < 6; ++i) {
        // The AI's skin is drawn at random, so the expected look comes from BoneFor and not from a
        // fixed list.
        const Bone* bone = other->BoneFor(static_cast<int>(i));
        ASSERT_NE(bone, nullptr);
        EXPECT_EQ(Body(other, i)->sprite.name, bone->sprite.name) << i;
        EXPECT_EQ(Body(other, i)->color, bone->color) << i;
    }
}

TEST_F(SkinTest, ThePlayersOwnMixIsACopyWithItsColoursInOrder) {
    MainModel::currentSkin = 0;
    // The bones become mix_four, mix_nine in this order. The head takes index 0, mix_four, so
    // piece 1 starts with mix_nine and the two alternate down the body.
    MainModel::customizeSkin = {4, 9};
    const std::vector<Bone> catalogBones = m_catalog->GetSkin(0)->bones;
    Snake* player = SpawnPlayer(30);
    Settle(player);

    ASSERT_TRUE(player->skinTemplate);
    EXPECT_NE(player->skinTemplate.get(), m_catalog->GetSkin(0));
    EXPECT_EQ(player->skinTemplate->skin, 0);
    ASSERT_EQ(player->skinTemplate->bones.size(), 2u);
    const char* expected[] = {nullptr, "mix_nine", "mix_four", "mix_nine", "mix_four", "mix_nine"};
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(Body(player, i)->sprite.name, expected[i]) << i;
    EXPECT_EQ(Body(player, 1)->color, Color(0, 1, 1, 1));
    EXPECT_EQ(HeadSprite(player)->sprite.name, "mix_four");

    // The shared record is untouched.
    const SkinDataObject* shared = m_catalog->GetSkin(0);
    ASSERT_EQ(shared->bones.size(), catalogBones.size());
    EXPECT_EQ(shared->bones[0].sprite.name, "body_base");
    EXPECT_EQ(shared->bones[0].color, kGrey);
    EXPECT_EQ(m_data->skinsData[0].bones.size(), 1u);

    // A skin id below 0 has no record of its own: the base is copied and keeps that id.
    MainModel::currentSkin = -2;
    // Called directly, with no frame in between. The mix is still {4, 9}, hence two bones again
    // under the new id.
    player->GetSkinForPlayer();
    ASSERT_TRUE(player->skinTemplate);
    EXPECT_EQ(player->skinTemplate->skin, -2);
    EXPECT_EQ(player->skinTemplate->bones.size(), 2u);
}

TEST_F(SkinTest, NoColoursOrNoRecordKeepTheTemplatesLook) {
    struct Row {
        const char* what;
        std::vector<int32_t> mix;
        bool catalog;
    };
    const Row rows[] = {{"empty mix", {}, true},
                        {"unknown and unused colours", {77, -1}, true},
                        {"no catalog", {4, 9}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row needs a world without the catalog SetUp installed, or the last row would still
        // find one. The population goes with the old world, so a new one is made before any snake
        // spawns.
        engine::World::Get().Reset();
        m_population = engine::GameObject::Create("Population")->AddComponent<Population>();
        if (row.catalog) m_catalog = skinkit::InstallCatalog(m_data);
        MainModel::currentSkin = 0;
        MainModel::customizeSkin = row.mix;
        Snake* player = SpawnPlayer(30);
        // Read before the first frame, while the head still has the look it was instantiated with.
        const std::string headSprite = HeadSprite(player)->sprite.name;
        const Color headColour = HeadSprite(player)->color;
        Settle(player);
        EXPECT_EQ(player->BoneFor(1), nullptr);
        EXPECT_EQ(HeadSprite(player)->sprite.name, headSprite);
        EXPECT_EQ(HeadSprite(player)->color, headColour);
        for (size_t i = 1; i < player->snakePieces.size(); ++i) {
            EXPECT_EQ(Body(player, i)->sprite.name, "") << i;
            EXPECT_EQ(Body(player, i)->color, Color::White()) << i;
        }
        player->UpdateSkin();  // safe too
    }
}

TEST_F(SkinTest, ASkinWithItsOwnHeadBringsItsFaceEarsAndHair) {
    MainModel::currentSkin = 3;
    // A valid choice that must lose to the record: eyes_round and mouth_cat appear only after the
    // change to skin 4 below.
    MainModel::currentFace = {1, 2};
    Snake* player = SpawnPlayer(0);
    Settle(player);
    SnakeHead* head = player->snakeHead.get();
    EXPECT_EQ(head->spriteRenderer->sprite.name, "cat_face");
    // The face sprite is shown untinted; the first bone's red is not applied to it.
    EXPECT_EQ(head->spriteRenderer->color, Color::White());
    EXPECT_EQ(head->eyes->sprite.name, "cat_eye");
    EXPECT_EQ(head->mouth->sprite.name, "cat_mouth");
    ASSERT_EQ(head->ears.size(), 2u);
    EXPECT_TRUE(head->ears[0]->gameObject()->activeSelf());
    EXPECT_EQ(head->ears[0]->sprite.name, "cat_ear");
    EXPECT_FALSE(head->ears[1]->gameObject()->activeSelf()) << "the record has one ear";
    EXPECT_TRUE(head->hair->gameObject()->activeSelf());
    EXPECT_EQ(head->hair->sprite.name, "cat_hair");
    EXPECT_FALSE(head->objectOther->gameObject()->activeSelf()) << "no decoration in the record";
    // A head with its own face does not shift the bones: piece 1 still takes index 1, and cat_body
    // at index 0 comes round again at piece 2.
    EXPECT_EQ(Body(player, 1)->sprite.name, "cat_stripe");

    // Back to a plain skin (the menu snake after a change): the chosen face, and no leftovers.
    MainModel::currentSkin = 4;
    // GetSkinForPlayer only chooses the record; UpdateSkin puts it on the head and the pieces.
    // Both are called because no frame runs before the checks.
    player->GetSkinForPlayer();
    player->UpdateSkin();
    EXPECT_EQ(head->eyes->sprite.name, "eyes_round");
    EXPECT_EQ(head->mouth->sprite.name, "mouth_cat");
    EXPECT_FALSE(head->ears[0]->gameObject()->activeSelf());
    EXPECT_FALSE(head->hair->gameObject()->activeSelf());
    EXPECT_EQ(head->spriteRenderer->sprite.name, "bone_four");
    EXPECT_EQ(head->spriteRenderer->color, kBlue);
    for (size_t i = 1; i < player->snakePieces.size(); ++i)
        EXPECT_EQ(Body(player, i)->sprite.name, "bone_four");
}

TEST_F(SkinTest, AnAiSnakeWearingASkinWithItsOwnHeadGetsThatFace) {
    // A copy, so that cutting down the list leaves m_data as the other catalog data was built.
    auto onlyCat = std::make_shared<AssetDataObject>(*m_data);
    // With skin 1 taken by the player, the cat is the only record left to draw, so the result does
    // not depend on the random state.
    onlyCat->skinsData = {m_data->skinsData[1], m_data->skinsData[3]};  // the player's 1 and the cat
    m_catalog->dataObjects = onlyCat;
    MainModel::currentSkin = 1;
    Snake* snake = SpawnAi(0);
    Settle(snake);
    ASSERT_TRUE(snake->skinTemplate);
    EXPECT_EQ(snake->skinTemplate->skin, 3);
    EXPECT_EQ(snake->snakeHead->eyes->sprite.name, "cat_eye");
    EXPECT_TRUE(snake->snakeHead->ears[0]->gameObject()->activeSelf());
    EXPECT_EQ(HeadSprite(snake)->sprite.name, "cat_face");
}

TEST_F(SkinTest, TheMenuSnakeWearsThePlayersLook) {
    MainModel::currentSkin = 2;
    engine::GameObject* root = engine::Instantiate(SnakeTemplates::SNAKE);
    Snake* menu = root->GetComponent<Snake>();
    // Set before the first Step, as the snake chooses its skin when it starts. Skin 2 is the
    // player's current one, which an AI snake would never be given.
    menu->isMainScene = true;
    m_population->AddSnake(menu);
    Step();
    ASSERT_TRUE(menu->skinTemplate);
    EXPECT_EQ(menu->skinTemplate->skin, 2);
}

TEST_F(SkinTest, TheWornRecordOutlivesACatalogReload) {
    MainModel::currentSkin = 2;
    Snake* player = SpawnPlayer(0);
    Step();
    m_catalog->dataObjects = std::make_shared<AssetDataObject>();  // the old data's last owner elsewhere
    // Drops the fixture's own reference as well. From here the snake's skinTemplate has to keep
    // the record alive by itself.
    m_data.reset();
    ASSERT_TRUE(player->skinTemplate);
    EXPECT_EQ(player->skinTemplate->skin, 2);
    EXPECT_EQ(player->BoneFor(5)->sprite.name, "bone_only");
}

TEST_F(SkinTest, BoneForWrapsAnyIndex) {
    MainModel::currentSkin = 1;
    Snake* player = SpawnPlayer(0);
    Step();
    struct Row {
        int index;
        const char* bone;
    };
    // Three bones: 299 = 3 x 99 + 2 gives bone_c. For -1 a plain C++ % would yield -1, so BoneFor
    // has to bring it back into range, to the last bone.
    for (const Row row : {Row{0, "bone_a"}, Row{1, "bone_b"}, Row{2, "bone_c"}, Row{3, "bone_a"},
                          Row{4, "bone_b"}, Row{299, "bone_c"}, Row{-1, "bone_c"}}) {
        ASSERT_NE(player->BoneFor(row.index), nullptr);
        EXPECT_EQ(player->BoneFor(row.index)->sprite.name, row.bone) << row.index;
    }
}

}  // namespace
