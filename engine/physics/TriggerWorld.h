#pragma once
// The state behind Physics2D: the registered colliders, the broadphase tree and the pair list.
// Game code talks to Physics2D and the components; this class is the engine's side.
//
// How a step works (each frame's physics phase, or Physics2D::Step):
// 1. Sync. Only colliders noted since the last step are looked at: a transform that carries a
//    collider (or has one below) lands in the transform's moved list when it or its layer changes,
//    and a changed shape, trigger flag or body queues its collider directly; still colliders (food
//    lying on the field) are never touched. A noted collider whose transform changeVersion moved
//    gets its world shape recomputed. Each layer has its own
//    b2DynamicTree; a proxy keeps a fattened box (a margin plus a look-ahead along its last move),
//    so a collider creeping along re-enters its tree only every few steps.
// 2. Candidates. A collider that re-entered its tree, or whose pairing inputs changed, queries the
//    trees of the layers its own layer touches (a snake piece that only touches heads never walks
//    the food) with its fat box. Each partner that may pair with it becomes a candidate pair: at least
//    one side moving (kinematic or dynamic body), so static-static pairs are never made; a trigger
//    on either side; layers that touch in the matrix; two different bodies. Candidates live, sorted
//    by the registration order of their two colliders, while their fat boxes overlap (as in Box2D's
//    broadphase: untouched pairs cost nothing to find again).
// 3. Contacts. A candidate gets the narrow-phase test (b2TestOverlap) in a step where it is new
//    or either of its colliders was synced (an untouched pair cannot change); a change of its
//    touching state makes an enter or an exit, a touching pair that stays makes a stay, collected
//    only when one of the two objects has a component that takes stays. Each collider keeps the
//    partners it touches, so leaving ends its contacts without a walk over every pair.
//    Collected first, delivered after the whole pass: exits, then enters, then stays, each group in
//    pair order; each pair reaches the lower-order collider's object first. Same scene, same moves:
//    same callbacks in the same order.
// 4. Callbacks may move, create, enable, disable and destroy anything. Before every component call
//    the pair is checked again: an enter or stay is dropped once either collider left the world
//    (slot generation) or its object or itself is about to be destroyed. A side hears a stay or an
//    exit only if it heard the enter.
//
// Leaving (OnDisable: disabled collider, deactivated object, teardown of a destroyed one) ends the
// collider's contacts at once. The exits are delivered right away when outside a delivery, or just
// after the running callback returns. Each side hears its exit only while its object is active and
// not being destroyed: a disabled collider's own object hears it, a deactivated or destroyed one
// does not, and the other side always does (that is how "the food is gone" reaches a head).
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/WorldShape2D.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

class TriggerWorld {
public:
    // Never destroyed, so colliders freed at process exit can still unregister.
    static TriggerWorld& Get();

    // Adds the physics phase system to the World once.
    void Install();
    void Step();
    // Forgets every collider (they read as unregistered), contact, layer name and matrix entry,
    // and uninstalls the system. Call with no live enabled collider (after World::Reset).
    void Reset();
    // Brings moved colliders' shapes up to date for queries (the step does it too).
    void SyncTransforms();

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    // From a destructor: drops the collider and its contacts without any callback.
    void UnregisterSilently(Collider2D* collider);
    void MarkShapeChanged(Collider2D* collider);
    // Destroy was asked for: the colliders of `object` (or `collider`) hear no more enters or stays.
    void NoteDestroyRequested(const GameObject* object);
    void NoteDestroyRequested(const Collider2D* collider);
    void BodyChanged(Rigidbody2D* body);
    static Rigidbody2D* FindBody(const GameObject* object);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool IsTouching(const Collider2D* a, const Collider2D* b) const;
    // Registered colliders whose shape overlaps `query` and whose layer is in the mask, in
    // registration order. Shapes and layers are as of the last sync unless autoSyncTransforms is set.
    void Query(const WorldShape2D& query, int layerMask, bool pointQuery, std::vector<Collider2D*>& out,
               bool firstOnly);

    bool autoSyncTransforms = false;
    bool queriesHitTriggers = true;

    size_t colliderCount() const { return m_colliderCount; }
    size_t contactCount() const { return m_touchingCount; }
    size_t candidateCount() const { return m_pairs.size(); }

private:
    TriggerWorld();

    // The pair pass reads the first cache line of both slots of every pair it tests: the boxes,
    // what decides whether two colliders may pair, and what a delivery hands on.
    struct alignas(64) Slot {
        b2AABB aabb{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};     // tight
        b2AABB fatAABB{b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f)};  // as placed in the tree (the tree adds 0.1)
        uint64_t bodyId = 0;                                     // instance id of the moving body, 0 = static
        Collider2D* collider = nullptr;                          // null: free slot
        GameObject* object = nullptr;
        int layer = 0;  // the object's layer, 0 when out of range
        bool moving = false;
        bool trigger = false;
        WorldShape2D shape;
        const Transform* transform = nullptr;
        const GameObject* parent = nullptr;  // to notice re-parenting under another body
        uint64_t order = 0;                  // registration order, the sort key of pairs
        Transform* transformMutable = nullptr;
        uint32_t generation = 0;  // bumped when the slot's collider leaves
        uint64_t seenVersion = 0;
        uint64_t syncedStep = 0;  // the contact step whose sync last looked at it
        int nextOnObject = -1;    // the next collider slot of the same object
        bool queued = false;      // in m_dirty
        int proxyId = -1;         // in the tree of `layer`
        int layerObject = 0;      // the object's layer as last read
        int touching = 0;         // touching pairs, to skip the scan when leaving
        bool shapeDirty = false;
        bool bodyDirty = false;
        bool requery = false;                  // look for new candidates this step
        b2Vec2 placedCenter{0.0f, 0.0f};       // tight centre when last placed
        std::vector<uint64_t> touchingOrders;  // registration orders of the colliders it touches
    };
    // A candidate pair; the key is (orderLo, orderHi), the registration orders of its colliders.
    struct Pair {
        uint64_t orderLo, orderHi;
        int slotLo, slotHi;
        uint32_t genLo, genHi;
        bool touching;
        uint8_t heard;  // sides whose enter delivery began: 1 = lo, 2 = hi
        bool fresh;     // found this step: tested even if neither side moved
    };
    enum class Kind { Enter, Stay };
    struct Event {
        uint64_t orderLo, orderHi;
        int slotLo, slotHi;
        uint32_t genLo, genHi;
        size_t pairIndex;  // m_pairs keeps its layout while events are delivered
    };
    struct ExitEvent {
        Ref<Collider2D> lo, hi;
        uint8_t sides;  // which of them hear it: 1 = lo, 2 = hi
    };

    void Sync();
    void SyncSlot(int index, Slot& s);
    void Queue(int index);
    void QueueTree(const Transform* t);
    void Touch(Slot& a, Slot& b);
    void Untouch(Slot& a, Slot& b);
    void ResolveBody(Slot& s, int index);
    void PlaceProxy(Slot& s, int index, bool created);
    void MarkRequery(Slot& s, int index);
    bool MayPair(const Slot& a, const Slot& b) const;
    void FindCandidates();
    void UpdateContacts();
    void Deliver();
    bool StillPaired(const Event& e) const;
    void DeliverPairEvent(const Event& e, Kind kind);
    void DeliverExit(const ExitEvent& e);
    ExitEvent ExitOf(const Pair& p) const;
    void FlushPendingExits();
    void EndContacts(int index, bool withEvents);
    void Remove(Collider2D* collider, bool withEvents);
    Pair* FindPair(uint64_t orderLo, uint64_t orderHi);
    Pair* PairOf(const Event& e);
    const Pair* FindPair(uint64_t orderLo, uint64_t orderHi) const;
    bool LayersTouch(int a, int b) const { return (m_touchMask[static_cast<size_t>(a)] >> b) & 1u; }
    static int LayerIndex(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount ? layer : 0; }

    b2DynamicTree& Tree(int layer);
    void InsertProxy(Slot& s, int index);
    void RemoveProxy(Slot& s);

    std::unique_ptr<b2DynamicTree> m_trees[LayerMask::kLayerCount];  // per layer, made on first use
    int m_treeSize[LayerMask::kLayerCount] = {};
    uint32_t m_usedLayers = 0;  // layers whose tree holds a proxy
    std::vector<Slot> m_slots;
    // What the pair pass reads of every slot, packed beside m_slots.
    struct Hot {
        uint64_t syncedStep = 0;
        uint32_t generation = 0;
        bool alive = false;
        bool takesStay = false;  // the object takes trigger stays, as of its last sync
        bool doomed = false;     // the collider or its object is to be destroyed
    };
    std::vector<Hot> m_hot;
    std::vector<int> m_freeSlots;
    std::vector<int> m_requery;  // slots to query for new candidates (may hold stale entries)
    std::vector<int> m_dirty;    // slots to sync (may hold stale entries)
    std::vector<Transform*> m_moved;
    std::vector<uint64_t> m_partners;  // scratch of EndContacts
    uint64_t m_contactStep = 1;        // counts UpdateContacts passes
    bool m_matrixChanged = false;      // every pair is tested again
    size_t m_colliderCount = 0;
    uint64_t m_nextOrder = 1;
    uint32_t m_touchMask[LayerMask::kLayerCount];

    std::vector<Pair> m_pairs;  // candidates, sorted by key
    std::vector<Pair> m_found;  // new candidates of this step
    std::vector<Pair> m_merged;
    size_t m_touchingCount = 0;
    std::vector<ExitEvent> m_exits;
    std::vector<Event> m_enters;
    std::vector<Event> m_stays;
    std::vector<ExitEvent> m_pendingExits;
    bool m_delivering = false;
    bool m_flushing = false;
    bool m_stepping = false;
    bool m_installed = false;
};

}  // namespace engine
