// The shared builders: sprites by name (sliced by their border, a missing one flat and logged once),
// rects that fill or sit in their parent, centred images that keep their aspect, gradients and labels.
#include <gtest/gtest.h>

#include <string>

#include "engine/ContentLogCapture.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "look/Palette.h"
#include "look/Widgets.h"

namespace {

// The two entries differ only in what the tests need: icon is 120x60 with no border, so it is
// drawn Simple, and panel has a border of 8 on each side, so it is drawn Sliced. The name
// "missing", used below, must stay out of this list.
const char* kManifest = R"({
  "version": 1,
  "sprites": [
    {"name": "icon", "file": "icon.png", "width": 120, "height": 60},
    {"name": "panel", "file": "panel.png", "width": 64, "height": 64,
     "border": {"left": 8, "right": 8, "top": 8, "bottom": 8}}
  ]
})";

// Gives each test an empty world holding one 400x200 root rect, plus a catalog filled from
// kManifest. The tests hang widgets under root and read the resulting components back, so the
// expected sizes depend on root's sizeDelta.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Get().Reset();
        // Texture loading is switched off before the manifest is read, so the two png files need
        // not exist under "/nowhere".
        engine::SpriteCatalog::Get().SetLoadTextures(false);
        ASSERT_TRUE(engine::SpriteCatalog::Get().LoadManifestText(kManifest, "/nowhere"));
        root = engine::RectTransform::Create("root");
        root->sizeDelta = {400.0f, 200.0f};
    }
    // The world and the catalog are reached through Get() and outlive the test, so both are
    // emptied here and texture loading is switched back on for whatever runs next.
    void TearDown() override {
        engine::World::Get().Reset();
        engine::SpriteCatalog::Get().Clear();
        engine::SpriteCatalog::Get().SetLoadTextures(true);
    }
    // Built with the fixture, before SetUp runs, and new for each test, so a count covers the
    // messages of one test alone.
    ContentLogCapture log;
    engine::RectTransform* root = nullptr;
};

TEST_F(WidgetsTest, ASpriteImageIsSlicedByItsBorderAndAMissingOneIsFlatAndLoggedOnce) {
    struct Case {
        const char* sprite;
        engine::Image::Type type;
        const char* expectedName;
    };
    // "missing" is asked for twice on purpose: both images must come out flat and nameless, while
    // the count after the loop allows a single log line for the pair.
    for (const Case& c : {Case{"icon", engine::Image::Type::Simple, "icon"},
                          Case{"panel", engine::Image::Type::Sliced, "panel"},
                          Case{"missing", engine::Image::Type::Simple, ""},
                          Case{"missing", engine::Image::Type::Simple, ""}}) {
        SCOPED_TRACE(c.sprite);
        engine::Image* image =
            Widgets::SpriteImage(Widgets::Stretch(root->transform(), "image"), c.sprite, Palette::kTextGold);
        EXPECT_EQ(image->type, c.type);
        EXPECT_EQ(image->sprite.name, c.expectedName);
        EXPECT_EQ(image->color, Palette::kTextGold);
        EXPECT_FALSE(image->raycastTarget) << "decorations let taps through";
    }
    EXPECT_EQ(log.Count("'missing'"), 1u);
}

TEST_F(WidgetsTest, ACentredImageKeepsItsAspectUnlessItIsSliced) {
    // Both are asked for at 80x80. The 2:1 icon would be distorted in that square without
    // preserveAspect, while a sliced sprite is meant to stretch between its borders.
    engine::Image* icon = Widgets::MakeImage(root->transform(), "icon", "icon", {80.0f, 80.0f});
    engine::Image* panel = Widgets::MakeImage(root->transform(), "panel", "panel", {80.0f, 80.0f});
    EXPECT_TRUE(icon->preserveAspect);
    EXPECT_FALSE(panel->preserveAspect);
    // With both anchors on the same point the parent's size adds nothing, so sizeDelta is the size
    // itself and a zero position means centred.
    const engine::RectTransform* rect = icon->rectTransform();
    EXPECT_EQ(rect->anchorMin, glm::vec2(0.5f));
    EXPECT_EQ(rect->anchorMax, glm::vec2(0.5f));
    EXPECT_EQ(rect->sizeDelta, glm::vec2(80.0f));
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f));
}

TEST_F(WidgetsTest, StretchAndRectPlaceTheirRectInTheParent) {
    struct Case {
        glm::vec2 offsetMin, offsetMax;
        glm::vec2 size;  // in the 400x200 parent
    };
    // With anchors at 0 and 1 the size is the parent's plus offsetMax minus offsetMin: 400 - 10 -
    // 10 = 380 and 200 - 20 - 20 = 160 in the second case, 200 - 12 = 188 high in the third.
    for (const Case& c : {Case{{0, 0}, {0, 0}, {400, 200}}, Case{{10, 20}, {-10, -20}, {380, 160}},
                          Case{{0, 12}, {0, 0}, {400, 188}}}) {
        engine::RectTransform* rect =
            Widgets::Stretch(root->transform(), "stretch", c.offsetMin, c.offsetMax);
        EXPECT_EQ(rect->anchorMin, glm::vec2(0.0f));
        EXPECT_EQ(rect->anchorMax, glm::vec2(1.0f));
        EXPECT_EQ(rect->offsetMin(), c.offsetMin);
        EXPECT_EQ(rect->offsetMax(), c.offsetMax);
        EXPECT_EQ(rect->size(), c.size);
    }
    // The arguments after the name are anchor, position, size and pivot. With the pivot at the
    // upper right corner, that corner sits at the position itself, so offsetMax must equal (-20,
    // -10).
    engine::RectTransform* corner = Widgets::Rect(root->transform(), "corner", {1.0f, 1.0f}, {-20.0f, -10.0f},
                                                  {60.0f, 30.0f}, {1.0f, 1.0f});
    EXPECT_EQ(corner->anchorMin, glm::vec2(1.0f));
    EXPECT_EQ(corner->pivot, glm::vec2(1.0f));
    EXPECT_EQ(corner->offsetMax(), glm::vec2(-20.0f, -10.0f));
    EXPECT_EQ(corner->size(), glm::vec2(60.0f, 30.0f));
}

TEST_F(WidgetsTest, AGradientRunsFromItsBottomColourToItsTopInBands) {
    const engine::Color bottom = engine::Color::Hex(0x0B1B26);
    const engine::Color top = engine::Color::Hex(0x1D4A5E);
    // A request for 1 band is raised to 2, the fewest that can show both end colours.
    for (int asked : {1, 2, 24}) {
        SCOPED_TRACE(asked);
        engine::RectTransform* backdrop =
            Widgets::Gradient(root->transform(), "backdrop", bottom, top, asked);
        const int bands = asked < 2 ? 2 : asked;
        ASSERT_EQ(backdrop->transform()->childCount(), bands);
        // Band i is child i, lowest colour first, and its colour sits on the child's own Image.
        auto colourOf = [&](int i) {
            return backdrop->transform()->GetChild(i)->gameObject()->GetComponent<engine::Image>()->color;
        };
        EXPECT_EQ(colourOf(0), bottom);
        // The last band is compared within 1e-6 because its colour may carry float rounding; the
        // first must match exactly.
        const engine::Color last = colourOf(bands - 1);
        EXPECT_NEAR(last.r, top.r, 1e-6f);
        EXPECT_NEAR(last.g, top.g, 1e-6f);
        EXPECT_NEAR(last.b, top.b, 1e-6f);
    }
}

TEST_F(WidgetsTest, LabelsCarryTheirStyleAndTheDropShadow) {
    engine::Text* text = Widgets::MakeText(root->transform(), "text", "Hello", 40.0f);
    EXPECT_EQ(text->text, "Hello");
    EXPECT_EQ(text->color, Palette::kTextLight);
    EXPECT_EQ(text->fontStyle, engine::Text::FontStyle::Normal);
    EXPECT_EQ(text->rectTransform()->size(), glm::vec2(400.0f, 200.0f));
    EXPECT_EQ(text->shadowOffset, glm::vec2(0.0f)) << "no shadow unless asked";

    // Label puts the text on a rect that already exists, and DropShadow returns the text, so the
    // calls nest. The final true asks for bold.
    engine::Text* bold = Widgets::DropShadow(
        Widgets::Label(Widgets::Stretch(root->transform(), "bold"), "PLAY", 64.0f,
                       engine::Text::Alignment::MiddleLeft, engine::Color::White(), true));
    EXPECT_EQ(bold->fontStyle, engine::Text::FontStyle::Bold);
    EXPECT_EQ(bold->alignment, engine::Text::Alignment::MiddleLeft);
    EXPECT_EQ(bold->shadowOffset, glm::vec2(0.0f, -3.0f));
    EXPECT_EQ(bold->shadowColor, Palette::kDropShadow);
}

}  // namespace
