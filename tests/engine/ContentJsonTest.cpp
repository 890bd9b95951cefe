/*
 * Checks the helpers that read one field of a JSON object into an enum, a colour, a sprite or a
 * list of sprites. They share one contract: the return value tells whether the field was read, a
 * refused value leaves the caller's variable as it was, and a value of the wrong kind is logged as
 * a warning. The enum and colour tests run tables with a fresh log capture per row, while the
 * sprite tests look names up in the global catalog, filled by their fixture.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/content/ContentJson.h"
#include "engine/content/SpriteCatalog.h"

using namespace engine;

namespace {

enum class Fruit { Apple = 0, Pear = 1, Plum = 2 };
// Indexed by the enum value, so the names must stay in value order. The size also bounds the
// integers accepted: 0 to 2 are read, 3 and -1 are refused.
constexpr std::array<std::string_view, 3> kFruitNames{"Apple", "Pear", "Plum"};

TEST(ContentJson, EnumsReadByNameOrInteger) {
    struct Case {
        const char* json;
        bool read;
        Fruit expected;
    };
    const Case cases[] = {
        {R"({"f": "Pear"})", true, Fruit::Pear},
        {R"({"f": 2})", true, Fruit::Plum},
        {R"({"f": 0})", true, Fruit::Apple},
        {R"({"f": "pear"})", false, Fruit::Apple},  // names are case-sensitive
        {R"({"f": 3})", false, Fruit::Apple},
        {R"({"f": -1})", false, Fruit::Apple},
        {R"({"f": 1.5})", false, Fruit::Apple},
        {R"({"f": null})", false, Fruit::Apple},
        {R"({})", false, Fruit::Apple},
    };
    for (const Case& c : cases) {
        ContentLogCapture log;
        // Rows that fail expect Apple because that is the starting value, left untouched.
        Fruit f = Fruit::Apple;
        EXPECT_EQ(JsonReadEnum(nlohmann::json::parse(c.json), "f", f, kFruitNames), c.read) << c.json;
        EXPECT_EQ(f, c.expected) << c.json;
        // A missing field and an explicit null both count as "not given": nothing is read, but
        // nothing is logged either. The other refusals cost one warning each.
        const bool silent =
            std::string(c.json).find("null") != std::string::npos || std::string(c.json) == "{}";
        EXPECT_EQ(log.warnings().size(), (c.read || silent) ? 0u : 1u) << c.json;
    }
}

TEST(ContentJson, ColoursReadFromHexArraysAndObjects) {
    struct Case {
        const char* json;
        bool read;
        Color expected;
    };
    // Four different, unusual values, so a refused colour that was partly written or reset to a
    // default shows up.
    const Color keep(0.1f, 0.2f, 0.3f, 0.4f);
    // Hex takes six or eight digits in either case, and 80 is 128, so 128 / 255. Alpha is 1 when
    // left out, in each form. Refused are four digits, non-hex letters, a component above 1 and an
    // object without all of r, g and b.
    const Case cases[] = {
        {R"({"c": "#FF8000"})", true, Color(1.0f, 128 / 255.0f, 0.0f, 1.0f)},
        {R"({"c": "#ff800080"})", true, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f)},
        {R"({"c": [0.5, 0.25, 1]})", true, Color(0.5f, 0.25f, 1.0f, 1.0f)},
        {R"({"c": [0, 0, 0, 0]})", true, Color(0, 0, 0, 0)},
        {R"({"c": {"r": 1, "g": 0, "b": 0.5}})", true, Color(1.0f, 0.0f, 0.5f, 1.0f)},
        {R"({"c": "#FF80"})", false, keep},
        {R"({"c": "#GG0000"})", false, keep},
        {R"({"c": [1, 2, 0]})", false, keep},
        {R"({"c": {"r": 1}})", false, keep},
        {R"({"c": 7})", false, keep},
    };
    for (const Case& c : cases) {
        ContentLogCapture log;
        Color got = keep;
        EXPECT_EQ(JsonReadColor(nlohmann::json::parse(c.json), "c", got), c.read) << c.json;
        EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.json;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.json;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.json;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.json;
        EXPECT_EQ(log.warnings().size(), c.read ? 0u : 1u) << c.json;
    }
}

class ContentJsonSprites : public ::testing::Test {
protected:
    void SetUp() override {
        // The readers take no catalog argument, so the global one has to be filled here and
        // cleared after each test. With textures off, no image file is needed.
        SpriteCatalog::Get().SetLoadTextures(false);
        SpriteCatalog::Get().LoadManifestText(
            R"({"sprites": [{"name": "a", "width": 2, "height": 3}, {"name": "b", "width": 4, "height": 5}]})",
            "/x");
    }
    void TearDown() override { SpriteCatalog::Get().Clear(); }
    ContentLogCapture m_log;
};

TEST_F(ContentJsonSprites, SpritesResolveByNameThroughTheCatalog) {
    Sprite s;
    EXPECT_TRUE(JsonReadSprite(nlohmann::json::parse(R"({"s": "b"})"), "s", s));
    EXPECT_EQ(s.name, "b");
    EXPECT_EQ(s.width, 4);
    Sprite unchanged = s;
    EXPECT_FALSE(JsonReadSprite(nlohmann::json::parse(R"({"s": 3})"), "s", unchanged));
    EXPECT_EQ(unchanged.name, "b");
    // The one warning comes from the number 3; finding "b" logged nothing.
    EXPECT_EQ(m_log.warnings().size(), 1u);
}

// An unknown name still takes its place as an empty sprite, so "b" stays at index 2 and indices
// stored elsewhere keep their meaning. An entry that is not a name refuses the whole list, and the
// old one stays.
TEST_F(ContentJsonSprites, SpriteListsKeepTheirIndicesWhenANameIsUnknown) {
    std::vector<Sprite> list;
    EXPECT_TRUE(JsonReadSprites(nlohmann::json::parse(R"({"l": ["a", "ghost", "b"]})"), "l", list));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "a");
    EXPECT_FALSE(HasSprite(list[1]));
    EXPECT_EQ(list[2].name, "b");
    EXPECT_EQ(m_log.Count("Sprite 'ghost'"), 1u);

    std::vector<Sprite> kept = list;
    EXPECT_FALSE(JsonReadSprites(nlohmann::json::parse(R"({"l": ["a", 1]})"), "l", kept));
    EXPECT_EQ(kept.size(), 3u);
}

}  // namespace
