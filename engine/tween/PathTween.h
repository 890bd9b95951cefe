#pragma once
// Moves a transform along waypoints at an even speed: the path starts at the transform's position
// when the tween starts and runs through the waypoints in order; progress (after the ease) is
// distance along the path. Catmull-Rom paths are sampled `resolution` times per segment, the end
// points doubled as their own outer control points. Incremental loops play as Restart.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/tween/TweenCore.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class PathTween : public TweenCore {
public:
    Transform* transform = nullptr;  // reached only while `target` (its GameObject) is alive
    bool local = false;              // local positions instead of world positions
    std::vector<glm::vec3> waypoints;
    PathType type = PathType::Linear;
    int resolution = 10;

    // The path's points as sampled when the tween started (start position first).
    const std::vector<glm::vec3>& samples() const { return m_samples; }
    double length() const { return m_cumulative.empty() ? 0.0 : m_cumulative.back(); }
    // Position at eased progress e in [0, 1].
    glm::vec3 PointAt(float e) const;

protected:
    void Begin() override;
    void Render(int64_t cycle, double from, double to, bool includeStart, bool silent) override;

private:
    std::vector<glm::vec3> m_samples;
    std::vector<double> m_cumulative;  // path length up to each sample
};

}  // namespace engine
