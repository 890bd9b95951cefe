// The pickup table of a mode's food settings as read from content: its rows in order, the rows it
// refuses (logged), the counts it replaces by the kind's built-in one (logged), and files of the old
// one-member-per-kind form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ContentLogCapture.h"
#include "engine/core/Json.h"
#include "profile/AssetRecords.h"

namespace {

using Table = std::vector<PickupEntry>;

// Makes a failed comparison readable by joining kind and count of each row, in the form "Coin x7;
// ". An empty table gives an empty text.
std::string Describe(const Table& table) {
    std::string text;
    for (const PickupEntry& entry : table)
        text += std::string(ToString(entry.kind)) + " x" + std::to_string(entry.count) + "; ";
    return text;
}

// Two kinds of fault are treated differently. Without a usable kind there is nothing to place, so
// the row is dropped; with a good kind and a bad count the row stays and takes that kind's
// built-in count. In neither case are the other rows affected.
TEST(PickupTable, RowsAreReadInOrderAndBadOnesAreLoggedAndSkippedOrDefaulted) {
    struct Case {
        std::string name;
        std::string foodConfig;
        Table table;
        std::string logged;  // a part of the warning expected; empty: no warning at all
    };
    // Integer kinds go by enum value, so 2 reads as Chest while 9 is refused. An empty array is a
    // valid wish for no pickups, unlike a missing or malformed table, which gives the built-in
    // one. In the old form each missing member falls back alone: coinQuantity 3 gives Booster 50,
    // Coin 3, Chest 0. Once "pickups" is present the old members are ignored, so coinQuantity 99
    // beside a Coin row of 4 yields 4.
    const std::vector<Case> cases{
        {"the authored form",
         R"({"pickups": [{"kind": "Booster", "count": 50}, {"kind": "Coin", "count": 40},
                         {"kind": "Chest", "count": 0}]})",
         {{PickupKind::Booster, 50}, {PickupKind::Coin, 40}, {PickupKind::Chest, 0}},
         ""},
        {"order is kept, a kind may come twice, kinds may be integers",
         R"({"pickups": [{"kind": 2, "count": 8}, {"kind": "Coin", "count": 60}, {"kind": "Chest", "count": 1}]})",
         {{PickupKind::Chest, 8}, {PickupKind::Coin, 60}, {PickupKind::Chest, 1}},
         ""},
        {"an unknown kind is skipped",
         R"({"pickups": [{"kind": "Letter", "count": 5}, {"kind": "Coin", "count": 7}]})",
         {{PickupKind::Coin, 7}},
         "pickup kind \"Letter\" of row 0 is unknown"},
        {"a kind out of range or missing is skipped",
         R"({"pickups": [{"kind": 9, "count": 5}, {"count": 3}, {"kind": "Coin", "count": 7}]})",
         {{PickupKind::Coin, 7}},
         "pickup kind 9 of row 0 is unknown"},
        {"a negative count takes the kind's built-in count",
         R"({"pickups": [{"kind": "Booster", "count": -4}, {"kind": "Coin", "count": 12}]})",
         {{PickupKind::Booster, 50}, {PickupKind::Coin, 12}},
         "pickup count -4 of Booster is not a count; placing 50"},
        {"a count that is no number takes the built-in count",
         R"({"pickups": [{"kind": "Coin", "count": "many"}, {"kind": "Chest", "count": 2}]})",
         {{PickupKind::Coin, 10}, {PickupKind::Chest, 2}},
         "pickup count \"many\" of Coin is not a count; placing 10"},
        {"a count that is no whole number takes the built-in count",
         R"({"pickups": [{"kind": "Booster", "count": 2.5}]})",
         {{PickupKind::Booster, 50}},
         "of Booster is not a count"},
        {"a count past the integer range takes the built-in count",
         R"({"pickups": [{"kind": "Coin", "count": 99999999999}]})",
         {{PickupKind::Coin, 10}},
         "pickup count 99999999999 of Coin is not a count"},
        {"a missing count takes the built-in count",
         R"({"pickups": [{"kind": "Coin"}]})",
         {{PickupKind::Coin, 10}},
         "the Coin pickups have no count; placing 10"},
        {"a row that is no object is skipped",
         R"({"pickups": [7, {"kind": "Coin", "count": 1}]})",
         {{PickupKind::Coin, 1}},
         "pickup row 0 is not an object"},
        {"an empty table places nothing", R"({"pickups": []})", {}, ""},
        {"a table that is no array keeps the built-in one", R"({"pickups": {"kind": "Coin"}})",
         FoodConfig::DefaultPickups(), "\"pickups\" is not an array"},
        {"a missing table is the built-in one", R"({"foodQuantity": 10})", FoodConfig::DefaultPickups(), ""},
        {"the old members make the table: booster items, coins, chests",
         R"({"boosterQuantity": 40, "coinQuantity": 60, "chestCoinQuantity": 8})",
         {{PickupKind::Booster, 40}, {PickupKind::Coin, 60}, {PickupKind::Chest, 8}},
         ""},
        {"an old member left out keeps its built-in count",
         R"({"coinQuantity": 3})",
         {{PickupKind::Booster, 50}, {PickupKind::Coin, 3}, {PickupKind::Chest, 0}},
         ""},
        {"a negative old member takes its built-in count",
         R"({"coinQuantity": -1, "chestCoinQuantity": 2})",
         {{PickupKind::Booster, 50}, {PickupKind::Coin, 10}, {PickupKind::Chest, 2}},
         "pickup count -1 of Coin is not a count"},
        {"the table wins over old members",
         R"({"coinQuantity": 99, "pickups": [{"kind": "Coin", "count": 4}]})",
         {{PickupKind::Coin, 4}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentLogCapture log;
        // A new record for each case, starting with the built-in table, so a case cannot inherit
        // rows from the one before.
        FoodConfig config;
        // Bad rows must not fail the record as a whole: reading returns true even where rows are
        // skipped or replaced.
        ASSERT_TRUE(engine::ReadJsonRecord(c.foodConfig, config));
        // Compares the rows in sequence, so a changed order fails even if the counts agree.
        EXPECT_EQ(config.pickups, c.table) << Describe(config.pickups);
        if (c.logged.empty()) {
            // The streamed part is evaluated only when the expectation fails, and then there is at
            // least one warning, so front() is never called on an empty list.
            EXPECT_TRUE(log.warnings().empty()) << log.warnings().front();
        } else {
            // Here the check can fail with no warning logged at all, so the empty list has to be
            // handled before front(). Only the named part is counted; a case with two bad rows may
            // log a second line.
            EXPECT_EQ(log.Count(c.logged), 1u) << (log.warnings().empty() ? "" : log.warnings().front());
        }
    }
}

// A default record answers from the built-in table: 50, 10 and 0.
TEST(PickupTable, CountsAddUpEveryRowOfAKind) {
    FoodConfig config;
    EXPECT_EQ(config.PickupCount(PickupKind::Booster), 50);
    EXPECT_EQ(config.PickupCount(PickupKind::Coin), 10);
    EXPECT_EQ(config.PickupCount(PickupKind::Chest), 0);
    // Coin appears twice with another kind between, so the result must be 4 + 6 = 10 and not the
    // first or last row.
    config.pickups = {{PickupKind::Coin, 4}, {PickupKind::Chest, 1}, {PickupKind::Coin, 6}};
    EXPECT_EQ(config.PickupCount(PickupKind::Coin), 10);
    // Assigning the table replaces the built-in rows, so a kind without a row counts as 0 and does
    // not fall back to 50.
    EXPECT_EQ(config.PickupCount(PickupKind::Booster), 0);
}

}  // namespace
