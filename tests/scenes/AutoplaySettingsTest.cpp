// The autoplay bot in the settings popup: it looks at every tab, picks another theme and another food
// look on the way, and closes the popup; it never stays there.
#include <memory>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UISystem.h"
#include "hubs/HubTestKit.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupSetting.h"
#include "profile/AssetGameManager.h"
#include "scenes/AutoplayBot.h"

namespace {

// A sprite with just a name and a size of 16 by 16, enough to tell the catalog entries apart
// without loading any art.
engine::Sprite Named(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = 16;
    s.height = 16;
    return s;
}

class AutoplaySettingsTest : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        MainModel::LoadConfig("{}");
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        auto data = std::make_shared<AssetDataObject>();
        // Ids run from 1 to 3, and each gets one theme and one food look. The food's icon doubles
        // as its only body sprite.
        for (int id = 1; id <= 3; ++id) {
            data->themesData.push_back({id, Named("theme" + std::to_string(id))});
            FoodDataObject food;
            food.skin = id;
            food.iconFood = Named("food" + std::to_string(id));
            food.sprites = {food.iconFood};
            data->foodData.push_back(food);
        }
        AssetGameManager::Instance()->dataObjects = std::move(data);
        PopupSetting::RegisterTemplate();
        // Counts closings of the settings popup alone. The handler captures this fixture, so
        // TearDown has to clear the subscription before the fixture goes away.
        m_listening += MainController::closePopupEvent.Add([this](PopupType type) {
            if (type == PopupType::Setting) ++closes;
        });
        // The runner's order: the bot's finger goes down before the UI reads the touches.
        engine::UISystem::Uninstall();
        AutoplayBot::Install(3);
        engine::UISystem::Install();
    }
    void TearDown() override {
        AutoplayBot::Uninstall();
        engine::ContentSystem::Reset();
        m_listening.Clear();
        HubFixture::TearDown();
    }
    int closes = 0;
    engine::Subscriptions m_listening;
};

TEST_F(AutoplaySettingsTest, TheBotWalksEveryTabChangesTheThemeAndFoodAndCloses) {
    engine::GameObject* canvas = PopupLook::MakePopupCanvas();
    PopupManager* manager = PopupLook::MakePopupLayer(canvas->transform());
    // The bot's counters are static and may already hold visits from earlier tests, so the checks
    // below compare differences, not totals.
    const int visitsBefore = AutoplayBot::settingsVisits();
    const int tabsBefore = AutoplayBot::settingsTabsSeen();
    MainController::OpenPopup(PopupType::Setting);
    Frames(900);
    // Exactly one closing within the 900 frames: zero would mean the bot got stuck in the popup,
    // two that it was opened and closed again.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(manager->openPopups().empty());
    EXPECT_EQ(AutoplayBot::settingsVisits() - visitsBefore, 1);
    EXPECT_EQ(AutoplayBot::settingsTabsSeen() - tabsBefore, 6);
    EXPECT_EQ(MainModel::currentThemes, 2);
    // One food look pressed: chosen, and its tick flipped off.
    EXPECT_EQ(MainModel::listFoodCheckBox.size(), 3u);
    // Counts the zero entries. With ticks of 1, 0, 1 the sum is 1, which shows that the other two
    // looks kept their ticks.
    int unticked = 0;
    for (int32_t tick : MainModel::listFoodCheckBox) unticked += tick == 0 ? 1 : 0;
    EXPECT_EQ(unticked, 1);
    // Food ids start at 1 and the tick list at 0, so the tick of food 2 sits at index 1. This ties
    // the single cleared tick to the look that was chosen, not to some other one.
    EXPECT_EQ(MainModel::listFoodCheckBox[static_cast<size_t>(MainModel::currentFood - 1)], 0);
}

}  // namespace
