#pragma once
// Shakes a transform's local position or scale around its value at the start and puts it back
// exactly at the end. The shake visits round(vibrato x duration) points (at least 2) in the x/y
// plane, each turned about 180 degrees from the last give or take `randomness` degrees, shrinking
// to nothing over the shake when fadeOut is set. The draws are seeded from the frame count and the
// shake's settings and never touch the game's Random state: a shake cannot change a game, and the
// same run shakes the same way.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {

enum class ShakeProperty { LocalPosition, Scale };

class ShakeTween : public TweenCore {
public:
    Transform* transform = nullptr;  // reached only while `target` (its GameObject) is alive
    ShakeProperty property = ShakeProperty::Scale;
    glm::vec3 strength{1.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;

protected:
    void Begin() override;
    void Render(int64_t cycle, double from, double to, bool includeStart, bool silent) override;

private:
    glm::vec3 m_base{0.0f};
    std::vector<glm::vec3> m_offsets;  // offset reached at the end of each slice; the last is zero
};

}  // namespace engine
