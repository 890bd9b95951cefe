/*
 * Builds the square edge of the play field and the tiled background under it. Start reads the
 * population's spawn radius first, because the walls, the background and the border path are all
 * sized from that one value. Pieces come from named templates and are then resized to fit the
 * radius. A missing template is logged and skipped, and the rest of the set-up still runs.
 */
#include "arena/ObjectsManager.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "arena/Population.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "profile/AssetGameManager.h"
#include "profile/GameConstant.h"
#include "profile/MainModel.h"

using engine::GameObject;

namespace {
constexpr int kWallOrder = -4000;
constexpr int kBackgroundOrder = -10000;
constexpr const char* kWallSprite = "wall";
constexpr const char* kBackgroundSprite = "theme_hex";

// Recurses so that child objects, such as a wall's picture, get the same layer as the root.
void SetLayerDeep(GameObject& object, int layer) {
    object.layer = layer;
    for (const auto& child : object.children()) SetLayerDeep(*child, layer);
}

// Scales the renderer's own object so the sprite covers `size` in its parent's units. A renderer on
// the root of the placed object is left alone (the root's scale belongs to the template).
void FitSprite(engine::SpriteRenderer* renderer, const GameObject& root, const glm::vec2& size) {
    if (!renderer || renderer->gameObject() == &root) return;
    const glm::vec2 native = renderer->sprite.worldSize();
    // A sprite without a size would cause a division by zero below, so its scale stays as it was.
    if (native.x <= 0.0f || native.y <= 0.0f) return;
    renderer->transform()->SetLocalScale(glm::vec3(size.x / native.x, size.y / native.y, 1.0f));
}

void BuildWallTemplate(GameObject& root) {
    root.SetTag(GameConstant::TAG_WALL);
    root.transform()->SetLocalScale(glm::vec3(ObjectsManager::WALL_SCALE_X, 1.0f, 1.0f));
    root.AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f))->SetIsTrigger(true);
    // The picture sits on a child because FitSprite refuses to rescale a root. The root's stretch
    // still applies to it, just as it does to the box.
    GameObject* picture = GameObject::Create("Sprite", root.transform());
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteCatalog::Get().Resolve(kWallSprite);
    sprite->sortingOrder = kWallOrder;
}

void BuildBackgroundTemplate(GameObject& root) {
    GameObject* picture = GameObject::Create("Sprite", root.transform());
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = engine::SpriteCatalog::Get().Resolve(kBackgroundSprite);
    sprite->sortingOrder = kBackgroundOrder;
}
}  // namespace

void ObjectsManager::RegisterDefaultTemplates() {
    engine::Templates::Register(WALL_TEMPLATE, BuildWallTemplate);
    engine::Templates::Register(BACKGROUND_TEMPLATE, BuildBackgroundTemplate);
}

void ObjectsManager::Start() {
    // Must come before both build steps; with the initial 0 the walls would all meet at the
    // centre.
    m_maxSize = Population::SpawnRadius();
    BuildWalls();
    BuildBackground();
    const float s = m_maxSize + BORDER_MARGIN;
    m_border = {{-s, -s}, {s, -s}, {s, s}, {-s, s}};
}

void ObjectsManager::BuildWalls() {
    const float r = m_maxSize;
    const glm::quat flat(1.0f, 0.0f, 0.0f, 0.0f);
    // A quarter turn about z points the wall's long local x axis along y, for the left and right
    // sides.
    const glm::quat upright = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    const struct {
        glm::vec3 at;
        glm::quat turn;
    } sides[] = {{{0.0f, r, 0.0f}, flat},
                 {{0.0f, -r, 0.0f}, flat},
                 {{r, 0.0f, 0.0f}, upright},
                 {{-r, 0.0f, 0.0f}, upright}};

    // Local size, before the root's scale. With r = 100 the length is 51.6, which the default
    // scale of 4 stretches to 206.4: the 200-unit side plus 3.2 past each corner. The thickness
    // stays 1.6 because y is not scaled. A template with another x scale would need another length
    // here.
    const glm::vec2 size(0.5f * r + sizeWidth, sizeWidth);
    const int layer = engine::LayerMask::NameToLayer(LAYER_WALL);
    for (const auto& side : sides) {
        GameObject* wall = engine::Instantiate(wallTemplate, glm::vec3(0.0f), flat, transform());
        if (!wall) {
            engine::Log::Error("ObjectsManager: wall template '" + wallTemplate +
                               "' is missing; the field has no walls");
            // All four sides use the same template, so the first failure ends the loop.
            return;
        }
        // Set as local values, so the walls are placed relative to this manager and not to the
        // world origin.
        wall->transform()->SetLocalPositionAndRotation(side.at, side.turn);
        wall->SetTag(GameConstant::TAG_WALL);
        // A negative index means no usable layer, and the wall then keeps the one its template
        // gave it.
        if (layer >= 0) SetLayerDeep(*wall, layer);
        if (auto* box = wall->GetComponent<engine::BoxCollider2D>()) box->SetSize(size);
        FitSprite(wall->GetComponentInChildren<engine::SpriteRenderer>(true), *wall, size);
        m_walls.emplace_back(wall);
    }
}

void ObjectsManager::BuildBackground() {
    GameObject* background = engine::Instantiate(backgroundTemplate, glm::vec3(0.0f),
                                                 glm::quat(1.0f, 0.0f, 0.0f, 0.0f), transform());
    if (!background) {
        engine::Log::Warning("ObjectsManager: background template '" + backgroundTemplate + "' is missing");
        return;
    }
    m_background = background;
    auto* sprite = background->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite) return;
    // Comes before the fitting below, which measures whatever sprite the renderer holds at that
    // moment.
    if (AssetGameManager* catalog = AssetGameManager::InstanceIfAny())
        catalog->GetAvatarThemes(sprite, MainModel::currentThemes);
    const float side = 2.0f * (m_maxSize + BORDER_MARGIN);
    FitSprite(sprite, *background, glm::vec2(side));
    // The theme is a seamless tile: repeat it across the field instead of stretching one copy.
    sprite->tiled = true;
    // A whole number of tiles across, so the last row ends at the border rather than past it.
    const float tiles = std::max(1.0f, std::round(side / BACKGROUND_TILE_WORLD));
    // With a radius of 100 the side is 206.4; divided by 24 that is 8.6, rounded to 9 tiles of
    // about 22.93 units. A side under 12 would round to 0, and the lower limit of 1 keeps this
    // division valid.
    sprite->tileWorldSize = glm::vec2(side / tiles);
}
