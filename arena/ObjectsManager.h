#pragma once
// The edge of the play field, built once on the first frame: four walls on the square of half-side R
// (R = the population's spawnCircleLenght) and the background of the player's theme under it.
//
// Walls: each wall's box trigger (and picture) is (0.5 R + 1.6) x 1.6 in the wall's local units; the
// wall template is scaled WALL_SCALE_X along its length, so a wall spans the whole side and the
// corners. Walls are tagged "Wall" and put on the wall layer; a head touching one dies.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class ObjectsManager : public engine::Component {
public:
    static constexpr const char* LAYER_WALL = "wall";
    static constexpr const char* WALL_TEMPLATE = "Wall";
    static constexpr const char* BACKGROUND_TEMPLATE = "Background";
    static constexpr float sizeWidth = 1.6f;      // wall thickness
    static constexpr float WALL_SCALE_X = 4.0f;   // the default wall template's scale along its length
    static constexpr float BORDER_MARGIN = 3.2f;  // the background reaches this far past the walls
    static constexpr float BACKGROUND_TILE_WORLD = 24.0f;  // one 256-pixel theme tile on the field

    std::string wallTemplate = WALL_TEMPLATE;
    std::string backgroundTemplate = BACKGROUND_TEMPLATE;

    // Registers the default wall and background templates (replacing ones of those names).
    static void RegisterDefaultTemplates();

    // First frame: the walls, the background and the border path.
    void Start() override;

    float maxSize() const { return m_maxSize; }
    // The square path around the field: corners at +-(R + 3.2), counter-clockwise.
    const std::vector<glm::vec2>& border() const { return m_border; }
    const std::vector<engine::Ref<engine::GameObject>>& walls() const { return m_walls; }
    engine::GameObject* background() const { return m_background.get(); }

private:
    void BuildWalls();
    void BuildBackground();

    std::vector<glm::vec2> m_border;
    float m_maxSize = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> m_walls;
    engine::Ref<engine::GameObject> m_background;
};
