/*
 * Loads the content records one after another at start-up, brings up the first game scene, and
 * answers look-ups by skin, type or level. SetReferences has to supply the keys before the loading
 * routine reaches them. A record that fails to load leaves its pointer as it was, so look-ups test
 * for null. Several look-ups keep their hits in memo tables tied to the loaded records, and
 * CheckMemoSource must run before such a table is read, to empty it when its record was replaced.
 * The display calls put a found sprite or colour on an Image or SpriteRenderer.
 */
#include "profile/AssetGameManager.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "engine/content/ContentSystem.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "profile/MainModel.h"

using engine::HasSprite;
using engine::Sprite;

namespace {

constexpr int kScenePriority = 100;

void WarnNoSprites() {
    engine::Log::Warning("[DEBUG WARNING] - Don't get sprites!");
}

// A null target fails both casts, so it is refused like a component of the wrong type.
bool IsDisplayTarget(engine::Component* target) {
    return dynamic_cast<engine::Image*>(target) || dynamic_cast<engine::SpriteRenderer*>(target);
}

// `member` points to one of the record's vectors, so the Size methods differ only in the record
// and field they name. A record that is not loaded counts as 0.
template <class T>
int32_t SizeOf(const std::shared_ptr<const T>& asset, const auto& member) {
    return asset ? static_cast<int32_t>(((*asset).*member).size()) : 0;
}

// One asset entry kept under two keys would be the same record (or the same sprite asset).
bool SameEntry(const void* a, const void* b) {
    return a == b;
}
// For Sprite pointers this overload is an exact match and wins over const void*, so two records
// holding separate Sprite objects with one name count as the same entry.
bool SameEntry(const Sprite* a, const Sprite* b) {
    return a == b || (a && b && a->name == b->name);
}
// The skin id takes no part, so two skins with equal sprite, colour and price count as one entry.
bool SameEntry(const CustomizeColorTriple& a, const CustomizeColorTriple& b) {
    return a.sprite.name == b.sprite.name && a.color == b.color && a.price == b.price;
}

// The memo rule: the kept entry; else the first match of `scan`, kept under `key` unless that same
// entry is kept under another key already; nullptr when nothing matches.
template <class K, class V, class Scan>
const V* Memoised(std::unordered_map<K, const V*>& table, K key, Scan scan) {
    if (auto it = table.find(key); it != table.end()) return it->second;
    const V* found = scan();
    // A miss is not stored, so an unknown key is scanned again on each call.
    if (!found) return nullptr;
    const bool kept =
        std::any_of(table.begin(), table.end(), [&](const auto& kv) { return SameEntry(kv.second, found); });
    // If skins 3 and 7 use the same sprite name and 3 was asked first, 7 still gets its own
    // record's sprite, but the table keeps one row and 7 is scanned each time.
    if (!kept) table.emplace(key, found);
    return found;
}

// Gives the address of the first match inside `items`, valid only while that vector lives
// unchanged. Later duplicates are not reached.
template <class T, class Pred>
const T* FirstWhere(const std::vector<T>& items, Pred pred) {
    for (const T& item : items)
        if (pred(item)) return &item;
    return nullptr;
}

const Sprite* SpriteOfRecord(const std::vector<DataCustomizeObject>& items, int32_t skin) {
    const DataCustomizeObject* found = FirstWhere(items, [skin](const auto& r) { return r.skin == skin; });
    return found ? &found->sprite : nullptr;
}

}  // namespace

// Only stores the keys. LoadingRoutine reads each one when its turn comes, so a later change does
// not touch a record already loaded, while OpenSceneMain and OpenSceneGame read the scene keys on
// each call.
void AssetGameManager::SetReferences(const References& r) {
    m_sceneMain = r.sceneMain;
    m_sceneGame = r.sceneGame;
    m_assetDataObjects = r.assetDataObjects;
    m_assetDailyQuests = r.assetDailyQuests;
    m_assetDailyRewards = r.assetDailyRewards;
    m_assetLuckySpins = r.assetLuckySpins;
    m_assetCollectionDatas = r.assetCollectionDatas;
    m_assetIdleChestDatas = r.assetIdleChestDatas;
    m_assetModeConfig = r.assetModeConfig;
}

// Returns a copy, so edits count only once passed back to SetReferences. A new key has to be added
// to both methods.
AssetGameManager::References AssetGameManager::references() const {
    References r;
    r.sceneMain = m_sceneMain;
    r.sceneGame = m_sceneGame;
    r.assetDataObjects = m_assetDataObjects;
    r.assetDailyQuests = m_assetDailyQuests;
    r.assetDailyRewards = m_assetDailyRewards;
    r.assetLuckySpins = m_assetLuckySpins;
    r.assetCollectionDatas = m_assetCollectionDatas;
    r.assetIdleChestDatas = m_assetIdleChestDatas;
    r.assetModeConfig = m_assetModeConfig;
    return r;
}

// ---- Creation and loading ------------------------------------------------------------------------

void AssetGameManager::Awake() {
    // When registration fails nothing below runs: no table is cleared and no second load starts.
    if (!RegisterSingleton()) return;
    m_colorSkins.clear();
    m_spriteEyes.clear();
    m_spriteMouths.clear();
    m_customizeColor.clear();
    m_spriteThemes.clear();
    m_foods.clear();
    m_boosterInfo.clear();
    m_idleChestRewardQuantity.clear();
    // Awake only starts the routine; the records arrive over later frames, and until then look-ups
    // find null records.
    StartRoutine(LoadingRoutine(engine::ContentSystem::Initialize()));
}

// Start-up order: the content system, seven records in turn, the game scene held short of
// activation, completeEvent, and activation once m_activeScene is set.
engine::Routine AssetGameManager::LoadingRoutine(std::shared_ptr<engine::ContentOperation> init) {
    // The wait predicates capture plain pointers while the shared handles live in this frame: GCC 12
    // destroys the temporary awaiter of a co_await operand twice, harmless only for a predicate that
    // std::function stores inline (a trivially copyable capture).
    const engine::ContentOperation* initOp = init.get();
    co_await engine::Wait::Until([initOp] { return initOp->isDone; });
    co_await engine::Wait::EndOfFrame();
    // Each load ends before the next begins, and LoadAsset also finishes normally on failure, so
    // one unreadable record does not hold back the rest.
    co_await LoadAsset(m_assetDataObjects, dataObjects, "AssetDataObject");
    co_await LoadAsset(m_assetDailyQuests, dailyQuests, "DailyQuestData");
    co_await LoadAsset(m_assetDailyRewards, dailyRewards, "DailyRewardData");
    co_await LoadAsset(m_assetLuckySpins, luckySpins, "LuckySpinData");
    co_await LoadAsset(m_assetCollectionDatas, collectionDatas, "CollectionData");
    co_await LoadAsset(m_assetIdleChestDatas, idleChestDatas, "IdleChestData");
    co_await LoadAsset(m_assetModeConfig, modeConfig, "ModeConfig");

    std::shared_ptr<engine::SceneLoadOperation> scene = ControlLoadScene();
    const engine::SceneLoadOperation* sceneOp = scene.get();
    // ControlLoadScene starts this load with activation off, so waiting for isDone alone might not
    // end; a progress of 0.9 is accepted as ready.
    co_await engine::Wait::Until([sceneOp] { return sceneOp->isDone || sceneOp->progress >= 0.9f; });
    // Raised with the loads finished but before this routine lets the scene activate, so listeners
    // get their turn first.
    completeEvent.Raise();

    // Gives at least one frame after completeEvent, even when m_activeScene is already set, and
    // then waits for as long as it stays false.
    do {
        co_await engine::Wait::NextFrame();
    } while (!m_activeScene);
    // A scene opened since (OpenSceneMain/OpenSceneGame) replaced this load; it must not show.
    if (scene == m_sceneGameLoad && !scene->isDone) scene->allowSceneActivation = true;
    // Set even when the held scene was replaced, so it tells only that the routine reached its
    // end.
    m_loadingFinished = true;
}

// `key` is a copy held in the coroutine frame, so it survives a change of the member during the
// wait. `field` is a reference and must outlive the load. It is assigned only after a complete
// read, so any failure leaves its former value.
template <class T>
engine::Routine AssetGameManager::LoadAsset(std::string key, std::shared_ptr<const T>& field,
                                            const char* what) {
    std::shared_ptr<engine::ContentOperation> load = engine::ContentSystem::LoadAssetAsync(key);
    const engine::ContentOperation* op = load.get();
    co_await engine::Wait::Until([op] { return op->isDone; });
    // A failed load skips the parsing without a message here and still reaches the release below.
    if (load->succeeded) {
        auto record = std::make_shared<T>();
        if (engine::ReadJsonRecord(load->text, *record, what)) {
            // `if constexpr` drops the call for the other record types, which need no ApplyBounds.
            // It has to come before the move, because `field` exposes the record as const.
            if constexpr (std::is_same_v<T, ModeConfig>) record->ApplyBounds(key);
            field = std::move(record);
        } else {
            engine::Log::Warning("Content '" + key + "' is not a readable " + what + "; it stays empty");
        }
    }
    // The record holds everything now; the bytes can go.
    engine::ContentSystem::Release(load);
}

// ---- Counts --------------------------------------------------------------------------------------

int32_t AssetGameManager::SizeAvatarEye() const {
    return SizeOf(dataObjects, &AssetDataObject::eyesData);
}
int32_t AssetGameManager::SizeAvatarMouth() const {
    return SizeOf(dataObjects, &AssetDataObject::mouthsData);
}
int32_t AssetGameManager::SizeSkins() const {
    return SizeOf(dataObjects, &AssetDataObject::skinsData);
}
int32_t AssetGameManager::SizeCustomizeColor() const {
    return SizeOf(dataObjects, &AssetDataObject::customizeColorData);
}
int32_t AssetGameManager::SizeThemes() const {
    return SizeOf(dataObjects, &AssetDataObject::themesData);
}
int32_t AssetGameManager::SizeFoods() const {
    return SizeOf(dataObjects, &AssetDataObject::foodData);
}
int32_t AssetGameManager::SizeDailyRewardBundle() const {
    return SizeOf(dailyRewards, &DailyRewardData::rewardBundlesData);
}
int32_t AssetGameManager::SizeTimelineIdleChest() const {
    return SizeOf(idleChestDatas, &IdleChestData::timeLineIdleChests);
}

// ---- Look-ups ------------------------------------------------------------------------------------

void AssetGameManager::CheckMemoSource() const {
    // The tables hold pointers into the record, which would dangle once it is replaced, so a
    // changed address empties the seven tables fed by dataObjects. A new table must be cleared in
    // the block of its own source.
    if (m_memoData != dataObjects.get()) {
        m_memoData = dataObjects.get();
        m_colorSkins.clear();
        m_spriteEyes.clear();
        m_spriteMouths.clear();
        m_customizeColor.clear();
        m_spriteThemes.clear();
        m_foods.clear();
        m_boosterInfo.clear();
    }
    // This table has its own source, so a new dataObjects leaves it alone and a new idleChestDatas
    // empties only it.
    if (m_memoIdle != idleChestDatas.get()) {
        m_memoIdle = idleChestDatas.get();
        m_idleChestRewardQuantity.clear();
    }
}

const SkinDataObject* AssetGameManager::GetSkin(int32_t skin) {
    // Comes before the null test so that dropping dataObjects empties the tables too.
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    return Memoised(m_colorSkins, skin, [&] {
        return FirstWhere(dataObjects->skinsData, [skin](const SkinDataObject& s) { return s.skin == skin; });
    });
}

// Draws from the distinct positive ids other than removeSkin. With skins 0, 1, 2, 2, 3 and
// removeSkin 1 the choice is between 2 and 3, and the repeated 2 gets no double chance.
const SkinDataObject* AssetGameManager::GetRandomATemplate(int32_t removeSkin) {
    std::vector<int32_t> ids;
    if (dataObjects) {
        for (const SkinDataObject& s : dataObjects->skinsData)
            if (s.skin > 0 && s.skin != removeSkin && std::find(ids.begin(), ids.end(), s.skin) == ids.end())
                ids.push_back(s.skin);
    }
    // With no other template left the excluded skin itself comes back, or null when the data lacks
    // it too.
    if (ids.empty()) return GetSkin(removeSkin);
    // The index must lie in 0 to size - 1, so this relies on Range leaving out its upper bound.
    return GetSkin(ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))]);
}

bool AssetGameManager::HasFaceForSkin(int32_t skin) {
    const SkinDataObject* record = GetSkin(skin);
    // False for an unknown skin as well as for one without a face.
    return record && record->HasFace();
}

// Ids keep the data order, and repeats are not removed here.
std::vector<int32_t> AssetGameManager::GetSkinIP() const {
    std::vector<int32_t> ids;
    if (!dataObjects) return ids;
    for (const SkinDataObject& s : dataObjects->skinsData)
        if (s.isSkinIP) ids.push_back(s.skin);
    return ids;
}

// Follows the memo rule of Memoised but stores and returns copies, so a result stays usable after
// the record is replaced.
CustomizeColorTriple AssetGameManager::GetCustomizeColor(int32_t skin) {
    CheckMemoSource();
    if (auto it = m_customizeColor.find(skin); it != m_customizeColor.end()) return it->second;
    if (!dataObjects) return {};
    const CustomizeColorObject* found = FirstWhere(
        dataObjects->customizeColorData, [skin](const CustomizeColorObject& c) { return c.skin == skin; });
    if (!found) return {};
    // The trailing true marks a hit; the display overload tests it before touching its target.
    CustomizeColorTriple triple{found->sprite, found->color, found->price, true};
    const bool kept = std::any_of(m_customizeColor.begin(), m_customizeColor.end(),
                                  [&](const auto& kv) { return SameEntry(kv.second, triple); });
    if (!kept) m_customizeColor.emplace(skin, triple);
    return triple;
}

const FoodDataObject* AssetGameManager::GetFoods(int32_t skin) {
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    return Memoised(m_foods, skin, [&] {
        return FirstWhere(dataObjects->foodData, [skin](const FoodDataObject& f) { return f.skin == skin; });
    });
}

const BoosterInfoObject* AssetGameManager::GetBoosters(BoosterType type) {
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    return Memoised(m_boosterInfo, type, [&] {
        return FirstWhere(dataObjects->boosterData,
                          [type](const BoosterInfoObject& b) { return b.boosterType == type; });
    });
}

// The level is the row index, counted from 0, so the order of the rows matters. With three rows,
// levels 0 to 2 have an entry, while -1 and 3 give null.
const StoreBoosterUpgradeCondition* AssetGameManager::GetBoosterConditionUpgrade(int32_t level) const {
    if (!dataObjects || level < 0) return nullptr;
    const auto& table = dataObjects->storeBoosterUpgradeConditions;
    if (level >= static_cast<int32_t>(table.size())) return nullptr;
    return &table[static_cast<size_t>(level)];
}

int32_t AssetGameManager::GetIdleRewardQuantity(RewardType type) {
    CheckMemoSource();
    const IdleChestReward* found = nullptr;
    if (idleChestDatas) {
        found = Memoised(m_idleChestRewardQuantity, type, [&] {
            return FirstWhere(idleChestDatas->idleChestRewards,
                              [type](const IdleChestReward& r) { return r.type == type; });
        });
    }
    // A missing record and a missing type both end here, so the caller gets a plain number and
    // cannot tell this 0 from a configured one.
    if (!found) {
        engine::Log::Warning("Idle chest has no amount for reward type '" + std::string(ToString(type)) +
                             "'; paying 0");
        return 0;
    }
    return found->quantity;
}

// Scans on each call and keeps nothing, so it needs no CheckMemoSource; the pointer still lives
// only as long as the record.
const ShowSuperStar* AssetGameManager::GetShowSuperStarInfo(ShowSuperStarState state) const {
    if (!dataObjects) return nullptr;
    return FirstWhere(dataObjects->showSuperStars,
                      [state](const ShowSuperStar& s) { return s.state == state; });
}

AssetGameManager::MemoSizes AssetGameManager::memoSizes() const {
    // Checked first so that the counts leave out entries of a replaced record.
    CheckMemoSource();
    MemoSizes m;
    m.colorSkins = m_colorSkins.size();
    m.spriteEyes = m_spriteEyes.size();
    m.spriteMouths = m_spriteMouths.size();
    m.customizeColor = m_customizeColor.size();
    m.spriteThemes = m_spriteThemes.size();
    m.foods = m_foods.size();
    m.boosterInfo = m_boosterInfo.size();
    m.idleChestRewardQuantity = m_idleChestRewardQuantity.size();
    return m;
}

// ---- Display -------------------------------------------------------------------------------------

const Sprite* AssetGameManager::EyeSprite(int32_t skin) {
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    return Memoised(m_spriteEyes, skin, [&] { return SpriteOfRecord(dataObjects->eyesData, skin); });
}

const Sprite* AssetGameManager::MouthSprite(int32_t skin) {
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    return Memoised(m_spriteMouths, skin, [&] { return SpriteOfRecord(dataObjects->mouthsData, skin); });
}

const Sprite* AssetGameManager::ThemeSprite(int32_t skin) {
    CheckMemoSource();
    if (!dataObjects) return nullptr;
    // Themes have their own record type, which SpriteOfRecord does not take, so the same
    // first-match search is written out here.
    return Memoised(m_spriteThemes, skin, [&]() -> const Sprite* {
        const ThemesDataObject* found =
            FirstWhere(dataObjects->themesData, [skin](const ThemesDataObject& t) { return t.skin == skin; });
        return found ? &found->sprite : nullptr;
    });
}

// The target is tested before the look-up, so a wrong component warns and adds no memo row. A
// missing or empty sprite leaves the target's present picture in place without a warning.
void AssetGameManager::GetAvatarEyes(engine::Component* target, int32_t skin, bool hasNative) {
    if (!IsDisplayTarget(target)) return WarnNoSprites();
    if (const Sprite* sprite = EyeSprite(skin); sprite && HasSprite(*sprite))
        SetImage(target, *sprite, hasNative);
}

void AssetGameManager::GetAvatarMouths(engine::Component* target, int32_t skin, bool hasNative) {
    if (!IsDisplayTarget(target)) return WarnNoSprites();
    if (const Sprite* sprite = MouthSprite(skin); sprite && HasSprite(*sprite))
        SetImage(target, *sprite, hasNative);
}

void AssetGameManager::GetAvatarThemes(engine::Component* target, int32_t skin, bool hasNative) {
    if (!IsDisplayTarget(target)) return WarnNoSprites();
    if (const Sprite* sprite = ThemeSprite(skin); sprite && HasSprite(*sprite))
        SetImage(target, *sprite, hasNative);
}

void AssetGameManager::GetAvatarFood(engine::Component* target, int32_t skin, bool hasNative) {
    if (!IsDisplayTarget(target)) return WarnNoSprites();
    const FoodDataObject* food = GetFoods(skin);
    if (food && HasSprite(food->iconFood)) SetImage(target, food->iconFood, hasNative);
}

void AssetGameManager::GetCustomizeColor(engine::Component* target, int32_t skin, bool hasNative) {
    if (!IsDisplayTarget(target)) return WarnNoSprites();
    const CustomizeColorTriple triple = GetCustomizeColor(skin);
    if (triple.found) SetImageAndColor(target, triple, hasNative);
}

void AssetGameManager::SetImage(engine::Component* target, const Sprite& sprite, bool hasNative) {
    if (auto* image = dynamic_cast<engine::Image*>(target)) {
        image->sprite = sprite;
        // Comes after the assignment because the native size depends on the new sprite.
        // `hasNative` has no effect on a SpriteRenderer.
        if (hasNative) image->SetNativeSize();
    } else if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(target)) {
        renderer->sprite = sprite;
    } else {
        WarnNoSprites();
    }
}

void AssetGameManager::SetImageAndColor(engine::Component* target, const CustomizeColorTriple& triple,
                                        bool hasNative) {
    if (auto* image = dynamic_cast<engine::Image*>(target)) {
        image->color = triple.color;
        if (hasNative) image->SetNativeSize();
    } else if (auto* renderer = dynamic_cast<engine::SpriteRenderer*>(target)) {
        renderer->color = triple.color;
    } else {
        WarnNoSprites();
    }
}

// ---- Scenes --------------------------------------------------------------------------------------

void AssetGameManager::OpenSceneMain() {
    engine::ContentSystem::ReleaseScene(m_sceneGameLoad);
    engine::ContentSystem::ReleaseScene(m_sceneMainLoad);
    // Clearing this also fails the comparison at the end of LoadingRoutine, so a start-up scene
    // still held back is not activated over the main scene.
    m_sceneGameLoad.reset();
    m_sceneMainLoad = engine::ContentSystem::LoadSceneAsync(m_sceneMain, true, kScenePriority);
}

void AssetGameManager::OpenSceneGame() {
    engine::ContentSystem::ReleaseScene(m_sceneGameLoad);
    engine::ContentSystem::ReleaseScene(m_sceneMainLoad);
    m_sceneMainLoad.reset();
    // The new handle differs from the one LoadingRoutine holds, so that routine leaves this load
    // alone; it is started with activation on and needs no later release.
    m_sceneGameLoad = engine::ContentSystem::LoadSceneAsync(m_sceneGame, true, kScenePriority);
}

std::shared_ptr<engine::SceneLoadOperation> AssetGameManager::ControlLoadScene() {
    // false holds the scene back until LoadingRoutine sets allowSceneActivation.
    m_sceneGameLoad = engine::ContentSystem::LoadSceneAsync(m_sceneGame, false, kScenePriority);
    // Runs first, so its flag test sees the state from before the Infinity opening is reported.
    MarkStartupInfinityQuest();
    SetStartupModeInfinity();
    return m_sceneGameLoad;
}

// Does nothing when s_isPlayInfinity is already set. Otherwise the pair reports the endless mode
// as played and passes the treasure flag as it stands.
void AssetGameManager::MarkStartupInfinityQuest() {
    // The start-up game is an endless one; the quest hub sits above, so the profile takes it directly.
    // Without a loaded profile there is nothing to mark (nor to save).
    if (MainModel::IsProfileLoaded() && !MainModel::s_isPlayInfinity)
        MainModel::UpdateDailyQuest(QuestType::Play2Mode,
                                    std::pair<bool, bool>{true, MainModel::s_isPlayTreasure});
}

void AssetGameManager::SetStartupModeInfinity() {
    // When the hook is set it takes over the opening, and the early return keeps
    // UpdateScenePlaying from being called here as well.
    if (openSceneInAppOpen) {
        openSceneInAppOpen(SceneType::Infinity);
        return;
    }
    engine::Log::Info(
        "AssetGameManager: no menu hub for the start-up opening; the first game is "
        "Infinity and a pending length-doubling waits for the next game");
    // Only the playing scene is recorded here; the load of the game scene was already started by
    // ControlLoadScene.
    MainModel::UpdateScenePlaying(SceneType::Infinity);
}
