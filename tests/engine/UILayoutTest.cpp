// Canvas scaling and RectTransform layout: anchors, pivots, offsets, at two screen sizes.
#include <cmath>
#include <cstdlib>

#include "UITestKit.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"

using namespace engine;
using uitest::UIFixture;

namespace {

void ExpectRect(const RectF& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.w, w, 0.01f) << what;
    EXPECT_NEAR(r.h, h, 0.01f) << what;
}

class UILayoutTest : public UIFixture {};

TEST_F(UILayoutTest, CanvasScaleBlendsWidthAndHeightHalfway) {
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {3840, 2160, 0.5f, 2.0f},
        // A wider phone: width ratio 1.21875, height ratio 1 -> geometric mean.
        {2340, 1080, 0.5f, std::sqrt(2340.0f / 1920.0f)},
        {2340, 1080, 1.0f, 1.0f},
        {2340, 1080, 0.0f, 2340.0f / 1920.0f},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        graphics.Resize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        // The expected scales fit widthRatio^(1 - match) * heightRatio^match. For 2340x1080, match
        // 0.5 gives sqrt(1.21875), about 1.104, while 1 follows the height alone and 0 the width
        // alone. No frame runs after the resize, so the scale has to be current when read.
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas measures the screen in its own units: at 1280 pixels and scale 2/3 it is
        // still 1920 units wide.
        EXPECT_NEAR(canvas->size().x, c.w / c.scale, 0.01f);
        EXPECT_NEAR(canvas->size().y, c.h / c.scale, 0.01f);
    }
}

TEST_F(UILayoutTest, AnchorsPlaceRectsAtTwoScreenSizes) {
    Canvas* canvas = MakeCanvas();
    // y up: a bottom-left anchored box 100 up and 50 right of the corner.
    RectTransform* bottomLeft = MakeRect(canvas, "bl", {0, 0}, {0, 0}, {50, 100}, {200, 80}, {0, 0});
    // The pivot is the box's own top-right corner, so it sits 20 left of and 30 below the screen
    // corner: left is 1920 - 20 - 100 = 1800, top is 30.
    RectTransform* topRight = MakeRect(canvas, "tr", {1, 1}, {1, 1}, {-20, -30}, {100, 100}, {1, 1});
    RectTransform* stretch = MakeRect(canvas, "stretch", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The first pair is the lower-left inset and the second the upper-right, negative meaning
    // inwards. That leaves 10 at the left, 30 at the right, 40 at the top and 20 at the bottom, so
    // 1880x1020 at the reference size.
    stretch->SetOffsets({10, 20}, {-30, -40});
    // The anchors are apart in x and together in y, so a size of 0 means full width across while
    // 150 is the real height.
    RectTransform* topBar = MakeRect(canvas, "bar", {0, 1}, {1, 1}, {0, 0}, {0, 150}, {0.5f, 1});
    RectTransform* child = MakeRect(bottomLeft, "child", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {20, 20});

    // At the reference size one unit is one pixel; screen y runs down.
    graphics.Resize(1920, 1080);
    ExpectRect(bottomLeft->screenRect(), 50, 1080 - 180, 200, 80, "bl 1080p");
    ExpectRect(topRight->screenRect(), 1920 - 120, 30, 100, 100, "tr 1080p");
    ExpectRect(stretch->screenRect(), 10, 40, 1920 - 40, 1080 - 60, "stretch 1080p");
    ExpectRect(topBar->screenRect(), 0, 0, 1920, 150, "bar 1080p");
    // The parent spans y 900 to 980 with its centre at (150, 940). The child's centre is 10
    // higher, at 930, so its 20-unit box starts at x 140 and y 920.
    ExpectRect(child->screenRect(), 50 + 90, 1080 - 180 + 20, 20, 20, "child 1080p");

    // 1280x720: scale 2/3 on everything, anchors stay at the corners.
    graphics.Resize(1280, 720);
    const float k = 2.0f / 3.0f;
    ExpectRect(bottomLeft->screenRect(), 50 * k, 720 - 180 * k, 200 * k, 80 * k, "bl 720p");
    ExpectRect(topRight->screenRect(), 1280 - 120 * k, 30 * k, 100 * k, 100 * k, "tr 720p");
    ExpectRect(stretch->screenRect(), 10 * k, 40 * k, 1280 - 40 * k, 720 - 60 * k, "stretch 720p");
    ExpectRect(topBar->screenRect(), 0, 0, 1280, 150 * k, "bar 720p");
    ExpectRect(child->screenRect(), (50 + 90) * k, 720 - (180 - 20) * k, 20 * k, 20 * k, "child 720p");
}

TEST_F(UILayoutTest, StretchedRectGrowsWithAWiderScreen) {
    Canvas* canvas = MakeCanvas();
    RectTransform* full = MakeRect(canvas, "full", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    graphics.Resize(2340, 1080);
    // The scale is about 1.104, so the canvas is about 2120 by 978 units; the rect follows it and
    // still covers the screen exactly.
    const float s = canvas->scaleFactor();
    EXPECT_NEAR(full->size().x, 2340 / s, 0.01f);
    EXPECT_NEAR(full->size().y, 1080 / s, 0.01f);
    ExpectRect(full->screenRect(), 0, 0, 2340, 1080, "full");
}

TEST_F(UILayoutTest, ScaleAndRotationTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas, "box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    box->transform()->SetLocalScale({2, 2, 1});
    ExpectRect(box->screenRect(), 960 - 200, 540 - 100, 400, 200, "scaled");
    // Scale goes back to 1 so that the rotation is measured by itself.
    box->transform()->SetLocalScale({1, 1, 1});
    box->transform()->SetLocalEulerZ(90);
    // The turned 200x100 box is 100 wide and 200 high on screen, still centred on the pivot at
    // (960, 540).
    ExpectRect(box->screenRect(), 960 - 50, 540 - 100, 100, 200, "turned");
    // The same point maps back.
    const glm::vec2 local{30, -20};
    // The box is still turned by 90 degrees, so the round trip has to undo rotation as well as
    // offset and the y flip.
    const glm::vec2 back = box->ScreenToLocal(box->LocalToScreen(local));
    EXPECT_NEAR(back.x, local.x, 1e-3f);
    EXPECT_NEAR(back.y, local.y, 1e-3f);
    // Counter-clockwise: local +x now points up the screen.
    const glm::vec2 right = box->LocalToScreen({10, 0});
    EXPECT_NEAR(right.x, 960, 1e-3f);
    EXPECT_NEAR(right.y, 530, 1e-3f);
}

TEST_F(UILayoutTest, AnchoredPositionLivesInTheTransform) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas, "box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    box->transform()->SetLocalPosition({0, 250, 0});
    EXPECT_EQ(box->anchoredPosition(), glm::vec2(0, 250));
    // The centre moves up to 540 - 250 = 290, and half the height puts the top at 240.
    ExpectRect(box->screenRect(), 910, 540 - 300, 100, 100, "moved up");
    box->SetSize({300, 40});
    EXPECT_EQ(box->sizeDelta, glm::vec2(300, 40));
    RectTransform* fill = MakeRect(canvas, "fill", {0, 0}, {1, 0}, {0, 0}, {0, 0});
    fill->SetSize({1000, 60});
    // SetSize asks for a final size, while sizeDelta is what gets added to the span between the
    // anchors. Across the full 1920 width, 1000 therefore needs a delta of -920.
    EXPECT_NEAR(fill->sizeDelta.x, 1000 - 1920, 1e-3f);
    EXPECT_NEAR(fill->size().x, 1000, 1e-3f);
}

TEST_F(UILayoutTest, RectsWithoutACanvasUseTheDefaultScreenCanvas) {
    RectTransform* loose = MakeRect(nullptr, "loose", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    // With no parent the rect is still laid out on a 1920x1080 screen: 10 high from the
    // bottom-left corner puts its top at 1070.
    ExpectRect(loose->screenRect(), 0, 1070, 10, 10, "loose");
}

TEST_F(UILayoutTest, SafeAreaIsTheWholeScreenUnlessInsetsAreGiven) {
    // The variable may be set in the environment running the tests, so it is removed before the
    // default is checked.
    unsetenv("SNAKE_SAFE_AREA");
    ExpectRect(Screen::safeArea(), 0, 0, 1920, 1080, "desktop");
    struct Case {
        // The four numbers are left, top, right and bottom insets in pixels: 88,0,44,21 leaves a
        // width of 1920 - 88 - 44 and a height of 1080 - 21. One bad number rejects the whole
        // value rather than just that side.
        const char* value;
        RectF expected;
    } cases[] = {
        {"88,0,44,21", {88, 0, 1920 - 132, 1080 - 21}},
        {"0, 30, 0, 0", {0, 30, 1920, 1050}},
        {"left", {0, 0, 1920, 1080}},      // malformed: whole screen
        {"1,2,3", {0, 0, 1920, 1080}},     // too few
        {"-5,0,0,0", {0, 0, 1920, 1080}},  // negative
    };
    uitest::LogCapture log;
    for (const Case& c : cases) {
        setenv("SNAKE_SAFE_AREA", c.value, 1);
        ExpectRect(Screen::safeArea(), c.expected.x, c.expected.y, c.expected.w, c.expected.h, c.value);
        Screen::safeArea();  // a second read logs nothing new
    }
    // Three of the five values are malformed and each is read twice, so a count of 3 means one
    // message per bad value and none for the good ones.
    EXPECT_EQ(log.Count("SNAKE_SAFE_AREA"), 3);
    unsetenv("SNAKE_SAFE_AREA");
    Screen::SetSafeAreaInsets(100, 0, 0, 0);
    ExpectRect(Screen::safeArea(), 100, 0, 1820, 1080, "override");
    // The override outlives this test's objects, so it has to be cleared or later tests in the
    // same process would see the inset screen.
    Screen::ClearSafeAreaOverride();
    ExpectRect(Screen::safeArea(), 0, 0, 1920, 1080, "cleared");
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
}

TEST_F(UILayoutTest, LayoutGroupStacksGridsAndFitsItsChildren) {
    Canvas* canvas = MakeCanvas();
    // A 400-unit-wide list hanging from the screen's top-left corner.
    RectTransform* list = MakeRect(canvas, "list", {0, 1}, {0, 1}, {0, 0}, {400, 100}, {0, 1});
    auto* group = list->gameObject()->AddComponent<LayoutGroup>();
    // The last two paddings are top 20 and bottom 10, and the two 5s leave 390 of the 400 units
    // for content.
    group->padding = {5, 5, 20, 10};
    group->spacing = {0, 10};
    group->childAlignment = {0.5f, 1.0f};
    group->fitContent = true;
    std::vector<RectTransform*> rows;
    // The rows get stretching anchors, yet the checks expect exactly 100x50, so Arrange has to
    // place them by their size and not by those anchors.
    for (int i = 0; i < 4; ++i)
        rows.push_back(MakeRect(list, "row" + std::to_string(i), {0, 0}, {1, 1}, {0, 0}, {100, 50}));
    rows[2]->gameObject()->SetActive(false);  // inactive children take no room
    group->Arrange();
    // The middle alignment centres each row in the inner width: 5 + (390 - 100) / 2 = 150. Rows
    // then step by 50 + 10, and row 3 takes the place that row 2 gave up.
    ExpectRect(rows[0]->screenRect(), 150, 20, 100, 50, "row 0");
    ExpectRect(rows[1]->screenRect(), 150, 80, 100, 50, "row 1");
    ExpectRect(rows[3]->screenRect(), 150, 140, 100, 50, "row 3");
    // Fitting replaces the list's initial height of 100 with padding, three visible rows and two
    // gaps: 200.
    EXPECT_NEAR(list->size().y, 20 + 50 * 3 + 10 * 2 + 10, 1e-3f);

    group->stretchChildren = true;
    group->Arrange();
    ExpectRect(rows[0]->screenRect(), 5, 20, 390, 50, "stretched");

    group->kind = LayoutGroup::Kind::Grid;
    group->cellSize = {120, 120};
    group->spacing = {10, 10};
    group->childAlignment = {0, 1};
    rows[2]->gameObject()->SetActive(true);
    group->Arrange();  // 390 inner units hold three 120-unit columns
    // Three columns need 3 * 120 + 2 * 10 = 380 of the 390 units, and a fourth would not fit. Cell
    // 2 starts at 5 + 2 * 130, and cell 3 wraps to the second line at 20 + 130.
    ExpectRect(rows[0]->screenRect(), 5, 20, 120, 120, "cell 0");
    ExpectRect(rows[2]->screenRect(), 5 + 260, 20, 120, 120, "cell 2");
    ExpectRect(rows[3]->screenRect(), 5, 20 + 130, 120, 120, "cell 3");
    EXPECT_NEAR(list->size().y, 20 + 250 + 10, 1e-3f);

    group->kind = LayoutGroup::Kind::Horizontal;
    group->stretchChildren = false;
    // The stretched and grid passes used other sizes, so each item gets a known size before the
    // next pass.
    for (auto* r : rows) r->sizeDelta = {60, 40};
    group->Arrange();
    // A horizontal group fits its width instead: four items, three gaps and both side paddings
    // make 280.
    EXPECT_NEAR(list->size().x, 5 + 4 * 60 + 3 * 10 + 5, 1e-3f);
    ExpectRect(rows[1]->screenRect(), 5 + 70, 20, 60, 40, "row item 1");
}

}  // namespace
