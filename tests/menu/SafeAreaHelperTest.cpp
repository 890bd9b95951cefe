// A full-width panel moves its left edge clear of the safe area's left inset on its first frame.
#include "MenuTestKit.h"
#include "engine/ui/Canvas.h"
#include "menu/SafeAreaHelper.h"

namespace {

class SafeAreaHelperTest : public MenuFixture {};

TEST_F(SafeAreaHelperTest, TheLeftInsetShiftsTheLeftEdgeOnly) {
    struct Case {
        int screenW, screenH;
        float insetPixels;
        float expectedUnits;  // inset in canvas units
    };
    const Case cases[] = {{1920, 1080, 0.0f, 0.0f}, {1920, 1080, 90.0f, 90.0f}, {960, 540, 90.0f, 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insetPixels);
        graphics.Resize(c.screenW, c.screenH);
        engine::Screen::SetSafeAreaInsets(c.insetPixels, 0.0f, 0.0f, 0.0f);
        engine::Canvas* canvas = MakeCanvas();
        engine::RectTransform* panel = engine::RectTransform::Create("top-bar", canvas->transform());
        panel->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        panel->sizeDelta = {0.0f, 140.0f};
        panel->SetAnchoredPosition({0.0f, -70.0f});
        panel->gameObject()->AddComponent<SafeAreaHelper>();
        Frame();
        EXPECT_NEAR(panel->anchoredPosition().x, c.expectedUnits * 0.5f, 1e-3f);
        EXPECT_NEAR(panel->anchoredPosition().y, -70.0f, 1e-3f);
        EXPECT_NEAR(panel->sizeDelta.x, -c.expectedUnits, 1e-3f);
        EXPECT_NEAR(panel->sizeDelta.y, 140.0f, 1e-3f);
        const engine::RectF screen = panel->screenRect();
        EXPECT_NEAR(screen.x, c.insetPixels, 0.5f);
        EXPECT_NEAR(screen.x + screen.w, static_cast<float>(c.screenW), 0.5f);
        // Once only: a later change of the insets is not followed.
        engine::Screen::SetSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        Frame();
        EXPECT_NEAR(panel->sizeDelta.x, -c.expectedUnits, 1e-3f);
        engine::World::Get().Destroy(canvas->gameObject());
        Frame();
    }
}

}  // namespace
