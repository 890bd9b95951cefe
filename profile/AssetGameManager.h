#pragma once
// The content catalog: loads the seven data assets through the content system at start-up, keeps them
// for the life of the process, answers look-ups by id (memoised), puts catalog sprites on UI images
// and sprite renderers, and opens the main screen and play scenes.
//
// Start-up: on creation it registers as the singleton and initialises the content system; then its
// loading routine loads the assets one after another (each completing on a later frame), loads the
// play scene in the background without showing it, raises completeEvent, and shows the play scene
// once ActiveScene has been called.
//
// Missing content behaves as empty: a data asset that failed to load (or is malformed) stays null and
// every look-up on it finds nothing; nothing here crashes on absent data.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "profile/AssetRecords.h"
#include "profile/GameEnums.h"
#include "profile/Singleton.h"

namespace engine {
class Component;
struct ContentOperation;
}  // namespace engine

// The sprite, colour and price of one customisation colour; the empty triple has no sprite, the
// all-zero colour and price 0.
struct CustomizeColorTriple {
    engine::Sprite sprite;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    int32_t price = 0;
    bool found = false;  // a colour record gave it
};

class AssetGameManager : public Singleton<AssetGameManager> {
public:
    // Where each reference points in the content system (scene names and asset keys).
    struct References {
        std::string sceneMain = "MainScene";
        std::string sceneGame = "GameScene";
        std::string assetDataObjects = "data/AssetDataObject";
        std::string assetDailyQuests = "data/DailyQuestData";
        std::string assetDailyRewards = "data/DailyRewardData";
        std::string assetLuckySpins = "data/LuckySpinData";
        std::string assetCollectionDatas = "data/CollectionData";
        std::string assetIdleChestDatas = "data/IdleChestData";
        std::string assetModeConfig = "data/ModeConfig";
    };

    // Raised once: every data asset is in and the play scene is loaded in the background.
    inline static engine::Event<> completeEvent;
    // Declared for loading progress; never raised.
    inline static engine::Event<float> updateEvent;

    // The loaded assets; null until loaded, and null for good when the load failed.
    std::shared_ptr<const AssetDataObject> dataObjects;
    std::shared_ptr<const DailyQuestData> dailyQuests;
    std::shared_ptr<const DailyRewardData> dailyRewards;
    std::shared_ptr<const LuckySpinData> luckySpins;
    std::shared_ptr<const CollectionData> collectionDatas;
    std::shared_ptr<const IdleChestData> idleChestDatas;
    std::shared_ptr<const ModeConfig> modeConfig;

    // Set while authoring, before the first frame (the routine reads them when it loads).
    void SetReferences(const References& references);
    References references() const;

    // ---- Counts (0 without the asset) ----
    int32_t SizeAvatarEye() const;
    int32_t SizeAvatarMouth() const;
    int32_t SizeSkins() const;
    int32_t SizeCustomizeColor() const;
    int32_t SizeThemes() const;
    int32_t SizeFoods() const;
    int32_t SizeDailyRewardBundle() const;
    int32_t SizeTimelineIdleChest() const;

    // ---- Look-ups ----
    // The first skin with that id, or nullptr; memoised. Shared: copy it before changing bones (the
    // player's own colour mix builds its own record from GetSkin(0)).
    const SkinDataObject* GetSkin(int32_t skin);
    // A skin drawn uniformly from the skin ids above 0 other than `removeSkin`; with none left, the
    // record of `removeSkin` (or nullptr).
    const SkinDataObject* GetRandomATemplate(int32_t removeSkin);
    // The skin's head has a face, eye or mouth sprite.
    bool HasFaceForSkin(int32_t skin);
    // Ids of the skins won through the skin-unlock progress, in catalog order (a new list).
    std::vector<int32_t> GetSkinIP() const;
    // The colour's triple, memoised; the empty triple when no colour has that id.
    CustomizeColorTriple GetCustomizeColor(int32_t skin);
    // The food look, memoised, or nullptr.
    const FoodDataObject* GetFoods(int32_t skin);
    // The booster's description, memoised, or nullptr.
    const BoosterInfoObject* GetBoosters(BoosterType type);
    // The price entry for upgrading from `level`; nullptr at or beyond the table's end (and below 0).
    const StoreBoosterUpgradeCondition* GetBoosterConditionUpgrade(int32_t level) const;
    // The idle-chest amount of that reward type, memoised; 0 (logged) when the table has none.
    int32_t GetIdleRewardQuantity(RewardType type);
    // The first super-star range of that state, or nullptr.
    const ShowSuperStar* GetShowSuperStarInfo(ShowSuperStarState state) const;

    // ---- Display: `target` is an engine::Image or an engine::SpriteRenderer ----
    // Any other target logs "[DEBUG WARNING] - Don't get sprites!" and changes nothing; an id with
    // nothing found leaves the target unchanged. hasNative resizes an image to the sprite's size.
    void GetAvatarEyes(engine::Component* target, int32_t skin, bool hasNative = false);
    void GetAvatarMouths(engine::Component* target, int32_t skin, bool hasNative = false);
    void GetAvatarThemes(engine::Component* target, int32_t skin, bool hasNative = false);
    void GetAvatarFood(engine::Component* target, int32_t skin, bool hasNative = false);
    // Tints the target with the colour (an image keeps its sprite).
    void GetCustomizeColor(engine::Component* target, int32_t skin, bool hasNative = false);
    // Puts `sprite` on the target (an image is resized to it when hasNative).
    static void SetImage(engine::Component* target, const engine::Sprite& sprite, bool hasNative);
    // Tints the target with the triple's colour; an image keeps its sprite (resized to it when hasNative).
    static void SetImageAndColor(engine::Component* target, const CustomizeColorTriple& triple,
                                 bool hasNative);

    // ---- Scenes ----
    // Releases the loaded play and main scenes, then loads the main screen scene, shown once loaded.
    void OpenSceneMain();
    // The same with the play scene.
    void OpenSceneGame();
    // Starts loading the play scene without showing it and returns the load; marks today's endless
    // game for the two-modes quest and sets the next game's mode to Infinity through the menu hub
    // (openSceneInAppOpen), which also spends a pending length-doubling ticket. The first screen after
    // loading is therefore always an endless game.
    std::shared_ptr<engine::SceneLoadOperation> ControlLoadScene();
    // The menu hub's start-up opening (MainController::OpenSceneInAppOpen): the hub sits above the
    // catalog, so the game installs it here before the loading scene runs. Empty: the mode alone is
    // set (logged), and a pending ticket waits for the next opening.
    static inline std::function<void(SceneType)> openSceneInAppOpen;
    // Allows the loading routine to show the play scene it loaded in the background.
    void ActiveScene() { m_activeScene = true; }
    bool isSceneActivationAllowed() const { return m_activeScene; }

    // Sizes of the eight memo tables (diagnostics and tests).
    struct MemoSizes {
        size_t colorSkins = 0, spriteEyes = 0, spriteMouths = 0, customizeColor = 0, spriteThemes = 0,
               foods = 0, boosterInfo = 0, idleChestRewardQuantity = 0;
    };
    MemoSizes memoSizes() const;
    // The loading routine has finished (the play scene was shown, or there was none to show).
    bool loadingFinished() const { return m_loadingFinished; }

protected:
    void Awake() override;

private:
    engine::Routine LoadingRoutine(std::shared_ptr<engine::ContentOperation> init);
    template <class T>
    engine::Routine LoadAsset(std::string key, std::shared_ptr<const T>& field, const char* what);

    const engine::Sprite* EyeSprite(int32_t skin);
    const engine::Sprite* MouthSprite(int32_t skin);
    const engine::Sprite* ThemeSprite(int32_t skin);
    // Clears every memo when the assets they point into were replaced.
    void CheckMemoSource() const;

    // Marks Infinity played for the two-modes quest unless it already is (saves).
    void MarkStartupInfinityQuest();
    void SetStartupModeInfinity();

    std::string m_sceneMain = "MainScene";
    std::string m_sceneGame = "GameScene";
    std::string m_assetDataObjects = "data/AssetDataObject";
    std::string m_assetDailyQuests = "data/DailyQuestData";
    std::string m_assetDailyRewards = "data/DailyRewardData";
    std::string m_assetLuckySpins = "data/LuckySpinData";
    std::string m_assetCollectionDatas = "data/CollectionData";
    std::string m_assetIdleChestDatas = "data/IdleChestData";
    std::string m_assetModeConfig = "data/ModeConfig";

    mutable std::unordered_map<int32_t, const SkinDataObject*> m_colorSkins;
    mutable std::unordered_map<int32_t, const engine::Sprite*> m_spriteEyes;
    mutable std::unordered_map<int32_t, const engine::Sprite*> m_spriteMouths;
    mutable std::unordered_map<int32_t, CustomizeColorTriple> m_customizeColor;
    mutable std::unordered_map<int32_t, const engine::Sprite*> m_spriteThemes;
    mutable std::unordered_map<int32_t, const FoodDataObject*> m_foods;
    mutable std::unordered_map<BoosterType, const BoosterInfoObject*> m_boosterInfo;
    mutable std::unordered_map<RewardType, const IdleChestReward*> m_idleChestRewardQuantity;
    mutable const AssetDataObject* m_memoData = nullptr;
    mutable const IdleChestData* m_memoIdle = nullptr;

    bool m_activeScene = false;
    bool m_loadingFinished = false;
    std::shared_ptr<engine::SceneLoadOperation> m_sceneMainLoad;
    std::shared_ptr<engine::SceneLoadOperation> m_sceneGameLoad;
};
