/*
 * Builds the settings popup in code: a column of toggles in one group on the left and a stack of
 * pages on the right, one page per toggle, created hidden. A toggle turning on calls its handler,
 * and the handlers share ShowOnly, which hides the whole stack before it shows one page. Each
 * showing starts in OnEnable, which clears the close latch and starts ShowFirstTab; OnDisable
 * hides the pages again. The radar and emoji pages are drawn here from fixed tables and the
 * catalog, while the other four are filled by their own tab classes.
 */
#include "menu/PopupSetting.h"

#include <algorithm>
#include <string>

#include "engine/app/AppInfo.h"
#include "engine/core/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ToggleGroup.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/HeadSkinUi.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"
#include "menu/SettingsLook.h"
#include "menu/TabControls.h"
#include "menu/TabFoods.h"
#include "menu/TabSettings.h"
#include "menu/TabThemes.h"
#include "profile/AssetGameManager.h"

using engine::Color;

namespace {

constexpr glm::vec2 kSize{1640.0f, 960.0f};
constexpr float kTabColumn = 320.0f;
// Distance between neighbouring toggles. Build makes the column 6 * 122 = 732 high, which fits in
// the popup's 960; a seventh tab needs that 6 raised too.
constexpr float kTabStep = 122.0f;
// Upper limit for the emoji gallery, and equal to its 5 columns by 2 rows. The grid's size is
// written out for those two rows, so a higher limit needs a taller grid.
constexpr int kGalleryFaces = 10;

// The page fills the whole pages area, so all six lie on top of each other. It starts inactive
// because ShowFirstTab or ShowOnly picks the one to show.
engine::RectTransform* MakePage(engine::Transform* pages, const std::string& name) {
    engine::RectTransform* page = Widgets::Stretch(pages, name);
    Widgets::SpriteImage(page, "panel_inset", Color::Hex(0x2E2378));
    page->gameObject()->SetActive(false);
    return page;
}

// The radar tab: what the mini-map in a game's corner shows, drawn as one.
void BuildRadarGallery(engine::RectTransform& page) {
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "RADAR", -34.0f);
    SettingsLook::Line(root, "Hint", "The mini-map in the corner of every game shows the whole field",
                       -104.0f);

    // The map takes the left half and the legend the right. Its centre is at -250 and its width
    // 440, so it spans -470 to -30, while the legend rows span 0 to 500.
    engine::RectTransform* map =
        Widgets::Rect(root, "Map", {0.5f, 1.0f}, {-250.0f, -190.0f}, {440.0f, 440.0f}, {0.5f, 1.0f});
    Widgets::SpriteImage(map, "panel_inset", Color(0.30f, 0.32f, 0.45f, 0.95f));
    // The two guides cross at the map's centre. At 400 long in a 440 map they stop 20 short of
    // each edge.
    Widgets::Flat(Widgets::Rect(map->transform(), "GuideH", {0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 2.0f}),
                  Color(0.72f, 0.71f, 0.91f, 0.25f));
    Widgets::Flat(Widgets::Rect(map->transform(), "GuideV", {0.5f, 0.5f}, {0.0f, 0.0f}, {2.0f, 400.0f}),
                  Color(0.72f, 0.71f, 0.91f, 0.25f));
    struct Dot {
        glm::vec2 at;
        const char* sprite;
        Color color;
        float size;
    };
    // Positions are offsets from the map's centre, so they have to stay within 220 of it, less
    // half the dot's size. The lowest dot, at -160 with size 26, reaches -173.
    const Dot dots[] = {
        {{-120.0f, 96.0f}, "minimap_dot", Color::Hex(0xC9D4EA), 26.0f},
        {{84.0f, 140.0f}, "minimap_dot", Color::Hex(0xC9D4EA), 26.0f},
        {{150.0f, -40.0f}, "minimap_dot", Color::Hex(0xC9D4EA), 26.0f},
        {{-60.0f, -130.0f}, "minimap_dot", Color::Hex(0xC9D4EA), 26.0f},
        {{40.0f, -160.0f}, "minimap_dot", Color::Hex(0xC9D4EA), 26.0f},
        {{-150.0f, -30.0f}, "minimap_dot_dead", Color::Hex(0xFF4A4A), 30.0f},
        {{110.0f, 60.0f}, "minimap_dot_dead", Color::Hex(0xFF4A4A), 30.0f},
        {{10.0f, 20.0f}, "minimap_dot", Color::Hex(0x46FF8C), 36.0f},
    };
    for (const Dot& dot : dots) {
        engine::Image* image = Widgets::MakeImage(map->transform(), "Dot", dot.sprite, {dot.size, dot.size});
        image->rectTransform()->SetAnchoredPosition(dot.at);
        image->color = dot.color;
    }

    struct Entry {
        const char* sprite;
        Color color;
        const char* title;
        const char* line;
    };
    // The first three rows repeat the sprites and colours of the dots on the map. Change a dot's
    // look in both tables, or the legend no longer explains the picture.
    const Entry legend[] = {
        {"minimap_dot", Color::Hex(0x46FF8C), "YOU", "Your snake's head"},
        {"minimap_dot", Color::Hex(0xC9D4EA), "RIVALS", "Every other snake on the field"},
        {"minimap_dot_dead", Color::Hex(0xFF4A4A), "FALLEN", "Snakes that just died: their food is there"},
        {"icon_star", Color::White(), "RADA", "The Rada booster shows the fallen"},
    };
    for (size_t i = 0; i < std::size(legend); ++i) {
        const Entry& entry = legend[i];
        // Rows are 96 high and 108 apart, which leaves a gap of 12. The four tops are at -200,
        // -308, -416 and -524.
        const float y = -200.0f - static_cast<float>(i) * 108.0f;
        engine::RectTransform* row =
            Widgets::Rect(root, "Legend", {0.5f, 1.0f}, {250.0f, y}, {500.0f, 96.0f}, {0.5f, 1.0f});
        Widgets::SpriteImage(row, "panel_card", Color::Hex(0x4B3FA8));
        engine::Image* icon = Widgets::MakeImage(row->transform(), "Icon", entry.sprite, {44.0f, 44.0f});
        // The anchors move to the row's left edge before the position is set, so that 52 counts
        // from that edge and the icon stays left of the texts, which start at 100.
        icon->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        icon->rectTransform()->SetAnchoredPosition({52.0f, 0.0f});
        icon->color = entry.color;
        engine::RectTransform* title = Widgets::Rect(row->transform(), "Title", {0.0f, 1.0f}, {100.0f, -8.0f},
                                                     {380.0f, 44.0f}, {0.0f, 1.0f});
        Widgets::Label(title, entry.title, 32.0f, engine::Text::Alignment::MiddleLeft, Color::White(), true)
            ->outlineWidth = 2.0f;
        engine::RectTransform* line = Widgets::Rect(row->transform(), "Line", {0.0f, 0.0f}, {100.0f, 8.0f},
                                                    {380.0f, 38.0f}, {0.0f, 0.0f});
        engine::Text* text =
            Widgets::Label(line, entry.line, 24.0f, engine::Text::Alignment::MiddleLeft, Palette::kTextSoft);
        // A line too long for the 380 wide box shrinks to fit, but not below size 16.
        text->bestFit = true;
        text->minFontSize = 16.0f;
    }
}

// The emoji tab: faces from the catalog's eyes and mouths, as a gallery (they are bought in the
// store's FACE tab).
void BuildEmojiGallery(engine::RectTransform& page) {
    engine::Transform* root = page.transform();
    SettingsLook::Caption(root, "Title", "EMOJIS", -34.0f);
    SettingsLook::Line(root, "Hint", "Faces your snake can pull - wear them from the store's FACE tab",
                       -104.0f);
    // Exactly the room for 5 by 2 cells with their gaps: 5 * 170 + 4 * 30 = 970 wide and 2 * 170 +
    // 40 = 380 high. These numbers have to follow the cell size, spacing and columns given to the
    // layout below.
    engine::RectTransform* grid = Widgets::Rect(root, "Faces", {0.5f, 1.0f}, {0.0f, -180.0f},
                                                {5 * 170.0f + 4 * 30.0f, 2 * 170.0f + 40.0f}, {0.5f, 1.0f});
    auto* layout = grid->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Grid;
    layout->cellSize = {170.0f, 170.0f};
    layout->spacing = {30.0f, 40.0f};
    layout->columns = 5;
    layout->childAlignment = {0.5f, 1.0f};

    AssetGameManager* catalog = AssetGameManager::InstanceIfAny();
    // Without a catalog both counts are 0, so no face is made and the loop that uses the catalog
    // pointer never runs.
    const int32_t eyes = catalog ? catalog->SizeAvatarEye() : 0;
    const int32_t mouths = catalog ? catalog->SizeAvatarMouth() : 0;
    // Tones are taken by i % 5, so faces 0 and 5 share one.
    const Color tones[] = {Color::Hex(0x8FD3FF), Color::Hex(0xFFB3C7), Color::Hex(0xB8F28C),
                           Color::Hex(0xFFD88A), Color::Hex(0xD2B8FF)};
    // The longer of the two lists decides, up to ten: 7 eyes and 4 mouths give 7 faces, and the
    // shorter list starts over.
    const int faces = std::min(kGalleryFaces, std::max(eyes, mouths));
    for (int i = 0; i < faces; ++i) {
        engine::RectTransform* cell =
            Widgets::Rect(grid->transform(), "Emoji", {0.5f, 0.5f}, {0.0f, 0.0f}, {170.0f, 170.0f});
        Widgets::SpriteImage(cell, "panel_card", Color::Hex(0x4B3FA8));
        engine::RectTransform* face =
            Widgets::Rect(cell->transform(), "Face", {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f});
        // Scaling the holder enlarges disc, eyes and mouth together, so they stay lined up. The 70
        // wide disc comes out at 147 in a 170 cell.
        face->transform()->SetLocalScale({2.1f, 2.1f, 1.0f});
        engine::Image* disc = Widgets::SpriteImage(
            Widgets::Rect(face->transform(), "Disc", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}),
            "head_generic", tones[static_cast<size_t>(i) % std::size(tones)]);
        HeadSkinUi::Place(disc, disc->sprite);
        // Besides skipping an empty list, this check keeps the remainder below from dividing by
        // zero; the mouths have the same one.
        if (eyes > 0) {
            engine::Image* eye = Widgets::Flat(
                Widgets::Rect(face->transform(), "Eyes", {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}),
                Color::White());
            // Catalog numbers are passed from 1, hence the + 1. With 4 eyes, faces 0 to 5 take 1,
            // 2, 3, 4, 1, 2.
            catalog->GetAvatarEyes(eye, i % eyes + 1);
            HeadSkinUi::Place(eye, eye->sprite);
        }
        if (mouths > 0) {
            engine::Image* mouth = Widgets::Flat(
                Widgets::Rect(face->transform(), "Mouth", {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}),
                Color::White());
            // Stepping by 3 keeps mouths from simply following the eyes. With 8 mouths, faces 0 to
            // 4 take 1, 4, 7, 2, 5.
            catalog->GetAvatarMouths(mouth, (i * 3) % mouths + 1);
            HeadSkinUi::Place(mouth, mouth->sprite);
        }
    }
    // Every cell was created at the same point, so the layout can only spread them once the loop
    // has added them all.
    layout->Arrange();
}

}  // namespace

void PopupSetting::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::Setting), [](engine::GameObject& root) {
        Build(root, engine::AppInfo::Platform() != "Android");
    });
}

PopupSetting* PopupSetting::Build(engine::GameObject& root, bool desktop) {
    PopupFrameOptions options;
    options.footerHeight = 0.0f;
    options.closeOnBackgroundTap = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "SETTINGS", kSize, options);
    auto* popup = root.AddComponent<PopupSetting>();
    popup->popupType = PopupType::Setting;
    PopupLook::BindPopup(popup, frame);
    engine::Transform* content = frame.content->transform();

    engine::RectTransform* column =
        Widgets::Rect(content, "Tabs", {0.0f, 0.5f}, {kTabColumn * 0.5f, 0.0f}, {kTabColumn, 6 * kTabStep});
    auto* group = column->gameObject()->AddComponent<engine::ToggleGroup>();
    // A tap on the toggle that is already on can't turn it off, so the popup is not left without a
    // chosen tab.
    group->allowSwitchOff = false;
    engine::RectTransform* pages =
        Widgets::Stretch(content, "Pages", {kTabColumn + 24.0f, 0.0f}, {0.0f, 0.0f});
    engine::Transform* c = column->transform();
    engine::Transform* p = pages->transform();

    // One row ties a toggle to the popup fields and the handler it serves. The pointers aim into
    // the popup itself, which lets a single loop fill all twelve refs.
    struct TabSpec {
        const char* label;
        const char* icon;
        Color tint;
        engine::Ref<engine::Toggle>* toggle;
        engine::Ref<engine::GameObject>* content;
        void (PopupSetting::*handler)(bool);
    };
    // Row order matters twice: it sets the place in the column, and the switch below picks the
    // page's content by the same index. A new tab also needs adding to the lists in HideAllTab and
    // shownTab.
    const TabSpec tabs[] = {
        {"SOUND", "icon_sound_on", Color::White(), &popup->m_toggleSetting, &popup->m_tabSetting,
         &PopupSetting::TabSettingOnclick},
        {"THEMES", "icon_palette", Color::White(), &popup->m_toggleThemes, &popup->m_tabThemes,
         &PopupSetting::TabThemesOnclick},
        {"FOODS", "food_gems_icon", Color::White(), &popup->m_toggleFoods, &popup->m_tabFoods,
         &PopupSetting::TabFoodOnclick},
        {"CONTROLS", "joystick_base", Color::White(), &popup->m_toggleInputs, &popup->m_tabInputs,
         &PopupSetting::TabInputOnclick},
        {"RADAR", "minimap_dot", Color::Hex(0x46FF8C), &popup->m_toggleRadas, &popup->m_tabRadas,
         &PopupSetting::TabRadaOnclick},
        {"EMOJIS", "icon_face", Color::White(), &popup->m_toggleEmojis, &popup->m_tabEmojis,
         &PopupSetting::TabEmojiOnclick},
    };
    for (size_t i = 0; i < std::size(tabs); ++i) {
        const TabSpec& tab = tabs[i];
        engine::Toggle* toggle = SettingsLook::MakeTabToggle(c, group, tab.label, tab.icon,
                                                             -static_cast<float>(i) * kTabStep, tab.tint);
        *tab.toggle = toggle;
        popup->subscriptions += toggle->onValueChanged.Add(popup, tab.handler);
        engine::RectTransform* page = MakePage(p, std::string("Page") + tab.label);
        *tab.content = page->gameObject();
        // The cases follow the order of the tabs table. The last row, EMOJIS, falls to the
        // default, and so would a row added after it.
        switch (i) {
            case 0:
                TabSettings::Build(*page, desktop);
                break;
            case 1:
                TabThemes::Build(*page);
                break;
            case 2:
                TabFoods::Build(*page);
                break;
            case 3:
                TabControls::Build(*page);
                break;
            case 4:
                BuildRadarGallery(*page);
                break;
            default:
                BuildEmojiGallery(*page);
                break;
        }
    }
    // Lit without notifying, so no handler runs during the build: no click is heard and the page
    // stays hidden until ShowFirstTab.
    popup->m_toggleSetting->SetIsOnWithoutNotify(true);
    return popup;
}

void PopupSetting::OnEnable() {
    PopupBase::OnEnable();
    m_opened = false;
    StartRoutine(ShowFirstTab());
}

void PopupSetting::OnDisable() {
    HideAllTab();
    PopupBase::OnDisable();
}

// Setting the toggle quietly also skips the handler that would show its page, so the page is
// switched on here by hand.
engine::Routine PopupSetting::ShowFirstTab() {
    co_await engine::Wait::Frames(1);
    HideAllTab();
    // Quietly: the button that opened the popup has clicked already.
    if (engine::Toggle* toggle = m_toggleSetting.get()) toggle->SetIsOnWithoutNotify(true);
    if (engine::GameObject* tab = m_tabSetting.get()) tab->SetActive(true);
}

// Takes in every page, including the one about to be shown, so callers hide first and show
// afterwards. Empty refs are skipped.
void PopupSetting::HideAllTab() {
    for (const engine::Ref<engine::GameObject>* tab :
         {&m_tabSetting, &m_tabThemes, &m_tabFoods, &m_tabInputs, &m_tabRadas, &m_tabEmojis})
        if (engine::GameObject* go = tab->get()) go->SetActive(false);
}

void PopupSetting::ShowOnly(const engine::Ref<engine::GameObject>& tab) {
    PlayClickSound();
    HideAllTab();
    if (engine::GameObject* go = tab.get()) go->SetActive(true);
}

// A change of tab can notify two toggles. The false from the one being left is dropped, since
// ShowOnly, called for the one turning on, already hides the old page.
void PopupSetting::TabSettingOnclick(bool on) {
    if (on) ShowOnly(m_tabSetting);
}

void PopupSetting::TabThemesOnclick(bool on) {
    if (on) ShowOnly(m_tabThemes);
}

void PopupSetting::TabFoodOnclick(bool on) {
    if (on) ShowOnly(m_tabFoods);
}

void PopupSetting::TabInputOnclick(bool on) {
    if (on) ShowOnly(m_tabInputs);
}

void PopupSetting::TabRadaOnclick(bool on) {
    if (on) ShowOnly(m_tabRadas);
}

void PopupSetting::TabEmojiOnclick(bool on) {
    if (on) ShowOnly(m_tabEmojis);
}

// Despite its name, m_opened means that closing was already asked for in this showing. The check
// comes before the sound, so further taps are silent; isClosing covers a close that began
// elsewhere.
void PopupSetting::CloseOnclick() {
    if (m_opened || isClosing()) return;
    m_opened = true;
    PlayClickSound();
    Close();
}

// Looks on the page object itself, not its children, so the tab's builder has to put its component
// on the page it is given.
TabSettings* PopupSetting::tabSettings() const {
    engine::GameObject* go = m_tabSetting.get();
    return go ? go->GetComponent<TabSettings>() : nullptr;
}

TabThemes* PopupSetting::tabThemes() const {
    engine::GameObject* go = m_tabThemes.get();
    return go ? go->GetComponent<TabThemes>() : nullptr;
}

TabFoods* PopupSetting::tabFoods() const {
    engine::GameObject* go = m_tabFoods.get();
    return go ? go->GetComponent<TabFoods>() : nullptr;
}

// The CONTROLS page is kept under the Inputs names, so this reads m_tabInputs.
TabControls* PopupSetting::tabControls() const {
    engine::GameObject* go = m_tabInputs.get();
    return go ? go->GetComponent<TabControls>() : nullptr;
}

// Reads each page's own active flag, not whether the popup around it is visible. ShowOnly leaves
// at most one set, so the order of the list doesn't matter.
engine::GameObject* PopupSetting::shownTab() const {
    for (const engine::Ref<engine::GameObject>* tab :
         {&m_tabSetting, &m_tabThemes, &m_tabFoods, &m_tabInputs, &m_tabRadas, &m_tabEmojis})
        if (engine::GameObject* go = tab->get(); go && go->activeSelf()) return go;
    return nullptr;
}
