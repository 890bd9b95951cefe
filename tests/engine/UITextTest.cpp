// Labels: rich tags, layout, caching of the rendered texture, a missing font.
#include <SDL.h>

#include "UITestKit.h"
#include "engine/render/OffscreenGraphics.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;
using uitest::DrawCall;
using uitest::UIFixture;

namespace {

// Checks text labels in three ways: how tagged strings split into styled runs, how the rendered
// block is cached and laid out, and which pixels come out. The label tests put one text on a
// canvas, step a frame and draw into a recorder, so they compare draw calls, the label's render
// counter and its pixel size rather than images. One test swaps in a software surface and counts
// coloured pixels instead. The parser tests use no fixture, so they still run where no font can be
// loaded.
class UITextTest : public UIFixture {
protected:
    // The base set-up goes first because it resets the engine's globals and installs the recorder
    // and the UI system. The font is then probed at size 12. If it can't be had, the skip here
    // keeps the test body from running, so a machine without the font reports skipped label tests,
    // not failed ones.
    void SetUp() override {
        UIFixture::SetUp();
        if (!FontLibrary::Get(FontLibrary::kRegularPath, 12))
            GTEST_SKIP() << "DejaVu Sans or SDL_ttf unavailable here";
    }
    // Each call makes its own canvas, so a second label in one test would add a second draw call.
    // The rect is centred on the screen, and the size is in reference units, which equal pixels at
    // 1920x1080.
    Text* Label(const std::string& s, glm::vec2 size = {600, 200}) {
        Canvas* canvas = MakeCanvas();
        auto* rt = MakeRect(canvas, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        Text* t = rt->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = 40;
        return t;
    }
    // Steps the world before drawing, so changes made by the test pass through a frame first. The
    // recorder is emptied between the two, which leaves just this draw's calls in the result. Clip
    // calls are filtered out, so a plain label gives one entry.
    std::vector<DrawCall> DrawFrame() {
        Frame();
        graphics.calls.clear();
        UISystem::Draw(graphics);
        return graphics.draws();
    }
};

TEST(UIRichTextTest, TagsSplitTheTextIntoStyledRuns) {
    // The base run supplies whatever no open tag overrides: white, not bold, size 30. A case that
    // expects 30 outside a size tag is reading it from here.
    TextRun base;
    base.color = Color::White();
    base.size = 30;
    struct Expect {
        std::string text;
        Color color;
        bool bold;
        float size;
    };
    // Each row pairs an input with its full list of runs, so text lost or split in the wrong place
    // shows up as a wrong count or a wrong piece. In the second row the spaces around the bold
    // word must stay with the plain runs: "a ", "bold", " c".
    struct Case {
        const char* input;
        std::vector<Expect> runs;
    } cases[] = {
        {"plain", {{"plain", Color::White(), false, 30}}},
        {"a <b>bold</b> c",
         {{"a ", Color::White(), false, 30},
          {"bold", Color::White(), true, 30},
          {" c", Color::White(), false, 30}}},
        {"<color=#FF0000>red</color>", {{"red", Color(1, 0, 0, 1), false, 30}}},
        {"<color=red>r</color><color=\"#00ff0080\">g</color>",
         {{"r", Color(1, 0, 0, 1), false, 30}, {"g", Color(0, 1, 0, 128 / 255.0f), false, 30}}},
        {"<size=50>big <b>and bold</b></size>",
         {{"big ", Color::White(), false, 50}, {"and bold", Color::White(), true, 50}}},
        // Out-of-order closing keeps what the other tag says.
        {"<b><color=blue>x</b>y</color>z",
         {{"x", Color(0, 0, 1, 1), true, 30},
          {"y", Color(0, 0, 1, 1), false, 30},
          {"z", Color::White(), false, 30}}},
        // Unknown or malformed tags stay text.
        {"<u>u</u> <color=nope>n</color> 3 < 4 </b>",
         {{"<u>u</u> <color=nope>n</color> 3 < 4 </b>", Color::White(), false, 30}}},
        {"<size=abc>x", {{"<size=abc>x", Color::White(), false, 30}}},
        {"unclosed <b>bold", {{"unclosed ", Color::White(), false, 30}, {"bold", Color::White(), true, 30}}},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.input, base);
        // Stops at a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.input;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.input;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.input << " run " << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.input << " run " << i;
            EXPECT_EQ(runs[i].size, c.runs[i].size) << c.input << " run " << i;
        }
    }
    // With the last argument false the tags are not interpreted, so the whole string comes back as
    // one run.
    auto raw = RichText::Parse("<b>x</b>", base, false);
    ASSERT_EQ(raw.size(), 1u);
    EXPECT_EQ(raw[0].text, "<b>x</b>");
}

// The result can be tested as a bool, which is how a refused value is told from a colour. Three
// and six hex digits are accepted, five are not, nor are non-hex digits or an empty string. Names
// match in any case.
TEST(UIRichTextTest, ColourValues) {
    EXPECT_EQ(RichText::ParseColor("#fff"), Color(1, 1, 1, 1));
    EXPECT_EQ(RichText::ParseColor("#336699"), Color::Hex(0x336699));
    EXPECT_EQ(RichText::ParseColor("YELLOW"), Color(1, 1, 0, 1));
    EXPECT_FALSE(RichText::ParseColor("#12345"));
    EXPECT_FALSE(RichText::ParseColor("#zzzzzz"));
    EXPECT_FALSE(RichText::ParseColor(""));
}

// The render counter is what proves the caching. Draw calls alone can't, since a cached label
// still issues one sprite per frame.
TEST_F(UITextTest, UnchangedTextRendersOnceAcrossFrames) {
    Text* t = Label("Coins: 1,250");
    for (int i = 0; i < 5; ++i) {
        auto draws = DrawFrame();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].kind, DrawCall::Sprite);
    }
    EXPECT_EQ(t->renderCount(), 1);

    // The rows run in order on the same label and their effects add up. "Same text again" depends
    // on the row before it having set that text, and "alpha only" changes the alpha of the colour
    // set just above it. Moving a row can change what it tests.
    struct Change {
        const char* what;
        std::function<void()> apply;
        bool rerenders;
    } changes[] = {
        {"text", [&] { t->text = "Coins: 1,300"; }, true},
        {"same text again", [&] { t->text = "Coins: 1,300"; }, false},
        {"colour", [&] { t->color = Color(1, 0.5f, 0, 1); }, true},
        {"alpha only", [&] { t->color.a = 0.3f; }, false},
        {"size", [&] { t->fontSize = 48; }, true},
        {"rect width", [&] { t->rectTransform()->sizeDelta.x = 500; }, true},
        {"position",
         [&] {
             t->rectTransform()->SetAnchoredPosition({40, 40});
         },
         false},
        {"screen scale", [&] { graphics.Resize(1280, 720); }, true},
        {"alignment", [&] { t->alignment = Text::Alignment::MiddleCenter; }, true},
    };
    for (const Change& c : changes) {
        const int before = t->renderCount();
        c.apply();
        // Draws twice on purpose. The first draw may render again, and the second must then reuse
        // that result, so a label that rendered on both would be off by one.
        DrawFrame();
        DrawFrame();
        EXPECT_EQ(t->renderCount(), before + (c.rerenders ? 1 : 0)) << c.what;
    }
}

// Alpha travels in the sprite's tint and not in the rendered texture, which is why a fade needs no
// new render. At alpha 0 the label issues no draw call at all.
TEST_F(UITextTest, AlphaAppliesWhenDrawing) {
    Text* t = Label("fade");
    t->color = Color(1, 1, 1, 0.25f);
    auto draws = DrawFrame();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_NEAR(draws[0].tint.a, 0.25f, 1e-5f);
    t->color.a = 0.0f;
    EXPECT_TRUE(DrawFrame().empty());
}

TEST_F(UITextTest, WrapsAtTheRectWidthAndTruncatesBelowIt) {
    Text* t = Label("one two three four five six seven eight nine ten", {300, 1000});
    DrawFrame();
    // Kept by value, since the later steps change the label's size and compare against this one.
    const glm::ivec2 wrapped = t->renderedPixelSize();
    EXPECT_LE(wrapped.x, 300);
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    DrawFrame();
    const glm::ivec2 oneLine = t->renderedPixelSize();
    EXPECT_GT(oneLine.x, 300);
    // More than twice the height of a single line means the text wrapped to at least three lines.
    EXPECT_GT(wrapped.y, 2 * oneLine.y);
    EXPECT_NEAR(t->preferredWidth(), oneLine.x, 1.0f);

    // A rect one line high keeps only the first line.
    t->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Five units of slack let one line fit for certain but leave no room for a second, so
    // truncation has to stop after the first.
    t->rectTransform()->sizeDelta.y = static_cast<float>(oneLine.y) + 5;
    DrawFrame();
    EXPECT_EQ(t->renderedPixelSize().y, oneLine.y);
    // The rect is still one line high here. Getting the full wrapped height back shows that
    // vertical overflow ignores the rect's height while wrapping still follows its width.
    t->verticalOverflow = Text::VerticalOverflow::Overflow;
    DrawFrame();
    EXPECT_EQ(t->renderedPixelSize().y, wrapped.y);

    // Explicit newlines break too.
    t->text = "a\nb\nc";
    DrawFrame();
    // Block height grows by the same amount per line, so three short lines come to exactly three
    // times the single line measured above.
    EXPECT_EQ(t->renderedPixelSize().y, 3 * oneLine.y);
}

TEST_F(UITextTest, AlignmentPlacesTheBlockInTheRect) {
    struct Case {
        Text::Alignment align;
        int h, v;  // 0 start, 1 centre, 2 end
    } cases[] = {
        {Text::Alignment::UpperLeft, 0, 0},    {Text::Alignment::UpperCenter, 1, 0},
        {Text::Alignment::UpperRight, 2, 0},   {Text::Alignment::MiddleLeft, 0, 1},
        {Text::Alignment::MiddleCenter, 1, 1}, {Text::Alignment::MiddleRight, 2, 1},
        {Text::Alignment::LowerLeft, 0, 2},    {Text::Alignment::LowerCenter, 1, 2},
        {Text::Alignment::LowerRight, 2, 2},
    };
    Text* t = Label("Hi", {600, 200});  // rect: x 660..1260, y 440..640
    // One label goes through all nine alignments, and the block's own size is read back on each
    // pass because it depends on the font. For a block 50 wide, the expected x is 660 at the
    // start, 960 - 25 = 935 in the centre and 1260 - 50 = 1210 at the end.
    for (const Case& c : cases) {
        t->alignment = c.align;
        auto draws = DrawFrame();
        ASSERT_EQ(draws.size(), 1u);
        const RectF d = draws[0].dst;
        const float wantX = c.h == 0 ? 660 : (c.h == 1 ? 960 - d.w / 2 : 1260 - d.w);
        const float wantY = c.v == 0 ? 440 : (c.v == 1 ? 540 - d.h / 2 : 640 - d.h);
        EXPECT_NEAR(d.x, wantX, 1.0f) << static_cast<int>(c.align);
        EXPECT_NEAR(d.y, wantY, 1.0f) << static_cast<int>(c.align);
    }
}

TEST_F(UITextTest, BestFitShrinksUntilItFits) {
    Text* t = Label("A rather long label for a small box", {200, 60});
    // At 60 the text is far too wide for a 200x60 box, so the fit has to go down towards the
    // minimum of 8.
    t->fontSize = 60;
    t->bestFit = true;
    t->minFontSize = 8;
    DrawFrame();
    EXPECT_LE(t->renderedPixelSize().x, 200);
    EXPECT_LE(t->renderedPixelSize().y, 60);
    // Without this check a label that rendered nothing would pass the two limits above.
    EXPECT_GT(t->renderedPixelSize().y, 0);
}

TEST_F(UITextTest, MissingFontLogsOnceAndDrawsNothing) {
    // Captures from before the label exists, so a line logged at any point in its life is counted.
    uitest::LogCapture log;
    Text* a = Label("first");
    a->font = "/nonexistent/NoSuchFont.ttf";
    // Both fonts point at the same missing file, so the single expected line covers the pair.
    // Neither later frames nor a changed text may log it again.
    a->boldFont = "/nonexistent/NoSuchFont.ttf";
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(DrawFrame().empty());
    a->text = "changed";
    EXPECT_TRUE(DrawFrame().empty());
    EXPECT_EQ(log.Count("NoSuchFont.ttf"), 1);
    EXPECT_EQ(a->renderCount(), 0);
}

TEST_F(UITextTest, BoldAndColouredRunsRenderReadablePixels) {
    // Real pixels: an offscreen software backend.
    OffscreenGraphics offscreen(400, 200);
    ASSERT_TRUE(offscreen.ok());
    // Replaces the recorder as the current graphics, so the text is rendered for this surface.
    Graphics::Set(&offscreen);
    Canvas* canvas = MakeCanvas();
    // Keeps one unit equal to one pixel. The size of 48 then isn't scaled to the small 400x200
    // surface, and the pixel counts below stay meaningful.
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    // Anchors from corner to corner with a zero size stretch the label over the whole canvas.
    auto* rt = MakeRect(canvas, "label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->text = "<b><color=#FF0000>RED</color></b> <color=#00FF00>GREEN</color>";
    t->fontSize = 48;
    t->alignment = Text::Alignment::MiddleCenter;
    offscreen.Clear(Color::Black());
    UISystem::Draw(offscreen);
    // Flushes before the surface is read, so that the drawing has reached its pixels.
    offscreen.Flush();
    SDL_Surface* s = offscreen.surface();
    ASSERT_NE(s, nullptr);
    int red = 0, green = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, which is in bytes and may be larger than width times
            // pixel size. The read takes four bytes, so it relies on a 32-bit surface.
            Uint32 px = *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch +
                                                   x * s->format->BytesPerPixel);
            Uint8 cr, cg, cb;
            SDL_GetRGB(px, s->format, &cr, &cg, &cb);
            // The limits pick out strong, unmixed colour. An edge pixel blended half with the
            // black background, about 128 in its channel, counts for neither.
            if (cr > 200 && cg < 60) ++red;
            if (cg > 200 && cr < 60) ++green;
        }
    SDL_UnlockSurface(s);
    EXPECT_GT(red, 100);
    EXPECT_GT(green, 100);
    EXPECT_EQ(t->renderCount(), 1);
    // The offscreen target dies with this scope, so the recorder becomes current again first.
    Graphics::Set(&graphics);
}

}  // namespace
