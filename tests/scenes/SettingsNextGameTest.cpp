// What the settings popup changes in the next game, with the authored catalog: the field's theme, the food
// look and its random mix, the joystick scheme and hand, and the music and sound switches. Each case makes
// its choice in the popup as a player would, closes it, and starts an endless game with a small field.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena/FoodManager.h"
#include "arena/ObjectsManager.h"
#include "engine/WavKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Joystick.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/PopupSetting.h"
#include "menu/TabControls.h"
#include "menu/TabFoods.h"
#include "menu/TabSettings.h"
#include "menu/TabThemes.h"
#include "profile/AssetGameManager.h"
#include "services/SoundManager.h"
#include "tests/scenes/GamePlayFixture.h"

namespace {

// One table-driven test runs each case through the same path: a settings popup is opened and
// pressed through its own controls, the menu is closed and destroyed, a play scene is built, and
// the scene's objects are compared with the catalog. Since the menu is gone before the game
// exists, a choice can only reach the game through state kept outside both. The order
// OpenSettings, choose, LeaveMenu, StartGame, check therefore matters, and the scene must be
// destroyed before the next case begins.
class SettingsNextGameTest : public GamePlayTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; it has to be set
        // before the audio starts on the next line.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Audio::InitForTesting(false);
        GamePlayTest::SetUp();
        ObjectsManager::RegisterDefaultTemplates();
        FoodManager::RegisterDefaultTemplates();
        // The authored catalog, as the game loads it.
        catalog = AssetGameManager::Instance();
        // The catalog's data arrives over frames, so this waits at most 100 steps; the assertion
        // after it turns a timeout into a failure, and a fatal failure in SetUp keeps the test
        // body from running.
        for (int i = 0; i < 100 && !catalog->dataObjects; ++i) Step();
        ASSERT_TRUE(catalog->dataObjects);
        // The cases use theme 3 and foods 1 to 4 by number, so a smaller catalog would be indexed
        // past its end.
        ASSERT_GE(catalog->SizeThemes(), 3);
        ASSERT_GE(catalog->SizeFoods(), 4);
        // The process id keeps test processes running side by side out of each other's folder.
        m_folder =
            std::filesystem::temp_directory_path() / ("snake-settings-game-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        // Generated tones take the place of the game's sounds, so that the two audio cases have a
        // music source and a fruit effect whose volume can be read.
        for (const char* name : {"MusicInfinity", "AudioClick", "SoundFruit"}) {
            std::ofstream out(m_folder / (std::string(name) + ".wav"), std::ios::binary);
            out << wavkit::SineWav(3.0f, 8000, 440.0f, 4000.0);
        }
        sound = SoundManager::Instance();
        sound->soundsFolder = m_folder.string();
        PopupSetting::RegisterTemplate();
    }
    void TearDown() override {
        engine::Music::Stop();
        GamePlayTest::TearDown();
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

public:
    // The popup on a menu canvas of its own, shown on its first tab.
    PopupSetting* OpenSettings() {
        m_menu = PopupLook::MakePopupCanvas();
        m_manager = PopupLook::MakePopupLayer(m_menu->transform());
        MainController::OpenPopup(PopupType::Setting);
        Step(3);
        // The popup is looked up in the layer made above; a missing object gives null, which the
        // test asserts on before it makes a choice.
        engine::GameObject* object = m_manager->PopupObject(PopupType::Setting);
        return object ? object->GetComponent<PopupSetting>() : nullptr;
    }
    // Closed, and the menu gone, as when the main screen opens the play scene.
    void LeaveMenu(PopupSetting* popup) {
        popup->CloseOnclick();
        // Half a second of 1/60 s frames lets the popup finish closing before its canvas is
        // destroyed under it.
        Step(30);
        engine::Destroy(m_menu);
        Step();
    }
    void StartGame() {
        ModeBuilder::MakeMainCamera();
        ModeOptions mode;
        mode.leaderBoard = false;
        mode.miniMap = false;
        PopulationConfig crowd;
        // No crowd, little food and no pickups: the cases look only at the ground, the food look,
        // the stick and the audio.
        crowd.small = crowd.medium = crowd.big = crowd.fake = 0;
        crowd.spawnCircleLenght = 60.0f;
        mode.population = crowd;
        FoodConfig food;
        food.foodQuantity = 8;
        food.groupQuantity = 2;
        food.pickups.clear();
        mode.food = food;
        BuildMode(mode);
        GameController::Ready();
        // The field, food list and HUD get ten frames to come up before a check reads them.
        Step(10);
    }
    // The helpers are public because the cases' lambdas call them through a reference to this
    // fixture, while the test body belongs to a derived class, which may not reach protected
    // members that way.
    std::string BackgroundSprite() const {
        auto* field = m_tree->GetComponentInChildren<ObjectsManager>();
        engine::GameObject* background = field ? field->background() : nullptr;
        auto* renderer =
            background ? background->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
        return renderer ? renderer->sprite.name : "";
    }
    std::string FoodSprite() const {
        // Only the first sprite of the mix is read, to match FoodOf, which gives the first sprite
        // of one look.
        auto* food = m_tree->GetComponentInChildren<FoodManager>();
        return food && !food->foodSpriteRandomList.empty() ? food->foodSpriteRandomList.front().name : "";
    }
    // Each layout has a stick per hand; the one active in the hierarchy is the one the player
    // sees. Null means that none is shown.
    engine::Joystick* ShownStick() const {
        for (UIControl* control : m_hud.controlLayouts)
            for (engine::GameObject* hand : {control->handerLeft.get(), control->handerRight.get()})
                if (hand && hand->activeInHierarchy()) return hand->GetComponent<engine::Joystick>();
        return nullptr;
    }
    static void ShowTab(const engine::Ref<engine::Toggle>& toggle) {
        toggle->SetIsOn(true);
        Step();
    }
    // Food ids count from 1 and the items from 0, so id 4 presses items()[3].
    static void PressFood(PopupSetting& popup, int id) {
        popup.tabFoods()->items()[static_cast<size_t>(id - 1)]->button.get()->Press();
    }

    // This relies on the themes being stored in id order: id 3 reads themesData[2].
    std::string ThemeSprite(int32_t id) const {
        return catalog->dataObjects->themesData[static_cast<size_t>(id - 1)].sprite.name;
    }
    std::string FoodOf(int32_t id) const { return catalog->GetFoods(id)->sprites.front().name; }

    AssetGameManager* catalog = nullptr;
    SoundManager* sound = nullptr;
    // Not owned; both menu pointers dangle once LeaveMenu has run, until the next OpenSettings
    // sets them again.
    engine::GameObject* m_menu = nullptr;
    PopupManager* m_manager = nullptr;
    std::filesystem::path m_folder;
};

TEST_F(SettingsNextGameTest, EachChoiceInThePopupShowsInTheNextGame) {
    struct Case {
        const char* what;
        std::function<void(PopupSetting&)> choose;
        std::function<void(SettingsNextGameTest&)> check;
    };
    const std::vector<Case> cases = {
        {"theme 3 is the field's ground",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleThemes);
             p.tabThemes()->items()[2]->button.get()->Press();
         },
         [](SettingsNextGameTest& t) { EXPECT_EQ(t.BackgroundSprite(), t.ThemeSprite(3)); }},
        {"with only look 4 ticked the food is look 4",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleFoods);
             // Each one chosen and unticked in turn.
             for (int id = 1; id <= static_cast<int>(p.tabFoods()->items().size()); ++id)
                 if (id != 4) PressFood(p, id);
         },
         [](SettingsNextGameTest& t) {
             EXPECT_EQ(t.FoodSprite(), t.FoodOf(4));
             // Look 4 was never pressed: unticking the others must also move the current choice to
             // the one that is left.
             EXPECT_EQ(MainModel::currentFood, 4);
         }},
        {"with nothing ticked the last chosen look stays",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleFoods);
             for (int id : {4, 1, 2, 3}) PressFood(p, id);
             // By now every look has been pressed once, so nothing is ticked. Ending on look 2
             // tells the last choice apart from the default look 1.
             for (int id = 5; id <= static_cast<int>(p.tabFoods()->items().size()); ++id) PressFood(p, id);
             PressFood(p, 2);  // ticked again: chosen, and the only look in the mix
             PressFood(p, 2);  // and unticked: nothing ticked, look 2 chosen
         },
         [](SettingsNextGameTest& t) {
             EXPECT_EQ(t.FoodSprite(), t.FoodOf(2));
             EXPECT_EQ(MainModel::currentFood, 2);
         }},
        {"scheme 1 floats",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleInputs);
             // Schemes count from 0, unlike themes and foods, so index 1 is scheme 1.
             p.tabControls()->m_itemControls[1]->button.get()->Press();
         },
         [](SettingsNextGameTest& t) {
             // A fatal assertion in a lambda leaves only the lambda, so the null is not followed
             // and the loop still cleans up the scene.
             ASSERT_NE(t.ShownStick(), nullptr);
             EXPECT_EQ(t.ShownStick()->style, engine::Joystick::Style::Floating);
             EXPECT_EQ(t.ShownStick()->hand(), engine::Joystick::Hand::Left);
         }},
        {"scheme 2 follows the finger",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleInputs);
             p.tabControls()->m_itemControls[2]->button.get()->Press();
         },
         [](SettingsNextGameTest& t) {
             ASSERT_NE(t.ShownStick(), nullptr);
             EXPECT_EQ(t.ShownStick()->style, engine::Joystick::Style::Dynamic);
         }},
        {"the right hand puts the stick on the right",
         [](PopupSetting& p) {
             ShowTab(p.m_toggleInputs);
             p.tabControls()->SelectHandControlOnclick(1);
         },
         [](SettingsNextGameTest& t) {
             ASSERT_NE(t.ShownStick(), nullptr);
             // The scheme was not touched, so the stick must still have the style of scheme 0.
             EXPECT_EQ(t.ShownStick()->style, engine::Joystick::Style::Fixed);
             EXPECT_EQ(t.ShownStick()->hand(), engine::Joystick::Hand::Right);
         }},
        {"music off: the game's music plays silent",
         [](PopupSetting& p) { p.tabSettings()->m_toggleMusic->SetIsOn(false); },
         [](SettingsNextGameTest& t) {
             // The switch mutes the music but does not keep it from starting: the source must
             // exist, at volume 0.
             ASSERT_NE(t.sound->music(), nullptr);
             EXPECT_EQ(t.sound->music()->volume, 0.0f);
         }},
        {"sound off: the game's effects play silent",
         [](PopupSetting& p) { p.tabSettings()->m_toggleSound->SetIsOn(false); },
         [](SettingsNextGameTest& t) {
             ASSERT_NE(t.sound->music(), nullptr);
             // Full music volume shows that the sound switch leaves the music alone.
             EXPECT_EQ(t.sound->music()->volume, 1.0f);
             engine::GameObject* fruit = t.sound->PlaySound(SoundType::SoundFruit, false, false);
             ASSERT_NE(fruit, nullptr);
             EXPECT_EQ(fruit->GetComponent<engine::AudioSource>()->volume, 0.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case from a fresh profile: theme 1, food 1 with no ticks stored, scheme 0, left hand.
        MainModel::ResetToProcessStart();
        m_store = std::make_unique<TempStore>();
        // The old store was destroyed by the assignment above, so the model must be given the new
        // one before anything reads the profile.
        MainModel::SetStore(&m_store->store());
        MainModel::LoadConfig("{}");
        // Music left from the previous case's game would otherwise carry its volume into this one.
        sound->StopMusic();
        PopupSetting* popup = OpenSettings();
        ASSERT_NE(popup, nullptr);
        c.choose(*popup);
        LeaveMenu(popup);
        StartGame();
        c.check(*this);
        // The check reads the scene, so it goes only now; the frames after it let it disappear
        // before the next case opens its menu.
        engine::Destroy(m_tree);
        Step(2);
    }
}

}  // namespace
