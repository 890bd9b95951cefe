// Pointer routing: top-most raycast target, never through it; clicks, drags, enter/exit, buttons.
#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::At;
using uitest::UIFixture;

namespace {

// Writes every event it hears into a shared journal as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The journal is borrowed: the component keeps the pointer and never frees it, so the vector
    // must outlive every event sent here.
    explicit Recorder(std::vector<std::string>* journal) : m_journal(journal) {}
    void OnPointerDown(const PointerEventData& d) override { Log("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Log("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Log("click", d); }
    void OnPointerEnter(const PointerEventData& d) override { Log("enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Log("exit", d); }
    void OnBeginDrag(const PointerEventData& d) override { Log("begin", d); }
    void OnDrag(const PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Log("end", d); }
    // A copy of the latest event of any kind. Read it before the next input step, since a later up
    // or click overwrites it.
    PointerEventData last;

private:
    // Entries carry the object's name, as in "front:click", so names must differ within a test for
    // Count to tell targets apart.
    void Log(const char* what, const PointerEventData& d) {
        last = d;
        m_journal->push_back(name() + ":" + what);
    }
    std::vector<std::string>* m_journal;
};

class UIEventTest : public UIFixture {
protected:
    // The Recorder is what makes the image a handler. Images made with MakeImage alone can still
    // be hit by a raycast but write nothing to the journal.
    Image* Target(Component* parent, const std::string& name, glm::vec2 pos, glm::vec2 size) {
        Image* img = MakeImage(parent, name, pos, size);
        img->gameObject()->AddComponent<Recorder>(&journal);
        return img;
    }
    // Matches the whole entry, and each match adds 1 because the comparison is evaluated before
    // the +=. An entry that was never logged gives 0.
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : journal) n += e == entry;
        return n;
    }
    // Shared by all Recorders of one test. GoogleTest builds a new fixture for each test, so it
    // starts empty.
    std::vector<std::string> journal;
};

TEST_F(UIEventTest, ClickGoesToTheTopMostTargetOnly) {
    Canvas* canvas = MakeCanvas();
    // Both images are centred, so back reaches 200 units from the middle and front 100. The later
    // tap at (150, 150) therefore hits only back.
    Target(canvas, "back", {0, 0}, {400, 400});
    Target(canvas, "front", {0, 0}, {200, 200});  // later sibling: on top
    Tap(At(0, 0));
    EXPECT_EQ(Count("front:click"), 1);
    EXPECT_EQ(Count("back:click"), 0);
    EXPECT_EQ(Count("back:down"), 0);
    // Outside the front one, the back one gets it.
    Tap(At(150, 150));
    EXPECT_EQ(Count("back:click"), 1);
    EXPECT_EQ(Count("front:click"), 1);
}

TEST_F(UIEventTest, BlockingPanelSwallowsTapsMeantForWhatIsBeneath) {
    Canvas* canvas = MakeCanvas();
    Image* under = Target(canvas, "button", {0, 0}, {200, 100});
    // The panel has no handler, yet it ends the search: the press is not passed on to a sibling
    // underneath.
    Image* panel = MakeImage(canvas, "panel", {0, 0}, {1920, 1080});  // plain image, no handlers
    panel->color = Color::Clear();                                    // invisible still blocks
    Tap(At(0, 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(EventSystem::Get().Raycast(At(0, 0)), panel);

    // Each entry opens the panel in a different way. The lambdas capture panel by reference and
    // change the same object, so the loop must undo each change before the next case.
    struct Case {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"raycastTarget off", [&] { panel->raycastTarget = false; }},
        {"inactive", [&] { panel->gameObject()->SetActive(false); }},
        {"disabled graphic", [&] { panel->SetEnabled(false); }},
        {"group lets raycasts through",
         [&] { panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
    };
    for (const Case& c : cases) {
        // Clearing here lets each case expect exactly one click instead of a running total.
        journal.clear();
        c.open();
        Tap(At(0, 0));
        EXPECT_EQ(Count("button:click"), 1) << c.what;
        // Back to blocking for the next case.
        panel->raycastTarget = true;
        panel->gameObject()->SetActive(true);
        panel->SetEnabled(true);
        // Only the last case adds a group, so the lookup gives null in the others.
        if (auto* g = panel->GetComponent<CanvasGroup>()) Destroy(g);
        Frame();
    }
    (void)under;
}

// Sorting order outranks creation order: popup on canvas 10 wins over hud on canvas 5, though hud
// was created later.
TEST_F(UIEventTest, HigherSortingOrderCanvasIsOnTop) {
    Canvas* low = MakeCanvas(5, "low");
    Canvas* high = MakeCanvas(10, "high");
    Target(high, "popup", {0, 0}, {300, 300});
    Target(low, "hud", {0, 0}, {300, 300});  // created later, but on a lower canvas
    Tap(At(0, 0));
    EXPECT_EQ(Count("popup:click"), 1);
    EXPECT_EQ(Count("hud:click"), 0);
    // Now 0 against 5, so hud is on top. The order can change after creation and the next tap
    // follows it.
    high->sortingOrder = 0;
    Tap(At(0, 0));
    EXPECT_EQ(Count("hud:click"), 1);
}

TEST_F(UIEventTest, EventsBubbleToTheNearestParentWithAHandler) {
    Canvas* canvas = MakeCanvas();
    Image* button = Target(canvas, "button", {0, 0}, {300, 120});
    auto* label = MakeImage(button, "label", {0, 0}, {200, 60});  // a child graphic takes the hit
    Tap(At(0, 0));
    EXPECT_EQ(Count("button:click"), 1);
    // Raycast reports the graphic that was hit, not the object that handles the event; label has
    // no handler, so the click went up to button.
    EXPECT_EQ(EventSystem::Get().Raycast(At(0, 0)), label);
}

TEST_F(UIEventTest, ClickNeedsDownAndUpOnTheSameTarget) {
    Canvas* canvas = MakeCanvas();
    Target(canvas, "a", {-300, 0}, {200, 200});
    Target(canvas, "b", {300, 0}, {200, 200});
    // Target a covers x from -400 to -200 and b from 200 to 400, so the press starts on one,
    // crosses the gap and is released on the other.
    Down(At(-300, 0));
    Move(At(0, 0));
    Up(At(300, 0));
    EXPECT_EQ(Count("a:down"), 1);
    EXPECT_EQ(Count("a:up"), 1);  // up goes to where the press went
    EXPECT_EQ(Count("a:click"), 0);
    EXPECT_EQ(Count("b:click"), 0);
    EXPECT_EQ(Count("b:down"), 0);
}

TEST_F(UIEventTest, DragBeginsPastTheThresholdAndReportsDeltas) {
    Canvas* canvas = MakeCanvas();
    Image* pad = Target(canvas, "pad", {0, 0}, {600, 600});
    Down(At(0, 0));
    Move(At(5, 0));  // under the 10 px threshold
    EXPECT_EQ(Count("pad:begin"), 0);
    // This step is only 7 px, but the pointer is now 12 px from the press point, so the threshold
    // applies to the total distance. Begin and the first drag arrive together.
    Move(At(12, 0));
    EXPECT_EQ(Count("pad:begin"), 1);
    EXPECT_EQ(Count("pad:drag"), 1);
    Move(At(40, -10));
    auto* rec = pad->GetComponent<Recorder>();
    // The delta is measured from the previous position: 40 - 12 = 28 across. Going down 10 in At
    // coordinates gives +10, because screen y grows downwards.
    EXPECT_EQ(rec->last.delta, glm::vec2(28, 10));
    EXPECT_EQ(rec->last.pressPosition, At(0, 0));
    EXPECT_TRUE(rec->last.dragging);
    Up(At(40, -10));
    EXPECT_EQ(Count("pad:end"), 1);
    // Dragged on its own drag target: still counts as a click on release over it.
    EXPECT_EQ(Count("pad:click"), 1);
}

TEST_F(UIEventTest, ADragTakenByAParentCancelsTheChildsClick) {
    Canvas* canvas = MakeCanvas();
    Image* list = Target(canvas, "list", {0, 0}, {600, 600});
    auto* item = MakeImage(list, "item", {0, 0}, {400, 100});
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    engine::Subscription listening = button->onClick.Add([&] { ++clicks; });
    // The item has a Button but no drag handler, so the 100 unit drag goes to the list's Recorder,
    // and the button loses its press without a click.
    Drag(At(0, 0), At(0, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Count("list:begin"), 1);
    EXPECT_FALSE(button->isPressed());
    // A plain tap still clicks afterwards, so the cancelled press leaves nothing behind.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, EnterAndExitFollowTheFinger) {
    Canvas* canvas = MakeCanvas();
    Image* outer = Target(canvas, "outer", {0, 0}, {600, 600});
    Image* inner = MakeImage(outer, "inner", {0, 0}, {100, 100});
    inner->gameObject()->AddComponent<Recorder>(&journal);
    Down(At(200, 0));
    EXPECT_EQ(Count("outer:enter"), 1);
    // Moving onto a child adds an enter for the child alone, since the pointer is still within the
    // parent's hierarchy.
    Move(At(0, 0));
    EXPECT_EQ(Count("inner:enter"), 1);
    EXPECT_EQ(Count("outer:enter"), 1);  // still inside the parent: no second enter
    EXPECT_EQ(Count("outer:exit"), 0);
    // A lifted finger no longer hovers, so both child and parent get their exit, although the
    // position did not change.
    Up(At(0, 0));
    EXPECT_EQ(Count("inner:exit"), 1);
    EXPECT_EQ(Count("outer:exit"), 1);
}

TEST_F(UIEventTest, MaskedPartsTakeNoHits) {
    Canvas* canvas = MakeCanvas();
    auto* viewport = MakeRect(canvas, "viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->gameObject()->AddComponent<RectMask>();
    Target(viewport, "wide", {0, 0}, {800, 100});
    // The image reaches 400 units to each side but the mask only 100: x = 300 is on the image and
    // clipped, x = 50 is inside both.
    Tap(At(300, 0));  // on the image, outside the mask
    EXPECT_EQ(Count("wide:click"), 0);
    Tap(At(50, 0));
    EXPECT_EQ(Count("wide:click"), 1);
}

TEST_F(UIEventTest, ButtonClicksOnlyWhenInteractable) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "button", {0, 0}, {300, 120});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    engine::Subscription listening = button->onClick.Add([&] { ++clicks; });
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(img->transitionTint(), button->colors.disabled);

    button->SetInteractable(true);
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    // The group blocks the button without touching the button's own flag; both must allow
    // interaction for a click.
    group->interactable = false;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 2);

    button->gameObject()->SetActive(false);
    // Press is called directly, with no pointer or raycast involved, so it is the button itself
    // that ignores the call while inactive.
    button->Press();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEventTest, PressedLookTintsOrScalesWhileHeld) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "button", {0, 0}, {300, 120});
    auto* button = img->gameObject()->AddComponent<Button>();
    Down(At(0, 0));
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(img->transitionTint(), button->colors.pressed);
    Up(At(0, 0));
    EXPECT_EQ(img->transitionTint(), button->colors.normal);

    button->transition = Selectable::Transition::Scale;
    auto* rt = button->GetComponent<RectTransform>();
    Down(At(0, 0));
    EXPECT_FLOAT_EQ(rt->feedbackScale, 0.95f);
    // The feedback scale also shrinks the screen rectangle: 300 * 0.95 = 285. In this mode the
    // tint stays white, so only the size shows the press.
    EXPECT_NEAR(rt->screenRect().w, 300 * 0.95f, 1e-3f);
    EXPECT_EQ(img->transitionTint(), Color::White());
    Up(At(0, 0));
    EXPECT_FLOAT_EQ(rt->feedbackScale, 1.0f);
}

TEST_F(UIEventTest, TwoFingersPressTwoButtonsAtOnce) {
    Canvas* canvas = MakeCanvas();
    Image* left = Target(canvas, "left", {-500, 0}, {200, 200});
    Image* right = Target(canvas, "right", {500, 0}, {200, 200});
    // Both touches are fed into the same frame, so each must keep its own press target and pointer
    // id.
    Frame([&] {
        Input::TouchDown(0, At(-500, 0));
        Input::TouchDown(1, At(500, 0));
    });
    EXPECT_EQ(Count("left:down"), 1);
    EXPECT_EQ(Count("right:down"), 1);
    EXPECT_EQ(left->GetComponent<Recorder>()->last.pointerId, 0);
    EXPECT_EQ(right->GetComponent<Recorder>()->last.pointerId, 1);
    // The second argument is the finger that lifts; finger 0 keeps its press and stays over the
    // UI.
    Up(At(500, 0), 1);
    EXPECT_EQ(Count("right:click"), 1);
    EXPECT_EQ(Count("left:up"), 0);  // finger 0 is still down
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI(0));
    Up(At(-500, 0), 0);
    EXPECT_EQ(Count("left:click"), 1);
}

TEST_F(UIEventTest, TouchDownAndUpInOneFrameStillClicks) {
    Canvas* canvas = MakeCanvas();
    Target(canvas, "t", {0, 0}, {200, 200});
    // Down and up arrive before the frame can process either, so the press must not be lost. The
    // two extra frames allow for a click delivered later than the first frame.
    Frame([&] {
        Input::TouchDown(0, At(0, 0));
        Input::TouchUp(0, At(0, 0));
    });
    Frames(2);
    EXPECT_EQ(Count("t:click"), 1);
}

TEST_F(UIEventTest, VanishedTouchIsCanceledWithoutAClick) {
    Canvas* canvas = MakeCanvas();
    Target(canvas, "t", {0, 0}, {200, 200});
    Down(At(0, 0));
    // Drops the touch without a TouchUp. The pressed target still hears an up, so it can release
    // its state, but gets no click.
    Input::Reset();
    // Parks the mouse away from the target, so the counted events come from the touch alone.
    Input::SetMousePosition({-1000, -1000});
    Frame();
    EXPECT_EQ(Count("t:up"), 1);
    EXPECT_EQ(Count("t:click"), 0);
}

TEST_F(UIEventTest, HandlerDestroyingItsObjectIsSafe) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage(canvas, "closer", {0, 0}, {200, 200});
    auto* trigger = img->gameObject()->AddComponent<EventTrigger>();
    GameObject* go = img->gameObject();
    // go is captured by value because the handler runs later, during the press. The object is
    // destroyed between down and up, so the click never arrives.
    engine::Subscription down = trigger->onPointerDown.Add([go](const PointerEventData&) { Destroy(go); });
    int clicks = 0;
    engine::Subscription click = trigger->onPointerClick.Add([&](const PointerEventData&) { ++clicks; });
    Tap(At(0, 0));
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Get().Raycast(At(0, 0)), nullptr);
}

TEST_F(UIEventTest, MouseHoversAndClicksAsPointerMinusOne) {
    Canvas* canvas = MakeCanvas();
    Target(canvas, "t", {0, 0}, {200, 200});
    // The mouse hovers without a button held, so enter comes from the move alone.
    Frame([&] { Input::SetMousePosition(At(0, 0)); });
    EXPECT_EQ(Count("t:enter"), 1);
    EXPECT_TRUE(EventSystem::Get().IsPointerOverUI(-1));
    Frame([&] { Input::SetMouseButton(0, true); });
    Frame([&] { Input::SetMouseButton(0, false); });
    Frame();
    EXPECT_EQ(Count("t:click"), 1);
    EXPECT_EQ(Count("t:enter"), 1);  // no flicker when the button goes down and up
    EXPECT_EQ(Count("t:exit"), 0);
    // Unlike a lifted finger, the mouse stays over the target after release; exit comes only now,
    // as x = 500 is past the edge at 100.
    Frame([&] { Input::SetMousePosition(At(500, 0)); });
    EXPECT_EQ(Count("t:exit"), 1);
}

}  // namespace
