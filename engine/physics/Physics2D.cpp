/*
 * Static front for 2D trigger physics that keeps no state of its own: settings, the layer matrix,
 * stepping and counts go straight to the single TriggerWorld, and layer names go to LayerMask.
 * Overlap queries take a longer path: the input is checked, turned into a WorldShape2D and handed
 * to TriggerWorld::Query through Run. The single forms ask for one hit and unwrap it, while the
 * All forms return the whole list. Because the state is shared, a setting changed here affects
 * every later caller.
 */
#include "engine/physics/Physics2D.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/physics/TriggerWorld.h"

namespace engine {

namespace {

// Common path of the overlap queries. `point` makes Query test whether a collider contains the
// shape's centre instead of testing shape against shape; `firstOnly` leaves at most one collider
// in the result, the earliest registered.
std::vector<Collider2D*> Run(const WorldShape2D& shape, int layerMask, bool point, bool firstOnly) {
    std::vector<Collider2D*> out;
    TriggerWorld::Get().Query(shape, layerMask, point, out, firstOnly);
    return out;
}

Collider2D* First(const std::vector<Collider2D*>& hits) {
    return hits.empty() ? nullptr : hits.front();
}

// NaN and infinity both fail; a NaN coordinate would make every later box comparison meaningless.
bool Finite(const glm::vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Bad query input answers "nothing there" with a log line rather than a wild shape.
bool CircleOk(const glm::vec2& center, float radius) {
    // A zero radius passes, so a circle may shrink to a point; a negative or non-finite one is
    // refused.
    if (Finite(center) && std::isfinite(radius) && radius >= 0.0f) return true;
    Log::Warning("Physics2D: circle query with a bad centre or radius " + std::to_string(radius) +
                 "; no hit");
    return false;
}

bool BoxOk(const glm::vec2& center, const glm::vec2& size, float angleDegrees) {
    // Zero width or height is accepted and gives a line or a point.
    if (Finite(center) && Finite(size) && size.x >= 0.0f && size.y >= 0.0f && std::isfinite(angleDegrees))
        return true;
    Log::Warning("Physics2D: box query with a bad centre, size or angle; no hit");
    return false;
}

WorldShape2D CircleShape(const glm::vec2& center, float radius) {
    return WorldShape2D::Circle(b2Vec2(center.x, center.y), radius);
}

WorldShape2D BoxShape(const glm::vec2& center, const glm::vec2& size, float angleDegrees) {
    // Box takes half extents and b2Rot takes radians, so a size of (4, 2) at 90 degrees goes in as
    // (2, 1) and about 1.571.
    return WorldShape2D::Box(b2Vec2(center.x, center.y), b2Vec2(0.5f * size.x, 0.5f * size.y),
                             b2Rot(glm::radians(angleDegrees)));
}

WorldShape2D PointShape(const glm::vec2& point) {
    // The circle only carries the position: with the point flag set, Query reads nothing but its
    // centre.
    return WorldShape2D::Circle(b2Vec2(point.x, point.y), 0.0f);
}

}  // namespace

void Physics2D::Install() {
    TriggerWorld::Get().Install();
}
void Physics2D::Step() {
    TriggerWorld::Get().Step();
}
void Physics2D::Reset() {
    TriggerWorld::Get().Reset();
}
void Physics2D::SyncTransforms() {
    TriggerWorld::Get().SyncTransforms();
}

void Physics2D::SetAutoSyncTransforms(bool on) {
    TriggerWorld::Get().autoSyncTransforms = on;
}
bool Physics2D::autoSyncTransforms() {
    return TriggerWorld::Get().autoSyncTransforms;
}
void Physics2D::SetQueriesHitTriggers(bool on) {
    TriggerWorld::Get().queriesHitTriggers = on;
}
bool Physics2D::queriesHitTriggers() {
    return TriggerWorld::Get().queriesHitTriggers;
}

void Physics2D::SetLayerName(int index, std::string name) {
    LayerMask::SetLayerName(index, std::move(name));
}
int Physics2D::NameToLayer(std::string_view name) {
    return LayerMask::NameToLayer(name);
}
std::string Physics2D::LayerToName(int index) {
    return LayerMask::LayerToName(index);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    TriggerWorld::Get().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    return TriggerWorld::Get().GetIgnoreLayerCollision(layerA, layerB);
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& pointWorld, int layerMask) {
    // A bad point is refused without the log line that the circle and box forms write.
    if (!Finite(pointWorld)) return nullptr;
    return First(Run(PointShape(pointWorld), layerMask, true, true));
}

Collider2D* Physics2D::OverlapCircle(const glm::vec2& centerWorld, float radiusWorld, int layerMask) {
    if (!CircleOk(centerWorld, radiusWorld)) return nullptr;
    return First(Run(CircleShape(centerWorld, radiusWorld), layerMask, false, true));
}

Collider2D* Physics2D::OverlapBox(const glm::vec2& centerWorld, const glm::vec2& sizeWorld,
                                  float angleDegrees, int layerMask) {
    if (!BoxOk(centerWorld, sizeWorld, angleDegrees)) return nullptr;
    return First(Run(BoxShape(centerWorld, sizeWorld, angleDegrees), layerMask, false, true));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& pointWorld, int layerMask) {
    if (!Finite(pointWorld)) return {};
    return Run(PointShape(pointWorld), layerMask, true, false);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const glm::vec2& centerWorld, float radiusWorld,
                                                     int layerMask) {
    if (!CircleOk(centerWorld, radiusWorld)) return {};
    return Run(CircleShape(centerWorld, radiusWorld), layerMask, false, false);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(const glm::vec2& centerWorld, const glm::vec2& sizeWorld,
                                                  float angleDegrees, int layerMask) {
    if (!BoxOk(centerWorld, sizeWorld, angleDegrees)) return {};
    return Run(BoxShape(centerWorld, sizeWorld, angleDegrees), layerMask, false, false);
}

size_t Physics2D::colliderCount() {
    return TriggerWorld::Get().colliderCount();
}
size_t Physics2D::contactCount() {
    return TriggerWorld::Get().contactCount();
}

}  // namespace engine
