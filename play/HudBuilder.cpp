/*
 * Builds the play HUD in code, as one canvas with a full-screen joystick layer under a safe-area
 * layer of buttons, counters and slots. Build comes first and returns a Hud of pointers to the
 * parts; Bind then hands those parts to a mode scene and connects the pause button, and AddClock
 * adds the panel that only timed modes need. The chosen hand decides the sides: the minimap slot
 * takes that hand's bottom corner and the action buttons the opposite one. Sizes are canvas units,
 * measured from the corner or edge each part is anchored to.
 */
#include "play/HudBuilder.h"

#include <array>
#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "arena/JoystickInput.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/ControlHint.h"
#include "play/SceneGameUI.h"
#include "play/SuperStart.h"
#include "play/UIBooster.h"
#include "play/UIChooseItem.h"
#include "play/UIControl.h"
#include "play/UIProcessRankInGame.h"
#include "play/UISprint.h"
#include "profile/MainModel.h"
#include "rewards/IdleChest.h"

using engine::Color;
using engine::RectTransform;
using engine::Transform;

namespace {

// Gap between the safe area's edge and the parts along it; the top row, the booster bar, the hint
// and the clock share it.
constexpr float kMargin = 24.0f;
constexpr float kBoosterIconSize = HudBuilder::kBoosterIconSize;
constexpr float kPauseSize = 120.0f;
constexpr glm::vec2 kCoinPanelSize{310.0f, 100.0f};
constexpr float kCoinIconSize = 82.0f;
constexpr float kBarGap = 14.0f;
constexpr float kTopRowGap = 22.0f;
constexpr float kIdleChestSize = 150.0f;
constexpr float kSprintSize = 230.0f;
constexpr float kSprintInset = 215.0f;  // sprint centre from the corner, both axes
constexpr float kStockButtonSize = 150.0f;
// Leaves 262 - 115 - 75 = 72 units between the sprint button's edge and a stock button's.
// Neighbours 45 degrees apart have centres about 200 units from each other, so 150-unit buttons
// keep some 50 between them; a smaller radius or a larger button eats into both gaps.
constexpr float kStockRadius = 262.0f;  // stock buttons' centres from the sprint centre
constexpr float kRingSize = 300.0f;
constexpr float kKnobSize = 130.0f;
// With a 300-unit ring this covers 430 to 730 units from the side and 135 to 435 from the bottom.
constexpr glm::vec2 kRingRest{580.0f, 285.0f};  // from the bottom corner of the stick's side

constexpr Color kPanelTint{0.10f, 0.09f, 0.22f, 0.62f};
constexpr Color kTrackTint{1.0f, 1.0f, 1.0f, 0.22f};  // the spent part of a booster's ring

// One slot of the booster bar. The sprite name serves twice, as the badge's image and as the slot
// object's name. The bar's width and slots follow the table below, so a new booster needs a row
// there and a higher array count.
struct BoosterLook {
    BoosterType type;
    const char* sprite;
    Color ring;
};
// Bar order, left to right; ring colours follow each badge's own colour.
constexpr std::array<BoosterLook, 7> kBoosterLooks{{
    {BoosterType::SpeedUp, "booster_SpeedUp", Color::Hex(0xFFC23A)},
    {BoosterType::Magnet, "booster_Magnet", Color::Hex(0xFF5A78)},
    {BoosterType::Multipliper, "booster_Multipliper", Color::Hex(0xC77DFF)},
    {BoosterType::Zoom, "booster_Zoom", Color::Hex(0x59C8FF)},
    {BoosterType::Maneuverability, "booster_Maneuverability", Color::Hex(0x63E68F)},
    {BoosterType::Rada, "booster_Rada", Color::Hex(0x3EE8D8)},
    {BoosterType::Accelerate, "booster_Accelerate", Color::Hex(0xFF8A3D)},
}};

// The HUD's labels: bold, outlined dark, with the soft drop shadow; they may run past their rect.
engine::Text* HudLabel(RectTransform* rect, const std::string& text, float fontSize,
                       engine::Text::Alignment alignment, Color color = Color::White()) {
    engine::Text* label = Widgets::DropShadow(Widgets::Label(rect, text, fontSize, alignment, color, true));
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

// The face is both what touches hit and what the press tints, so raycasts are switched on for it
// here; without them the button would get no clicks.
engine::Button* MakeButton(RectTransform* rect, engine::Image* face) {
    face->raycastTarget = true;
    auto* button = rect->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::TintAndScale;
    button->targetGraphic = face;
    button->pressedScale = 0.92f;
    return button;
}

// Canvas units cut off each side by the screen's notches and rounded corners.
void FitSafeArea(RectTransform* safeArea, const engine::Canvas* canvas) {
    // The safe area comes in pixels with y counted from the top, while offsets are canvas units
    // counted from the bottom left, hence the division by the scale and the swap of top and
    // bottom.
    const float scale = canvas->scaleFactor();
    const engine::RectF area = engine::Screen::safeArea();
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Without a usable scale or area the layer stays stretched over the whole canvas; a scale of 0
    // would also divide by zero.
    if (scale <= 0.0f || area.w <= 0.0f || area.h <= 0.0f) return;
    const float left = area.x / scale;
    const float top = area.y / scale;
    const float right = (w - area.x - area.w) / scale;
    const float bottom = (h - area.y - area.h) / scale;
    // Example: a 2400 x 1080 screen at scale 1.25 with a safe area at x 90, y 0, sized 2220 x
    // 1050, gives left and right 90 / 1.25 = 72, bottom 30 / 1.25 = 24 and top 0. The far edges
    // are negative because they move inwards.
    safeArea->SetOffsets({left, bottom}, {-right, -top});
}

void BuildTopLeft(Transform* safeArea, Hud& hud) {
    RectTransform* pause = Widgets::Rect(safeArea, "PauseButton", {0.0f, 1.0f}, {kMargin, -kMargin},
                                         {kPauseSize, kPauseSize}, {0.0f, 1.0f});
    hud.pauseButton = MakeButton(pause, Widgets::SpriteImage(pause, "button_pause"));

    // Starts at 24 + 120 + 22 = 166 units from the left. The panel is 20 units lower than the
    // pause button is tall, so it drops by half of that, to -34, and both share a centre line.
    RectTransform* coins =
        Widgets::Rect(safeArea, "CoinCounter", {0.0f, 1.0f},
                      {kMargin + kPauseSize + kTopRowGap, -kMargin - (kPauseSize - kCoinPanelSize.y) * 0.5f},
                      kCoinPanelSize, {0.0f, 1.0f});
    Widgets::SpriteImage(coins, "panel_inset", kPanelTint);
    RectTransform* icon = Widgets::Rect(coins->transform(), "CoinIcon", {0.0f, 0.5f},
                                        {kCoinPanelSize.y * 0.5f, 0.0f}, {kCoinIconSize, kCoinIconSize});
    hud.coinIcon = Widgets::SpriteImage(icon, "icon_coin");
    hud.coinIcon->preserveAspect = true;
    RectTransform* text = Widgets::Stretch(coins->transform(), "TextCoin");
    // The icon's centre is half the panel's height in, so the icon ends at 50 + 41 = 91; the
    // number starts at 104 and stops 18 units before the right edge.
    text->SetOffsets({kCoinPanelSize.y + 4.0f, 0.0f}, {-18.0f, 0.0f});
    hud.textCoin = HudLabel(text, "0", 52.0f, engine::Text::Alignment::MiddleLeft);

    // The bar packs the icons in effect from the left; hidden ones take no room.
    const float barTop = -kMargin - kPauseSize - kTopRowGap;
    // Wide enough for the whole table at once, with a gap counted for each icon. barTop is -(24 +
    // 120 + 22) = -166, one row gap under the pause button.
    const float barWidth = kBoosterLooks.size() * (kBoosterIconSize + kBarGap);
    RectTransform* bar = Widgets::Rect(safeArea, "BoosterBar", {0.0f, 1.0f}, {kMargin, barTop},
                                       {barWidth, kBoosterIconSize}, {0.0f, 1.0f});
    // The layout group places the slots, so the zero position each slot is created with does not
    // matter.
    auto* row = bar->gameObject()->AddComponent<engine::LayoutGroup>();
    row->kind = engine::LayoutGroup::Kind::Horizontal;
    row->spacing = {kBarGap, 0.0f};
    row->childAlignment = {0.0f, 1.0f};
    hud.booster = bar->gameObject()->AddComponent<UIBooster>();
    for (const BoosterLook& look : kBoosterLooks) {
        RectTransform* slot = Widgets::Rect(bar->transform(), look.sprite, {0.0f, 1.0f}, {0.0f, 0.0f},
                                            {kBoosterIconSize, kBoosterIconSize});
        // Drawn in order on one object: the faint track, then the coloured time left over it.
        Widgets::SpriteImage(slot, "radial_fill", kTrackTint);
        // The Filled type is what lets a fill amount cut the image; filled clockwise from the top,
        // the arc shrinks back towards the top as the amount falls.
        engine::Image* timeLeft = Widgets::SpriteImage(slot, "radial_fill", look.ring);
        timeLeft->type = engine::Image::Type::Filled;
        timeLeft->fillMethod = engine::Image::FillMethod::Radial360;
        timeLeft->fillOrigin = engine::Image::kOrigin360Top;
        timeLeft->fillClockwise = true;
        RectTransform* badge = Widgets::Rect(slot->transform(), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f},
                                             glm::vec2(kBoosterIconSize * 0.80f));
        Widgets::SpriteImage(badge, look.sprite);
        // The ring image sits on the slot's own object, so this one reference leads both to the
        // fill and to the object that shows or hides the whole slot.
        hud.booster->SetIcon(look.type, timeLeft);
        // Slots start hidden, so the bar is empty until a booster takes effect.
        slot->gameObject()->SetActive(false);
    }

    // One row gap below the booster bar, whose place is kept even while it shows no icons. The
    // slot stays empty until Bind puts a chest in it.
    hud.idleChestSlot = Widgets::Rect(safeArea, "IdleChestSlot", {0.0f, 1.0f},
                                      {kMargin, barTop - kBoosterIconSize - kTopRowGap},
                                      {kIdleChestSize, kIdleChestSize}, {0.0f, 1.0f});
}

// One stocked booster button: its badge, the stock count and the video badge shown instead when empty.
engine::Button* BuildStockButton(Transform* parent, const std::string& name, const char* sprite,
                                 glm::vec2 corner, glm::vec2 position, engine::Text*& count,
                                 engine::GameObject*& ads) {
    RectTransform* rect = Widgets::Rect(parent, name, corner, position, {kStockButtonSize, kStockButtonSize});
    engine::Button* button = MakeButton(rect, Widgets::SpriteImage(rect, sprite));

    // The pill and the video badge are centred on the same point of the button's lower right
    // corner, so just one of them should be visible at a time. The badge starts hidden and the
    // count shows first.
    RectTransform* pill =
        Widgets::Rect(rect->transform(), "Count", {1.0f, 0.0f}, {-18.0f, 20.0f}, {62.0f, 62.0f});
    Widgets::SpriteImage(pill, "button_round", Color::Hex(0x2A1F55));
    count = HudLabel(pill, "0", 36.0f, engine::Text::Alignment::MiddleCenter);

    RectTransform* video =
        Widgets::Rect(rect->transform(), "Ads", {1.0f, 0.0f}, {-18.0f, 20.0f}, {70.0f, 70.0f});
    Widgets::SpriteImage(video, "icon_video_badge");
    video->gameObject()->SetActive(false);
    // The caller gets the whole object, not its image, because the badge is switched on and off as
    // a unit.
    ads = video->gameObject();
    return button;
}

void BuildButtons(Transform* safeArea, bool buttonsRight, Hud& hud) {
    // Positions count from the bottom corner, so x has to be negative when the buttons sit on the
    // right; the same sign mirrors the whole group.
    const float side = buttonsRight ? -1.0f : 1.0f;  // towards the screen's middle
    const glm::vec2 corner{buttonsRight ? 1.0f : 0.0f, 0.0f};
    const glm::vec2 sprintCentre{side * kSprintInset, kSprintInset};

    // One component on the safe area's object serves all three stock buttons, so it belongs to
    // none of them.
    auto* items = safeArea->gameObject()->AddComponent<UIChooseItem>();
    hud.chooseItem = items;
    struct Stock {
        const char* name;
        const char* sprite;
        float degrees;  // around the sprint button, from straight up towards the middle
    };
    // The order is a contract with the code after the loop: index 0 is wired as the magnet, 1 as
    // the speed-up and 2 as the zoom. Reordering the rows alone would connect buttons to the wrong
    // handlers.
    const std::array<Stock, 3> stocks{{{"MagnetButton", "booster_Magnet", 0.0f},
                                       {"SpeedUpButton", "booster_SpeedUp", 45.0f},
                                       {"ZoomButton", "booster_Zoom", 90.0f}}};
    std::array<engine::Button*, 3> buttons{};
    std::array<engine::Text*, 3> counts{};
    std::array<engine::GameObject*, 3> ads{};
    for (size_t i = 0; i < stocks.size(); ++i) {
        const float a = glm::radians(stocks[i].degrees);
        // The angle counts from straight up, so sine drives x and cosine y. With the buttons on
        // the right the centres land at (-215, 477), about (-400, 400) and (-477, 215).
        const glm::vec2 at = sprintCentre + glm::vec2(side * std::sin(a), std::cos(a)) * kStockRadius;
        buttons[i] =
            BuildStockButton(safeArea, stocks[i].name, stocks[i].sprite, corner, at, counts[i], ads[i]);
    }
    hud.magnetButton = buttons[0];
    hud.speedUpButton = buttons[1];
    hud.zoomButton = buttons[2];
    items->m_textMagnetQuantity = counts[0];
    items->m_textSpeedUpQuantity = counts[1];
    items->m_textZoomQuantity = counts[2];
    items->m_magnetAds = ads[0];
    items->m_speedUpAds = ads[1];
    items->m_zoomAds = ads[2];
    // The handles are kept by the component that receives the clicks, so the connections go when
    // it does.
    items->subscriptions += hud.magnetButton->onClick.Add(items, &UIChooseItem::ChooseMagnetOnclick);
    items->subscriptions += hud.speedUpButton->onClick.Add(items, &UIChooseItem::ChooseSpeedUpOnclick);
    items->subscriptions += hud.zoomButton->onClick.Add(items, &UIChooseItem::ChooseZoomOnclick);

    RectTransform* sprint =
        Widgets::Rect(safeArea, "SprintButton", corner, sprintCentre, {kSprintSize, kSprintSize});
    hud.sprintButton = MakeButton(sprint, Widgets::SpriteImage(sprint, "button_sprint"));
    hud.sprint = sprint->gameObject()->AddComponent<UISprint>();
}

// One joystick: its touch area (a half of the screen), ring and knob, and the disabled input.
engine::GameObject* BuildStick(Transform* layer, int32_t id, engine::Joystick::Hand hand) {
    const bool right = hand == engine::Joystick::Hand::Right;
    RectTransform* area =
        RectTransform::Create("Control" + std::to_string(id) + (right ? "Right" : "Left"), layer);
    engine::GameObject* object = area->gameObject();
    object->SetActive(false);  // shown by the mode scene; its input must not connect before that
    // Invisible, but the stick's area needs a graphic for touches to hit. GamePlayScene::OnFinish
    // looks up this same graphic and turns its raycasts off to end steering.
    auto* surface = object->AddComponent<engine::Image>();
    surface->color = Color::Clear();
    auto* stick = object->AddComponent<engine::Joystick>();
    // The layout number picks the stick's behaviour: 1 floats, 2 is dynamic, and any other number,
    // 0 included, is fixed.
    stick->style = id == 1 ? engine::Joystick::Style::Floating
                           : (id == 2 ? engine::Joystick::Style::Dynamic : engine::Joystick::Style::Fixed);
    stick->SetHand(hand);

    const glm::vec2 corner{right ? 1.0f : 0.0f, 0.0f};
    RectTransform* ring =
        Widgets::Rect(area->transform(), "Background", corner,
                      {right ? -kRingRest.x : kRingRest.x, kRingRest.y}, {kRingSize, kRingSize});
    Widgets::SpriteImage(ring, "joystick_base", Color(1.0f, 1.0f, 1.0f, 0.72f));
    // The knob is a child of the ring and rests at its centre, so it moves along wherever the ring
    // goes.
    RectTransform* knob =
        Widgets::Rect(ring->transform(), "Handle", {0.5f, 0.5f}, {0.0f, 0.0f}, {kKnobSize, kKnobSize});
    Widgets::SpriteImage(knob, "joystick_knob");
    stick->background = ring;
    stick->handle = knob;

    auto* input = object->AddComponent<JoystickInput>();
    input->joystick = stick;
    input->feedSprint = false;
    // Switched off separately from the object, so activating the object alone does not start the
    // input.
    input->SetEnabled(false);
    return object;
}

void BuildControls(Transform* layer, Hud& hud) {
    // Both hands of each layout are built up front, so changing the layout or the hand later means
    // showing another stick, not building one. The list is filled in id order, which keeps a
    // control's index equal to its skin.
    for (int32_t id = 0; id < HudBuilder::CONTROL_LAYOUTS; ++id) {
        RectTransform* holder = Widgets::Stretch(layer, "Layout" + std::to_string(id));
        auto* control = holder->gameObject()->AddComponent<UIControl>();
        control->skin = id;
        control->handerLeft = BuildStick(holder->transform(), id, engine::Joystick::Hand::Left);
        control->handerRight = BuildStick(holder->transform(), id, engine::Joystick::Hand::Right);
        hud.controlLayouts.push_back(control);
    }
}

// The first game's hint: a card at the top middle, between the coin counter and the leaderboard,
// clear of the corners' controls and of the snake at the screen's centre.
void BuildControlHint(Transform* safeArea, Hud& hud) {
    constexpr glm::vec2 kCardSize{660.0f, 124.0f};
    RectTransform* card =
        Widgets::Rect(safeArea, "ControlHint", {0.5f, 1.0f}, {0.0f, -kMargin}, kCardSize, {0.5f, 1.0f});
    Widgets::SpriteImage(card, "panel_inset", kPanelTint);
    // Each line gets 58 units of the card's 124: the steering text spans 58 to 116 from the
    // bottom, the sprint text 8 to 66. The two rects share 8 units in the middle.
    RectTransform* steer =
        Widgets::Stretch(card->transform(), "Steer", {24.0f, kCardSize.y * 0.5f - 4.0f}, {-24.0f, -8.0f});
    engine::Text* steerText =
        HudLabel(steer, ControlHint::STEER_TEXT, 42.0f, engine::Text::Alignment::MiddleCenter);
    RectTransform* sprint =
        Widgets::Stretch(card->transform(), "Sprint", {24.0f, 8.0f}, {-24.0f, -kCardSize.y * 0.5f + 4.0f});
    engine::Text* sprintText = HudLabel(sprint, ControlHint::SPRINT_TEXT, 36.0f,
                                        engine::Text::Alignment::MiddleCenter, Palette::kTextSoft);
    auto* group = card->gameObject()->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;  // a drag that starts on the card still reaches the joystick
    hud.controlHint = card->gameObject()->AddComponent<ControlHint>();
    hud.controlHint->group = group;
    hud.controlHint->steerText = steerText;
    hud.controlHint->sprintText = sprintText;
}

}  // namespace

Hud HudBuilder::Build(Transform* parent, const HudOptions& options) {
    Hud hud;
    // A negative option means the player's own setting; otherwise the option wins. In both cases 1
    // is right-handed and any other value left-handed, so -1 with a stored 1 gives right, and 0
    // gives left whatever is stored.
    const bool rightHanded = (options.hand < 0 ? MainModel::currentHandControl : options.hand) == 1;

    engine::GameObject* root = engine::GameObject::Create("HUD", parent);
    hud.canvas = root->AddComponent<engine::Canvas>();
    hud.canvas->sortingOrder = options.sortingOrder;

    // Under everything else, so the buttons drawn above take their touches first.
    hud.controls = Widgets::Stretch(root->transform(), "Controls");
    BuildControls(hud.controls->transform(), hud);

    hud.safeArea = Widgets::Stretch(root->transform(), "SafeArea");
    // Has to follow the creation of the canvas, whose scale factor turns the screen's pixels into
    // canvas units.
    FitSafeArea(hud.safeArea, hud.canvas);
    Transform* safe = hud.safeArea->transform();

    hud.leaderBoardSlot = Widgets::Stretch(safe, "LeaderBoardSlot");
    // One vector serves as anchor and pivot, so the slot sits flush in its corner without an
    // offset.
    const glm::vec2 mapCorner{rightHanded ? 1.0f : 0.0f, 0.0f};
    hud.miniMapSlot =
        Widgets::Rect(safe, "MiniMapSlot", mapCorner, {0.0f, 0.0f}, {kMiniMapSlot, kMiniMapSlot}, mapCorner);

    BuildTopLeft(safe, hud);
    // The flag is inverted because the buttons take the side the steering hand leaves free.
    BuildButtons(safe, !rightHanded, hud);
    BuildControlHint(safe, hud);
    hud.processRank = UIProcessRankInGame::Build(safe);
    hud.superStar = SuperStart::Build(safe);
    return hud;
}

void HudBuilder::Bind(SceneGameUI* scene, const Hud& hud, engine::GameObject* idleChest) {
    if (!scene) {
        engine::Log::Error("HudBuilder: no mode scene to bind the HUD to");
        return;
    }
    // The list is replaced, not extended, so layouts of an earlier HUD do not stay in the scene.
    scene->handerJoystick.clear();
    for (UIControl* control : hud.controlLayouts) scene->handerJoystick.emplace_back(control);
    scene->textCoin = hud.textCoin;
    scene->coinIcon = hud.coinIcon;
    // Kept in the scene's subscriptions, as the scene is the one that handles the click.
    if (hud.pauseButton)
        scene->subscriptions += hud.pauseButton->onClick.Add(scene, &SceneGameUI::PauseOnclick);
    // The HUD's own idle chest, unless the caller brought one.
    if (!idleChest && hud.idleChestSlot)
        idleChest = IdleChest::Build(*hud.idleChestSlot->transform())->gameObject();
    if (idleChest) {
        // A chest brought by the caller moves into the slot and keeps its local placement there;
        // one built just above is already the slot's child. With no slot the chest stays where it
        // is but is still handed to the scene.
        if (hud.idleChestSlot) idleChest->transform()->SetParent(hud.idleChestSlot->transform(), false);
        scene->SetIdleChest(idleChest);
    }
}

// Needs a HUD that Build has filled, and is meant for one call per HUD: a second would add another
// panel and push the hint down again. The label is returned and also stored in the Hud.
engine::Text* HudBuilder::AddClock(Hud& hud) {
    constexpr glm::vec2 kClockSize{360.0f, 100.0f};
    if (!hud.safeArea) {
        engine::Log::Error("HudBuilder: no HUD to put the clock in");
        return nullptr;
    }
    // Takes the very spot where the hint card was placed, top middle and 24 units down. The card
    // therefore moves by the clock's height plus a row gap, 100 + 22 = 122 units, from -24 to
    // -146.
    RectTransform* panel = Widgets::Rect(hud.safeArea->transform(), "Clock", {0.5f, 1.0f}, {0.0f, -kMargin},
                                         kClockSize, {0.5f, 1.0f});
    Widgets::SpriteImage(panel, "panel_inset", kPanelTint);
    RectTransform* text = Widgets::Stretch(panel->transform(), "TextTime");
    // Placeholder in the format of the running clock, shown until the mode writes its first time.
    hud.textTime = HudLabel(text, "Time: 00:00", 50.0f, engine::Text::Alignment::MiddleCenter);
    // The first game's hint keeps the top middle free for the clock.
    if (hud.controlHint)
        if (auto* card = hud.controlHint->GetComponent<RectTransform>())
            card->SetAnchoredPosition(card->anchoredPosition() - glm::vec2(0.0f, kClockSize.y + kTopRowGap));
    return hud.textTime;
}
