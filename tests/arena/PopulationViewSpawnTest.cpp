// Rivals are placed outside every view the mode's camera takes: the opening wide view, the play size
// and the Zoom booster's, on each mode's authored field.
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ArenaFixture.h"
#include "engine/ContentLogCapture.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

namespace {

// Draws rival spawn points and checks that they miss the camera's views while staying inside the
// field. Each mode's field size comes from the authored configuration, and a camera placed in the
// world supplies position and aspect. The scene type, the zoom ratio and the field size must be
// set before a spawn point is drawn, because the draw depends on them. Other tests pin the size of
// the largest view and the fallback when no candidate is free.
struct ModeView {
    SceneType mode;
    const char* name;
    std::vector<float> cameraSizes;  // every orthographic size the mode's camera takes at zoom ratio 1
};

// The authored field half-size of `mode`, from content/data/ModeConfig.json.
float AuthoredFieldSize(const char* mode) {
    std::string text;
    const std::string path = engine::ContentSystem::DefaultContentFolder() + "/data/ModeConfig.json";
    if (!engine::ReadTextFile(path, text)) {
        // ADD_FAILURE records the problem without ending the test, and the 0 returned here then
        // trips the caller's check that the field is above zero.
        ADD_FAILURE() << "cannot read " << path;
        return 0.0f;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // A missing list reads as an empty array, so the loop is skipped and the failure below is
    // reported.
    for (const auto& entry : json.value("modeDataConfigs", nlohmann::json::array()))
        if (entry.value("sceneType", "") == mode)
            return entry["populationConfig"].value("spawnCircleLenght", 0.0f);
    ADD_FAILURE() << "no authored field for " << mode;
    return 0.0f;
}

class PopulationViewSpawnTest : public ArenaTest {
protected:
    void TearDown() override {
        ArenaTest::TearDown();
        // These statics outlive the fixture, so they are put back to keep one test's mode and zoom
        // out of the next.
        MainModel::sceneType = SceneType::Infinity;
        MainModel::levelResult = LevelResult{};
    }
    static engine::Camera* PlaceCamera(glm::vec2 at) {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        // No test hands the camera to the population, so the tag is what marks it as the main one.
        object->SetTag("MainCamera");
        object->transform()->SetPosition(glm::vec3(at, -10.0f));
        auto* camera = object->AddComponent<engine::Camera>();
        camera->orthographicSize = GameConstant::ORTHOGRAPHIC_SIZE;
        return camera;
    }
    static bool InView(const engine::Camera& camera, float size, glm::vec3 p) {
        const glm::vec3 eye = camera.transform()->position();
        // An orthographic size is half the view's height, and the aspect turns it into half the
        // width. With size 30 and aspect 2 the view reaches 60 sideways and 30 up or down; a point
        // exactly on the edge counts as outside.
        return std::abs(p.x - eye.x) < size * camera.aspect() && std::abs(p.y - eye.y) < size;
    }
};

TEST_F(PopulationViewSpawnTest, RivalsSpawnOutsideEveryViewOfTheirModeOnItsAuthoredField) {
    const float play = GameConstant::ORTHOGRAPHIC_SIZE;
    const float playCollection = GameConstant::ORTHOGRAPHIC_SIZE_COLLECTION;
    const ModeView modes[] = {
        {SceneType::Infinity, "Infinity", {Population::OPENING_VIEW_SIZE, play, 2.0f * play}},
        {SceneType::Treasure, "Treasure", {Population::OPENING_VIEW_SIZE, play, 2.0f * play}},
        {SceneType::Collection,
         "Collection",
         {Population::OPENING_VIEW_SIZE_COLLECTION, playCollection, 2.0f * playCollection}},
    };
    for (const ModeView& mode : modes) {
        const float field = AuthoredFieldSize(mode.name);
        ASSERT_GT(field, 0.0f);
        // Eye positions are fractions of the field: on a field of 200, the second one puts the
        // camera at (90, -60), where the view is off centre.
        for (glm::vec2 eyeShare : {glm::vec2(0.0f, 0.0f), glm::vec2(0.45f, -0.3f)}) {
            SCOPED_TRACE(std::string(mode.name) + " camera at " + std::to_string(eyeShare.x) + "," +
                         std::to_string(eyeShare.y) + " of the field");
            ContentLogCapture log;
            MainModel::sceneType = mode.mode;
            MainModel::levelResult = LevelResult{};
            m_population->spawnCircleLenght = field;
            engine::Camera* camera = PlaceCamera(eyeShare * field);
            // A fixed seed makes the 300 draws repeat on every run.
            engine::Random::InitState(5);
            for (int i = 0; i < 300; ++i) {
                const glm::vec3 at = m_population->RandomSpawnCircle(nullptr);
                for (float size : mode.cameraSizes) {
                    // The first point is drawn at the play size and later ones at the last size in
                    // the list, yet each point must miss all the listed views.
                    camera->orthographicSize = size;
                    EXPECT_FALSE(InView(*camera, size, at))
                        << "size " << size << " at " << at.x << ", " << at.y;
                }
                EXPECT_LE(std::abs(at.x), field);
                EXPECT_LE(std::abs(at.y), field);
            }
            // Without this check, a point kept only because the tries ran out could pass by luck.
            EXPECT_EQ(log.Count("no free spawn place"), 0u) << "the authored field leaves room";
            // The old camera must be gone before the next round places its own.
            engine::Destroy(camera->gameObject());
            Step();
        }
    }
}

TEST_F(PopulationViewSpawnTest, TheLargestViewIsTheOpeningOrOneZoomAboveTheRatio) {
    struct Row {
        SceneType mode;
        float ratioZoom;
        float size;
    };
    // The rows fit a play size times (ratio + 1), never below 80. For Infinity, 30 * (2 + 1) gives
    // 90, while ratio 1 gives 60 and is raised to 80; for Collection, 40 * (3 + 1) gives 160. A
    // NaN ratio must also end at 80.
    const Row rows[] = {{SceneType::Infinity, 1.0f, 80.0f},    {SceneType::Treasure, 1.0f, 80.0f},
                        {SceneType::Collection, 1.0f, 80.0f},  {SceneType::Infinity, 2.0f, 90.0f},
                        {SceneType::Infinity, 5.0f, 180.0f},   {SceneType::Collection, 0.5f, 80.0f},
                        {SceneType::Collection, 3.0f, 160.0f}, {SceneType::Treasure, NAN, 80.0f}};
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(Population::LargestViewSize(row.mode, row.ratioZoom), row.size)
            << static_cast<int>(row.mode) << " at " << row.ratioZoom;
}

TEST_F(PopulationViewSpawnTest, AViewWiderThanTheFieldKeepsTheLastCandidateAndSaysSoOnce) {
    ContentLogCapture log;
    MainModel::sceneType = SceneType::Collection;
    MainModel::levelResult.ratioZoom = 5.0f;  // a long snake: the Zoom view covers the whole field
    m_population->spawnCircleLenght = AuthoredFieldSize("Collection");
    PlaceCamera({0.0f, 0.0f});

    engine::Random::InitState(21);
    // The saved state lets the test replay the same random sequence after the call.
    const engine::Random::State before = engine::Random::GetState();
    const glm::vec3 got = m_population->RandomSpawnCircle(nullptr);
    engine::Random::SetState(before);
    glm::vec2 last(0.0f);
    // The replay matches only if each try takes exactly one insideUnitCircle() draw and nothing
    // else uses the generator. A last draw of (0.5, -0.2) on a field of 200 would mean a spawn at
    // (100, -40).
    for (int i = 0; i < Population::MAX_SPAWN_TRIES; ++i) last = engine::Random::insideUnitCircle();
    EXPECT_FLOAT_EQ(got.x, last.x * m_population->spawnCircleLenght);
    EXPECT_FLOAT_EQ(got.y, last.y * m_population->spawnCircleLenght);

    m_population->RandomSpawnCircle(nullptr);
    EXPECT_EQ(log.Count("no free spawn place"), 1u);
}

}  // namespace
