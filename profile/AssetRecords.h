#pragma once
// The records of the content catalog's seven data assets, read from the authored JSON under content/.
// Member names in the JSON are the field names below. Sprites are written as sprite names of the art
// manifest and resolved through engine::SpriteCatalog (an absent or unknown sprite is the empty
// sprite: engine::HasSprite is false); colours as "#RRGGBB(AA)" or [r,g,b,a]; enumerations by member
// name ("Magnet") or integer. A missing member keeps the default written here.
//
// Look-ups return a pointer into the record, or nullptr for none; the records are shared by every
// caller, so copy one before changing it.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "profile/GameEnums.h"

// ---- Skins ---------------------------------------------------------------------------------------

// One body colour of a skin: piece i of a snake wears bone i mod (number of bones).
struct Bone {
    engine::Sprite sprite;
    engine::Color color = engine::Color::White();
};

// Parts drawn on a snake's head; any may be absent.
struct Head {
    engine::Sprite spriteFace;
    engine::Sprite eye;
    engine::Sprite mouth;
    std::vector<engine::Sprite> ears;
    engine::Sprite hair;
    engine::Sprite other;
};

struct SkinDataObject {
    int32_t skin = 0;  // id; 0 is the plain base of the player's own colour mix
    Head head;
    std::vector<Bone> bones;
    bool isSkinIP = false;  // won through the skin-unlock progress

    // The skin has a head of its own: a face, eye, mouth or hair sprite.
    bool IsHead() const;
    // A face, eye or mouth sprite (what HasFaceForSkin asks).
    bool HasFace() const;
};

// ---- AssetDataObject -----------------------------------------------------------------------------

// One eye or one mouth.
struct DataCustomizeObject {
    int32_t skin = 0;   // id
    int32_t price = 0;  // coins
    engine::Sprite sprite;
};

// One colour of the skin customisation.
struct CustomizeColorObject {
    int32_t skin = 0;   // id
    int32_t price = 0;  // coins
    engine::Sprite sprite;
    engine::Color color = engine::Color::White();
};

// One field background.
struct ThemesDataObject {
    int32_t skin = 0;  // id
    engine::Sprite sprite;
};

// One food look: the food field draws from `sprites`; the settings show `iconFood`.
struct FoodDataObject {
    int32_t skin = 0;  // id
    engine::Sprite iconFood;
    std::vector<engine::Sprite> sprites;
};

// What the booster information popup shows.
struct BoosterInfoObject {
    BoosterType boosterType = BoosterType::SpeedUp;
    engine::Sprite sprite;
    std::string content;
};

// Price of the next upgrade from a level, and how many rewarded videos may pay for it instead
// (0: coins only).
struct StoreBoosterUpgradeCondition {
    int32_t coin = 0;
    int32_t adsCount = 0;
};

// The random wait (seconds) before that appearance of the super star.
struct ShowSuperStar {
    ShowSuperStarState state = ShowSuperStarState::First;
    float randomTimeFrom = 0.0f;
    float randomTimeTo = 0.0f;
};

struct AssetDataObject {
    std::vector<DataCustomizeObject> eyesData;
    std::vector<DataCustomizeObject> mouthsData;
    std::vector<SkinDataObject> skinsData;
    std::vector<CustomizeColorObject> customizeColorData;
    std::vector<ThemesDataObject> themesData;
    std::vector<FoodDataObject> foodData;
    std::vector<BoosterInfoObject> boosterData;
    std::vector<StoreBoosterUpgradeCondition> storeBoosterUpgradeConditions;  // indexed by current level
    std::vector<ShowSuperStar> showSuperStars;
};

// ---- Daily quests --------------------------------------------------------------------------------

struct QuestReward {
    RewardType rewardType = RewardType::Magnet;
    int32_t quantity = 0;
};

struct Quest {
    QuestType questType = QuestType::Top;
    QuestReward questReward;
    int32_t process = 1;    // the target shown on the bar and as the denominator of its text
    int32_t condition = 1;  // the progress that completes the quest
    std::string description;
};

struct DailyQuestData {
    std::vector<Quest> questData;

    int32_t TotalQuest() const { return static_cast<int32_t>(questData.size()); }
    // The first quest of that type, or nullptr.
    const Quest* GetQuest(QuestType questType) const;
};

// ---- Daily reward calendars ----------------------------------------------------------------------

struct Reward {
    RewardType type = RewardType::Coin;
    int32_t quantity = 0;
};

// One calendar: one reward per day.
struct RewardBundle {
    std::vector<Reward> rewardData;
};

struct DailyRewardData {
    std::vector<RewardBundle> rewardBundlesData;
    std::vector<engine::Sprite> rewardSprites;  // indexed by RewardType value

    // The icon of a reward type; nullptr when the list has no entry at that index.
    const engine::Sprite* GetSprite(RewardType type) const;
};

// ---- Lucky spin ----------------------------------------------------------------------------------

// What a wheel segment is; every segment pays its quantity in coins.
enum class LuckySpinRewardType : int32_t {
    Coin = 0,
    TrySkin = 1,
};
template <>
struct EnumNames<LuckySpinRewardType> {
    static constexpr std::array<std::string_view, 2> names{"Coin", "TrySkin"};
};

struct LuckySpinData {
    // One wheel segment, in wheel order.
    struct Info {
        LuckySpinRewardType type = LuckySpinRewardType::Coin;
        int32_t quantity = 0;       // coins
        float percentToGet = 0.0f;  // chance in percent; the wheel's chances add up to 100
    };
    struct RewardSprite {
        LuckySpinRewardType type = LuckySpinRewardType::Coin;
        engine::Sprite sprite;
    };

    std::vector<Info> luckySpinInfos;
    std::vector<RewardSprite> rewardSprites;

    // The icon of the first entry of that kind, or nullptr.
    const engine::Sprite* GetRewardSprite(LuckySpinRewardType rewardType) const;
};

// ---- Idle chest ----------------------------------------------------------------------------------

struct TimeLineIdleChest {
    float targetMinute = 0.0f;  // minutes of counted time before this step is ready
    IdleChestRewardType rewardType = IdleChestRewardType::Coin;
};

// The amount paid for a reward type.
struct IdleChestReward {
    RewardType type = RewardType::Coin;
    int32_t quantity = 0;
};

struct IdleChestData {
    std::vector<TimeLineIdleChest> timeLineIdleChests;
    std::vector<IdleChestReward> idleChestRewards;
};

// ---- Letter collection ---------------------------------------------------------------------------

struct RewardCollection {
    RewardCollectionType rewardCollection = RewardCollectionType::Coin;
    int32_t quantity = 0;
};

// One word (Latin letters A to Z, at most ten) and what completing it pays.
struct Chars {
    std::string contentCollect;
    int32_t id = 0;
    std::vector<RewardCollection> rewardCollection;
};

struct CollectionData {
    std::vector<Chars> m_charCollections;

    int32_t TotalCharCollection() const { return static_cast<int32_t>(m_charCollections.size()); }
    // The first word with that id, or nullptr.
    const Chars* GetContentAlphabet(int32_t id) const;
};

// ---- Per-mode field settings ---------------------------------------------------------------------

// What a mode places on its field besides food.
enum class PickupKind : int32_t {
    Booster = 0,  // a booster item, drawn from the field's booster templates
    Coin = 1,
    Chest = 2,  // a coin chest
};
template <>
struct EnumNames<PickupKind> {
    static constexpr std::array<std::string_view, 3> names{"Booster", "Coin", "Chest"};
};

// One row of a mode's pickup table: `count` pickups of `kind`.
struct PickupEntry {
    PickupKind kind = PickupKind::Coin;
    int32_t count = 0;

    bool operator==(const PickupEntry&) const = default;
};

// Food and pickups of a mode's field; the defaults are the endless mode's.
//
// JSON: "pickups" is an array of {"kind": "Booster" | "Coin" | "Chest" (or its integer), "count": n};
// the field places them in the table's order, so the order is part of the authored game. A row of an
// unknown kind is logged and skipped; a missing, negative or non-integer count is logged and takes
// the kind's built-in count. A file without "pickups" is read the old way: "boosterQuantity",
// "coinQuantity" and "chestCoinQuantity" make the table (booster items, coins, chests), each missing
// one keeping its built-in count.
struct FoodConfig {
    // Every food is a scene object with a trigger; a few times the authored field still fills in a frame.
    static constexpr int32_t MAX_FOOD_QUANTITY = 5000;
    // Each group is an object of its own that respawns its food; past this the groups are crumbs.
    static constexpr int32_t MAX_GROUP_QUANTITY = 500;
    // Pickups of all rows together: each is an object the spawner places and brings back.
    static constexpr int32_t MAX_PICKUPS = 500;

    int32_t foodQuantity = 1500;
    int32_t groupQuantity = 150;
    std::vector<PickupEntry> pickups = DefaultPickups();

    // The built-in table: 50 booster items, 10 coins, 0 chests.
    static std::vector<PickupEntry> DefaultPickups();
    // The built-in count of one kind (0 for a kind the built-in table does not hold).
    static int32_t DefaultPickupCount(PickupKind kind);
    // The pickups of `kind` in the table, every row of it added up; 0 when it has none.
    int32_t PickupCount(PickupKind kind) const;
};

// The AI snakes and the field size of a mode; the defaults are the endless mode's.
struct PopulationConfig {
    // Every AI snake steers and moves its whole body each frame; three times the authored crowd per class.
    static constexpr int32_t MAX_SNAKES_PER_CLASS = 60;
    // Leaderboard-only names: each is an entry the board ranks at every update.
    static constexpr int32_t MAX_FAKE = 500;
    // The field's half-size: walls, background and spawn places scale with it, and float positions
    // coarsen far out; twenty times the authored field.
    static constexpr float MAX_FIELD_HALF_SIZE = 5000.0f;

    int32_t small = 20;
    int32_t medium = 10;
    int32_t big = 5;
    int32_t fake = 100;                   // leaderboard-only names
    float spawnCircleLenght = 1000.0f;    // the field's half-size
    float spawnFoodCircleLenght = 50.0f;  // radius of a food group
};

struct ModeDataConfig {
    SceneType sceneType = SceneType::Infinity;
    FoodConfig foodConfig;
    PopulationConfig populationConfig;
};

struct ModeConfig {
    std::vector<ModeDataConfig> modeDataConfigs;

    // The settings of the first entry of that mode, or nullptr.
    const FoodConfig* GetFoodConfig(SceneType type) const;
    const PopulationConfig* GetPopulationConfig(SceneType type) const;

    // Holds every count and size to its bound (the MAX_ constants of FoodConfig and PopulationConfig):
    // a value past it is cut to it, a negative count (or a size that is not a positive number) takes
    // the built-in value; each change is logged with the value and `file`, the content it came from.
    void ApplyBounds(const std::string& file);
};

// ---- JSON ----------------------------------------------------------------------------------------

void FromJson(const nlohmann::json& j, Bone& r);
void FromJson(const nlohmann::json& j, Head& r);
void FromJson(const nlohmann::json& j, SkinDataObject& r);
void FromJson(const nlohmann::json& j, DataCustomizeObject& r);
void FromJson(const nlohmann::json& j, CustomizeColorObject& r);
void FromJson(const nlohmann::json& j, ThemesDataObject& r);
void FromJson(const nlohmann::json& j, FoodDataObject& r);
void FromJson(const nlohmann::json& j, BoosterInfoObject& r);
void FromJson(const nlohmann::json& j, StoreBoosterUpgradeCondition& r);
void FromJson(const nlohmann::json& j, ShowSuperStar& r);
void FromJson(const nlohmann::json& j, AssetDataObject& r);
void FromJson(const nlohmann::json& j, QuestReward& r);
void FromJson(const nlohmann::json& j, Quest& r);
void FromJson(const nlohmann::json& j, DailyQuestData& r);
void FromJson(const nlohmann::json& j, Reward& r);
void FromJson(const nlohmann::json& j, RewardBundle& r);
void FromJson(const nlohmann::json& j, DailyRewardData& r);
void FromJson(const nlohmann::json& j, LuckySpinData::Info& r);
void FromJson(const nlohmann::json& j, LuckySpinData::RewardSprite& r);
void FromJson(const nlohmann::json& j, LuckySpinData& r);
void FromJson(const nlohmann::json& j, TimeLineIdleChest& r);
void FromJson(const nlohmann::json& j, IdleChestReward& r);
void FromJson(const nlohmann::json& j, IdleChestData& r);
void FromJson(const nlohmann::json& j, RewardCollection& r);
void FromJson(const nlohmann::json& j, Chars& r);
void FromJson(const nlohmann::json& j, CollectionData& r);
void FromJson(const nlohmann::json& j, FoodConfig& r);
void FromJson(const nlohmann::json& j, PopulationConfig& r);
void FromJson(const nlohmann::json& j, ModeDataConfig& r);
void FromJson(const nlohmann::json& j, ModeConfig& r);
