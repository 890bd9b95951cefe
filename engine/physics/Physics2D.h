#pragma once
// 2D trigger physics: settings, the layer contact matrix, stepping and overlap queries.
//
// Contacts. Each physics phase (FramePhase::Physics) finds the overlapping pairs where at least one
// collider is a trigger, at least one is moving (kinematic or dynamic Rigidbody2D in its parents),
// the two belong to different bodies and their layers touch. It then calls, on EVERY component of
// the collider's own GameObject (not the body's object, when the collider sits on a child):
//   OnTriggerEnter2D(other)  the first step the pair overlaps
//   OnTriggerStay2D(other)   every later step it still overlaps
//   OnTriggerExit2D(other)   the first step it no longer does, or at once when a collider leaves
// Order: all exits, then enters, then stays; inside each, by collider registration order; each pair
// reaches the earlier-registered collider's object first. Disabled components hear contacts too;
// components and objects being destroyed do not.
// Leaving: disabling a collider, deactivating its object or destroying it ends its contacts at once
// (or right after the running callback). The other side always hears the exit; the leaving side only
// when its object stays active and alive (a disabled collider on a live object). Nothing follows.
// A destroyed object's contacts end at its teardown, at the end of the frame; from the moment
// Destroy is asked for it gets no more enters or stays, and neither does its partner about it.
//
// Queries see colliders as placed (and layered) at the last physics step or at their registration;
// things moved since are seen where they were, unless SyncTransforms() is called first or
// autoSyncTransforms is on.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int kAllLayers = LayerMask::kEverything;

    // Adds the physics system to the World's physics phase; doing it again does nothing.
    // Colliders do it on their first OnEnable.
    static void Install();
    // One physics step now: sync moved colliders, update contacts, deliver callbacks (tests, benches).
    static void Step();
    // Forgets colliders, contacts, layer names, the matrix and the settings, and uninstalls.
    // Call after World::Reset, with no live enabled collider (tests).
    static void Reset();
    // Brings colliders moved since the last step up to date for queries.
    static void SyncTransforms();

    static void SetAutoSyncTransforms(bool on);  // every query syncs first (off by default: costs a pass)
    static bool autoSyncTransforms();
    static void SetQueriesHitTriggers(bool on);  // on by default
    static bool queriesHitTriggers();

    // Layer names live in LayerMask; these forward to it.
    static void SetLayerName(int index, std::string name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int index);

    // Contact matrix, symmetric, all layers touching by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Overlap queries over enabled colliders on the layers of `layerMask` (a LayerMask::GetMask
    // value). The single forms return the earliest-registered hit or nullptr; the All forms every
    // hit in registration order. Edges count as overlapping. Pointers are valid for this frame only.
    static Collider2D* OverlapPoint(const glm::vec2& pointWorld, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(const glm::vec2& centerWorld, float radiusWorld,
                                     int layerMask = kAllLayers);
    // `sizeWorld` is the full width and height; `angleDegrees` turns it counter-clockwise.
    static Collider2D* OverlapBox(const glm::vec2& centerWorld, const glm::vec2& sizeWorld,
                                  float angleDegrees, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& pointWorld, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const glm::vec2& centerWorld, float radiusWorld,
                                                     int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const glm::vec2& centerWorld, const glm::vec2& sizeWorld,
                                                  float angleDegrees, int layerMask = kAllLayers);

    // Diagnostics.
    static size_t colliderCount();
    static size_t contactCount();
};

}  // namespace engine
