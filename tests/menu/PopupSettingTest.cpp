// The settings popup: it always opens on the sound tab, closes once per showing, and every tab writes
// its choice into the profile at once (the food ticks, the theme, the joystick scheme and hand, the
// music and sound switches), under the keys the next start reads back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestKit.h"
#include "engine/WavKit.h"
#include "engine/app/Runner.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Music.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/MemoryBundleProvider.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "menu/PopupSetting.h"
#include "menu/TabControls.h"
#include "menu/TabFoods.h"
#include "menu/TabSettings.h"
#include "menu/TabThemes.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "services/SoundManager.h"

namespace {

using K = GameConstant;

// The tests tell sprites apart by name alone, for example "theme2", so only the name and a 16 by
// 16 size are filled in.
engine::Sprite Named(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    s.width = 16;
    s.height = 16;
    return s;
}

// Four themes and five food looks.
std::shared_ptr<AssetDataObject> MakeData() {
    auto data = std::make_shared<AssetDataObject>();
    // Ids start at 1 while the lists start at 0, so the card at index i carries id i + 1:
    // items()[1] is theme 2 and items()[2] is theme 3. The tests below rely on that offset.
    for (int id = 1; id <= 4; ++id) data->themesData.push_back({id, Named("theme" + std::to_string(id))});
    for (int id = 1; id <= 5; ++id) {
        FoodDataObject food;
        food.skin = id;
        food.iconFood = Named("foodIcon" + std::to_string(id));
        // A look is a list of sprites; one is enough here, because the tab tests look only at
        // ticks and the chosen mark.
        food.sprites = {Named("food" + std::to_string(id) + "a")};
        data->foodData.push_back(food);
    }
    return data;
}

// Each test sets MainModel first, opens the popup through the hub, works a tab's toggles or
// buttons, then reads MainModel again. The profile values have to be in place before the tab
// shows, since a tab takes them over at that moment. The popup object survives closing, so one
// pointer serves several showings within a test.
class PopupSettingTest : public MenuFixture {
protected:
    // The scene, content, sprite and profile state is shared by the whole process, so it is put
    // back to a known start before every test. The theme and food data and the empty config go in
    // before the template and the manager, and so before any tab can build its cards from them.
    void SetUp() override {
        MenuFixture::SetUp();
        engine::SceneManager::Clear();
        engine::ContentSystem::Reset();
        engine::ContentSystem::SetProvider(std::make_shared<engine::MemoryBundleProvider>());
        engine::SpriteCatalog::Get().Clear();
        AssetGameManager::Instance()->dataObjects = MakeData();
        MainModel::LoadConfig("{}");
        PopupSetting::RegisterTemplate();
        // Only closes of the settings popup are counted, so an event for another popup type would
        // not disturb the numbers the tests compare.
        m_closes = MainController::closePopupEvent.Add([this](PopupType type) {
            if (type == PopupType::Setting) ++closes;
        });
        manager = MakeManager();
    }
    // Takes back the process-wide content provider and sprite catalog after the base fixture has
    // finished, so the next test does not start with this one's.
    void TearDown() override {
        MenuFixture::TearDown();
        engine::ContentSystem::Reset();
        engine::SpriteCatalog::Get().Clear();
    }

    // The request goes through the hub, as it does in the game, and a few frames pass before the
    // object is looked up. The result is null when the manager has no such object, which is why
    // tests assert on it before use. A second call after a close gives the same popup back.
    PopupSetting* Open() {
        MainController::OpenPopup(PopupType::Setting);
        Frames(3);
        engine::GameObject* object = manager->PopupObject(PopupType::Setting);
        return object ? object->GetComponent<PopupSetting>() : nullptr;
    }
    // The close event fires inside CloseOnclick, but the popup leaves the manager's open list only
    // some frames later. Opening again without the wait would meet a popup that is still closing.
    void CloseAndWait(PopupSetting* popup) {
        popup->CloseOnclick();
        Frames(30);
    }
    // A tab opened the way a tap on its toggle opens it.
    void ShowTab(const engine::Ref<engine::Toggle>& toggle) {
        // A failed ASSERT leaves only this helper, not the calling test. It keeps a null toggle
        // from being dereferenced, and the test then goes on and reports its own failures.
        ASSERT_NE(toggle.get(), nullptr);
        toggle->SetIsOn(true);
        Frame();
    }
    // Guards against a null button the same way: the failure is recorded, the press is skipped and
    // the caller carries on.
    static void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // The profile as the next start reads it.
    void ReloadProfile() {
        // The order matters. The save comes first, because the reset drops the values held in
        // memory; the reopened store has to be set before the load, so that what is read comes
        // from the store and not from what the popup left in memory.
        MainModel::SaveConfig();
        MainModel::ResetToProcessStart();
        MainModel::SetStore(&m_store->Reopen());
        MainModel::LoadConfig("{}");
    }
    // Reads the ticks off the cards themselves, in list order, so a test can hold them against the
    // stored 0 and 1 list entry by entry and catch a card that disagrees with the profile.
    static std::vector<bool> Ticks(const TabFoods& tab) {
        std::vector<bool> ticks;
        for (const ItemFood* item : tab.items()) ticks.push_back(item->IsCheckBoxMask());
        return ticks;
    }

    PopupManager* manager = nullptr;
    int closes = 0;
    engine::Subscription m_closes;
};

TEST_F(PopupSettingTest, EveryShowingLandsOnTheSoundTabWhateverWasOpenAtClosing) {
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownTab(), popup->m_tabSetting.get());
    EXPECT_TRUE(popup->m_toggleSetting->isOn());

    // This list and the next run in parallel: entry i of both must belong to the same tab. The
    // sound tab is left out because it is the one every showing has to come back to.
    const std::vector<engine::Ref<engine::Toggle>*> others = {&popup->m_toggleThemes, &popup->m_toggleFoods,
                                                              &popup->m_toggleInputs, &popup->m_toggleRadas,
                                                              &popup->m_toggleEmojis};
    const std::vector<engine::Ref<engine::GameObject>*> contents = {&popup->m_tabThemes, &popup->m_tabFoods,
                                                                    &popup->m_tabInputs, &popup->m_tabRadas,
                                                                    &popup->m_tabEmojis};
    for (size_t i = 0; i < others.size(); ++i) {
        SCOPED_TRACE(i);
        ShowTab(*others[i]);
        EXPECT_EQ(popup->shownTab(), contents[i]->get());
        EXPECT_FALSE(popup->m_toggleSetting->isOn());
        CloseAndWait(popup);
        // Getting the same popup back matters beyond the check itself: both lists hold addresses
        // of its members, which would be worthless for the next round if a new popup had been
        // made.
        ASSERT_EQ(Open(), popup);
        EXPECT_EQ(popup->shownTab(), popup->m_tabSetting.get());
        EXPECT_TRUE(popup->m_toggleSetting->isOn());
        // The toggle has to go off along with its content, or the reopened popup would have two
        // toggles lit.
        EXPECT_FALSE((*others[i])->isOn());
    }
}

TEST_F(PopupSettingTest, OnlyOneTabShowsAndATabTurningOffChangesNothing) {
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    ShowTab(popup->m_toggleFoods);
    // The group turns the foods toggle off when themes turn on: only themes show.
    ShowTab(popup->m_toggleThemes);
    EXPECT_TRUE(popup->m_tabThemes->activeSelf());
    EXPECT_FALSE(popup->m_tabFoods->activeSelf());
    // Calls the handler directly with the value a toggle reports when it goes off. The handler may
    // act only on true; if it reacted to false as well, the order in which the group switches its
    // toggles would decide which tab shows.
    popup->TabFoodOnclick(false);
    EXPECT_TRUE(popup->m_tabThemes->activeSelf());
    EXPECT_FALSE(popup->m_tabFoods->activeSelf());
}

TEST_F(PopupSettingTest, CloseActsOncePerShowingFromTheButtonOrTheBackground) {
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Three calls with no frame between them, like an impatient tap on both the button and the
    // background. Only the first may raise the close event.
    popup->CloseOnclick();
    popup->CloseOnclick();
    popup->CloseOnclick();
    EXPECT_EQ(closes, 1);
    Frames(30);
    EXPECT_TRUE(manager->openPopups().empty());

    // A new showing must accept a close again. The count goes from 1 to 2, not to 3, because the
    // second call of this showing is ignored too.
    ASSERT_EQ(Open(), popup);
    popup->CloseOnclick();
    popup->CloseOnclick();
    EXPECT_EQ(closes, 2);
}

TEST_F(PopupSettingTest, FiveFoodsWithTheStoredList101TickOneAndThreeAndCountFourAndFiveAsTicked) {
    // The stored list is shorter than the food list, as when foods were added after the profile
    // was written. The three stored entries stay 1, 0, 1, and the two missing ones count as 1,
    // which gives 1, 0, 1, 1, 1.
    MainModel::listFoodCheckBox = {1, 0, 1};
    // Food 2 is the current look although its tick is off: the chosen mark and the tick are
    // separate states, and the tab has to show both as stored.
    MainModel::currentFood = 2;
    PopupSetting* popup = Open();
    ASSERT_NE(popup, nullptr);
    ShowTab(popup->m_toggleFoods);
    TabFoods& foods = *popup->tabFoods();
    ASSERT_EQ(foods.items().size(), 5u);
    EXPECT_EQ(Ticks(foods), (std::vector<bool>{true, false, true, true, true}));
    EXPECT_EQ(foods.checkBoxes(), (std::vector<int32_t>{1, 0, 1, 1, 1}));
    // Written back as soon as the tab shows.
    EXPECT_EQ(MainModel::listFoodCheckBox, (std::vector<int32_t>{1, 0, 1, 1, 1}));
    ASSERT_NE(foods.selected(), nullptr);
    EXPECT_EQ(foods.selected()->skin, 2);
    EXPECT_TRUE(foods.selected()->selected());
}

// A press does two things: it makes the food the current look and flips its tick. On the food that
// is already current only the flip can be seen.
TEST_F(PopupSettingTest, PressingTheTickedCurrentFoodUnticksItAndKeepsItAsTheLook) {
    MainModel::listFoodCheckBox = {1, 1, 1, 1, 1};
    MainModel::currentFood = 3;
    PopupSetting* popup = Open();
    ShowTab(popup->m_toggleFoods);
    TabFoods& foods = *popup->tabFoods();
    // Index 2 is the card of food 3, the current one.
    ItemFood* current = foods.items()[2];
    ASSERT_TRUE(current->IsCheckBoxMask());
    Press(current->button.get());
    EXPECT_FALSE(current->IsCheckBoxMask());
    EXPECT_TRUE(current->selected());
    EXPECT_EQ(MainModel::currentFood, 3);
    // Only the entry at index 2 went from 1 to 0; the neighbours keep their ticks.
    EXPECT_EQ(MainModel::listFoodCheckBox, (std::vector<int32_t>{1, 1, 0, 1, 1}));
    // Pressed again it is ticked again, still the look.
    Press(current->button.get());
    EXPECT_TRUE(current->IsCheckBoxMask());
    EXPECT_EQ(MainModel::listFoodCheckBox, (std::vector<int32_t>{1, 1, 1, 1, 1}));
}

// Every tick starts at 0, so a press that touched more than its own card would show up as an extra
// 1.
TEST_F(PopupSettingTest, PressingAnotherFoodMovesTheChosenMarkAndFlipsOnlyItsTick) {
    MainModel::listFoodCheckBox = {0, 0, 0, 0, 0};
    MainModel::currentFood = 1;
    PopupSetting* popup = Open();
    ShowTab(popup->m_toggleFoods);
    TabFoods& foods = *popup->tabFoods();
    // Index 3 is food 4. The chosen mark moves there from food 1 and its tick goes from 0 to 1,
    // while food 1 loses the mark and keeps its 0.
    Press(foods.items()[3]->button.get());
    EXPECT_FALSE(foods.items()[0]->selected());
    EXPECT_TRUE(foods.items()[3]->selected());
    EXPECT_EQ(foods.selected(), foods.items()[3]);
    EXPECT_EQ(MainModel::currentFood, 4);
    EXPECT_EQ(Ticks(foods), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(MainModel::listFoodCheckBox, (std::vector<int32_t>{0, 0, 0, 1, 0}));
}

TEST_F(PopupSettingTest, TheThemesTabMarksTheStoredThemeAndAPressMovesTheMark) {
    MainModel::currentThemes = 2;
    PopupSetting* popup = Open();
    ShowTab(popup->m_toggleThemes);
    TabThemes& themes = *popup->tabThemes();
    ASSERT_EQ(themes.items().size(), 4u);
    EXPECT_EQ(themes.items()[1]->m_icon->sprite.name, "theme2");
    // Walks the tab's items on every call instead of keeping card pointers, because the cards are
    // replaced each time the tab shows and old pointers would be stale.
    auto marks = [&] {
        std::vector<bool> shown;
        for (const ItemThemes* item : themes.items()) shown.push_back(item->selected());
        return shown;
    };
    EXPECT_EQ(marks(), (std::vector<bool>{false, true, false, false}));
    Press(themes.items()[3]->button.get());
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(MainModel::currentThemes, 4);
    // Shown again, the cards are made anew around the stored choice.
    ShowTab(popup->m_toggleSetting);
    ShowTab(popup->m_toggleThemes);
    // Still four and not eight: the old cards are dropped before the new ones are made.
    EXPECT_EQ(themes.items().size(), 4u);
    EXPECT_EQ(marks(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(PopupSettingTest, TheControlsTabHasOneCardPerJoystickStyleAndMarksTheStoredOne) {
    MainModel::currentControl = 2;
    MainModel::currentHandControl = 1;
    PopupSetting* popup = Open();
    ShowTab(popup->m_toggleInputs);
    TabControls& controls = *popup->tabControls();
    ASSERT_EQ(controls.m_itemControls.size(), static_cast<size_t>(TabControls::SCHEME_COUNT));
    // Joystick schemes count from 0, unlike themes and foods, so the card at index i has skin i,
    // and the stored scheme 2 marks the third card.
    for (size_t i = 0; i < controls.m_itemControls.size(); ++i) {
        EXPECT_EQ(controls.m_itemControls[i]->skin, static_cast<int32_t>(i));
        EXPECT_EQ(controls.m_itemControls[i]->selected(), i == 2);
    }
    // A stored hand of 1 means right, so the right mark shows and the left one does not.
    EXPECT_FALSE(controls.m_checkMaskLeft->activeSelf());
    EXPECT_TRUE(controls.m_checkMaskRight->activeSelf());
    // In both sprite lists entry 0 is the look of the chosen side and entry 1 that of the other
    // side. With the right hand chosen, the right side takes entry 0 and the left side entry 1.
    EXPECT_EQ(controls.m_handRight->sprite.name, controls.m_spriteHands[0].name);
    EXPECT_EQ(controls.m_btnControlRight->sprite.name, controls.m_btnControlButtons[0].name);
    EXPECT_EQ(controls.m_btnControlLeft->sprite.name, controls.m_btnControlButtons[1].name);
}

TEST_F(PopupSettingTest, AStoredHandOtherThanRightShowsAsTheLeftHandItPlaysAs) {
    // Only 1 counts as right. The regular left value 0 and the stray values 2, -1 and 7 must all
    // show as left, so the popup never leaves both hands unmarked.
    for (int32_t stored : {0, 2, -1, 7}) {
        MainModel::currentHandControl = stored;
        SCOPED_TRACE(stored);
        PopupSetting* popup = Open();
        ASSERT_NE(popup, nullptr);
        ShowTab(popup->m_toggleInputs);
        TabControls& controls = *popup->tabControls();
        EXPECT_TRUE(controls.m_checkMaskLeft->activeSelf()) << stored;
        EXPECT_FALSE(controls.m_checkMaskRight->activeSelf()) << stored;
        EXPECT_EQ(controls.m_handLeft->sprite.name, controls.m_spriteHands[0].name) << stored;
        // Choosing the right hand from there stores 1.
        controls.SelectHandControlOnclick(1);
        EXPECT_EQ(MainModel::currentHandControl, 1) << stored;
        // The next round stores another value and needs a new showing to pick it up.
        CloseAndWait(popup);
    }
}

TEST_F(PopupSettingTest, PressingTheChosenSchemeOrTheCurrentHandChangesNothing) {
    MainModel::currentControl = 1;
    MainModel::currentHandControl = 0;
    PopupSetting* popup = Open();
    ShowTab(popup->m_toggleInputs);
    TabControls& controls = *popup->tabControls();
    // Checks the stored values and the marks together, since a press could leave the profile alone
    // and still move a mark, or the other way round.
    auto unchanged = [&] {
        return MainModel::currentControl == 1 && MainModel::currentHandControl == 0 &&
               controls.m_itemControls[1]->selected() && !controls.m_itemControls[0]->selected() &&
               controls.m_checkMaskLeft->activeSelf() && !controls.m_checkMaskRight->activeSelf();
    };
    // The tab was built while 1 was stored, so card 1 stays marked although the profile now says
    // something else. The press has to be turned down because the card is already chosen, which
    // leaves the odd value in place.
    MainModel::currentControl = -7;  // a write would put 1 back
    Press(controls.m_itemControls[1]->button.get());
    EXPECT_EQ(MainModel::currentControl, -7);
    // Puts the real value back, because the check below expects scheme 1.
    MainModel::currentControl = 1;
    controls.SelectHandControlOnclick(0);
    EXPECT_TRUE(unchanged());

    // The other ones do change.
    Press(controls.m_itemControls[0]->button.get());
    EXPECT_EQ(MainModel::currentControl, 0);
    EXPECT_TRUE(controls.m_itemControls[0]->selected());
    EXPECT_FALSE(controls.m_itemControls[1]->selected());
    controls.SelectHandControlOnclick(1);
    EXPECT_EQ(MainModel::currentHandControl, 1);
    // Choosing a hand must not touch the scheme, which stays at the 0 picked just before.
    EXPECT_EQ(MainModel::currentControl, 0);
    EXPECT_TRUE(controls.m_checkMaskRight->activeSelf());
    EXPECT_FALSE(controls.m_checkMaskLeft->activeSelf());
    EXPECT_EQ(controls.m_handRight->sprite.name, controls.m_spriteHands[0].name);
    EXPECT_EQ(controls.m_handLeft->sprite.name, controls.m_spriteHands[1].name);
}

TEST_F(PopupSettingTest, TheSoundSwitchesFollowTheProfileAndTheirMarksFollowTheHub) {
    // The two switches get opposite values, so a switch wired to the other one's setting would
    // fail at once.
    MainModel::isMusic = false;
    MainModel::isSound = true;
    PopupSetting* popup = Open();
    TabSettings& sound = *popup->tabSettings();
    EXPECT_FALSE(sound.m_toggleMusic->isOn());
    EXPECT_TRUE(sound.m_toggleSound->isOn());
    EXPECT_FALSE(sound.m_checkMaskMusic->activeSelf());
    EXPECT_TRUE(sound.m_checkMaskSound->activeSelf());

    // No frame runs between these calls and the checks: the profile and the marks have to change
    // within the call itself.
    sound.m_toggleMusic->SetIsOn(true);
    sound.m_toggleSound->SetIsOn(false);
    EXPECT_TRUE(MainModel::isMusic);
    EXPECT_FALSE(MainModel::isSound);
    EXPECT_TRUE(sound.m_checkMaskMusic->activeSelf());
    EXPECT_FALSE(sound.m_checkMaskSound->activeSelf());
}

TEST_F(PopupSettingTest, WithoutAWindowTheFullscreenSwitchOnlyLogs) {
    PopupSetting* popup = Open();
    TabSettings& sound = *popup->tabSettings();
    ASSERT_NE(sound.m_toggleFullscreen.get(), nullptr);
    EXPECT_FALSE(sound.m_toggleFullscreen->isOn());
    sound.m_toggleFullscreen->SetIsOn(true);
    // Gives a deferred fullscreen change time to happen, so the check does not pass merely by
    // looking too early.
    Frames(2);
    EXPECT_FALSE(engine::Runner::fullscreen());
}

// Each choice, made in the popup, then read back by the next start under its own key.
TEST_F(PopupSettingTest, EveryChoiceIsStoredUnderItsKeyForTheNextStart) {
    // One choice with its proof: choose works on the open popup, key names the store entry that
    // must exist afterwards, and readBack looks at the profile once it has been loaded again.
    // Where a choice has a close neighbour, such as music and sound or scheme and hand, readBack
    // also checks that the neighbour kept its starting value.
    struct Case {
        const char* what;
        const char* key;
        std::function<void(PopupSetting&)> choose;
        std::function<bool()> readBack;
    };
    const std::vector<Case> cases = {
        {"music off", K::PLAYER_PREF_MUSIC,
         [](PopupSetting& p) { p.tabSettings()->m_toggleMusic->SetIsOn(false); },
         [] { return !MainModel::isMusic && MainModel::isSound; }},
        {"sound off", K::PLAYER_PREF_SOUNDS,
         [](PopupSetting& p) { p.tabSettings()->m_toggleSound->SetIsOn(false); },
         [] { return MainModel::isMusic && !MainModel::isSound; }},
        {"theme 3", K::PLAYER_PREF_CURRENT_THEMES,
         [this](PopupSetting& p) {
             ShowTab(p.m_toggleThemes);
             Press(p.tabThemes()->items()[2]->button.get());
         },
         [] { return MainModel::currentThemes == 3; }},
        {"food 5, unticked", K::PLAYER_PREF_CURRENT_FOOD,
         [this](PopupSetting& p) {
             ShowTab(p.m_toggleFoods);
             Press(p.tabFoods()->items()[4]->button.get());
         },
         [] {
             // No ticks are stored in a fresh profile, so all five foods count as ticked when the
             // tab shows. The press on the fifth card then turns 1, 1, 1, 1, 1 into 1, 1, 1, 1, 0
             // and makes food 5 the look.
             return MainModel::currentFood == 5 &&
                    MainModel::listFoodCheckBox == std::vector<int32_t>{1, 1, 1, 1, 0};
         }},
        {"scheme 2", K::PLAYER_PREF_CURRENT_CONTROL,
         [this](PopupSetting& p) {
             ShowTab(p.m_toggleInputs);
             Press(p.tabControls()->m_itemControls[2]->button.get());
         },
         [] { return MainModel::currentControl == 2 && MainModel::currentHandControl == 0; }},
        {"right hand", K::PLAYER_PREF_CURRENT_HAND_CONTROL,
         [this](PopupSetting& p) {
             ShowTab(p.m_toggleInputs);
             p.tabControls()->SelectHandControlOnclick(1);
         },
         [] { return MainModel::currentHandControl == 1 && MainModel::currentControl == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh profile: sound and music on, theme and food 1, no ticks stored, scheme 0, left hand.
        MainModel::ResetToProcessStart();
        // This assignment destroys the previous round's store. The model works with the address it
        // was given, so the new store is handed over right away, before anything is loaded.
        m_store = std::make_unique<TempStore>();
        MainModel::SetStore(&m_store->store());
        MainModel::LoadConfig("{}");
        PopupSetting* popup = Open();
        ASSERT_NE(popup, nullptr);
        c.choose(*popup);
        CloseAndWait(popup);
        ReloadProfile();
        // Asked of the store itself, because a value kept under a wrong name could still be read
        // back correctly if saving and loading shared the mistake.
        EXPECT_TRUE(m_store->store().HasKey(c.key));
        EXPECT_TRUE(c.readBack());
    }
}

// ---------------------------------------------------------------- with the sound service

class PopupSettingSoundTest : public PopupSettingTest {
protected:
    void SetUp() override {
        // Has to be set before the audio starts, because SDL reads the variable when it opens its
        // audio driver. The last argument, 0, keeps a driver that is already set in the
        // environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Audio::InitForTesting(false);
        PopupSettingTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder.
        m_folder =
            std::filesystem::temp_directory_path() / ("snake-settings-sound-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        // The sounds are generated on the spot, so these tests need no audio assets. MusicMenu and
        // SoundFruit are the names of the sound types played below.
        for (const char* name : {"MusicMenu", "AudioClick", "SoundFruit"}) {
            std::ofstream out(m_folder / (std::string(name) + ".wav"), std::ios::binary);
            out << wavkit::SineWav(std::string(name) == "MusicMenu" ? 3.0f : 1.0f, 8000, 440.0f, 4000.0);
        }
        sound = SoundManager::Instance();
        sound->soundsFolder = m_folder.string();
    }
    // The music is stopped before the base fixture takes the world apart, and the files go last.
    // The error_code overload keeps a failed delete from throwing out of the teardown.
    void TearDown() override {
        engine::Music::Stop();
        PopupSettingTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    SoundManager* sound = nullptr;
    std::filesystem::path m_folder;
};

TEST_F(PopupSettingSoundTest, SwitchingMusicOffSilencesThePlayingMusicAtOnceAndOnBringsItBack) {
    // The music is already playing before the popup opens, so the switch has to reach a running
    // source and not just decide about the next start.
    ASSERT_NE(sound->PlaySound(SoundType::MusicMenu, true, true), nullptr);
    ASSERT_NE(sound->music(), nullptr);
    EXPECT_EQ(sound->music()->volume, 1.0f);
    PopupSetting* popup = Open();
    popup->tabSettings()->m_toggleMusic->SetIsOn(false);
    // Off means volume 0, not a stop: the source is still there, so switching back on only has to
    // raise the volume to 1 again.
    EXPECT_EQ(sound->music()->volume, 0.0f);
    popup->tabSettings()->m_toggleMusic->SetIsOn(true);
    EXPECT_EQ(sound->music()->volume, 1.0f);
}

TEST_F(PopupSettingSoundTest, SwitchingSoundOffSilencesEveryEffectPlayer) {
    // The same effect is started twice, so that the switch has more than one request to deal with.
    ASSERT_NE(sound->PlaySound(SoundType::SoundFruit, true, false), nullptr);
    ASSERT_NE(sound->PlaySound(SoundType::SoundFruit, true, false), nullptr);
    PopupSetting* popup = Open();
    popup->tabSettings()->m_toggleSound->SetIsOn(false);
    // Without this guard an empty list would let the loop pass without checking a single player.
    ASSERT_FALSE(sound->activeSounds().empty());
    for (engine::AudioSource* source : sound->activeSounds()) EXPECT_EQ(source->volume, 0.0f);
    // Back on, they are heard again.
    popup->tabSettings()->m_toggleSound->SetIsOn(true);
    for (engine::AudioSource* source : sound->activeSounds()) EXPECT_EQ(source->volume, 1.0f);
}

}  // namespace
