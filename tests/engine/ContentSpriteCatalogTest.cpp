/*
 * Checks how the sprite catalog turns a JSON manifest into sprite records and how names are looked
 * up in it. Find returns a pointer, or null for an unknown name, while Resolve hands back a sprite
 * in every case, empty if the name is unknown, and logs the miss. Texture loading is a separate
 * switch, so the records can be tested without image files. The last tests use a catalog without a
 * usable manifest, and the environment variable that moves the assets folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ContentLogCapture.h"
#include "engine/content/SpriteCatalog.h"

using namespace engine;

namespace {

// Four entries that give three sprites: one with a pivot and its own scale, one with a border, one
// with just a size, and one that is dropped for having no name.
const char* kManifest = R"({
  "version": 1,
  "sprites": [
    {"name": "eyes_round", "file": "eyes_round.png", "width": 120, "height": 60,
     "pivot": {"x": 0.25, "y": 0.75}, "pixelsPerUnit": 50},
    {"name": "panel", "file": "panel.png", "width": 64, "height": 64,
     "border": {"left": 8, "right": 9, "top": 10, "bottom": 11}},
    {"name": "bare", "width": 4, "height": 4},
    {"file": "nameless.png"}
  ]
})";

class SpriteCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_catalog.SetLoadTextures(false);
        ASSERT_TRUE(m_catalog.LoadManifestText(kManifest, "/nowhere"));
    }
    // Declared before the catalog, so it is already capturing when the catalog is built and still
    // there when it is destroyed.
    ContentLogCapture m_log;
    SpriteCatalog m_catalog;
};

TEST_F(SpriteCatalogTest, ManifestEntriesBecomeSpritesByName) {
    EXPECT_TRUE(m_catalog.loaded());
    EXPECT_EQ(m_catalog.size(), 3u);  // the nameless entry is skipped, with a log line
    EXPECT_EQ(m_log.Count("without a name"), 1u);
    const Sprite* eyes = m_catalog.Find("eyes_round");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->name, "eyes_round");
    EXPECT_EQ(eyes->width, 120);
    EXPECT_EQ(eyes->height, 60);
    EXPECT_FLOAT_EQ(eyes->pivot.x, 0.25f);
    EXPECT_FLOAT_EQ(eyes->pivot.y, 0.75f);
    EXPECT_FLOAT_EQ(eyes->pixelsPerUnit, 50.0f);
    EXPECT_EQ(eyes->texture, nullptr);  // textures off: a record without pixels
    const Sprite* panel = m_catalog.Find("panel");
    ASSERT_NE(panel, nullptr);
    // The four sizes all differ, so a swapped side cannot go unnoticed; the manifest lists them in
    // another order than the vector.
    EXPECT_EQ(panel->border, glm::vec4(8, 11, 9, 10));  // left, bottom, right, top
    // The panel gives no pixelsPerUnit, so this is the default.
    EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 100.0f);
    EXPECT_EQ(m_catalog.Find("nothing"), nullptr);
}

TEST_F(SpriteCatalogTest, ResolveWarnsOncePerUnknownName) {
    EXPECT_EQ(m_catalog.Resolve("bare").name, "bare");
    EXPECT_FALSE(HasSprite(m_catalog.Resolve("ghost")));
    EXPECT_FALSE(HasSprite(m_catalog.Resolve("ghost")));
    EXPECT_FALSE(HasSprite(m_catalog.Resolve("")));
    EXPECT_EQ(m_log.Count("Sprite 'ghost' is not in the art manifest"), 1u);
    // Unknown names are also remembered, which lets the second "ghost" above pass without another
    // line.
    EXPECT_EQ(m_catalog.missingNames().count("ghost"), 1u);
}

TEST_F(SpriteCatalogTest, AMissingTextureFileLeavesTheRecordUsable) {
    // Switched on after the manifest was read: the image is tried at the first Find, not at load
    // time. The folder /nowhere does not exist, so that try fails and must not cost the record its
    // size.
    m_catalog.SetLoadTextures(true);
    const Sprite* eyes = m_catalog.Find("eyes_round");
    ASSERT_NE(eyes, nullptr);
    EXPECT_EQ(eyes->texture, nullptr);
    EXPECT_EQ(eyes->width, 120);
    EXPECT_EQ(m_log.Count("could not be read"), 1u);
    m_catalog.Find("eyes_round");  // tried once only
    EXPECT_EQ(m_log.Count("could not be read"), 1u);
}

TEST(SpriteCatalogNoManifest, NamesStandForSpritesWhenThereIsNoManifest) {
    ContentLogCapture log;
    SpriteCatalog catalog;
    EXPECT_FALSE(catalog.LoadFolder("/nonexistent/sprites"));
    EXPECT_FALSE(catalog.loaded());
    EXPECT_EQ(log.Count("No art manifest"), 1u);
    // With no manifest to check against, Resolve trusts the name and returns a sprite carrying it,
    // which HasSprite accepts. Find still returns null, as there is no record to point to.
    Sprite s = catalog.Resolve("eyes_round");
    EXPECT_EQ(s.name, "eyes_round");
    EXPECT_TRUE(HasSprite(s));
    EXPECT_EQ(catalog.Find("eyes_round"), nullptr);
}

TEST(SpriteCatalogNoManifest, AMalformedManifestLeavesTheCatalogEmpty) {
    ContentLogCapture log;
    SpriteCatalog catalog;
    EXPECT_FALSE(catalog.LoadManifestText("{ not json", "/x"));
    EXPECT_FALSE(catalog.loaded());
    EXPECT_EQ(catalog.size(), 0u);
    // At least one line, since the exact number of messages is not part of the contract.
    EXPECT_GE(log.Count("Malformed JSON"), 1u);
}

TEST(SpriteCatalogNoManifest, TheAssetsFolderFollowsTheEnvironment) {
    ::setenv("SNAKE_ASSETS_DIR", "/opt/snake/assets", 1);
    // The sprites folder is derived from the assets folder, so the one variable moves both.
    EXPECT_EQ(SpriteCatalog::AssetsFolder(), "/opt/snake/assets");
    EXPECT_EQ(SpriteCatalog::DefaultSpritesFolder(), "/opt/snake/assets/sprites");
    ::unsetenv("SNAKE_ASSETS_DIR");
}

}  // namespace
