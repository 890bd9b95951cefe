/*
 * Checks the catalog's lookups, memo tables, display helpers and random skin choice on data built
 * in code, then the record types on their own and their reading from JSON. The fixture assigns the
 * data straight to a catalog backed by an empty provider, and no test steps the world, so the
 * loading routine plays no part. Lookups return the first matching record and memoise hits only;
 * assigning a new data object empties the memos, which the tests use to start afresh. Small tables
 * of cases drive most of the variants, and a log capture counts the warnings.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "profile/AssetGameManager.h"

using engine::Color;
using engine::Sprite;

namespace {

// Must match the catalog's message text, because the tests count warnings by searching for it.
constexpr const char* kNoSprites = "[DEBUG WARNING] - Don't get sprites!";

// Has a name and a size but no texture, which is enough for lookups that are compared by name.
Sprite Named(const std::string& name) {
    Sprite s;
    s.name = name;
    s.width = 10;
    s.height = 20;
    return s;
}

// The colour is what tells two skins with the same id apart, since the bone sprite is the same for
// all of them.
SkinDataObject Skin(int32_t id, Color color, bool ip = false) {
    SkinDataObject s;
    s.skin = id;
    s.bones = {Bone{Named("body"), color}};
    s.isSkinIP = ip;
    return s;
}

// The data holds deliberate traps: eyes 1 and 5 share a sprite, skin id 2 occurs twice (green
// first, then blue), skin 3 has a face while skin 4 has only hair, and the ids jump from 4 to 7.
// Changing a record here shifts the expected counts and sets in several tests.
std::shared_ptr<AssetDataObject> MakeData() {
    auto d = std::make_shared<AssetDataObject>();
    d->eyesData = {{1, 50, Named("eye_a")}, {2, 50, Named("eye_b")}, {5, 50, Named("eye_a")}};
    d->mouthsData = {{1, 50, Named("mouth_a")}, {2, 50, Named("mouth_b")}};
    SkinDataObject withFace = Skin(3, Color::White(), true);
    withFace.head.spriteFace = Named("face_c");
    SkinDataObject hairOnly = Skin(4, Color::White());
    hairOnly.head.hair = Named("hair_d");
    d->skinsData = {Skin(1, Color(1, 0, 0, 1)),
                    Skin(2, Color(0, 1, 0, 1), true),
                    Skin(2, Color(0, 0, 1, 1)),
                    withFace,
                    hairOnly,
                    Skin(7, Color::Black())};
    d->customizeColorData = {{1, 10, Named("body"), Color(1, 0, 0, 1)},
                             {2, 20, Named("body_striped"), Color(0, 1, 0, 1)}};
    d->themesData = {{1, Named("theme_a")}};
    d->foodData = {{1, Named("food_icon"), {Named("food_1"), Named("food_2")}}};
    d->boosterData = {{BoosterType::Magnet, Named("booster_m"), "Pulls food"},
                      {BoosterType::SpeedUp, Named("booster_s"), "Runs"}};
    // The first two rows share the same second value, so only a lookup by position can tell them
    // apart.
    d->storeBoosterUpgradeConditions = {{100, 1}, {200, 1}, {300, 0}};
    d->showSuperStars = {{ShowSuperStarState::First, 1, 2}, {ShowSuperStarState::OtherTimes, 5, 6}};
    return d;
}

std::shared_ptr<IdleChestData> MakeIdle() {
    auto d = std::make_shared<IdleChestData>();
    d->timeLineIdleChests = {{1, IdleChestRewardType::Coin}, {3, IdleChestRewardType::RandomBooster}};
    // Coin is listed twice, with 40 and 99; a lookup that does not stop at the first match would
    // give 99.
    d->idleChestRewards = {{RewardType::Coin, 40}, {RewardType::Magnet, 1}, {RewardType::Coin, 99}};
    return d;
}

// A component that is neither an image nor a sprite renderer, used as a wrong target for the
// display operations.
class NotADisplay : public engine::Component {};

// The members are public because the case tables call lambdas that take a CatalogTest reference. A
// test body is a class derived from the fixture, and C++ does not let it reach protected members
// through a reference to the base.
class CatalogTest : public ::testing::Test {
public:
    void SetUp() override {
        engine::World::Get().Reset();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        // An empty provider holds no assets, so what the tests read is exactly what is assigned to
        // the catalog below.
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        m_data = MakeData();
        // No scene has been opened that would add a catalog, so Instance() has to supply one
        // itself, unlike InstanceIfAny().
        m_catalog = AssetGameManager::Instance();
        m_catalog->dataObjects = m_data;
        m_catalog->idleChestDatas = MakeIdle();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::ContentSystem::Reset();
        engine::SpriteCatalog::Get().Clear();
    }
    // A fresh copy of the data: the memo tables start empty again.
    void FreshData() {
        // Copies from m_data, which stays as built, and assigns new pointers; it is the change of
        // pointer that makes the catalog drop its memos. Record addresses change too, so pointers
        // from earlier lookups do not refer to this copy.
        m_catalog->dataObjects = std::make_shared<AssetDataObject>(*m_data);
        m_catalog->idleChestDatas = MakeIdle();
    }
    engine::Image* NewImage() { return engine::GameObject::Create("image")->AddComponent<engine::Image>(); }
    engine::SpriteRenderer* NewRenderer() {
        return engine::GameObject::Create("renderer")->AddComponent<engine::SpriteRenderer>();
    }

    ContentLogCapture m_log;
    std::shared_ptr<AssetDataObject> m_data;
    AssetGameManager* m_catalog = nullptr;
};

// Runs each lookup twice on fresh data and then checks the size of one memo table. A hit must
// leave one entry however often it is repeated, and a miss must leave none.
TEST_F(CatalogTest, LookupsFindTheFirstRecordAndMemoiseOnlyWhatTheyFound) {
    using Sizes = AssetGameManager::MemoSizes;
    struct Case {
        const char* name;
        std::function<bool(CatalogTest&)> lookup;  // true when something was found
        bool found;
        // A pointer to a member of MemoSizes, so each row names the table it expects to grow and
        // the loop can read it with sizes.*c.table.
        size_t Sizes::*table;
        size_t memoised;
    };
    const Case cases[] = {
        {"GetSkin known", [](CatalogTest& t) { return t.m_catalog->GetSkin(1) != nullptr; }, true,
         &Sizes::colorSkins, 1},
        {"GetSkin first of a repeated id",
         [](CatalogTest& t) { return t.m_catalog->GetSkin(2)->bones[0].color == Color(0, 1, 0, 1); }, true,
         &Sizes::colorSkins, 1},
        {"GetSkin unknown", [](CatalogTest& t) { return t.m_catalog->GetSkin(99) != nullptr; }, false,
         &Sizes::colorSkins, 0},
        {"GetCustomizeColor known", [](CatalogTest& t) { return t.m_catalog->GetCustomizeColor(2).found; },
         true, &Sizes::customizeColor, 1},
        {"GetCustomizeColor unknown", [](CatalogTest& t) { return t.m_catalog->GetCustomizeColor(9).found; },
         false, &Sizes::customizeColor, 0},
        {"GetFoods known", [](CatalogTest& t) { return t.m_catalog->GetFoods(1) != nullptr; }, true,
         &Sizes::foods, 1},
        {"GetFoods unknown", [](CatalogTest& t) { return t.m_catalog->GetFoods(3) != nullptr; }, false,
         &Sizes::foods, 0},
        {"GetBoosters known",
         [](CatalogTest& t) { return t.m_catalog->GetBoosters(BoosterType::Magnet) != nullptr; }, true,
         &Sizes::boosterInfo, 1},
        {"GetBoosters unknown",
         [](CatalogTest& t) { return t.m_catalog->GetBoosters(BoosterType::Rada) != nullptr; }, false,
         &Sizes::boosterInfo, 0},
        {"GetIdleRewardQuantity known, first entry",
         [](CatalogTest& t) { return t.m_catalog->GetIdleRewardQuantity(RewardType::Coin) == 40; }, true,
         &Sizes::idleChestRewardQuantity, 1},
        {"GetIdleRewardQuantity unknown",
         [](CatalogTest& t) { return t.m_catalog->GetIdleRewardQuantity(RewardType::Zoom) != 0; }, false,
         &Sizes::idleChestRewardQuantity, 0},
        {"GetAvatarEyes known",
         [](CatalogTest& t) {
             auto* image = t.NewImage();
             t.m_catalog->GetAvatarEyes(image, 2);
             return image->sprite.name == "eye_b";
         },
         true, &Sizes::spriteEyes, 1},
        {"GetAvatarEyes unknown",
         [](CatalogTest& t) {
             // A new image starts without a sprite, so a sprite found here after the call could
             // only have come from the lookup.
             auto* image = t.NewImage();
             t.m_catalog->GetAvatarEyes(image, 8);
             return engine::HasSprite(image->sprite);
         },
         false, &Sizes::spriteEyes, 0},
        {"GetAvatarMouths known",
         [](CatalogTest& t) {
             auto* image = t.NewImage();
             t.m_catalog->GetAvatarMouths(image, 1);
             return image->sprite.name == "mouth_a";
         },
         true, &Sizes::spriteMouths, 1},
        {"GetAvatarThemes known",
         [](CatalogTest& t) {
             auto* renderer = t.NewRenderer();
             t.m_catalog->GetAvatarThemes(renderer, 1);
             return renderer->sprite.name == "theme_a";
         },
         true, &Sizes::spriteThemes, 1},
        {"GetAvatarThemes unknown",
         [](CatalogTest& t) {
             auto* renderer = t.NewRenderer();
             t.m_catalog->GetAvatarThemes(renderer, 4);
             return engine::HasSprite(renderer->sprite);
         },
         false, &Sizes::spriteThemes, 0},
        {"GetAvatarFood known",
         [](CatalogTest& t) {
             auto* image = t.NewImage();
             t.m_catalog->GetAvatarFood(image, 1);
             return image->sprite.name == "food_icon";
         },
         true, &Sizes::foods, 1},
    };
    for (const Case& c : cases) {
        // Without fresh data the tables would add up from row to row: after GetSkin(1), the row
        // for GetSkin(2) would see two entries in colorSkins instead of one.
        FreshData();
        EXPECT_EQ(c.lookup(*this), c.found) << c.name;
        EXPECT_EQ(c.lookup(*this), c.found) << c.name << " (second time, from the memo)";
        const Sizes sizes = m_catalog->memoSizes();
        EXPECT_EQ(sizes.*c.table, c.memoised) << c.name;
    }
    // The row for the unknown reward calls the lookup twice. As a miss is not memoised, both calls
    // search the list and both warn, which makes 2.
    EXPECT_EQ(m_log.Count("no amount for reward type 'Zoom'"), 2u);
}

TEST_F(CatalogTest, AMemoisedLookupReturnsTheSameRecord) {
    const SkinDataObject* first = m_catalog->GetSkin(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_catalog->GetSkin(2), first);
    // The address shows that the memo hands out the record inside the asset and not a copy. Index
    // 1 is the first of the two skins with id 2. Such a pointer is valid only as long as that data
    // object and its vector are left alone.
    EXPECT_EQ(first, &m_data->skinsData[1]);
}

TEST_F(CatalogTest, AnEntryAlreadyKeptUnderAnotherKeyIsNotKeptTwice) {
    // Eyes 1 and 5 use the same sprite: the second lookup finds it but does not memoise it.
    auto* image = NewImage();
    m_catalog->GetAvatarEyes(image, 1);
    m_catalog->GetAvatarEyes(image, 5);
    EXPECT_EQ(image->sprite.name, "eye_a");
    // Two ids were looked up but one entry is kept: the sprite of eye 5 is already stored under
    // eye 1. Eye 5 is therefore searched for again on each call, and still gives the right result.
    EXPECT_EQ(m_catalog->memoSizes().spriteEyes, 1u);
    m_catalog->GetAvatarEyes(image, 2);
    EXPECT_EQ(m_catalog->memoSizes().spriteEyes, 2u);
}

TEST_F(CatalogTest, ReplacingAnAssetForgetsTheMemos) {
    m_catalog->GetSkin(1);
    m_catalog->GetIdleRewardQuantity(RewardType::Coin);
    FreshData();
    EXPECT_EQ(m_catalog->memoSizes().colorSkins, 0u);
    EXPECT_EQ(m_catalog->memoSizes().idleChestRewardQuantity, 0u);
    // Comparing with the address in the new copy proves that the memo was dropped; a stale entry
    // would still point into the old data object.
    EXPECT_EQ(m_catalog->GetSkin(1), &m_catalog->dataObjects->skinsData[0]);
}

TEST_F(CatalogTest, BoosterUpgradeConditionIsIndexedByLevelAndEndsAtTheTable) {
    struct Case {
        int32_t level;
        int32_t coin;  // -1: none
    };
    // The table has three rows, so levels 0 to 2 are valid and 3 is the first one past the end.
    // Level -1 has to be refused before it is used as an index.
    const Case cases[] = {{-1, -1}, {0, 100}, {1, 200}, {2, 300}, {3, -1}, {10, -1}};
    for (const Case& c : cases) {
        const StoreBoosterUpgradeCondition* entry = m_catalog->GetBoosterConditionUpgrade(c.level);
        if (c.coin < 0) {
            EXPECT_EQ(entry, nullptr) << c.level;
        } else {
            ASSERT_NE(entry, nullptr) << c.level;
            EXPECT_EQ(entry->coin, c.coin) << c.level;
        }
    }
}

TEST_F(CatalogTest, AnUnknownColourGivesTheEmptyTriple) {
    const CustomizeColorTriple none = m_catalog->GetCustomizeColor(42);
    EXPECT_FALSE(engine::HasSprite(none.sprite));
    // The colour of a miss is black with zero alpha, so callers should test found and not the
    // colour to see whether there was a match.
    EXPECT_EQ(none.color, Color(0, 0, 0, 0));
    EXPECT_EQ(none.price, 0);
    EXPECT_FALSE(none.found);
    const CustomizeColorTriple two = m_catalog->GetCustomizeColor(2);
    EXPECT_EQ(two.sprite.name, "body_striped");
    EXPECT_EQ(two.color, Color(0, 1, 0, 1));
    EXPECT_EQ(two.price, 20);
}

TEST_F(CatalogTest, DisplayOperationsOnAnotherKindOfTargetWarnOncePerCallAndChangeNothing) {
    NotADisplay* other = engine::GameObject::Create("other")->AddComponent<NotADisplay>();
    // Each entry wraps one operation so that the loop can run them all on the same bad targets.
    // The static helpers are included because they take the target directly, without a lookup by
    // the operation itself.
    const std::function<void(engine::Component*)> ops[] = {
        [&](engine::Component* t) { m_catalog->GetAvatarEyes(t, 1, true); },
        [&](engine::Component* t) { m_catalog->GetAvatarMouths(t, 1); },
        [&](engine::Component* t) { m_catalog->GetAvatarThemes(t, 1); },
        [&](engine::Component* t) { m_catalog->GetAvatarFood(t, 1); },
        [&](engine::Component* t) { m_catalog->GetCustomizeColor(t, 1, true); },
        [&](engine::Component* t) { m_catalog->GetAvatarEyes(t, 99); },  // warns before looking up
        [&](engine::Component* t) { AssetGameManager::SetImage(t, Named("x"), false); },
        [&](engine::Component* t) {
            AssetGameManager::SetImageAndColor(t, m_catalog->GetCustomizeColor(1), false);
        },
    };
    size_t expected = 0;
    // Eight operations on two targets, a wrong component and null, give 16 warnings in the end.
    // The total is compared after each call, so a missing warning and a doubled one are both
    // caught at the operation that caused them.
    for (const auto& op : ops)
        for (engine::Component* target :
             {static_cast<engine::Component*>(other), static_cast<engine::Component*>(nullptr)}) {
            op(target);
            ++expected;
            EXPECT_EQ(m_log.Count(kNoSprites), expected);
        }
}

TEST_F(CatalogTest, DisplayOperationsPutSpritesAndTintsOnImagesAndRenderers) {
    auto* image = NewImage();
    image->sprite = Named("own");
    image->color = Color(0.5f, 0.5f, 0.5f, 1);
    m_catalog->GetCustomizeColor(image, 2);
    EXPECT_EQ(image->color, Color(0, 1, 0, 1));
    EXPECT_EQ(image->sprite.name, "own");  // a colour never changes the image's sprite
    // Colour 42 does not exist. The tint from colour 2 must stay, and must not be replaced by the
    // transparent colour of the empty triple.
    m_catalog->GetCustomizeColor(image, 42);
    EXPECT_EQ(image->color, Color(0, 1, 0, 1));  // nothing found: unchanged

    auto* renderer = NewRenderer();
    m_catalog->GetCustomizeColor(renderer, 1);
    EXPECT_EQ(renderer->color, Color(1, 0, 0, 1));
    m_catalog->GetAvatarMouths(renderer, 2);
    EXPECT_EQ(renderer->sprite.name, "mouth_b");
    // A miss also leaves the sprite set by the previous call, so a display never goes blank
    // because of an unknown id.
    m_catalog->GetAvatarMouths(renderer, 77);
    EXPECT_EQ(renderer->sprite.name, "mouth_b");

    m_catalog->GetAvatarEyes(image, 1, true);  // hasNative with a texture-less sprite: no crash, no size
    EXPECT_EQ(image->sprite.name, "eye_a");
    // The lookups that found nothing above are silent: this warning is about the kind of target,
    // not about unknown ids.
    EXPECT_EQ(m_log.Count(kNoSprites), 0u);
}

// Draws many times from each small skin list and compares the set of ids seen with the expected
// set. That catches an id that should not appear as well as one that never comes up.
TEST_F(CatalogTest, RandomTemplateNeverWearsTheAvoidedSkinAndAlwaysReturns) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        int32_t avoid;
        std::set<int32_t> expected;  // empty: nullptr
    };
    // The avoided id gives way when it is the only skin, since returning it is better than
    // returning null. Id 0 is left out of the draw, so {0, 1, 2} avoiding 1 can only give 2. In
    // the gapped list the ids are not positions: {2, 5, 9} avoiding 5 leaves 2 and 9.
    const Case cases[] = {
        {"five skins", {1, 2, 3, 4, 5}, 3, {1, 2, 4, 5}},
        {"one skin, avoided", {1}, 1, {1}},
        {"one skin, other avoided", {1}, 4, {1}},
        {"gapped ids", {2, 5, 9}, 5, {2, 9}},
        {"the colour-mix base is never drawn", {0, 1, 2}, 1, {2}},
        {"repeated ids", {3, 3, 4}, 4, {3}},
        {"no skins", {}, 1, {}},
    };
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    engine::Random::InitState(7);
    for (const Case& c : cases) {
        auto data = std::make_shared<AssetDataObject>();
        for (int32_t id : c.ids) data->skinsData.push_back(Skin(id, Color::White()));
        m_catalog->dataObjects = data;
        std::set<int32_t> seen;
        // With four candidates drawn evenly, the chance that 300 draws miss one of them is far
        // below one in a billion, so a missing id means it cannot be drawn.
        for (int i = 0; i < 300; ++i) {
            const SkinDataObject* skin = m_catalog->GetRandomATemplate(c.avoid);
            if (c.expected.empty()) {
                EXPECT_EQ(skin, nullptr) << c.name;
                // An empty list gives null and has no set to collect, so one draw is enough.
                break;
            }
            ASSERT_NE(skin, nullptr) << c.name;
            seen.insert(skin->skin);
        }
        if (!c.expected.empty()) {
            EXPECT_EQ(seen, c.expected) << c.name;
        }
    }
}

TEST_F(CatalogTest, FacesHeadsAndProgressSkins) {
    EXPECT_TRUE(m_catalog->HasFaceForSkin(3));
    EXPECT_FALSE(m_catalog->HasFaceForSkin(4));  // hair only: a head of its own, but no face
    EXPECT_TRUE(m_catalog->GetSkin(4)->IsHead());
    EXPECT_FALSE(m_catalog->GetSkin(1)->IsHead());
    EXPECT_FALSE(m_catalog->HasFaceForSkin(1));
    EXPECT_FALSE(m_catalog->HasFaceForSkin(99));
    // Id 2 appears once although two records carry it: only the green record has the flag. Skin 3
    // is the other one flagged in MakeData.
    EXPECT_EQ(m_catalog->GetSkinIP(), (std::vector<int32_t>{2, 3}));
}

TEST_F(CatalogTest, CountsAndSuperStarRanges) {
    EXPECT_EQ(m_catalog->SizeAvatarEye(), 3);
    EXPECT_EQ(m_catalog->SizeAvatarMouth(), 2);
    // Counts records, not distinct ids: six records, with id 2 among them twice.
    EXPECT_EQ(m_catalog->SizeSkins(), 6);
    EXPECT_EQ(m_catalog->SizeCustomizeColor(), 2);
    EXPECT_EQ(m_catalog->SizeThemes(), 1);
    EXPECT_EQ(m_catalog->SizeFoods(), 1);
    EXPECT_EQ(m_catalog->SizeTimelineIdleChest(), 2);
    EXPECT_EQ(m_catalog->SizeDailyRewardBundle(), 0);  // not loaded
    const ShowSuperStar* first = m_catalog->GetShowSuperStarInfo(ShowSuperStarState::First);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->randomTimeTo, 2.0f);
    EXPECT_EQ(m_catalog->GetShowSuperStarInfo(ShowSuperStarState::Five), nullptr);
}

// Resets both assets and goes through the lookups again, because callers may ask before loading
// has finished or after an asset failed to load. Counts must be 0, pointers null, and displays
// left as they were.
TEST_F(CatalogTest, WithoutContentEveryLookupFindsNothing) {
    m_catalog->dataObjects.reset();
    m_catalog->idleChestDatas.reset();
    EXPECT_EQ(m_catalog->SizeSkins(), 0);
    EXPECT_EQ(m_catalog->SizeAvatarEye(), 0);
    EXPECT_EQ(m_catalog->GetSkin(1), nullptr);
    EXPECT_EQ(m_catalog->GetRandomATemplate(1), nullptr);
    EXPECT_FALSE(m_catalog->HasFaceForSkin(1));
    EXPECT_TRUE(m_catalog->GetSkinIP().empty());
    EXPECT_FALSE(m_catalog->GetCustomizeColor(1).found);
    EXPECT_EQ(m_catalog->GetFoods(1), nullptr);
    EXPECT_EQ(m_catalog->GetBoosters(BoosterType::Zoom), nullptr);
    EXPECT_EQ(m_catalog->GetBoosterConditionUpgrade(0), nullptr);
    EXPECT_EQ(m_catalog->GetIdleRewardQuantity(RewardType::Coin), 0);
    EXPECT_EQ(m_catalog->GetShowSuperStarInfo(ShowSuperStarState::First), nullptr);
    auto* image = NewImage();
    image->sprite = Named("own");
    m_catalog->GetAvatarEyes(image, 1);
    m_catalog->GetAvatarThemes(image, 1);
    m_catalog->GetAvatarFood(image, 1);
    m_catalog->GetCustomizeColor(image, 1);
    EXPECT_EQ(image->sprite.name, "own");
    EXPECT_EQ(image->color, Color::White());
    const AssetGameManager::MemoSizes sizes = m_catalog->memoSizes();
    // Lookups without data must not store empty entries, which would otherwise answer in place of
    // a search later on.
    EXPECT_EQ(sizes.colorSkins + sizes.spriteEyes + sizes.foods + sizes.customizeColor, 0u);
}

// These records are used without a catalog, so the searches here are plain ones with no memo
// behind them.
TEST(CatalogRecords, RecordLookupsFindTheFirstMatchOrNothing) {
    CollectionData words;
    // Id 2 occurs twice, so APPLE shows that the first match wins over OTHER.
    words.m_charCollections = {{"SNAKE", 1, {}}, {"APPLE", 2, {}}, {"OTHER", 2, {}}};
    EXPECT_EQ(words.TotalCharCollection(), 3);
    ASSERT_NE(words.GetContentAlphabet(2), nullptr);
    EXPECT_EQ(words.GetContentAlphabet(2)->contentCollect, "APPLE");
    EXPECT_EQ(words.GetContentAlphabet(9), nullptr);

    DailyQuestData quests;
    quests.questData.push_back(Quest{QuestType::Spin, {RewardType::Zoom, 1}, 1, 1, "Spin"});
    EXPECT_EQ(quests.TotalQuest(), 1);
    EXPECT_NE(quests.GetQuest(QuestType::Spin), nullptr);
    EXPECT_EQ(quests.GetQuest(QuestType::Top), nullptr);

    DailyRewardData rewards;
    // This list has no keys: the numeric value of the reward type is the position. SpeedUp is 1
    // and picks the second sprite, while Coin lies past these two entries. Reordering the enum
    // would therefore change which icon is shown.
    rewards.rewardSprites = {Named("m"), Named("s")};
    ASSERT_NE(rewards.GetSprite(RewardType::SpeedUp), nullptr);
    EXPECT_EQ(rewards.GetSprite(RewardType::SpeedUp)->name, "s");
    EXPECT_EQ(rewards.GetSprite(RewardType::Coin), nullptr);  // index out of range: none
    // A value below the range must be refused too, or it would index in front of the vector.
    EXPECT_EQ(rewards.GetSprite(static_cast<RewardType>(-1)), nullptr);

    LuckySpinData wheel;
    // Unlike the daily reward sprites, these entries carry their type and are searched by it, so
    // their order does not matter.
    wheel.rewardSprites = {{LuckySpinRewardType::Coin, Named("coin")}};
    ASSERT_NE(wheel.GetRewardSprite(LuckySpinRewardType::Coin), nullptr);
    EXPECT_EQ(wheel.GetRewardSprite(LuckySpinRewardType::TrySkin), nullptr);

    ModeConfig modes;
    ModeDataConfig treasure;
    treasure.sceneType = SceneType::Treasure;
    treasure.foodConfig.pickups = {{PickupKind::Coin, 60}};
    treasure.populationConfig.small = 3;
    modes.modeDataConfigs = {treasure};
    ASSERT_NE(modes.GetFoodConfig(SceneType::Treasure), nullptr);
    EXPECT_EQ(modes.GetFoodConfig(SceneType::Treasure)->PickupCount(PickupKind::Coin), 60);
    EXPECT_EQ(modes.GetPopulationConfig(SceneType::Treasure)->small, 3);
    EXPECT_EQ(modes.GetFoodConfig(SceneType::Infinity), nullptr);
    EXPECT_EQ(modes.GetPopulationConfig(SceneType::Collection), nullptr);
}

// Reads records from JSON text and checks the accepted forms: sprites by name, colours as hex text
// or number arrays, enums by name or by number. It also checks what stays when a member is left
// out or holds an unknown name.
TEST(CatalogRecords, RecordsReadFromJsonWithNamedSpritesAndEnums) {
    ContentLogCapture log;
    engine::SpriteCatalog::Get().SetLoadTextures(false);
    // The sprite names have to be registered before a record is read, since the records refer to
    // sprites by name and take their sizes from here.
    engine::SpriteCatalog::Get().LoadManifestText(
        R"({"sprites": [{"name": "face", "width": 8, "height": 8}, {"name": "ear", "width": 2, "height": 2},
                        {"name": "body", "width": 4, "height": 4}]})",
        "/x");
    SkinDataObject skin;
    ASSERT_TRUE(engine::ReadJsonRecord(R"({"skin": 9, "isSkinIP": true,
        "head": {"spriteFace": "face", "ears": ["ear", "ear"]},
        "bones": [{"sprite": "body", "color": "#FF0000"}, {"sprite": "body", "color": [0, 0, 1, 0.5]}]})",
                                       skin));
    EXPECT_EQ(skin.skin, 9);
    EXPECT_TRUE(skin.isSkinIP);
    EXPECT_EQ(skin.head.spriteFace.width, 8);
    EXPECT_EQ(skin.head.ears.size(), 2u);
    EXPECT_FALSE(engine::HasSprite(skin.head.mouth));
    ASSERT_EQ(skin.bones.size(), 2u);
    // The hex form carries no alpha and reads as opaque, whereas the array form below supplies its
    // own alpha of 0.5.
    EXPECT_EQ(skin.bones[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(skin.bones[1].color, Color(0, 0, 1, 0.5f));
    EXPECT_TRUE(skin.IsHead());

    Quest quest;
    // The quest type is given by name and the reward type by number; 2 has to come out as Zoom.
    ASSERT_TRUE(engine::ReadJsonRecord(
        R"({"questType": "Kill20Snake", "questReward": {"rewardType": 2, "quantity": 3}, "process": 10,
            "condition": 10, "description": "Knock out 10 snakes"})",
        quest));
    EXPECT_EQ(quest.questType, QuestType::Kill20Snake);
    EXPECT_EQ(quest.questReward.rewardType, RewardType::Zoom);
    EXPECT_EQ(quest.questReward.quantity, 3);
    EXPECT_EQ(quest.description, "Knock out 10 snakes");

    ModeDataConfig mode;  // members left out keep the built-in defaults
    ASSERT_TRUE(
        engine::ReadJsonRecord(R"({"sceneType": "Collection", "foodConfig": {"coinQuantity": 3}})", mode));
    EXPECT_EQ(mode.sceneType, SceneType::Collection);
    // The JSON member coinQuantity ends up as the count of the Coin pickup, so it is read back
    // through PickupCount.
    EXPECT_EQ(mode.foodConfig.PickupCount(PickupKind::Coin), 3);
    EXPECT_EQ(mode.foodConfig.foodQuantity, 1500);
    EXPECT_EQ(mode.populationConfig.small, 20);
    EXPECT_FLOAT_EQ(mode.populationConfig.spawnFoodCircleLenght, 50.0f);
    // Checked before the bad record below, so that the single warning expected at the end can only
    // come from that one.
    EXPECT_TRUE(log.warnings().empty());

    ShowSuperStar star;
    // An unknown enum name does not fail the whole record: the read still returns true and the
    // remaining members are taken over.
    EXPECT_TRUE(engine::ReadJsonRecord(R"({"state": "Sixth", "randomTimeFrom": 3})", star));
    EXPECT_EQ(star.state, ShowSuperStarState::First);  // unknown name: default kept, logged
    EXPECT_FLOAT_EQ(star.randomTimeFrom, 3.0f);
    EXPECT_EQ(log.warnings().size(), 1u);
    // There is no fixture to clean up here, and the sprite catalog is shared by the process, so
    // these names would otherwise remain for the next test.
    engine::SpriteCatalog::Get().Clear();
}

}  // namespace
