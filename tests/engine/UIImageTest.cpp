// What images draw: simple, sliced and filled (horizontal, vertical, radial), in canvas and
// hierarchy order, with group alpha and mask clips.
#include <cmath>

#include "UITestKit.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace engine;
using uitest::DrawCall;
using uitest::UIFixture;

namespace {

// Tests that build several scenes in one body must reset the world between them, since FilledImage
// adds another canvas on each call.
class UIImageTest : public UIFixture {
protected:
    // Clears the recorded calls first, so the result holds this one draw only and a test can
    // change a field and call again. It returns a copy, which stays valid after the next call
    // clears the recorder.
    std::vector<DrawCall> DrawNow() {
        graphics.calls.clear();
        UISystem::Draw(graphics);
        return graphics.draws();
    }
    // Builds a 400x200 image at the canvas centre with an 80x40 sprite, so one sprite pixel covers
    // 5 units on both axes and source and screen rects are easy to relate. The amount is stored as
    // given, without clamping here, so callers can pass out-of-range values. The origin is a plain
    // int because its meaning depends on the fill method.
    Image* FilledImage(Image::FillMethod method, int origin, float amount, bool clockwise = true) {
        Canvas* canvas = MakeCanvas();
        Image* img = MakeImage(canvas, "bar", {0, 0}, {400, 200});
        img->sprite = uitest::WhiteSprite(80, 40, "bar");
        img->type = Image::Type::Filled;
        img->fillMethod = method;
        img->fillOrigin = origin;
        img->fillAmount = amount;
        img->fillClockwise = clockwise;
        return img;
    }
};

// Allows a hundredth of a pixel for float rounding. For screen rects x and y are the top-left
// corner with y running down, and the label tells which case failed inside a loop.
void ExpectRect(const RectF& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.w, w, 0.01f) << what;
    EXPECT_NEAR(r.h, h, 0.01f) << what;
}

// Area covered by triangle vertices (screen pixels).
float TriangleArea(const std::vector<Graphics::Vertex>& v) {
    float area = 0;
    // Takes three vertices at a time, and the bound leaves out an incomplete last triangle; an
    // empty list gives 0. Half the absolute cross product makes winding irrelevant: (0,0),
    // (200,0), (0,200) gives 20000 in either order. Overlapping triangles would be counted twice.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                0.5f;
    return area;
}

TEST_F(UIImageTest, SimpleImageDrawsItsSpriteOverItsRect) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "icon", {100, 50}, {200, 100});
    img->sprite = uitest::WhiteSprite(20, 10, "icon");
    img->color = Color(1, 0, 0, 0.5f);
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Sprite);
    EXPECT_EQ(draws[0].sprite, "icon");
    // The canvas centre is pixel (960, 540) and positions run y up, so +50 moves the image up the
    // screen. Left is 960 + 100 - half of 200 = 960, and top is 540 - 50 - half of 100 = 440.
    ExpectRect(draws[0].dst, 960 + 100 - 100, 540 - 50 - 50, 200, 100, "icon");
    EXPECT_EQ(draws[0].tint, Color(1, 0, 0, 0.5f));
}

TEST_F(UIImageTest, ImageWithoutSpriteFillsItsRect) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "panel", {0, 0}, {100, 100});
    img->color = Color(0, 0, 0, 0.7f);
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Fill);
    ExpectRect(draws[0].dst, 910, 490, 100, 100, "panel");
}

// The same share is cut from the source and the destination, so the sprite is cropped and not
// squashed. Right origin at 0.25 keeps 20 of 80 source pixels from x 60, and 100 of 400 screen
// pixels from x 1060. Bottom origin at 0.25 keeps the last 10 source rows, from y 30, because
// source y runs down.
TEST_F(UIImageTest, HorizontalAndVerticalFillsDrawThatShareOfTheSprite) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        RectF src;  // sprite-region pixels, y down
        RectF dst;  // screen pixels
    } cases[] = {
        // 400x200 image centred: screen x 760..1160, y 440..640; sprite 80x40.
        {Image::FillMethod::Horizontal, Image::kOriginLeft, 0.5f, {0, 0, 40, 40}, {760, 440, 200, 200}},
        {Image::FillMethod::Horizontal, Image::kOriginRight, 0.25f, {60, 0, 20, 40}, {1060, 440, 100, 200}},
        {Image::FillMethod::Vertical, Image::kOriginBottom, 0.25f, {0, 30, 80, 10}, {760, 590, 400, 50}},
        {Image::FillMethod::Vertical, Image::kOriginTop, 0.5f, {0, 0, 80, 20}, {760, 440, 400, 100}},
    };
    for (const Case& c : cases) {
        // Without the reset the canvases of earlier cases would still draw, and the count below
        // would exceed one.
        World::Get().Reset();
        FilledImage(c.method, c.origin, c.amount);
        auto draws = DrawNow();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].kind, DrawCall::Region);
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " +
                                 std::to_string(c.origin) + " amount " + std::to_string(c.amount);
        ExpectRect(draws[0].src, c.src.x, c.src.y, c.src.w, c.src.h, what + " src");
        ExpectRect(draws[0].dst, c.dst.x, c.dst.y, c.dst.w, c.dst.h, what + " dst");
    }
}

TEST_F(UIImageTest, FillEndsDrawWholeOrNothing) {
    Image* img = FilledImage(Image::FillMethod::Horizontal, 0, 0.0f);
    EXPECT_TRUE(DrawNow().empty());
    // Amounts below 0 act like 0: no call is issued at all, rather than one with an empty rect.
    img->fillAmount = -3.0f;
    EXPECT_TRUE(DrawNow().empty());
    img->fillAmount = 1.0f;
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    // A full fill goes out as an ordinary Sprite call, not as a Region covering the whole sprite.
    // Amounts above 1 behave the same.
    EXPECT_EQ(draws[0].kind, DrawCall::Sprite);
    img->fillAmount = 7.0f;
    EXPECT_EQ(DrawNow()[0].kind, DrawCall::Sprite);
}

TEST_F(UIImageTest, RadialFillCoversItsShareOfTheRect) {
    for (float amount : {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}) {
        for (bool clockwise : {true, false}) {
            World::Get().Reset();
            // A square dial so angles and areas agree exactly at the quarter marks.
            Canvas* canvas = MakeCanvas();
            Image* img = MakeImage(canvas, "dial", {0, 0}, {200, 200});
            img->sprite = uitest::WhiteSprite(50, 50, "dial");
            img->type = Image::Type::Filled;
            img->fillMethod = Image::FillMethod::Radial360;
            img->fillOrigin = Image::kOrigin360Top;
            img->fillClockwise = clockwise;
            img->fillAmount = amount;
            auto draws = DrawNow();
            ASSERT_EQ(draws.size(), 1u);
            ASSERT_EQ(draws[0].kind, DrawCall::Geometry);
            // TriangleArea would silently skip leftover vertices, so the list is first checked to
            // be whole triangles.
            EXPECT_EQ(draws[0].vertices.size() % 3, 0u);
            const float area = TriangleArea(draws[0].vertices);
            // The exact float comparison works because these amounts come unchanged from the same
            // literals in the loop. The other amounts are left out because the fill goes by angle:
            // 0.1 is 36 degrees, which cuts about 3633 square pixels from this square, not 4000.
            // At 0.25 the slice is exactly one quadrant, 10000.
            if (amount == 0.25f || amount == 0.5f || amount == 0.75f) {
                EXPECT_NEAR(area, 40000 * amount, 1.0f);
            }
            // Every vertex stays in the rect; uv inside the texture.
            for (const auto& v : draws[0].vertices) {
                // The dial spans 960 - 100 to 960 + 100 across; the small margins absorb rounding
                // in the computed edge points.
                EXPECT_GE(v.x, 860 - 1e-3f);
                EXPECT_LE(v.x, 1060 + 1e-3f);
                EXPECT_GE(v.u, -1e-4f);
                EXPECT_LE(v.u, 1 + 1e-4f);
            }
            // Starting at the top, clockwise: the right half fills first.
            float sumX = 0;
            // Adds up each vertex's horizontal distance from the dial's centre. Points on the
            // vertical centre line add nothing, so the sign tells which side the fill lies on.
            for (const auto& v : draws[0].vertices) sumX += v.x - 960;
            // Up to half a turn the fill stays on one side of the centre line. Beyond that it
            // reaches the other side, and the sum would depend on how the shape is cut into
            // triangles.
            if (amount <= 0.5f) {
                EXPECT_EQ(sumX > 0, clockwise) << amount;
            }
        }
    }
}

TEST_F(UIImageTest, FilledImageTakesHitsOnlyOnItsFilledPart) {
    Image* img = FilledImage(Image::FillMethod::Horizontal, Image::kOriginLeft, 0.5f);
    // The image spans x 760 to 1160 and is filled up to 960. The point at 800 hits, while 1100 is
    // inside the rect but on the unfilled half, so the ray finds nothing.
    EXPECT_EQ(EventSystem::Get().Raycast({800, 540}), img);
    EXPECT_EQ(EventSystem::Get().Raycast({1100, 540}), nullptr);
}

TEST_F(UIImageTest, SlicedImageKeepsItsBorderAtScreenScale) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "frame", {0, 0}, {600, 300});
    img->sprite = uitest::WhiteSprite(30, 30, "frame");
    img->sprite.border = {10, 10, 10, 10};
    img->type = Image::Type::Sliced;
    // Both screen ratios become 2/3, so the canvas scale is 2/3. The 600x300 rect shrinks to
    // 400x200 about the new centre (640, 360), and the border has to shrink by the same factor to
    // keep its proportion to the frame.
    graphics.Resize(1280, 720);
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Sliced);
    EXPECT_NEAR(draws[0].borderScale, 2.0f / 3.0f, 1e-4f);
    ExpectRect(draws[0].dst, 640 - 200, 360 - 100, 400, 200, "frame");
    // Without a border it is just a sprite.
    img->sprite.border = {0, 0, 0, 0};
    // The type is still Sliced here; the empty border alone is what changes the call.
    EXPECT_EQ(DrawNow()[0].kind, DrawCall::Sprite);
}

TEST_F(UIImageTest, PreserveAspectAndNativeSize) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "photo", {0, 0}, {400, 400});
    img->sprite = uitest::WhiteSprite(200, 100, "photo");
    img->preserveAspect = true;
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    // A 2:1 sprite in a 400x400 rect is limited by the width: 400 wide, 200 high. The spare 200 is
    // split evenly, so the top is 540 - 100 = 440.
    ExpectRect(draws[0].dst, 760, 440, 400, 200, "fitted");
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, glm::vec2(200, 100));
    img->sprite.pixelsPerUnit = 380;  // a field sprite's world density does not shrink it in the UI
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta, glm::vec2(200, 100));
}

TEST_F(UIImageTest, RotatedImageDrawsTurnedAboutItsCentre) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "wheel", {0, 0}, {300, 300});
    img->sprite = uitest::WhiteSprite(30, 30, "wheel");
    img->transform()->SetLocalEulerZ(30);  // counter-clockwise
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Sprite);
    EXPECT_NEAR(draws[0].angle, -30.0f, 1e-3f);  // Graphics angles run clockwise
    // The rect passed on is the unrotated one, 960 - 150 and 540 - 150, with the turn carried
    // separately in the angle. A bounding box of the turned image here would apply the rotation
    // twice.
    ExpectRect(draws[0].dst, 810, 390, 300, 300, "wheel");
    // A rotated fill goes through triangles.
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, DrawCall::Geometry);
    // The image is still turned by 30 degrees, and turning keeps the area, so half of 300x300
    // stays 45000 wherever the triangles end up.
    EXPECT_NEAR(TriangleArea(draws[0].vertices), 300 * 150, 1.0f);
}

TEST_F(UIImageTest, CanvasesDrawBySortingOrderThenHierarchyParentsFirst) {
    // The canvas that must draw last is created first, so creation order alone could not give the
    // expected result.
    Canvas* top = MakeCanvas(10, "top");
    Canvas* bottom = MakeCanvas(-1, "bottom");
    Image* popup = MakeImage(top, "popup", {0, 0}, {10, 10});
    Image* hud = MakeImage(bottom, "hud", {0, 0}, {10, 10});
    Image* hudChild = MakeImage(hud, "hudChild", {0, 0}, {10, 10});
    Image* hudSibling = MakeImage(bottom, "hudSibling", {0, 0}, {10, 10});
    Image* hidden = MakeImage(bottom, "hidden", {0, 0}, {10, 10});
    hidden->gameObject()->SetActive(false);
    for (Image* img : {popup, hud, hudChild, hudSibling, hidden})
        img->sprite = uitest::WhiteSprite(2, 2, img->name());
    auto draws = DrawNow();
    std::vector<std::string> order;
    for (const auto& d : draws) order.push_back(d.sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"hud", "hudChild", "hudSibling", "popup"}));
    // Only the sibling order changes. hudChild stays directly behind its parent, and popup stays
    // last because the canvas order outranks the hierarchy.
    hudSibling->transform()->SetAsFirstSibling();
    order.clear();
    for (const auto& d : DrawNow()) order.push_back(d.sprite);
    EXPECT_EQ(order, (std::vector<std::string>{"hudSibling", "hud", "hudChild", "popup"}));
}

TEST_F(UIImageTest, GroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    Canvas* canvas = MakeCanvas();
    auto* popup = MakeRect(canvas, "popup", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    Image* img = MakeImage(popup, "panel", {0, 0}, {100, 100});
    img->color = Color(1, 1, 1, 0.8f);
    group->alpha = 0.5f;
    auto draws = DrawNow();
    ASSERT_EQ(draws.size(), 1u);
    // The image's own 0.8 times the group's 0.5 gives 0.4. The group sits on the parent, so its
    // alpha has to reach descendants.
    EXPECT_NEAR(draws[0].tint.a, 0.4f, 1e-5f);
    group->alpha = 0.0f;
    // At zero the image is skipped altogether instead of being sent with a transparent tint.
    EXPECT_TRUE(DrawNow().empty());
}

TEST_F(UIImageTest, MaskClipsItsSubtree) {
    Canvas* canvas = MakeCanvas();
    auto* viewport = MakeRect(canvas, "viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    viewport->gameObject()->AddComponent<RectMask>();
    MakeImage(viewport, "inside", {0, 0}, {500, 500});
    MakeImage(canvas, "outside", {0, 0}, {10, 10});
    // Works on the raw call list, because the place of Clip and Unclip among the draws is what is
    // checked.
    graphics.calls.clear();
    UISystem::Draw(graphics);
    ASSERT_GE(graphics.calls.size(), 4u);
    EXPECT_EQ(graphics.calls[0].kind, DrawCall::Clip);
    // The clip is the viewport's own rect, 200x100 around (960, 540). The child inside is 500x500
    // and still issues its Fill; the clip does the cutting.
    ExpectRect(graphics.calls[0].dst, 860, 490, 200, 100, "clip");
    EXPECT_EQ(graphics.calls[1].kind, DrawCall::Fill);
    // The clip has to end before the viewport's sibling draws, or the sibling would be cut to the
    // viewport as well.
    EXPECT_EQ(graphics.calls[2].kind, DrawCall::Unclip);
    EXPECT_EQ(graphics.calls[3].kind, DrawCall::Fill);
    EXPECT_EQ(graphics.calls.back().kind, DrawCall::Fill);  // nothing left clipped after the frame
}

TEST_F(UIImageTest, TheRenderPhaseDrawsTheCanvasOverTheWorld) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "hud", {0, 0}, {100, 100});
    img->sprite = uitest::WhiteSprite(4, 4, "hud");
    // Goes through the whole frame instead of DrawNow, which calls UISystem::Draw directly and
    // would pass even if the UI were not hooked into rendering. The canvas has to be the last draw
    // to lie on top.
    RenderSystem::RenderFrame(graphics);  // the overlay UISystem::Install set
    auto draws = graphics.draws();
    ASSERT_FALSE(draws.empty());
    EXPECT_EQ(draws.back().sprite, "hud");
}

}  // namespace

// The fixture lives in the unnamed namespace closed above, but its name is still visible in the
// rest of this source file.
TEST_F(UIImageTest, SetSpriteSlicesBorderedSpritesOnly) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "panel", {0, 0}, {600, 300});
    Sprite framed = uitest::WhiteSprite(30, 30, "framed");
    framed.border = {0, 0, 0, 8};  // one bordered side is enough
    img->SetSprite(framed);
    EXPECT_EQ(img->type, Image::Type::Sliced);
    EXPECT_EQ(img->sprite.name, "framed");
    // SetSprite chooses the type anew on each call, so a borderless sprite takes the image back
    // from Sliced to Simple.
    img->SetSprite(uitest::WhiteSprite(30, 30, "plain"));
    EXPECT_EQ(img->type, Image::Type::Simple);
    EXPECT_EQ(DrawNow()[0].kind, DrawCall::Sprite);
}

TEST_F(UIImageTest, AnAnchoredRectSitsItsPivotAwayFromItsAnchor) {
    Canvas* canvas = MakeCanvas();
    // The single anchor fills both anchorMin and anchorMax, and the position is the offset from
    // anchor to pivot. With both at the top-right, the box's corner sits 40 left of and 40 below
    // the canvas corner: on a 1920x1080 canvas it would span x 1500 to 1880 and y 40 to 136 from
    // the top.
    RectTransform* rect = RectTransform::CreateAt("corner", canvas->transform(), {1.0f, 1.0f},
                                                  {-40.0f, -40.0f}, {380.0f, 96.0f}, {1.0f, 1.0f});
    EXPECT_EQ(rect->anchorMin, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->pivot, glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(380.0f, 96.0f));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(-40.0f, -40.0f));
    EXPECT_EQ(rect->transform()->parent(), canvas->transform());
}
