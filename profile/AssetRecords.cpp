/*
 * Turns the authored JSON of the content catalog into records, answers look-ups on them, and holds
 * the per-mode field settings within limits. Each FromJson overload fills one record from members
 * named after its fields, and the asset-level overloads read lists of the smaller records. Mode
 * settings take two steps: reading fills ModeConfig, replacing unusable pickup counts but applying
 * no upper limit, and ApplyBounds then cuts or replaces what is out of range. Reading does not
 * call ApplyBounds, so it has to run after reading and before the counts size anything. Look-ups
 * return pointers into the records' own vectors, which hold only while those vectors stay
 * unchanged.
 */
#include "profile/AssetRecords.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "engine/content/ContentJson.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {

// Takes the name table from the field's own type, so a reader cannot pair a field with another
// enumeration's names.
template <GameEnum E>
bool ReadEnum(const nlohmann::json& j, const char* key, E& field) {
    return engine::JsonReadEnum(j, key, field, EnumNames<E>::names);
}

// Linear search in list order, so with duplicate ids or types the earliest entry wins. The result
// points into `items`: pass a vector that outlives it, and do not grow or replace that vector
// while the pointer is held.
template <class T, class Pred>
const T* FirstWhere(const std::vector<T>& items, Pred pred) {
    for (const T& item : items)
        if (pred(item)) return &item;
    return nullptr;
}

}  // namespace

// Hair counts here but not in HasFace: a skin with only a hair sprite has a head but no face. Ears
// and `other` count in neither, so a skin with just those has no head of its own.
bool SkinDataObject::IsHead() const {
    return engine::HasSprite(head.spriteFace) || engine::HasSprite(head.eye) ||
           engine::HasSprite(head.mouth) || engine::HasSprite(head.hair);
}

bool SkinDataObject::HasFace() const {
    return engine::HasSprite(head.spriteFace) || engine::HasSprite(head.eye) || engine::HasSprite(head.mouth);
}

const Quest* DailyQuestData::GetQuest(QuestType questType) const {
    return FirstWhere(questData, [questType](const Quest& q) { return q.questType == questType; });
}

// The enumeration value is the list position, so inserting a RewardType in the middle shifts the
// icons of those after it. A non-null result may still be an empty sprite; test it with HasSprite
// before drawing.
const engine::Sprite* DailyRewardData::GetSprite(RewardType type) const {
    const int32_t index = ToInt(type);
    // The sign is tested before the cast to size_t, which would turn a negative index into a huge
    // one.
    if (index < 0 || index >= static_cast<int32_t>(rewardSprites.size())) return nullptr;
    return &rewardSprites[static_cast<size_t>(index)];
}

const engine::Sprite* LuckySpinData::GetRewardSprite(LuckySpinRewardType rewardType) const {
    const RewardSprite* found =
        FirstWhere(rewardSprites, [rewardType](const RewardSprite& r) { return r.type == rewardType; });
    return found ? &found->sprite : nullptr;
}

const Chars* CollectionData::GetContentAlphabet(int32_t id) const {
    return FirstWhere(m_charCollections, [id](const Chars& c) { return c.id == id; });
}

// The pointer leads into the matching mode entry, so it shares that entry's lifetime. Null means
// the mode has no entry at all; an entry without food settings still gives a FoodConfig holding
// the defaults.
const FoodConfig* ModeConfig::GetFoodConfig(SceneType type) const {
    const ModeDataConfig* found =
        FirstWhere(modeDataConfigs, [type](const ModeDataConfig& m) { return m.sceneType == type; });
    return found ? &found->foodConfig : nullptr;
}

const PopulationConfig* ModeConfig::GetPopulationConfig(SceneType type) const {
    const ModeDataConfig* found =
        FirstWhere(modeDataConfigs, [type](const ModeDataConfig& m) { return m.sceneType == type; });
    return found ? &found->populationConfig : nullptr;
}

// ---- Bounds --------------------------------------------------------------------------------------

namespace {

// Builds the prefix that names the content and the mode, so a logged line can be traced to its
// entry. The helpers append the rest, for example "foodQuantity 9000 is past its bound; using
// 5000".
std::string Where(const std::string& file, SceneType mode) {
    return "ModeConfig '" + file + "', " + std::string(ToString(mode)) + ": ";
}

// A count within 0..max: past max it is cut to max, below 0 it takes `fallback` (both logged).
void BoundCount(int32_t& count, int32_t max, int32_t fallback, const std::string& where, const char* what) {
    // The fallback is not itself compared with `max`, so a caller whose `max` can be smaller than
    // the fallback must cut the result again, as the pickup loop does.
    if (count > max) {
        engine::Log::Warning(where + what + " " + std::to_string(count) + " is past its bound; using " +
                             std::to_string(max));
        count = max;
    } else if (count < 0) {
        engine::Log::Warning(where + what + " " + std::to_string(count) + " is negative; using " +
                             std::to_string(fallback));
        count = fallback;
    }
}

// A size within (0, max] for the field, [0, max] otherwise; anything else not a size takes `fallback`.
void BoundSize(float& size, float max, float fallback, bool positive, const std::string& where,
               const char* what) {
    // This test comes first, so positive infinity is cut to `max`. NaN fails every comparison and,
    // like negative infinity, is caught by isfinite below and takes the fallback.
    if (size > max) {
        engine::Log::Warning(where + what + " " + std::to_string(size) + " is past its bound; using " +
                             std::to_string(max));
        size = max;
    } else if (!std::isfinite(size) || size < 0.0f || (positive && size == 0.0f)) {
        engine::Log::Warning(where + what + " " + std::to_string(size) + " is not a size; using " +
                             std::to_string(fallback));
        size = fallback;
    }
}

void Bound(FoodConfig& r, const std::string& where) {
    // A default-constructed record supplies the fallbacks, so the initialisers in the header
    // remain the one place where built-in values are written.
    const FoodConfig defaults;
    BoundCount(r.foodQuantity, FoodConfig::MAX_FOOD_QUANTITY, defaults.foodQuantity, where, "foodQuantity");
    BoundCount(r.groupQuantity, FoodConfig::MAX_GROUP_QUANTITY, defaults.groupQuantity, where,
               "groupQuantity");
    // The rows share one bound, taken in table order: the first rows are placed as authored.
    int32_t left = FoodConfig::MAX_PICKUPS;
    // With rows Booster 480, Coin 30 and Chest 5, Booster keeps 480 and leaves 20, Coin is cut to
    // 20, and Chest gets 0. Reordering the rows therefore changes which kind loses pickups.
    for (PickupEntry& entry : r.pickups) {
        const std::string what = std::string(ToString(entry.kind)) + " pickups";
        // A negative count takes the kind's built-in count, which can exceed what remains: Coin -1
        // with 5 left becomes 10 here, and the next line cuts it to 5.
        BoundCount(entry.count, left, FoodConfig::DefaultPickupCount(entry.kind), where, what.c_str());
        if (entry.count > left) entry.count = left;  // a built-in count past what is left
        // The count now lies within 0..left, so `left` never drops below 0 and remains a valid
        // bound for the next row.
        left -= entry.count;
    }
}

void Bound(PopulationConfig& r, const std::string& where) {
    const PopulationConfig defaults;
    BoundCount(r.small, PopulationConfig::MAX_SNAKES_PER_CLASS, defaults.small, where, "small");
    BoundCount(r.medium, PopulationConfig::MAX_SNAKES_PER_CLASS, defaults.medium, where, "medium");
    BoundCount(r.big, PopulationConfig::MAX_SNAKES_PER_CLASS, defaults.big, where, "big");
    BoundCount(r.fake, PopulationConfig::MAX_FAKE, defaults.fake, where, "fake");
    // A field half-size of 0 is refused and becomes 1000, because walls and spawn places scale
    // with it. The food group radius below may be 0, which puts no spread on a group.
    BoundSize(r.spawnCircleLenght, PopulationConfig::MAX_FIELD_HALF_SIZE, defaults.spawnCircleLenght, true,
              where, "spawnCircleLenght");
    BoundSize(r.spawnFoodCircleLenght, PopulationConfig::MAX_FIELD_HALF_SIZE, defaults.spawnFoodCircleLenght,
              false, where, "spawnFoodCircleLenght");
}

}  // namespace

// Each mode is bounded on its own, so the pickup limit of 500 applies per mode and not across
// them. A second call changes nothing, since every value is already in range.
void ModeConfig::ApplyBounds(const std::string& file) {
    for (ModeDataConfig& mode : modeDataConfigs) {
        const std::string where = Where(file, mode.sceneType);
        Bound(mode.foodConfig, where);
        Bound(mode.populationConfig, where);
    }
}

// ---- JSON ----------------------------------------------------------------------------------------

using engine::JsonRead;
using engine::JsonReadColor;
using engine::JsonReadSprite;
using engine::JsonReadSprites;

void FromJson(const nlohmann::json& j, Bone& r) {
    JsonReadSprite(j, "sprite", r.sprite);
    JsonReadColor(j, "color", r.color);
}

void FromJson(const nlohmann::json& j, Head& r) {
    JsonReadSprite(j, "spriteFace", r.spriteFace);
    JsonReadSprite(j, "eye", r.eye);
    JsonReadSprite(j, "mouth", r.mouth);
    JsonReadSprites(j, "ears", r.ears);
    JsonReadSprite(j, "hair", r.hair);
    JsonReadSprite(j, "other", r.other);
}

// A record without "skin" keeps id 0, the id of the plain base skin, so it would compete with the
// real base for that id.
void FromJson(const nlohmann::json& j, SkinDataObject& r) {
    JsonRead(j, "skin", r.skin);
    JsonRead(j, "head", r.head);
    JsonRead(j, "bones", r.bones);
    JsonRead(j, "isSkinIP", r.isSkinIP);
}

void FromJson(const nlohmann::json& j, DataCustomizeObject& r) {
    JsonRead(j, "skin", r.skin);
    JsonRead(j, "price", r.price);
    JsonReadSprite(j, "sprite", r.sprite);
}

void FromJson(const nlohmann::json& j, CustomizeColorObject& r) {
    JsonRead(j, "skin", r.skin);
    JsonRead(j, "price", r.price);
    JsonReadSprite(j, "sprite", r.sprite);
    JsonReadColor(j, "color", r.color);
}

void FromJson(const nlohmann::json& j, ThemesDataObject& r) {
    JsonRead(j, "skin", r.skin);
    JsonReadSprite(j, "sprite", r.sprite);
}

void FromJson(const nlohmann::json& j, FoodDataObject& r) {
    JsonRead(j, "skin", r.skin);
    JsonReadSprite(j, "iconFood", r.iconFood);
    JsonReadSprites(j, "sprites", r.sprites);
}

void FromJson(const nlohmann::json& j, BoosterInfoObject& r) {
    ReadEnum(j, "boosterType", r.boosterType);
    JsonReadSprite(j, "sprite", r.sprite);
    JsonRead(j, "content", r.content);
}

void FromJson(const nlohmann::json& j, StoreBoosterUpgradeCondition& r) {
    JsonRead(j, "coin", r.coin);
    JsonRead(j, "adsCount", r.adsCount);
}

void FromJson(const nlohmann::json& j, ShowSuperStar& r) {
    ReadEnum(j, "state", r.state);
    JsonRead(j, "randomTimeFrom", r.randomTimeFrom);
    JsonRead(j, "randomTimeTo", r.randomTimeTo);
}

void FromJson(const nlohmann::json& j, AssetDataObject& r) {
    JsonRead(j, "eyesData", r.eyesData);
    JsonRead(j, "mouthsData", r.mouthsData);
    JsonRead(j, "skinsData", r.skinsData);
    JsonRead(j, "customizeColorData", r.customizeColorData);
    JsonRead(j, "themesData", r.themesData);
    JsonRead(j, "foodData", r.foodData);
    JsonRead(j, "boosterData", r.boosterData);
    JsonRead(j, "storeBoosterUpgradeConditions", r.storeBoosterUpgradeConditions);
    JsonRead(j, "showSuperStars", r.showSuperStars);
}

void FromJson(const nlohmann::json& j, QuestReward& r) {
    ReadEnum(j, "rewardType", r.rewardType);
    JsonRead(j, "quantity", r.quantity);
}

// `process` and `condition` are read separately and neither is derived from the other; a quest
// that gives just one leaves the other at 1.
void FromJson(const nlohmann::json& j, Quest& r) {
    ReadEnum(j, "questType", r.questType);
    JsonRead(j, "questReward", r.questReward);
    JsonRead(j, "process", r.process);
    JsonRead(j, "condition", r.condition);
    JsonRead(j, "description", r.description);
}

void FromJson(const nlohmann::json& j, DailyQuestData& r) {
    JsonRead(j, "questData", r.questData);
}

void FromJson(const nlohmann::json& j, Reward& r) {
    ReadEnum(j, "type", r.type);
    JsonRead(j, "quantity", r.quantity);
}

void FromJson(const nlohmann::json& j, RewardBundle& r) {
    JsonRead(j, "rewardData", r.rewardData);
}

// GetSprite finds an icon by position, so the authored "rewardSprites" list must follow the
// RewardType values in order.
void FromJson(const nlohmann::json& j, DailyRewardData& r) {
    JsonRead(j, "rewardBundlesData", r.rewardBundlesData);
    JsonReadSprites(j, "rewardSprites", r.rewardSprites);
}

// The chances are taken as written, without scaling; making them add up to 100 is up to the
// content.
void FromJson(const nlohmann::json& j, LuckySpinData::Info& r) {
    ReadEnum(j, "type", r.type);
    JsonRead(j, "quantity", r.quantity);
    JsonRead(j, "percentToGet", r.percentToGet);
}

void FromJson(const nlohmann::json& j, LuckySpinData::RewardSprite& r) {
    ReadEnum(j, "type", r.type);
    JsonReadSprite(j, "sprite", r.sprite);
}

void FromJson(const nlohmann::json& j, LuckySpinData& r) {
    JsonRead(j, "luckySpinInfos", r.luckySpinInfos);
    JsonRead(j, "rewardSprites", r.rewardSprites);
}

// This rewardType is an IdleChestRewardType, while IdleChestReward below uses RewardType. An
// integer in the content is therefore read against a different enumeration in each list.
void FromJson(const nlohmann::json& j, TimeLineIdleChest& r) {
    JsonRead(j, "targetMinute", r.targetMinute);
    ReadEnum(j, "rewardType", r.rewardType);
}

void FromJson(const nlohmann::json& j, IdleChestReward& r) {
    ReadEnum(j, "type", r.type);
    JsonRead(j, "quantity", r.quantity);
}

void FromJson(const nlohmann::json& j, IdleChestData& r) {
    JsonRead(j, "timeLineIdleChests", r.timeLineIdleChests);
    JsonRead(j, "idleChestRewards", r.idleChestRewards);
}

void FromJson(const nlohmann::json& j, RewardCollection& r) {
    ReadEnum(j, "rewardCollection", r.rewardCollection);
    JsonRead(j, "quantity", r.quantity);
}

// "rewardCollection" is a list here, but inside each of its elements the same key holds the
// enumeration value.
void FromJson(const nlohmann::json& j, Chars& r) {
    JsonRead(j, "contentCollect", r.contentCollect);
    JsonRead(j, "id", r.id);
    JsonRead(j, "rewardCollection", r.rewardCollection);
}

// The JSON key carries the m_ prefix too, so renaming the field and key together would orphan the
// existing content.
void FromJson(const nlohmann::json& j, CollectionData& r) {
    JsonRead(j, "m_charCollections", r.m_charCollections);
}

namespace {

// `count` when it is a whole number of at least 0, else (logged) the kind's built-in count.
int32_t PickupCountOrDefault(PickupKind kind, const nlohmann::json* count) {
    // The fallback depends on the kind: an unusable count gives 50 for Booster, 10 for Coin and 0
    // for Chest.
    const int32_t fallback = FoodConfig::DefaultPickupCount(kind);
    const std::string name(ToString(kind));
    if (!count || count->is_null()) {
        engine::Log::Warning("ModeConfig: the " + name + " pickups have no count; placing " +
                             std::to_string(fallback));
        return fallback;
    }
    // A number written with a fraction part is not an integer to the JSON library, so even 12.0 is
    // refused. The -1 below sends every non-integer down the same path as a negative count.
    const bool whole = count->is_number_integer();
    const int64_t value = whole ? count->get<int64_t>() : -1;
    // The value is checked as 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping. A large count that fits, such as 100000, passes and is left for ApplyBounds to
    // cut.
    if (value < 0 || value > std::numeric_limits<int32_t>::max()) {
        engine::Log::Warning("ModeConfig: pickup count " + engine::JsonToText(*count) + " of " + name +
                             " is not a count; placing " + std::to_string(fallback));
        return fallback;
    }
    return static_cast<int32_t>(value);
}

// Keeps the authored order and any repeated kinds, since order decides placement and PickupCount
// adds repeats up. A bad row is dropped alone; the rows around it survive.
std::vector<PickupEntry> ReadPickupTable(const nlohmann::json& rows) {
    std::vector<PickupEntry> table;
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& row = rows[i];
        if (!row.is_object()) {
            engine::Log::Warning("ModeConfig: pickup row " + std::to_string(i) +
                                 " is not an object; skipped");
            continue;
        }
        PickupEntry entry;
        const auto kind = row.find("kind");
        std::optional<PickupKind> known;
        // The type is tested before the value is taken, because get_ref throws on a mismatch. A
        // kind that is neither text nor an integer leaves `known` empty and is skipped like an
        // unknown name.
        if (kind != row.end() && kind->is_string())
            known = EnumFromString<PickupKind>(kind->get_ref<const std::string&>());
        else if (kind != row.end() && kind->is_number_integer())
            known = EnumFromInt<PickupKind>(kind->get<int64_t>());
        if (!known) {
            engine::Log::Warning("ModeConfig: pickup kind " +
                                 (kind == row.end() ? std::string("(none)") : engine::JsonToText(*kind)) +
                                 " of row " + std::to_string(i) + " is unknown; the row is skipped");
            continue;
        }
        entry.kind = *known;
        const auto count = row.find("count");
        // A missing count is passed as null, so it gets the same log and fallback as an explicit
        // JSON null.
        entry.count = PickupCountOrDefault(entry.kind, count == row.end() ? nullptr : &*count);
        table.push_back(entry);
    }
    return table;
}

}  // namespace

std::vector<PickupEntry> FoodConfig::DefaultPickups() {
    return {{PickupKind::Booster, 50}, {PickupKind::Coin, 10}, {PickupKind::Chest, 0}};
}

// Searches the built-in table itself, so a count changed in DefaultPickups also changes every
// fallback.
int32_t FoodConfig::DefaultPickupCount(PickupKind kind) {
    for (const PickupEntry& entry : DefaultPickups())
        if (entry.kind == kind) return entry.count;
    return 0;
}

// Once ApplyBounds has run, all rows together hold at most 500, so the total stays far inside
// int32_t.
int32_t FoodConfig::PickupCount(PickupKind kind) const {
    int32_t total = 0;
    for (const PickupEntry& entry : pickups)
        if (entry.kind == kind) total += entry.count;
    return total;
}

// A "pickups" member that is not null decides the table alone: an array replaces the built-in rows
// entirely, and an empty array means no pickups. The old members are read only when "pickups" is
// absent or null.
void FromJson(const nlohmann::json& j, FoodConfig& r) {
    JsonRead(j, "foodQuantity", r.foodQuantity);
    JsonRead(j, "groupQuantity", r.groupQuantity);
    const auto rows = j.find("pickups");
    if (rows != j.end() && !rows->is_null()) {
        if (rows->is_array()) {
            r.pickups = ReadPickupTable(*rows);
        } else {
            engine::Log::Warning("ModeConfig: \"pickups\" is not an array; the built-in pickups stay");
        }
        // Returns even when "pickups" had the wrong type, so the old members cannot override the
        // built-in table that the log says is kept.
        return;
    }
    // The old form: one member per kind.
    static constexpr std::pair<PickupKind, const char*> kOldMembers[] = {
        {PickupKind::Booster, "boosterQuantity"},
        {PickupKind::Coin, "coinQuantity"},
        {PickupKind::Chest, "chestCoinQuantity"},
    };
    std::vector<PickupEntry> table;
    for (const auto& [kind, member] : kOldMembers) {
        const auto count = j.find(member);
        // An absent or null old member takes its built-in count without a log, as leaving it out
        // is normal in this form; a present but unusable one is logged. With just "coinQuantity":
        // 25 the table becomes Booster 50, Coin 25, Chest 0.
        table.push_back({kind, count == j.end() || count->is_null() ? FoodConfig::DefaultPickupCount(kind)
                                                                    : PickupCountOrDefault(kind, &*count)});
    }
    r.pickups = std::move(table);
}

// The keys use the spelling "Lenght", and the content must match it or the default stays. Values
// are stored unchecked until ApplyBounds.
void FromJson(const nlohmann::json& j, PopulationConfig& r) {
    JsonRead(j, "small", r.small);
    JsonRead(j, "medium", r.medium);
    JsonRead(j, "big", r.big);
    JsonRead(j, "fake", r.fake);
    JsonRead(j, "spawnCircleLenght", r.spawnCircleLenght);
    JsonRead(j, "spawnFoodCircleLenght", r.spawnFoodCircleLenght);
}

// An entry without "sceneType" counts as Infinity, and if it comes first it hides a later Infinity
// entry from the look-ups.
void FromJson(const nlohmann::json& j, ModeDataConfig& r) {
    ReadEnum(j, "sceneType", r.sceneType);
    JsonRead(j, "foodConfig", r.foodConfig);
    JsonRead(j, "populationConfig", r.populationConfig);
}

void FromJson(const nlohmann::json& j, ModeConfig& r) {
    JsonRead(j, "modeDataConfigs", r.modeDataConfigs);
}
