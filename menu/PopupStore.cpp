/*
 * Builds the full-screen store in code and runs its four tabs around one shared snake preview.
 * Every change of tab goes through SelectTab, from a tab button or from ShowFirstTab each time the
 * store is enabled, and it sets pages, buy rows, board, arrows and title together. Events from
 * MainController keep the rest current: a skin event reaches the preview through OnInit, a face
 * event is only remembered for the next such redraw, and a coin event makes the counter run to its
 * new value. Closing brings the main screen back at once and deactivates the store a little later,
 * keeping the object for the next showing.
 */
#include "menu/PopupStore.h"

#include "hubs/DailyQuestController.h"
#include "hubs/DailyQuestManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/MiniSkinUi.h"
#include "menu/PopupBase.h"
#include "menu/PopupLook.h"
#include "menu/TabSelectCultivate.h"
#include "menu/TabSelectCustomize.h"
#include "menu/TabSelectFaces.h"
#include "menu/TabSelectSkin.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"

namespace {

constexpr engine::Color kBackdropLow = engine::Color::Hex(0x140B36);
constexpr engine::Color kBackdropHigh = engine::Color::Hex(0x3B2A8C);
constexpr engine::Color kUnselectedTint = engine::Color::Hex(0x9A98B8);
constexpr glm::vec2 kBoardSize{620.0f, 640.0f};
constexpr glm::vec2 kBoardBasePos{-590.0f, 10.0f};
constexpr glm::vec2 kPageSize{1140.0f, 760.0f};
constexpr glm::vec2 kTabSize{300.0f, 116.0f};

// Takes a null component, so callers can pass a ref's get() without checking it.
void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

// The button is built in its selected look; SelectTab restyles it once the store is shown.
// StyleTab finds the children by the names Icon and Label, so those have to stay as they are.
engine::Button* MakeTabButton(engine::Transform* parent, const std::string& label, const std::string& icon,
                              float x) {
    engine::RectTransform* rect = Widgets::Rect(parent, "Tab" + label, {0.5f, 0.5f}, {x, 0.0f}, kTabSize);
    engine::Image* image = Widgets::SpriteImage(rect, "tab_active", engine::Color::White(), true);
    image->type = engine::Image::Type::Sliced;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = image;
    engine::RectTransform* iconRect =
        Widgets::Rect(rect->transform(), "Icon", {0.0f, 0.5f}, {58.0f, 4.0f}, {66.0f, 66.0f});
    Widgets::SpriteImage(iconRect, icon);
    engine::RectTransform* labelRect = Widgets::Rect(rect->transform(), "Label", {0.0f, 0.5f}, {100.0f, 4.0f},
                                                     {190.0f, 80.0f}, {0.0f, 0.5f});
    engine::Text* text = Widgets::Label(labelRect, label, 30.0f, engine::Text::Alignment::MiddleLeft,
                                        engine::Color::White(), true);
    text->outlineWidth = 3.0f;
    text->outlineColor = Palette::kOutlineDark;
    return button;
}

// Selected tabs are drawn in full colour; the others greyed and lower.
void StyleTab(engine::Button* button, bool selected) {
    if (!button) return;
    // The target graphic is held as a more general type, so the cast has to succeed before a
    // sprite can be set.
    if (auto* image = dynamic_cast<engine::Image*>(button->targetGraphic.get())) {
        image->SetSprite(Widgets::SpriteNamed(selected ? "tab_active" : "tab_inactive"));
        image->color = selected ? engine::Color::White() : kUnselectedTint;
    }
    if (engine::Transform* icon = button->transform()->Find("Icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->color = selected ? engine::Color::White() : kUnselectedTint;
    if (engine::Transform* label = button->transform()->Find("Label"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>())
            text->color = selected ? engine::Color::White() : Palette::kTextSoft;
}

engine::Button* MakeRoundButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                const std::string& icon, glm::vec2 anchor, glm::vec2 position, float size) {
    engine::RectTransform* rect = Widgets::Rect(parent, name, anchor, position, {size, size});
    engine::Image* image = Widgets::SpriteImage(rect, sprite, engine::Color::White(), true);
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = image;
    // With an empty icon name no child is added and the button is its sprite alone. Otherwise the
    // icon takes 55 percent of the size: 77 on a 140 button.
    if (!icon.empty()) {
        engine::RectTransform* iconRect = Widgets::Rect(rect->transform(), "Icon", {0.5f, 0.5f}, {0.0f, 4.0f},
                                                        {size * 0.55f, size * 0.55f});
        Widgets::SpriteImage(iconRect, icon);
    }
    return button;
}

engine::RectTransform* MakePage(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                glm::vec2 size) {
    engine::RectTransform* page = Widgets::Rect(parent, name, {0.5f, 0.5f}, position, size);
    engine::Image* body = Widgets::SpriteImage(page, "panel");
    body->type = engine::Image::Type::Sliced;
    // Hidden until SelectTab picks it, so a tab's enable hook runs when the tab is chosen and not
    // during the build.
    page->gameObject()->SetActive(false);
    return page;
}

}  // namespace

PopupStore* PopupStore::Build(engine::Transform& parent) {
    engine::RectTransform* root = Widgets::Stretch(&parent, "PopupStore");
    // The root stays inactive while it is being built, so OnEnable can't run before the refs and
    // m_tabList are filled in at the end.
    root->gameObject()->SetActive(false);
    engine::Transform* r = root->transform();
    Widgets::Gradient(r, "Background", kBackdropLow, kBackdropHigh);
    // Fully transparent, but it takes touches, so a tap between the store's controls doesn't reach
    // what lies behind. It is made before the controls so that they stay on top of it.
    Widgets::Flat(Widgets::Stretch(r, "Blocker"), engine::Color{0.0f, 0.0f, 0.0f, 0.0f}, true);

    // Top bar: close, title, coins.
    engine::Button* close =
        MakeRoundButton(r, "Close", "button_close", "", {0.0f, 1.0f}, {90.0f, -80.0f}, 112.0f);
    engine::RectTransform* titleRect =
        Widgets::Rect(r, "Title", {0.5f, 1.0f}, {0.0f, -78.0f}, {900.0f, 120.0f});
    engine::Text* title = Widgets::Label(titleRect, WARDROBE_TAB, 84.0f,
                                         engine::Text::Alignment::MiddleCenter, Palette::kTextGold, true);
    title->outlineWidth = 5.0f;
    title->outlineColor = Palette::kOutlineDark;
    Widgets::DropShadow(title);

    engine::RectTransform* coins =
        Widgets::Rect(r, "Coins", {1.0f, 1.0f}, {-40.0f, -32.0f}, {380.0f, 96.0f}, {1.0f, 1.0f});
    Widgets::SpriteImage(coins, "panel_inset");
    Widgets::SpriteImage(
        Widgets::Rect(coins->transform(), "Icon", {0.0f, 0.5f}, {56.0f, 0.0f}, {64.0f, 64.0f}), "icon_coin");
    engine::RectTransform* coinText = Widgets::Rect(coins->transform(), "TextCoin", {0.0f, 0.5f},
                                                    {100.0f, 0.0f}, {250.0f, 70.0f}, {0.0f, 0.5f});
    // The 0 is only a start value; OnEnable writes the real amount before each showing.
    engine::Text* coinLabel = Widgets::DropShadow(Widgets::Label(
        coinText, "0", 44.0f, engine::Text::Alignment::MiddleLeft, engine::Color::White(), true));

    // The middle: the board (preview) and the tab pages.
    engine::RectTransform* middle = Widgets::Stretch(r, "Middle", {40.0f, 160.0f}, {-40.0f, -150.0f});
    engine::Transform* m = middle->transform();

    engine::RectTransform* board = Widgets::Rect(m, "SkinBoard", {0.5f, 0.5f}, kBoardBasePos, kBoardSize);
    engine::Image* boardBody = Widgets::SpriteImage(board, "panel");
    boardBody->type = engine::Image::Type::Sliced;
    engine::RectTransform* stage =
        Widgets::Rect(board->transform(), "Stage", {0.5f, 0.5f}, {0.0f, 30.0f}, {520.0f, 500.0f});
    Widgets::SpriteImage(stage, "panel_inset", engine::Color{1.0f, 1.0f, 1.0f, 0.85f});
    MiniSkinUi* preview = MiniSkinUi::Build(*stage, {0.0f, 0.0f}, 1.45f);
    engine::RectTransform* levelRect =
        Widgets::Rect(board->transform(), "LevelUnlock", {0.5f, 0.0f}, {0.0f, 50.0f}, {560.0f, 60.0f});
    engine::Text* level =
        Widgets::DropShadow(Widgets::Label(levelRect, "Required Level: 0", 38.0f,
                                           engine::Text::Alignment::MiddleCenter, Palette::kTextLight, true));

    // The arrows are placed around kSkinsBoardPos, not the board's base position, because they
    // show only on the Skins tab, where the board is moved there. At 440 from the centre, with the
    // board's half width 310 and the arrow's 70, a gap of 60 remains.
    engine::Button* next = MakeRoundButton(m, "Next", "button_round_blue", "icon_arrow_right", {0.5f, 0.5f},
                                           {kSkinsBoardPos.x + 440.0f, kSkinsBoardPos.y}, 140.0f);
    engine::Button* previous =
        MakeRoundButton(m, "Preview", "button_round_blue", "icon_arrow_right", {0.5f, 0.5f},
                        {kSkinsBoardPos.x - 440.0f, kSkinsBoardPos.y}, 140.0f);
    // There is one arrow picture, pointing right. Only the icon child is mirrored, so the round
    // button behind it keeps its shading.
    if (engine::Transform* icon = previous->transform()->Find("Icon"))
        icon->SetLocalScale({-1.0f, 1.0f, 1.0f});

    // WARDROBE: the buy row under the centred board.
    engine::RectTransform* skinsPage =
        Widgets::Rect(m, "PageSkins", {0.5f, 0.5f}, {0.0f, kSkinsBoardPos.y - kBoardSize.y * 0.5f - 90.0f},
                      {600.0f, 140.0f});
    // This page has no panel, so it doesn't come from MakePage and is hidden here instead. Its
    // centre is 90 below the board's lower edge and it is 140 high, which leaves a gap of 20.
    skinsPage->gameObject()->SetActive(false);
    TabSelectSkin* skins = TabSelectSkin::Build(*skinsPage);

    // Sets the page right of the board with a gap of 40: -590 + 310 + 40 + 570 = 330. The board
    // then spans -900 to -280 and the page -240 to 900, so the pair is centred on the screen.
    const glm::vec2 pagePos{kBoardBasePos.x + kBoardSize.x * 0.5f + 40.0f + kPageSize.x * 0.5f, 0.0f};
    engine::RectTransform* colorPage = MakePage(m, "PageCustomize", pagePos, kPageSize);
    TabSelectCustomize* customize = TabSelectCustomize::Build(*colorPage);
    engine::RectTransform* facePage = MakePage(m, "PageFaces", pagePos, kPageSize);
    TabSelectFaces* faces = TabSelectFaces::Build(*facePage);
    // Wider than the other pages and centred, as SelectTab hides the board on this tab and its
    // room is free.
    engine::RectTransform* skillPage = MakePage(m, "PageCultivate", {0.0f, 0.0f}, {1780.0f, kPageSize.y});
    // The cards keep clear of the page's frame.
    engine::RectTransform* skillCards =
        Widgets::Stretch(skillPage->transform(), "Cards", {28.0f, 28.0f}, {-28.0f, -28.0f});
    TabSelectCultivate* cultivate = TabSelectCultivate::Build(*skillCards);
    // Nothing is drawn here: the rect only marks the spot that OnHandTutorial passes on for the
    // hand.
    engine::RectTransform* tutorial =
        Widgets::Rect(skillPage->transform(), "TutorialUpgrade", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});

    // The tab bar along the bottom.
    engine::RectTransform* bar = Widgets::Rect(r, "Tabs", {0.5f, 0.0f}, {0.0f, 84.0f}, {1300.0f, 130.0f});
    // Each tab is 300 wide plus a gap of 24, so the four centres are at -486, -162, 162 and 486,
    // even around the middle of the bar.
    const float step = kTabSize.x + 24.0f;
    engine::Button* tabSkins = MakeTabButton(bar->transform(), WARDROBE_TAB, "icon_snake", -1.5f * step);
    engine::Button* tabColor = MakeTabButton(bar->transform(), COLOR_TAB, "icon_palette", -0.5f * step);
    engine::Button* tabFace = MakeTabButton(bar->transform(), FACE_TAB, "icon_face", 0.5f * step);
    engine::Button* tabSkill = MakeTabButton(bar->transform(), SKILL_TAB, "icon_star", 1.5f * step);

    auto* store = root->gameObject()->AddComponent<PopupStore>();
    store->m_snakeUi = preview;
    store->m_skinBoard = board;
    store->m_buttonNext = next;
    store->m_buttonPreview = previous;
    store->m_buttonSkins = tabSkins;
    store->m_buttonCustomize = tabColor;
    store->m_buttonFaces = tabFace;
    store->m_buttonCultivate = tabSkill;
    store->m_buttonClose = close;
    store->m_textLevelUnlock = level;
    store->m_textCoin = coinLabel;
    store->m_tutorialUpgrade = tutorial;
    store->m_titleText = title;
    store->tabSkin = skins;
    store->tabCustomize = customize;
    store->tabFaces = faces;
    store->tabCultivate = cultivate;
    store->m_skinBoardBasePos = kBoardBasePos;
    // The builders of the colour and face tabs must have made a child named BuyRow on their page
    // by now. Renaming it there breaks this lookup.
    engine::GameObject* colorBuy = colorPage->transform()->Find("BuyRow")->gameObject();
    engine::GameObject* faceBuy = facePage->transform()->Find("BuyRow")->gameObject();
    // SelectTab searches these rows by type, so their order is free. The last field is a buy row
    // to switch along with the page; it stays empty for the two tabs that have none of their own
    // here, and SelectTab skips it.
    store->m_tabList = {
        {TabSelect::Skins, skinsPage->gameObject(), tabSkins, {}},
        {TabSelect::Customizes, colorPage->gameObject(), tabColor, colorBuy},
        {TabSelect::Faces, facePage->gameObject(), tabFace, faceBuy},
        {TabSelect::Cultivate, skillPage->gameObject(), tabSkill, {}},
    };

    store->m_subscriptions += close->onClick.Add(store, &PopupStore::CloseOnclick);
    store->m_subscriptions += tabSkins->onClick.Add(store, &PopupStore::TabSkinOnclick);
    store->m_subscriptions += tabColor->onClick.Add(store, &PopupStore::TabCustomizeOnclick);
    store->m_subscriptions += tabFace->onClick.Add(store, &PopupStore::TabFaceOnclick);
    store->m_subscriptions += tabSkill->onClick.Add(store, &PopupStore::TabCultivateOnclick);
    // The arrows go straight to the skin tab. The store only shows or hides them.
    store->m_subscriptions += next->onClick.Add(skins, &TabSelectSkin::NextOnclick);
    store->m_subscriptions += previous->onClick.Add(skins, &TabSelectSkin::PreviewOnclick);
    return store;
}

// These subscriptions are not dropped when the store is disabled, so events can also arrive while
// it is hidden; OnUpdateSkin has a branch for that.
void PopupStore::Awake() {
    m_subscriptions += MainController::updateCoinEvent.Add(this, &PopupStore::OnUpdateCoin);
    m_subscriptions += MainController::onUpdateSkinEvent.Add(this, &PopupStore::OnUpdateSkin);
    m_subscriptions += MainController::onUpdateFaceEvent.Add(this, &PopupStore::OnUpdateFace);
    m_subscriptions += DailyQuestController::onShowHandTutorialEvent.Add(this, &PopupStore::OnHandTutorial);
    // Read before SelectTab first moves the board, so this is the place it had in the layout and
    // the one SetSkinBoardPos returns it to.
    if (engine::RectTransform* board = m_skinBoard.get()) m_skinBoardBasePos = board->anchoredPosition();
}

void PopupStore::OnHandTutorial(QuestType quest, std::any /*data*/) {
    // Other quests leave before TakeHandTutorial is called, so the store never takes a tutorial
    // that isn't meant for it.
    if (quest != QuestType::Upgrade) return;
    DailyQuestManager* quests = DailyQuestManager::InstanceIfAny();
    if (!quests || !quests->TakeHandTutorial()) return;
    // The main screen moves its hand to the upgrade point of the SKILL tab.
    DailyQuestController::UpdatePositionHandTutorial(m_tutorialUpgrade.get());
}

void PopupStore::OnEnable() {
    // The store is reused after closing, so the latch set by the last close has to be cleared or
    // the close button would stay dead.
    m_closing = false;
    m_currentEye = MainModel::currentFace.first;
    m_currentMouth = MainModel::currentFace.second;
    // A count left over from the last showing would go on writing old values over the amount set
    // below. The label then starts at the current total without counting up.
    m_coinTween.Kill();
    m_currentCoins = MainModel::totalCoin;
    SetCoinText(m_currentCoins);
    // Comes last because opening a tab can refresh the preview, which draws with the eyes and
    // mouth read above.
    ShowFirstTab();
}

// Closing only deactivates the store, so this runs when the object itself goes away, not at each
// close.
void PopupStore::OnDestroy() {
    MainController::UpdateTextCoinInMain();
}

void PopupStore::ShowFirstTab() {
    // Only Customizes and Faces are taken as asked. Any other value, Cultivate included, opens the
    // Skins tab.
    switch (MainModel::firstTabSelect) {
        case TabSelect::Customizes:
            SelectTab(TabSelect::Customizes);
            break;
        case TabSelect::Faces:
            SelectTab(TabSelect::Faces);
            break;
        default:
            SelectTab(TabSelect::Skins);
            break;
    }
}

void PopupStore::SelectTab(TabSelect tab) {
    m_selected = tab;
    // Hide the others first, so the shown tab's enable hook runs last and has the last word on the
    // preview.
    for (const TabInfo& info : m_tabList) {
        // The first pass handles only the tabs not chosen, and the second only the chosen one. In
        // a single pass, a tab later in the list would be switched off after the chosen one had
        // come on.
        if (info.type == tab) continue;
        if (engine::GameObject* content = info.tabContent.get()) content->SetActive(false);
        if (engine::GameObject* buy = info.objetBuy.get()) buy->SetActive(false);
        if (engine::Button* button = info.button.get()) {
            button->SetInteractable(true);
            StyleTab(button, false);
        }
    }
    for (const TabInfo& info : m_tabList) {
        if (info.type != tab) continue;
        if (engine::Button* button = info.button.get()) {
            // The chosen tab's button stops taking taps, so the same tab can't be selected again
            // and its click isn't repeated.
            button->SetInteractable(false);
            StyleTab(button, true);
        }
        // The buy row comes on before the content, so whatever the content's enable hook then does
        // to the row stands.
        if (engine::GameObject* buy = info.objetBuy.get()) buy->SetActive(true);
        if (engine::GameObject* content = info.tabContent.get()) content->SetActive(true);
    }
    if (engine::RectTransform* board = m_skinBoard.get())
        board->gameObject()->SetActive(tab != TabSelect::Cultivate);
    // Arrows and board place go together: on Skins the arrows show and the board moves between
    // them, on the other tabs the arrows hide and the board goes back to its base place.
    SetSKinBoardButton(tab == TabSelect::Skins);
    SetSkinBoardPos(tab != TabSelect::Skins);
    SetTitleText(tab);
}

void PopupStore::SetSKinBoardButton(bool active) {
    Show(m_buttonNext.get(), active);
    Show(m_buttonPreview.get(), active);
}

void PopupStore::SetSkinBoardPos(bool isBasePos) {
    if (engine::RectTransform* board = m_skinBoard.get())
        board->SetAnchoredPosition(isBasePos ? m_skinBoardBasePos : kSkinsBoardPos);
}

void PopupStore::SetTitleText(TabSelect tab) {
    engine::Text* title = m_titleText.get();
    if (!title) return;
    // There is no default, so a new TabSelect value would keep the previous tab's title until it
    // gets a case here.
    switch (tab) {
        case TabSelect::Skins:
            title->SetText(WARDROBE_TAB);
            break;
        case TabSelect::Customizes:
            title->SetText(COLOR_TAB);
            break;
        case TabSelect::Faces:
            title->SetText(FACE_TAB);
            break;
        case TabSelect::Cultivate:
            title->SetText(SKILL_TAB);
            break;
    }
}

// The skin decides which of the two face and colour tabs are offered: with customize false and
// face true, the colour button goes and the face button stays. Skins always shows, and the
// Cultivate button isn't touched because it doesn't depend on the skin.
void PopupStore::UpdateAllButtons(bool customize, bool face) {
    Show(m_buttonSkins.get(), true);
    Show(m_buttonCustomize.get(), customize);
    Show(m_buttonFaces.get(), face);
}

void PopupStore::OnUpdateSkin(int32_t skin) {
    m_config = MainModel::GetSkinStore(skin);
    // While the store is hidden the skin is applied at once, as a routine belongs to an active
    // object. While it is shown the work waits two frames in InitLater.
    if (!isActiveAndEnabled()) {
        OnInit(m_config);
        return;
    }
    StartRoutine(InitLater(m_config));
}

// The config is taken by value, so the routine keeps its own copy over the wait and a newer skin
// event can't change it through m_config. The face isn't copied: OnInit reads it after the wait,
// so a face event in those two frames is still drawn.
engine::Routine PopupStore::InitLater(std::optional<SkinConfig> config) {
    co_await engine::Wait::Frames(2);
    OnInit(config);
}

void PopupStore::OnInit(const std::optional<SkinConfig>& config) {
    // With no config for the skin, the level line is hidden and the preview draws skin 0. The tab
    // buttons then stay as the last known skin left them.
    int32_t skin = 0;
    engine::Text* level = m_textLevelUnlock.get();
    if (config) {
        if (level) {
            level->SetText("Required Level: " + std::to_string(config->level_unlock));
            level->gameObject()->SetActive(true);
        }
        UpdateAllButtons(config->customize, config->face);
        skin = config->id;
    } else if (level) {
        level->gameObject()->SetActive(false);
    }
    if (MiniSkinUi* preview = m_snakeUi.get()) preview->UpdateSnake(skin, m_currentEye, m_currentMouth);
}

// Doesn't redraw the preview: the pair is used the next time OnInit runs.
void PopupStore::OnUpdateFace(int32_t eye, int32_t mouth) {
    m_currentEye = eye;
    m_currentMouth = mouth;
}

void PopupStore::SetCoinText(int32_t coin) {
    if (engine::Text* text = m_textCoin.get()) text->SetText(GameExtension::CoinToString(coin));
}

void PopupStore::OnUpdateCoin(int32_t coin) {
    // Stops a count that is still running, so two of them never write the label in turn.
    // m_currentCoins then holds the number last shown, and the new count starts there.
    m_coinTween.Kill();
    if (coin == m_currentCoins) {
        SetCoinText(coin);
        return;
    }
    engine::Text* text = m_textCoin.get();
    // With no label there is nothing to animate, so the amount is stored directly.
    if (!text) {
        m_currentCoins = coin;
        return;
    }
    // Counts for one second from the number on screen. If a change from 100 to 500 is cut short at
    // 300 by a new total of 200, the label runs from 300 down to 200. Each step stores its value,
    // which is what makes such a change of course smooth.
    m_coinTween = engine::Tweens::Value<int>(text, m_currentCoins, coin, 1.0f, [this](const int& value) {
        m_currentCoins = value;
        SetCoinText(value);
    });
}

// The click belongs to the button handlers and not to SelectTab, so the tab that ShowFirstTab
// opens makes no sound.
void PopupStore::TabSkinOnclick() {
    PopupBase::PlayClickSound();
    SelectTab(TabSelect::Skins);
}

void PopupStore::TabCustomizeOnclick() {
    PopupBase::PlayClickSound();
    SelectTab(TabSelect::Customizes);
}

void PopupStore::TabFaceOnclick() {
    PopupBase::PlayClickSound();
    SelectTab(TabSelect::Faces);
}

void PopupStore::TabCultivateOnclick() {
    PopupBase::PlayClickSound();
    SelectTab(TabSelect::Cultivate);
}

void PopupStore::CloseOnclick() {
    PopupBase::PlayClickSound();
    // The sound comes before this check, so a second tap during the close still clicks but starts
    // nothing. The same check keeps a routine from being started on a hidden store.
    if (m_closing || !isActiveAndEnabled()) return;
    m_closing = true;
    // The first call, with a time of 0, puts the main screen in its hidden state at once, so that
    // the second one brings it in from there over a full second. Swapped, the screen would end up
    // hidden.
    MainController::ShowMainSceneUi(false, 0.0f);
    MainController::ShowMainSceneUi(true, 1.0f);
    StartRoutine(CloseLater());
}

// The store stays active for kCloseSeconds while the main screen comes in, then switches itself
// off. Nothing should follow that last step, since the routine runs on the very object it
// deactivates.
engine::Routine PopupStore::CloseLater() {
    co_await engine::Wait::Seconds(kCloseSeconds);
    gameObject()->SetActive(false);
}
