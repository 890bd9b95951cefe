// The toast: slide down, stay, slide back, hide; restart on a new message; unscaled time.
#include <string>

#include "MenuTestKit.h"
#include "engine/ui/Text.h"
#include "menu/MessageUI.h"

namespace {

// Checks the notice toast from the hub call to the screen: MainController::ShowNotice is raised,
// frames are stepped, and the panel's height, label and active flag are read back. SetUp builds a
// toast on a popup canvas and keeps its rest height in startY, from which the lowered position is
// worked out. Time is counted in stepped frames, so the expectations are exact: 30 down, 120
// resting, 30 back.
class MessageUITest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        engine::GameObject* canvas = PopupLook::MakePopupCanvas();
        toast = PopupLook::MakeMessageUI(canvas->transform());
        panel = toast->m_content.get();
        startY = toast->startPosition().y;
    }
    // Local y grows upward, so the lowered panel sits at startY - kSlideUnits, while screenRect
    // counts down from the top edge.
    float Y() const { return panel->transform()->localPosition().y; }
    std::string Label() const {
        return panel->transform()->Find("text")->gameObject()->GetComponent<engine::Text>()->text;
    }

    MessageUI* toast = nullptr;
    engine::GameObject* panel = nullptr;
    float startY = 0.0f;
};

TEST_F(MessageUITest, HiddenAboveTheScreenUntilANoticeComes) {
    EXPECT_FALSE(panel->activeSelf());
    const engine::RectF rest = panel->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_LE(rest.y + rest.h, 0.0f);  // wholly above the top edge
    // Shown: wholly on screen, near the top.
    MainController::ShowNotice("hello");
    Frames(30);
    const engine::RectF shown = panel->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(shown.y, 0.0f);
    EXPECT_LT(shown.y + shown.h, 1080.0f / 3.0f);
}

TEST_F(MessageUITest, SlidesDownStaysTwoSecondsAndSlidesBack) {
    MainController::ShowNotice("No Video ads are available at the moment");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Label(), "No Video ads are available at the moment");
    struct Step {
        int frames;  // frames since the notice
        float y;     // expected local y, or NAN for "between"
        bool shown;
    };
    const float down = startY - MessageUI::kSlideUnits;
    // Frame counts are totals since the notice: the slide ends at 30, the rest at 150 and the way
    // back at 180. Frame 179 pins the end to the very frame, since the panel must still be shown
    // and moving there.
    const Step steps[] = {
        {0, startY, true}, {30, down, true}, {90, down, true},     {150, down, true},
        {165, NAN, true},  {179, NAN, true}, {180, startY, false},
    };
    int done = 0;
    for (const Step& s : steps) {
        // Only the difference is stepped: from row 90 to row 150 it runs 60 frames.
        Frames(s.frames - done);
        done = s.frames;
        SCOPED_TRACE(s.frames);
        EXPECT_EQ(panel->activeSelf(), s.shown);
        if (std::isnan(s.y)) {
            EXPECT_GT(Y(), down);
            EXPECT_LT(Y(), startY);
        } else {
            EXPECT_NEAR(Y(), s.y, 1e-3f);
        }
    }
    Frames(15);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(Y(), startY, 1e-3f);
}

TEST_F(MessageUITest, HalfWayDownAfterAQuarterSecond) {
    MainController::ShowNotice("hello");
    Frames(15);
    EXPECT_LT(Y(), startY - 150.0f);  // the default ease runs fast first
    EXPECT_GT(Y(), startY - MessageUI::kSlideUnits);
}

TEST_F(MessageUITest, ANewMessageRestartsTheToastFromTheTop) {
    MainController::ShowNotice("first");
    Frames(100);  // resting low
    MainController::ShowNotice("second");
    EXPECT_EQ(Label(), "second");
    EXPECT_NEAR(Y(), startY, 1e-3f);
    Frames(30);
    EXPECT_NEAR(Y(), startY - MessageUI::kSlideUnits, 1e-3f);
    // 30 + 149 = 179 frames after the second notice, one short of its end; the first would have
    // ended at its own frame 180, only 80 frames after the second came.
    Frames(149);  // the first toast would have ended long ago
    EXPECT_TRUE(panel->activeSelf());
    Frames(1);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MessageUITest, MovesWhileTheGameIsPaused) {
    engine::Time::timeScale = 0.0f;
    MainController::ShowNotice("paused");
    Frames(30);
    EXPECT_NEAR(Y(), startY - MessageUI::kSlideUnits, 1e-3f);
    Frames(150);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MessageUITest, StopsListeningWhenDestroyed) {
    EXPECT_EQ(MainController::noticeEvent.Count(), 1u);
    // Destroying takes effect with the next step, hence the Frame before the count.
    engine::World::Get().Destroy(toast->gameObject());
    Frame();
    EXPECT_EQ(MainController::noticeEvent.Count(), 0u);
    MainController::ShowNotice("nobody hears this");
}

}  // namespace
