// Sliders, toggles and scroll views driven by simulated touches.
#include <cmath>

#include "UITestKit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using uitest::At;
using uitest::UIFixture;

namespace {

// Builds small widget trees on a 1920x1080 screen, drives them with touches fed one event per
// frame, and then reads back values, anchors and scroll offsets. Touch points go through At, which
// measures from the screen centre with y up, so a position on a widget can be written in the
// widget's own units. Order matters in the tests: the parts are linked first, then listeners are
// added, then touches are sent, because a listener records just what happens after it was added.
class UIWidgetTest : public UIFixture {
protected:
    // A 600x40 slider at the centre with a stretched fill and a handle; x -300..300 in units.
    Slider* MakeSlider() {
        Canvas* canvas = MakeCanvas();
        Image* back = MakeImage(canvas, "slider", {0, 0}, {600, 40});
        auto* slider = back->gameObject()->AddComponent<Slider>();
        // The areas and the fill have no size of their own and stretch with their parent. The
        // slider can then place its parts through anchors alone, as fractions of its width.
        auto* fillArea = MakeRect(back, "fillArea", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        auto* fill = MakeRect(fillArea, "fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        auto* handleArea = MakeRect(back, "handleArea", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Both x anchors sit at 0, so the width of 30 comes from the size, and moving the anchors
        // moves the handle without stretching it.
        auto* handle = MakeRect(handleArea, "handle", {0, 0}, {0, 1}, {0, 0}, {30, 0});
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Sets the starting value once both rects are linked, without raising a change event.
        slider->SetValueWithoutNotify(0.0f);
        return slider;
    }
    // A 400x400 viewport at the centre with a 400x1200 content hanging from its top.
    ScrollView* MakeList(ScrollView::MovementType movement, bool inertia = false) {
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage(canvas, "list", {0, 0}, {400, 400});
        auto* scroll = view->gameObject()->AddComponent<ScrollView>();
        // Anchored and pivoted at the top edge, so an offset of 0 shows the top of the list and a
        // larger y moves the content up. The bottom shows at 1200 - 400 = 800, the limit used by
        // the tests below.
        auto* content = MakeRect(view, "content", {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1.0f});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->vertical = true;
        scroll->movementType = movement;
        scroll->inertia = inertia;
        // Runs the new components for one frame before a test sends its first touch.
        Frame();
        return scroll;
    }
    float ContentY(ScrollView* s) { return s->content->anchoredPosition().y; }
};

TEST_F(UIWidgetTest, SliderDragSetsTheValueAndMovesFillAndHandle) {
    Slider* slider = MakeSlider();
    std::vector<float> reported;
    // The subscription is kept in a local so that the listener stays attached for the length of
    // the test.
    engine::Subscription listening = slider->onValueChanged.Add([&](float v) { reported.push_back(v); });
    Drag(At(-300, 0), At(150, 0), 5);
    // The finger ends 450 units from the left end of a 600 unit slider: 450 / 600 = 0.75. The
    // fill's right anchor and the handle's left anchor take the same fraction.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    EXPECT_NEAR(slider->fillRect->anchorMax.x, 0.75f, 1e-3f);
    EXPECT_NEAR(slider->handleRect->anchorMin.x, 0.75f, 1e-3f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back(), 0.75f, 1e-3f);
    // Small moves count at once: no drag threshold on a slider.
    Down(At(0, 0));
    // The press alone sets the value, before any movement: 300 / 600 = 0.5. Three units further
    // gives 303 / 600 = 0.505.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    Move(At(3, 0));
    EXPECT_NEAR(slider->value(), 0.505f, 1e-3f);
    Up(At(3, 0));
    // Past the end clamps.
    Drag(At(0, 0), At(800, 0), 4);
    // The drag ends at 1100 / 600, about 1.83, which is held at the maximum of 1.
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

TEST_F(UIWidgetTest, SliderRangeDirectionAndInteractable) {
    Slider* slider = MakeSlider();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // A third of the way along gives 0.33 * 10 = 3.3, which whole numbers round to 3.
    Tap(At(-300 + 600 * 0.33f, 0));
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);

    slider->direction = Slider::Direction::RightToLeft;
    Tap(At(-300 + 600 * 0.25f, 0));
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);  // 75 % from the right end, rounded
    // From right to left the fill is pinned to the right edge and grows leftwards, so a value of 8
    // out of 10 covers 0.2 to 1.
    EXPECT_NEAR(slider->fillRect->anchorMin.x, 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    slider->SetInteractable(false);
    // This tap would give about 1 if it counted, since it lies 50 units from the right end.
    // Staying at 8 shows that it was ignored.
    Tap(At(250, 0));
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);

    // Code can still set the value while touches are refused, and the range still applies to it.
    slider->SetValue(42.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // NaN fails every comparison, so an ordinary clamp could let it through. It has to end as a
    // real number, here 0, which is also the minimum.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(UIWidgetTest, SliderWithAFilledImageSetsItsFillAmount) {
    Slider* slider = MakeSlider();
    Image* fill = slider->fillRect->GetComponent<Image>();
    // The type is changed before the value is set, because it decides how the slider shows it. A
    // filled image gets its fill amount, and the rect's anchors stay fully stretched; otherwise
    // the anchors would move to 0.4.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    EXPECT_EQ(slider->fillRect->anchorMax, glm::vec2(1, 1));
}

TEST_F(UIWidgetTest, ToggleFlipsOnTapAndShowsItsMark) {
    Canvas* canvas = MakeCanvas();
    Image* box = MakeImage(canvas, "toggle", {0, 0}, {100, 100});
    Image* mark = MakeImage(box, "mark", {0, 0}, {60, 60});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;  // assigned after the toggle woke: hidden from the next frame on
    // Lets the toggle pick up the mark assigned after it was added, so the mark is hidden by the
    // first check.
    Frame();
    std::vector<bool> seen;
    engine::Subscription listening = toggle->onValueChanged.Add([&](bool on) { seen.push_back(on); });
    EXPECT_FLOAT_EQ(mark->toggleAlpha(), 0.0f);
    Tap(At(0, 0));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(mark->toggleAlpha(), 1.0f);
    Tap(At(0, 0));
    EXPECT_FALSE(toggle->isOn());
    // One event per flip, each carrying the new state.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UIWidgetTest, ToggleGroupKeepsOneTabOn) {
    Canvas* canvas = MakeCanvas();
    auto* groupObj = MakeRect(canvas, "tabs", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<int> becameOn;
    engine::Subscriptions listening;
    for (int i = 0; i < 3; ++i) {
        // The tabs are 200 wide and centred at -300, 0 and 300, so they don't overlap and a tap at
        // 300 can reach just the third.
        Image* img = MakeImage(groupObj, "tab" + std::to_string(i), {-300.0f + 300.0f * i, 0}, {200, 100});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the events
        // arrive. Off events are dropped, so the list holds just the order in which tabs came on.
        listening += t->onValueChanged.Add([&becameOn, i](bool on) {
            if (on) becameOn.push_back(i);
        });
        tabs.push_back(t);
    }
    tabs[0]->SetIsOn(true);
    Tap(At(300, 0));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_EQ(group->ActiveToggle(), tabs[2]);
    Tap(At(300, 0));  // the tab that is on stays on
    EXPECT_TRUE(tabs[2]->isOn());
    // The first entry comes from the call in code and the second from the first tap. The repeated
    // tap adds nothing, as the tab was already on.
    EXPECT_EQ(becameOn, (std::vector<int>{0, 2}));
    // With switching off allowed, the same tap that did nothing before now leaves the group with
    // no tab on.
    group->allowSwitchOff = true;
    Tap(At(300, 0));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UIWidgetTest, ClampedScrollViewStopsAtBothEnds) {
    ScrollView* list = MakeList(ScrollView::MovementType::Clamped);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1.0f, 1e-4f);  // showing the top
    // Pulling down at the top goes nowhere.
    Drag(At(0, 0), At(0, -300));
    Frames(5);
    EXPECT_NEAR(ContentY(list), 0.0f, 1e-3f);
    // Pushing up scrolls, and stops once the bottom shows.
    Drag(At(0, -150), At(0, 150));
    EXPECT_NEAR(ContentY(list), 270.0f, 1e-2f);  // 300 minus the stretch before the drag began
    // Each drag has four steps of 95 units, and the first step goes into starting the drag, which
    // leaves 285. From 270 the two would reach 840, so the content has to stop at 800.
    Drag(At(0, -190), At(0, 190), 4);
    Drag(At(0, -190), At(0, 190), 4);
    Frames(5);
    EXPECT_NEAR(ContentY(list), 800.0f, 1e-3f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(UIWidgetTest, ElasticScrollViewOverstretchesThenSpringsBack) {
    ScrollView* list = MakeList(ScrollView::MovementType::Elastic);
    Down(At(0, 0));
    // Ten moves of 40 units pull the finger 400 below its start, in the direction where the list
    // has nothing more to show.
    for (int i = 1; i <= 10; ++i) Move(At(0, -40.0f * i));
    const float pulled = ContentY(list);
    EXPECT_LT(pulled, -10.0f);   // it followed past the top ...
    EXPECT_GT(pulled, -390.0f);  // ... but less than the finger did
    Up(At(0, -400));
    // Two seconds of frames for the spring to settle, with no touch held.
    Frames(120);
    EXPECT_NEAR(ContentY(list), 0.0f, 0.5f);
}

TEST_F(UIWidgetTest, InertiaKeepsTheContentMovingAfterRelease) {
    ScrollView* list = MakeList(ScrollView::MovementType::Clamped, true);
    Drag(At(0, -150), At(0, 90), 4);
    // Taken right after the release, so any further movement comes from inertia and not from the
    // finger.
    const float atRelease = ContentY(list);
    EXPECT_GT(list->velocity().y, 0.0f);
    Frames(30);
    EXPECT_GT(ContentY(list), atRelease + 20.0f);
    // Ten more seconds. The speed check is exact, so the velocity must really end at zero and not
    // merely become small, and the content must not have run past the bottom.
    Frames(600);
    EXPECT_EQ(list->velocity().y, 0.0f);
    EXPECT_LE(ContentY(list), 800.0f + 1e-3f);
}

TEST_F(UIWidgetTest, ScrollPositionCanBeSetAndReported) {
    ScrollView* list = MakeList(ScrollView::MovementType::Clamped);
    std::vector<glm::vec2> changes;
    engine::Subscription listening = list->onValueChanged.Add([&](glm::vec2 p) { changes.push_back(p); });
    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 800
    // unit range.
    list->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentY(list), 400.0f, 1e-3f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0.5f, 1e-4f);
    list->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(ContentY(list), 800.0f, 1e-3f);
    Frame();
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.0f, 1e-4f);
    // The mouse wheel scrolls too: up shows what is above.
    Frame([&] {
        // The fixture parks the mouse far off screen, so it has to be moved over the list for the
        // wheel to reach it.
        Input::SetMousePosition(At(0, 0));
        Input::AddWheel(2);
    });
    // Two wheel steps move the content 100 units back from 800, which is 50 per step.
    EXPECT_NEAR(ContentY(list), 700.0f, 1e-3f);
}

TEST_F(UIWidgetTest, DraggingAListDoesNotClickItsItems) {
    ScrollView* list = MakeList(ScrollView::MovementType::Clamped);
    // The item's centre is 100 below the top of the content, so at the start it covers y 0 to 200
    // on screen and a touch at 100 hits its middle.
    auto* item = MakeRect(list->content.get(), "item", {0.5f, 1}, {0.5f, 1}, {0, -100}, {400, 200});
    item->gameObject()->AddComponent<Image>();
    auto* button = item->gameObject()->AddComponent<Toggle>();
    Tap(At(0, 100));
    ASSERT_TRUE(button->isOn());  // a plain tap reaches it
    // Switched off again, so that a click wrongly raised by the drag would show as on.
    button->SetIsOn(false);
    // The list follows the finger, so the item is still under it at the release. Being over the
    // same item is therefore not enough to make a click once a drag has begun.
    Drag(At(0, 100), At(0, 180), 4);
    EXPECT_FALSE(button->isOn());
    EXPECT_GT(ContentY(list), 0.0f);
}

}  // namespace
