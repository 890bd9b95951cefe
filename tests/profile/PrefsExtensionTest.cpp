/*
 * Checks how lists and pairs of integers are turned into one separated text in a key-value store
 * and read back. Writing puts the joined text under a key, and reading splits it and parses each
 * piece as the element type. The default text plays a different part in each: for lists it stands
 * for "empty", for pairs it is the value to fall back on. Malformed text gives a log line and a
 * fallback result. Writing alone does not reach the disk; the store has to be flushed before it is
 * reopened.
 */
#include "profile/PrefsExtension.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "TempStore.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Gives each test its own temporary store, so keys written by one test are not seen by another.
class PrefsExtensionTest : public ::testing::Test {
protected:
    // Asks m_temp each time instead of keeping a reference, since Reopen() hands out a store of
    // its own.
    engine::KeyValueStore& store() { return m_temp.store(); }
    TempStore m_temp;
};

// storedText and readBack are separate because the trip is not lossless: a list can be stored
// correctly and still read back as empty.
struct ListCase {
    const char* label;
    std::vector<int32_t> list;
    std::string defaultValues;
    std::string storedText;
    std::vector<int32_t> readBack;
};

TEST_F(PrefsExtensionTest, ListsStoreOneTextAndReadBack) {
    // A stored text equal to the default reads as an empty list. So {} with default "-1" is stored
    // as "-1" and comes back empty, but {1} with default "1" is stored as "1" and comes back empty
    // too. Only the whole text counts: "1,2" with default "1" keeps both elements. The smallest
    // int32 is written as a subtraction because 2147483648 does not fit an int.
    const std::vector<ListCase> cases = {
        {"three elements", {4, 9, 15}, "-1", "4,9,15", {4, 9, 15}},
        {"negatives and zero",
         {-1, 0, -2147483647 - 1, 2147483647},
         "1",
         "-1,0,-2147483648,2147483647",
         {-1, 0, -2147483647 - 1, 2147483647}},
        {"empty list stores the default", {}, "-1", "-1", {}},
        {"only element prints as the default", {1}, "1", "1", {}},
        {"empty default, empty list", {}, "", "", {}},
        {"empty default, one element", {3}, "", "3", {3}},
        {"list that starts like the default", {1, 2}, "1", "1,2", {1, 2}},
    };
    for (const ListCase& c : cases) {
        const std::string key = std::string("list-") + c.label;
        PrefsExtension::SetListExtension(c.list, key, ',', c.defaultValues, store());
        // The fallback "<missing>" tells a key that was never written from one that holds an empty
        // text, which two of the cases store.
        EXPECT_EQ(store().GetString(key, "<missing>"), c.storedText) << c.label;
        EXPECT_EQ(PrefsExtension::GetListExtension<int32_t>(key, ',', c.defaultValues, store()), c.readBack)
            << c.label;
    }
}

TEST_F(PrefsExtensionTest, AbsentListStoresTheDefault) {
    // The cast gives the null pointer a type, from which the overload and the element type follow.
    // A null list is stored just like an empty one.
    PrefsExtension::SetListExtension(static_cast<const std::vector<int32_t>*>(nullptr), "customize-skin", ',',
                                     "-1", store());
    EXPECT_EQ(store().GetString("customize-skin", "<missing>"), "-1");
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("customize-skin", ',', "-1", store()), IsEmpty());
}

TEST_F(PrefsExtensionTest, NeverWrittenListReadsEmptyAndWritesNothing) {
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("unlock-skin", ',', "1", store()), IsEmpty());
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("complete-daily-quest", ',', "", store()),
                IsEmpty());
    // Reading must not create the key as a side effect.
    EXPECT_FALSE(store().HasKey("unlock-skin"));
}

TEST_F(PrefsExtensionTest, SeparatorIsTheCallersCharacter) {
    PrefsExtension::SetListExtension(std::vector<int32_t>{7, 8}, "semi", ';', "-1", store());
    EXPECT_EQ(store().GetString("semi"), "7;8");
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("semi", ';', "-1", store()), ElementsAre(7, 8));
}

TEST_F(PrefsExtensionTest, ListSurvivesFlushAndReopen) {
    PrefsExtension::SetListExtension(std::vector<int32_t>{2, 5, 11}, "unlock-skin", ',', "1", store());
    // The flush is what puts the list on disk; without it the reopened store would not have the
    // key.
    ASSERT_TRUE(store().Flush());
    engine::KeyValueStore& again = m_temp.Reopen();
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("unlock-skin", ',', "1", again),
                ElementsAre(2, 5, 11));
}

TEST_F(PrefsExtensionTest, ReadingFollowsTheOrdinaryIntegerParse) {
    // Blanks and tabs around a number and a leading plus sign are accepted, so " 3 " gives 3 and
    // "+4" gives 4.
    store().SetString("spaced", " 3 ,+4,\t-5");
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("spaced", ',', "-1", store()),
                ElementsAre(3, 4, -5));
}

struct BadListCase {
    const char* text;
};

// One bad piece spoils the whole list: "1,x,3" reads as empty, not as 1 and 3. The cases include
// empty pieces, a number one past the int32 maximum, doubled signs, hexadecimal, and a blank
// inside a number. The empty text is malformed here because the default is "-1"; it is a proper
// empty list only where the default is empty as well.
TEST_F(PrefsExtensionTest, MalformedListReadsEmptyWithALogLine) {
    const BadListCase cases[] = {
        {"1,x,3"}, {"1,,3"}, {"1,2,"}, {""}, {"2147483648"}, {"1.5"}, {"+-1"}, {"0x10"}, {"--1"}, {"7 8"},
    };
    for (const BadListCase& c : cases) {
        store().SetString("bad", c.text);
        // A new capture for each case, so exactly one line is expected for each failed read.
        LogCapture log;
        EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("bad", ',', "-1", store()), IsEmpty())
            << c.text;
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_THAT(log.lines()[0], HasSubstr("\"bad\"")) << c.text;
    }
}

TEST_F(PrefsExtensionTest, ElementRangeFollowsTheElementType) {
    // 2 to the power of 40 is 1099511627776, too large for int32. The shift starts from an int64_t
    // because shifting a plain int that far is undefined.
    PrefsExtension::SetListExtension(std::vector<int64_t>{int64_t{1} << 40, -3}, "wide", ',', "-1", store());
    EXPECT_EQ(store().GetString("wide"), "1099511627776,-3");
    EXPECT_THAT(PrefsExtension::GetListExtension<int64_t>("wide", ',', "-1", store()),
                ElementsAre(int64_t{1} << 40, -3));
    LogCapture log;
    // Although -3 would fit an int32, the first element does not, so the list reads as empty.
    EXPECT_THAT(PrefsExtension::GetListExtension<int32_t>("wide", ',', "-1", store()), IsEmpty());
    EXPECT_EQ(log.lines().size(), 1u);
    store().SetString("unsigned", "-1");
    // A minus sign is refused for an unsigned type and does not wrap round to 4294967295. The
    // default is "0" so that "-1" is not taken for the empty list.
    EXPECT_THAT(PrefsExtension::GetListExtension<uint32_t>("unsigned", ',', "0", store()), IsEmpty());
}

TEST_F(PrefsExtensionTest, PairsStoreOneTextAndReadBack) {
    PrefsExtension::SetTupleExtension(std::pair<int32_t, int32_t>{2, 5}, "current-face", ',', "1,1", store());
    EXPECT_EQ(store().GetString("current-face"), "2,5");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("current-face", ',', "1,1", store())),
              (std::pair<int32_t, int32_t>{2, 5}));

    PrefsExtension::SetTupleExtension(std::pair<int32_t, int32_t>{-7, 0}, "signed", ',', "1,1", store());
    EXPECT_EQ(store().GetString("signed"), "-7,0");
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("signed", ',', "1,1", store())),
              (std::pair<int32_t, int32_t>{-7, 0}));
}

// With no stored text the pair is parsed from the default text, so "3,9" gives (3, 9).
TEST_F(PrefsExtensionTest, NeverWrittenPairIsTheDefaultsPair) {
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("current-face", ',', "1,1", store())),
              (std::pair<int32_t, int32_t>{1, 1}));
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("other", ',', "3,9", store())),
              (std::pair<int32_t, int32_t>{3, 9}));
}

TEST_F(PrefsExtensionTest, PairWritesEvenWhenItSpellsTheDefault) {
    // No empty-list rule for pairs: (1, 1) is stored and read as itself.
    PrefsExtension::SetTupleExtension(std::pair<int32_t, int32_t>{1, 1}, "current-face", ',', "1,1", store());
    EXPECT_EQ(store().GetString("current-face", "<missing>"), "1,1");
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("current-face", ',', "1,1", store())),
              (std::pair<int32_t, int32_t>{1, 1}));
}

TEST_F(PrefsExtensionTest, PairIgnoresPiecesAfterTheSecond) {
    store().SetString("long", "4,6,8");
    LogCapture log;
    EXPECT_EQ((PrefsExtension::GetTupleExtension<int32_t, int32_t>("long", ',', "1,1", store())),
              (std::pair<int32_t, int32_t>{4, 6}));
    EXPECT_THAT(log.lines(), IsEmpty());
}

// The default varies by row because it is parsed as well and can itself be malformed.
struct BadPairCase {
    const char* text;
    const char* defaultValues;
    std::pair<int32_t, int32_t> expected;
};

// Reading falls back in two steps: from the stored text to the default text, and from there to (0,
// 0). "5" with default "1,1" gives (1, 1); "9,b" with default "q,1" gives (0, 0), so the good
// halves 9 and 1 are not kept. "2,3" with default "x" reads normally and logs nothing, as the
// default is not needed.
TEST_F(PrefsExtensionTest, MalformedPairReadsTheDefaultWithALogLine) {
    const BadPairCase cases[] = {
        {"5", "1,1", {1, 1}},   {"", "1,1", {1, 1}},  {"a,2", "1,1", {1, 1}}, {"2,", "1,1", {1, 1}},
        {"2;3", "1,1", {1, 1}}, {"2,3", "x", {2, 3}}, {"bad", "1", {0, 0}},   {"9,b", "q,1", {0, 0}},
    };
    for (const BadPairCase& c : cases) {
        store().SetString("pair", c.text);
        LogCapture log;
        const auto pair =
            PrefsExtension::GetTupleExtension<int32_t, int32_t>("pair", ',', c.defaultValues, store());
        EXPECT_EQ(pair, c.expected) << c.text << " / " << c.defaultValues;
        // The one good row is recognised by its expected pair, so a new malformed row must not
        // expect (2, 3). A bad row logs one line even when its default fails too.
        const bool bad = c.expected != std::pair<int32_t, int32_t>{2, 3};
        EXPECT_EQ(log.lines().size(), bad ? 1u : 0u) << c.text;
    }
}

// Saving to disk is left to the caller, so several values can be set and then flushed together.
// Reopening without a flush loses both keys.
TEST_F(PrefsExtensionTest, CodecDoesNotFlush) {
    PrefsExtension::SetListExtension(std::vector<int32_t>{1, 2}, "pending", ',', "-1", store());
    PrefsExtension::SetTupleExtension(std::pair<int32_t, int32_t>{3, 4}, "pending-pair", ',', "1,1", store());
    engine::KeyValueStore& again = m_temp.Reopen();
    EXPECT_FALSE(again.HasKey("pending"));
    EXPECT_FALSE(again.HasKey("pending-pair"));
}

// A text with n separators gives n + 1 pieces, empty ones included, so "1,,2," makes four.
// Dropping the empty pieces would let malformed lists such as "1,,3" pass as shorter valid ones.
TEST(PrefsExtensionSplitTest, KeepsEmptyPieces) {
    EXPECT_THAT(PrefsExtension::Split("", ','), ElementsAre(""));
    EXPECT_THAT(PrefsExtension::Split("1,,2,", ','), ElementsAre("1", "", "2", ""));
    EXPECT_THAT(PrefsExtension::Split("12", ','), ElementsAre("12"));
}

}  // namespace
