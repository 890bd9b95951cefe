/*
 * Checks how JSON text becomes records and how records become text again, using two sample structs
 * that cover the supported member kinds. Text is parsed first, then the FromJson overloads fill a
 * record that already holds its defaults, so a member that is absent or unusable simply keeps its
 * value. ToJson goes the other way with the same member names. Problems are reported through
 * return values and the log rather than exceptions, so many tests catch the log's warnings and
 * count them.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// The numbers matter because the enum is stored in JSON as its integer, not its name.
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

// The defaults are not zero or empty, so a member that kept its default can be told from one that
// was wiped. Skin does the same for its plain members.
struct Reward {
    int coins = 10;
    std::string name = "gift";
    bool operator==(const Reward&) const = default;
};

struct Skin {
    int id = 1;
    float speed = 1.5f;
    double scale = 2.0;
    bool locked = true;
    int64_t price = 5000;
    uint8_t slot = 3;
    std::string title = "basic";
    Rarity rarity = Rarity::Common;
    std::vector<int> colors{1, 2};
    Reward reward;
    std::vector<Reward> extras;
    std::map<std::string, int> limits;
    bool operator==(const Skin&) const = default;
};

// These overloads sit in the same namespace as their structs, which lets the engine's templates
// find them by argument-dependent lookup.
void FromJson(const nlohmann::json& j, Reward& r) {
    engine::JsonRead(j, "coins", r.coins);
    engine::JsonRead(j, "name", r.name);
}
void ToJson(nlohmann::json& j, const Reward& r) {
    engine::JsonWrite(j, "coins", r.coins);
    engine::JsonWrite(j, "name", r.name);
}
// Member names here must match those in ToJson. A new Skin member needs a line in both, and a
// non-default value in the round-trip test, or a forgotten line would go unseen.
void FromJson(const nlohmann::json& j, Skin& s) {
    engine::JsonRead(j, "id", s.id);
    engine::JsonRead(j, "speed", s.speed);
    engine::JsonRead(j, "scale", s.scale);
    engine::JsonRead(j, "locked", s.locked);
    engine::JsonRead(j, "price", s.price);
    engine::JsonRead(j, "slot", s.slot);
    engine::JsonRead(j, "title", s.title);
    engine::JsonRead(j, "rarity", s.rarity);
    engine::JsonRead(j, "colors", s.colors);
    engine::JsonRead(j, "reward", s.reward);
    engine::JsonRead(j, "extras", s.extras);
    engine::JsonRead(j, "limits", s.limits);
}
void ToJson(nlohmann::json& j, const Skin& s) {
    engine::JsonWrite(j, "id", s.id);
    engine::JsonWrite(j, "speed", s.speed);
    engine::JsonWrite(j, "scale", s.scale);
    engine::JsonWrite(j, "locked", s.locked);
    engine::JsonWrite(j, "price", s.price);
    engine::JsonWrite(j, "slot", s.slot);
    engine::JsonWrite(j, "title", s.title);
    engine::JsonWrite(j, "rarity", s.rarity);
    engine::JsonWrite(j, "colors", s.colors);
    engine::JsonWrite(j, "reward", s.reward);
    engine::JsonWrite(j, "extras", s.extras);
    engine::JsonWrite(j, "limits", s.limits);
}

// Collects warnings and errors while it is alive. The log keeps a pointer to this object, so it
// must not be copied or moved, and two must not overlap: the one destroyed first would clear the
// sink for the other.
struct Warnings {
    std::vector<std::string> lines;
    Warnings() {
        engine::Log::SetSink(
            [](engine::LogLevel level, std::string_view message, void* user) {
                if (level >= engine::LogLevel::Warning)
                    static_cast<Warnings*>(user)->lines.emplace_back(message);
            },
            this);
    }
    ~Warnings() { engine::Log::SetSink(nullptr, nullptr); }
};

// Success means the text was a JSON object. Members of the wrong type do not make it fail; they
// show up as warnings.
Skin Read(const std::string& text) {
    Skin skin;
    EXPECT_TRUE(engine::ReadJsonRecord(text, skin)) << text;
    return skin;
}

TEST(JsonTest, MissingMembersKeepDefaults) {
    Warnings warnings;
    EXPECT_EQ(Read("{}"), Skin{});
    Skin partial = Read(R"({"id": 7, "title": "gold", "unknown": [1, 2]})");
    Skin expected;
    expected.id = 7;
    expected.title = "gold";
    EXPECT_EQ(partial, expected);
    // A null member counts as absent: it keeps the default and logs nothing.
    Skin withNulls = Read(R"({"id": null, "reward": null})");
    EXPECT_EQ(withNulls, Skin{});
    // The message after << is evaluated only when the check fails, so lines[0] is never read from
    // an empty list.
    EXPECT_TRUE(warnings.lines.empty()) << "absent members are not an error: " << warnings.lines[0];
}

TEST(JsonTest, WrongTypesKeepDefaultsAndAreLogged) {
    // Each text has one bad member and expects one warning naming it. Range counts as well as
    // type: 3000000000 is above the int limit of 2147483647, 256 is one past uint8_t, and 1e300
    // fits a double but not a float. One bad element refuses the whole container, so [4, "5", 6]
    // leaves colors at {1, 2} and not {4, 6}.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"id": "7"})", "id"},
        {R"({"id": 2.5})", "id"},
        {R"({"id": 3000000000})", "id"},
        {R"({"slot": 256})", "slot"},
        {R"({"slot": -1})", "slot"},
        {R"({"speed": "fast"})", "speed"},
        {R"({"speed": 1e300})", "speed"},
        {R"({"scale": true})", "scale"},
        {R"({"locked": 1})", "locked"},
        {R"({"price": [5]})", "price"},
        {R"({"title": 12})", "title"},
        {R"({"rarity": "Rare"})", "rarity"},
        {R"({"colors": {"a": 1}})", "colors"},
        {R"({"colors": [4, "5", 6]})", "colors"},
        {R"({"reward": 100})", "reward"},
        {R"({"extras": [{"coins": 1}, 2]})", "extras"},
        {R"({"limits": {"a": 1, "b": "x"}})", "limits"},
    };
    for (const auto& [text, member] : cases) {
        SCOPED_TRACE(text);
        Warnings warnings;
        EXPECT_EQ(Read(text), Skin{});
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("'" + member + "'"), std::string::npos) << warnings.lines[0];
    }
}

TEST(JsonTest, NumbersConvertWhereNothingIsLost) {
    Warnings warnings;
    // 4.0 has no fraction to lose, so it may become an int. 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so the price must not pass through one on its way in.
    Skin skin = Read(R"({"id": 4.0, "speed": 2, "scale": 1e-3, "price": 9007199254740993, "slot": 255,
                         "rarity": 2})");
    EXPECT_EQ(skin.id, 4);
    EXPECT_FLOAT_EQ(skin.speed, 2.0f);
    EXPECT_DOUBLE_EQ(skin.scale, 0.001);
    EXPECT_EQ(skin.price, 9007199254740993LL);
    EXPECT_EQ(skin.slot, 255);
    EXPECT_EQ(skin.rarity, Rarity::Epic);
    EXPECT_TRUE(warnings.lines.empty());
}

TEST(JsonTest, NestedRecordsAndArrays) {
    Skin skin = Read(R"({
        "colors": [9, 8, 7],
        "reward": {"coins": 250},
        "extras": [{"coins": 1, "name": "one"}, {"name": "two"}, {}],
        "limits": {"daily": 3, "weekly": 10}
    })");
    EXPECT_EQ(skin.colors, (std::vector<int>{9, 8, 7}));
    EXPECT_EQ(skin.reward, (Reward{250, "gift"})) << "nested members missing keep their defaults";
    ASSERT_EQ(skin.extras.size(), 3u);
    EXPECT_EQ(skin.extras[0], (Reward{1, "one"}));
    // Each array element starts from a fresh Reward, so coins is the default 10 and not the 1 of
    // the element before.
    EXPECT_EQ(skin.extras[1], (Reward{10, "two"}));
    EXPECT_EQ(skin.extras[2], Reward{});
    EXPECT_EQ(skin.limits, (std::map<std::string, int>{{"daily", 3}, {"weekly", 10}}));

    // A top-level array is not a record, so it is parsed first and then read as a value.
    std::vector<Skin> list;
    nlohmann::json parsed;
    ASSERT_TRUE(engine::ParseJson(R"([{"id": 1}, {"id": 2, "locked": false}])", parsed));
    ASSERT_TRUE(engine::JsonReadValue(parsed, list, "skins"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, 2);
    EXPECT_FALSE(list[1].locked);
    EXPECT_EQ(list[1].title, "basic");
}

TEST(JsonTest, MalformedTextIsReportedWithoutThrowing) {
    // The thousand nested arrays are well-formed JSON and are refused for their depth. The last
    // two texts contain bytes that are not valid UTF-8.
    const std::vector<std::string> texts = {
        "",
        "{",
        R"({"id":})",
        "[1, 2",
        "nul",
        R"({"a": 1,})",
        "{'a': 1}",
        R"({"a": "\x"})",
        std::string(1000, '[') + std::string(1000, ']'),
        "\xff\xfe",
        "{\"s\": \"\xc3\x28\"}",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        Warnings warnings;
        // Filled beforehand to show that a failed parse leaves the caller's value as it was.
        nlohmann::json out = {{"untouched", true}};
        std::string error;
        bool parsed = true;
        EXPECT_NO_THROW(parsed = engine::ParseJson(text, out, &error));
        EXPECT_FALSE(parsed);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(out, (nlohmann::json{{"untouched", true}}));
        // Counted before ReadJsonRecord parses the same text again, since that call may log too.
        EXPECT_EQ(warnings.lines.size(), 1u);

        Skin skin;
        EXPECT_FALSE(engine::ReadJsonRecord(text, skin));
        EXPECT_EQ(skin, Skin{});
    }
}

// These texts are valid JSON, but a record needs an object. Null is refused here, although a null
// member inside a record is accepted as absent.
TEST(JsonTest, ATopLevelValueOfTheWrongShapeIsRefused) {
    for (const char* text : {"[]", "42", "\"skin\"", "null"}) {
        Warnings warnings;
        Skin skin;
        EXPECT_FALSE(engine::ReadJsonRecord(text, skin, "skin")) << text;
        EXPECT_EQ(skin, Skin{});
        EXPECT_EQ(warnings.lines.size(), 1u) << text;
    }
}

TEST(JsonTest, WrittenRecordsReadBackTheSame) {
    Skin skin;
    skin.id = 12;
    skin.speed = 0.25f;
    skin.locked = false;
    skin.price = -3;
    skin.title = "neon \"glow\"";
    skin.rarity = Rarity::Rare;
    skin.colors = {};
    skin.reward = {99, "chest"};
    skin.extras = {{1, "a"}, {2, "b"}};
    skin.limits = {{"x", 1}};
    std::string text = engine::JsonToText(engine::JsonWriteValue(skin), 2);
    Skin back;
    // Starts with an element so that the empty array in the text has to clear it; skipping empty
    // arrays would leave {5}.
    back.colors = {5};
    ASSERT_TRUE(engine::ReadJsonRecord(text, back)) << text;
    EXPECT_EQ(back, skin);
    EXPECT_EQ(engine::JsonWriteValue(skin)["rarity"], 1);
}

TEST(JsonTest, WritingNeverThrows) {
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 cannot continue it. The text must then
    // contain EF BF BD, the UTF-8 form of the replacement character U+FFFD.
    nlohmann::json value = {{"bad", std::string("\xc3\x28 broken utf-8")}};
    std::string text;
    EXPECT_NO_THROW(text = engine::JsonToText(value));
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos);

    Warnings warnings;
    // An array has no named members, so the write is dropped with one warning and the array stays
    // empty.
    nlohmann::json notAnObject = nlohmann::json::array();
    engine::JsonWrite(notAnObject, "id", 3);
    EXPECT_EQ(notAnObject, nlohmann::json::array());
    EXPECT_EQ(warnings.lines.size(), 1u);

    // A null value, unlike an array, turns into an object on the first write.
    nlohmann::json fresh;
    engine::JsonWrite(fresh, "id", 3);
    EXPECT_EQ(fresh, (nlohmann::json{{"id", 3}}));
}

}  // namespace
