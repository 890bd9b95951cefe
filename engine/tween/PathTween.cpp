// glm's spline helpers sit behind its experimental switch.
#define GLM_ENABLE_EXPERIMENTAL
#include "engine/tween/PathTween.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtx/spline.hpp>

namespace engine {

// Freezes the route: the start position and waypoints become m_samples, and m_cumulative holds the
// matching running lengths that PointAt searches. Without a transform both stay empty and length()
// is 0.
void PathTween::Begin() {
    m_samples.clear();
    m_cumulative.clear();
    if (!transform) return;
    std::vector<glm::vec3> points;
    points.reserve(waypoints.size() + 1);
    points.push_back(local ? transform->localPosition() : transform->position());
    points.insert(points.end(), waypoints.begin(), waypoints.end());

    if (type == PathType::CatmullRom && points.size() >= 2) {
        const int steps = std::max(1, resolution);
        const size_t last = points.size() - 1;
        for (size_t i = 0; i < last; ++i) {
            // At either end the missing neighbour is the end point itself. With three points,
            // segment 1 uses points 0, 1, 2 and 2.
            const glm::vec3& p0 = points[i == 0 ? 0 : i - 1];
            const glm::vec3& p1 = points[i];
            const glm::vec3& p2 = points[i + 1];
            const glm::vec3& p3 = points[std::min(i + 2, last)];
            for (int k = 0; k < steps; ++k)
                m_samples.push_back(
                    glm::catmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(steps)));
        }
        // Each segment leaves out its own end, since the next one begins there, so the final point
        // is added here. Two points at 10 steps give 11 samples.
        m_samples.push_back(points.back());
    } else {
        m_samples = std::move(points);
    }

    m_cumulative.assign(m_samples.size(), 0.0);
    for (size_t i = 1; i < m_samples.size(); ++i)
        m_cumulative[i] = m_cumulative[i - 1] + glm::distance(m_samples[i - 1], m_samples[i]);
}

glm::vec3 PathTween::PointAt(float e) const {
    if (m_samples.empty()) return glm::vec3(0.0f);
    const double total = length();
    if (total <= 0.0 || m_samples.size() == 1) return e <= 0.0f ? m_samples.front() : m_samples.back();
    // The clamp holds overshooting eases at the path's ends.
    const double distance = std::clamp(static_cast<double>(e), 0.0, 1.0) * total;
    // First sample at or beyond the distance; zero-length segments are skipped by the search.
    auto it = std::lower_bound(m_cumulative.begin(), m_cumulative.end(), distance);
    size_t i = static_cast<size_t>(std::distance(m_cumulative.begin(), it));
    if (i == 0) return m_samples.front();
    if (i >= m_samples.size()) return m_samples.back();
    const double span = m_cumulative[i] - m_cumulative[i - 1];
    // With cumulative lengths 0, 2, 6 and e = 0.5, the distance is 3, i is 2, and f = (3 - 2) / 4
    // = 0.25 of the second segment.
    const float f = span > 0.0 ? static_cast<float>((distance - m_cumulative[i - 1]) / span) : 1.0f;
    return m_samples[i - 1] + (m_samples[i] - m_samples[i - 1]) * f;
}

void PathTween::Render(int64_t /*cycle*/, double /*from*/, double to, bool /*includeStart*/,
                       bool /*silent*/) {
    if (!transform) return;
    const double d = duration;
    // A zero duration goes straight to the end of the path.
    const float u = d > 0.0 ? static_cast<float>(to / d) : 1.0f;
    const glm::vec3 p = PointAt(EaseValue(ease, u));
    if (local) {
        transform->SetLocalPosition(p);
    } else {
        transform->SetPosition(p);
    }
}

}  // namespace engine
