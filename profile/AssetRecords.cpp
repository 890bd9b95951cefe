#include "profile/AssetRecords.h"

#include "engine/content/ContentJson.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Json.h"

namespace {

template <GameEnum E>
bool ReadEnum(const nlohmann::json& j, const char* key, E& field) {
    return engine::JsonReadEnum(j, key, field, EnumNames<E>::names);
}

template <class T, class Pred>
const T* FirstWhere(const std::vector<T>& items, Pred pred) {
    for (const T& item : items)
        if (pred(item)) return &item;
    return nullptr;
}

}  // namespace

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

const engine::Sprite* DailyRewardData::GetSprite(RewardType type) const {
    const int32_t index = ToInt(type);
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

void FromJson(const nlohmann::json& j, DailyRewardData& r) {
    JsonRead(j, "rewardBundlesData", r.rewardBundlesData);
    JsonReadSprites(j, "rewardSprites", r.rewardSprites);
}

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

void FromJson(const nlohmann::json& j, Chars& r) {
    JsonRead(j, "contentCollect", r.contentCollect);
    JsonRead(j, "id", r.id);
    JsonRead(j, "rewardCollection", r.rewardCollection);
}

void FromJson(const nlohmann::json& j, CollectionData& r) {
    JsonRead(j, "m_charCollections", r.m_charCollections);
}

void FromJson(const nlohmann::json& j, FoodConfig& r) {
    JsonRead(j, "foodQuantity", r.foodQuantity);
    JsonRead(j, "groupQuantity", r.groupQuantity);
    JsonRead(j, "boosterQuantity", r.boosterQuantity);
    JsonRead(j, "coinQuantity", r.coinQuantity);
    JsonRead(j, "chestCoinQuantity", r.chestCoinQuantity);
}

void FromJson(const nlohmann::json& j, PopulationConfig& r) {
    JsonRead(j, "small", r.small);
    JsonRead(j, "medium", r.medium);
    JsonRead(j, "big", r.big);
    JsonRead(j, "fake", r.fake);
    JsonRead(j, "spawnCircleLenght", r.spawnCircleLenght);
    JsonRead(j, "spawnFoodCircleLenght", r.spawnFoodCircleLenght);
}

void FromJson(const nlohmann::json& j, ModeDataConfig& r) {
    ReadEnum(j, "sceneType", r.sceneType);
    JsonRead(j, "foodConfig", r.foodConfig);
    JsonRead(j, "populationConfig", r.populationConfig);
}

void FromJson(const nlohmann::json& j, ModeConfig& r) {
    JsonRead(j, "modeDataConfigs", r.modeDataConfigs);
}
