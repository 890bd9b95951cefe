#pragma once
// The store's tests: a menu fixture with a small catalog put in place by hand (six skins, six colours
// priced 10 to 60, three eyes and three mouths), a store configuration in which skin 5 has no entry,
// the profile loaded from a temporary store, analytics recorded, and the store panel built on a canvas.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "menu/MiniSkinUi.h"
#include "menu/PopupStore.h"
#include "menu/TabSelectCustomize.h"
#include "menu/TabSelectFaces.h"
#include "menu/TabSelectSkin.h"
#include "profile/AssetGameManager.h"
#include "profile/MainModel.h"
#include "profile/SystemVariable.h"
#include "services/AnalyticsSender.h"
#include "services/IAnalyticsService.h"

namespace storekit {

inline engine::Sprite Named(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = 16;
    s.height = 16;
    return s;
}

inline std::shared_ptr<AssetDataObject> MakeData() {
    auto data = std::make_shared<AssetDataObject>();
    for (int id = 0; id <= 6; ++id) {
        SkinDataObject skin;
        skin.skin = id;
        skin.bones = {Bone{Named("bone" + std::to_string(id) + "a"), engine::Color::Hex(0x102030 + id)},
                      Bone{Named("bone" + std::to_string(id) + "b"), engine::Color::Hex(0x405060 + id)}};
        if (id == 6) skin.head.spriteFace = Named("face6");  // a skin with a head of its own
        data->skinsData.push_back(skin);
    }
    for (int id = 1; id <= 6; ++id) {
        CustomizeColorObject color;
        color.skin = id;
        color.price = id * 10;
        color.sprite = Named("color" + std::to_string(id));
        color.color = engine::Color{0.1f * id, 0.2f, 0.3f, 1.0f};
        data->customizeColorData.push_back(color);
    }
    for (int id = 1; id <= 3; ++id) {
        data->eyesData.push_back(DataCustomizeObject{id, 50, Named("eyes" + std::to_string(id))});
        data->mouthsData.push_back(DataCustomizeObject{id, 50, Named("mouth" + std::to_string(id))});
    }
    return data;
}

// Skins 1 (free), 2 (150), 3 (200), 4 (5000), 6 (300, no colour or face tabs); skin 5 has no entry.
inline const char* kStoreConfig = R"({"skins": [
  {"id": 1, "price": 0, "level_unlock": 0, "customize": true, "face": true},
  {"id": 2, "price": 150, "level_unlock": 1, "customize": true, "face": true},
  {"id": 3, "price": 200, "level_unlock": 2, "customize": true, "face": true},
  {"id": 4, "price": 5000, "level_unlock": 7, "customize": true, "face": true},
  {"id": 6, "price": 300, "level_unlock": 3, "customize": false, "face": false}]})";

class RecordingAnalytics : public IAnalyticsService {
public:
    std::vector<std::string> names;
    void LogEvent(const std::string& name) override { names.push_back(name); }
    void LogEvent(const std::string& name, const AnalyticsParameters&) override { names.push_back(name); }
};

}  // namespace storekit

class StoreFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        AssetGameManager::Instance()->dataObjects = storekit::MakeData();
        MainModel::LoadConfig(storekit::kStoreConfig);
        AnalyticsSender::CloseAll();
        SystemVariable::analyticsReady = true;
        IAnalyticsService::SetCurrent(&m_analytics);
    }
    void TearDown() override {
        IAnalyticsService::SetCurrent(nullptr);
        AnalyticsSender::CloseAll();
        MenuFixture::TearDown();
        engine::ContentSystem::Reset();
        engine::SpriteCatalog::Get().Clear();
    }

    // The panel built under a fresh canvas, shown, and a few frames on (the preview's parts made).
    PopupStore* OpenStore() {
        if (!m_popup) {
            engine::Canvas* canvas = MakeCanvas(0, "StoreCanvas");
            m_popup = PopupStore::Build(*canvas->transform());
        }
        m_popup->gameObject()->SetActive(true);
        Frames(4);
        return m_popup;
    }
    TabSelectSkin& Skins() { return *m_popup->tabSkin.get(); }
    TabSelectCustomize& Colors() { return *m_popup->tabCustomize.get(); }
    TabSelectFaces& Faces() { return *m_popup->tabFaces.get(); }
    MiniSkinUi& Preview() { return *m_popup->m_snakeUi.get(); }
    // Shows skin `skin` in the carousel by pressing next.
    void BrowseTo(int32_t skin) {
        for (int i = 0; i < 60 && Skins().indexSkin() != skin; ++i) Press(m_popup->m_buttonNext.get());
    }
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        Frame();
    }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Steps until the analytics service has had `count` events (bounded).
    void DrainAnalytics(size_t count) {
        for (int i = 0; i < 300 && m_analytics.names.size() < count; ++i) Frame();
    }
    // The profile as the next start reads it: everything back to process start, then loaded again.
    void ReloadProfile() {
        MainModel::ResetToProcessStart();
        MainModel::SetStore(&m_store->Reopen());
        MainModel::LoadConfig(storekit::kStoreConfig);
    }

    PopupStore* m_popup = nullptr;
    storekit::RecordingAnalytics m_analytics;
};
