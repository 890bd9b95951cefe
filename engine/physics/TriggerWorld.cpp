/*
 * Tracks registered colliders in reusable slots and turns their overlaps into enter, stay and exit
 * callbacks. Each step runs in a fixed order: Sync refreshes the queued slots, FindCandidates
 * looks up new partners through one box tree per layer, UpdateContacts tests the pairs and
 * collects events, and Deliver makes the calls. Pairs live in one list sorted by registration
 * order, which gives both the callback order and a binary search. Callbacks may register and
 * remove colliders, so enter and stay events carry slot generations that delivery checks again.
 * Queries read the same slots and trees.
 */
#include "engine/physics/TriggerWorld.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Fat box margin: a fraction of the collider's size plus a floor. A snake piece moving a fifth of
// its length per step then re-enters its tree (and looks for new partners) every few steps; a
// fatter box would mean more candidates to test. Tuned on bench/physics_bench.
constexpr float kMarginFraction = 0.5f;
constexpr float kMarginFloor = 0.1f;

// How many pairs ahead the pair pass and the stay delivery ask for the slots they will read.
constexpr size_t kPrefetchAhead = 8;

// Orders pairs by the lower registration order, then by the higher: (3, 9) comes before (3, 12),
// and both come before (4, 5). m_pairs is kept sorted this way.
bool KeyLess(uint64_t aLo, uint64_t aHi, uint64_t bLo, uint64_t bHi) {
    return aLo < bLo || (aLo == bLo && aHi < bHi);
}

// The tree's user data holds a slot index rather than an address, so it stays good when m_slots
// grows and moves its elements.
void* ToUserData(int index) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(index));
}

std::string ObjectName(const GameObject* g) {
    return g ? "'" + g->name + "'" : std::string("'?'");
}

}  // namespace

// Allocated once and never deleted, so objects destroyed during program exit can still reach it.
TriggerWorld& TriggerWorld::Get() {
    static TriggerWorld* world = new TriggerWorld();
    return *world;
}

TriggerWorld::TriggerWorld() {
    for (auto& mask : m_touchMask) mask = ~0u;
    // Slots exist only once this world does, so hearing of destroy marks from here on misses none.
    World::SetDestroyNotes({[](const GameObject* object) { Get().NoteDestroyRequested(object); },
                            [](const Component* component) {
                                if (const auto* collider = dynamic_cast<const Collider2D*>(component))
                                    Get().NoteDestroyRequested(collider);
                            }});
}

void TriggerWorld::Install() {
    if (m_installed) return;
    m_installed = true;
    World::Get().AddSystem(FramePhase::Physics, this, [this] { Step(); });
}

void TriggerWorld::Reset() {
    // Both flags are needed: exits flushed outside a step also run callbacks while the lists below
    // are in use.
    if (m_stepping || m_flushing) {
        Log::Error("Physics2D::Reset called from a trigger callback; ignored");
        return;
    }
    // Colliders and transforms hold indexes into m_slots. They are cut loose before the slots go,
    // or a later Register would see the old m_slot and return early.
    for (Slot& s : m_slots)
        if (s.collider) {
            s.collider->m_slot = -1;
            s.transformMutable->m_physicsSlot = -1;
        }
    m_slots.clear();
    m_hot.clear();
    m_freeSlots.clear();
    m_requery.clear();
    m_dirty.clear();
    // Takes the moves noted so far only to discard them, so that the next Sync does not walk them.
    Transform::TakeMoved(m_moved);
    m_moved.clear();
    m_contactStep = 1;
    m_matrixChanged = false;
    for (auto& tree : m_trees) tree.reset();
    for (int& size : m_treeSize) size = 0;
    m_usedLayers = 0;
    m_colliderCount = 0;
    m_nextOrder = 1;
    for (auto& mask : m_touchMask) mask = ~0u;
    m_pairs.clear();
    m_found.clear();
    m_merged.clear();
    m_touchingCount = 0;
    m_exits.clear();
    m_enters.clear();
    m_stays.clear();
    m_pendingExits.clear();
    m_delivering = false;
    autoSyncTransforms = false;
    queriesHitTriggers = true;
    LayerMask::ResetNames();
    if (m_installed) World::Get().RemoveSystems(this);
    m_installed = false;
}

// ---- registration ----------------------------------------------------------------------------

void TriggerWorld::Register(Collider2D* collider) {
    if (collider->m_slot >= 0 || !collider->gameObject()) return;
    Install();
    int index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        // m_slots and m_hot grow together and share indexes. Growing may move the elements, so the
        // slot reference is taken only afterwards.
        index = static_cast<int>(m_slots.size());
        m_slots.emplace_back();
        m_hot.emplace_back();
    }
    Slot& s = m_slots[static_cast<size_t>(index)];
    // The generation must survive the reset, because pairs and events left from the slot's former
    // owner are compared with it.
    uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.collider = collider;
    s.object = collider->gameObject();
    s.transformMutable = s.object->transform();
    s.transform = s.transformMutable;
    s.parent = s.object->parentObject();
    s.syncedStep = m_contactStep;
    // Colliders on one object form a linked list headed by the transform's m_physicsSlot, and the
    // new slot becomes the head. With slot 4 there and slot 7 added, the list reads 7, 4.
    s.nextOnObject = s.transformMutable->m_physicsSlot;
    s.transformMutable->m_physicsSlot = index;
    s.transformMutable->Watch();
    // Unlike slot indexes, orders only grow and are not reused before a Reset, so a pair of orders
    // keeps naming the same two colliders.
    s.order = m_nextOrder++;
    s.seenVersion = s.transform->changeVersion();
    s.layerObject = s.object->layer;
    s.layer = LayerIndex(s.layerObject);
    if (s.layer != s.layerObject)
        Log::Warning("Physics2D: object " + ObjectName(s.object) + " has layer " +
                     std::to_string(s.layerObject) + ", outside 0..31; it collides as layer 0");
    s.trigger = collider->isTrigger();
    ResolveBody(s, index);
    s.shape = collider->ComputeWorldShape();
    s.aabb = s.shape.ComputeAABB();
    // Needs the layer and the tight box set above: the first picks the tree, the second gives the
    // fat box.
    PlaceProxy(s, index, true);
    MarkRequery(s, index);
    collider->m_slot = index;
    m_hot[static_cast<size_t>(index)] = Hot{s.syncedStep, s.generation, true, s.object->takesTriggerStay(),
                                            collider->IsDestroyRequested() || s.object->IsDestroyRequested()};
    ++m_colliderCount;
}

void TriggerWorld::Unregister(Collider2D* collider) {
    if (collider->m_slot < 0) return;
    Remove(collider, true);
    // During a delivery the exits wait for the flush that follows the current event.
    if (!m_delivering) FlushPendingExits();
}

// Ends the contacts without queueing an exit for either side.
void TriggerWorld::UnregisterSilently(Collider2D* collider) {
    Remove(collider, false);
}

void TriggerWorld::Remove(Collider2D* collider, bool withEvents) {
    int index = collider->m_slot;
    if (index < 0) return;
    // Must come first, while the slot still names its collider: ExitOf reads it for the queued
    // event, and the pair lookup needs the slot's order.
    EndContacts(index, withEvents);
    Slot& s = m_slots[static_cast<size_t>(index)];
    RemoveProxy(s);
    // Walks the object's list by the address of each link, so the head and an inner node are
    // unlinked the same way. It has to run before the reset below wipes nextOnObject.
    for (int* link = &s.transformMutable->m_physicsSlot; *link >= 0;
         link = &m_slots[static_cast<size_t>(*link)].nextOnObject)
        if (*link == index) {
            *link = s.nextOnObject;
            break;
        }
    uint32_t generation = s.generation + 1;  // its candidate pairs read as stale from now on
    s = Slot{};
    s.generation = generation;
    m_hot[static_cast<size_t>(index)] = Hot{0, generation, false, false, false};
    m_freeSlots.push_back(index);
    collider->m_slot = -1;
    --m_colliderCount;
}

// Finds each contact from the partner's order, at the cost of a binary search per contact instead
// of a pass over m_pairs. The pairs stay in the list, marked as not touching, until UpdateContacts
// sees the slot dead or its generation changed and drops them.
void TriggerWorld::EndContacts(int index, bool withEvents) {
    Slot& s = m_slots[static_cast<size_t>(index)];
    if (s.touching == 0) return;
    // Ascending partner orders are ascending pair keys: the exits keep the pair order.
    m_partners.assign(s.touchingOrders.begin(), s.touchingOrders.end());
    // With own order 5 and partners 9 and 2, sorting gives 2, 9 and so the keys (2, 5), (5, 9).
    // The loop works on a copy because Untouch edits touchingOrders.
    std::sort(m_partners.begin(), m_partners.end());
    for (uint64_t order : m_partners) {
        Pair* p = FindPair(std::min(order, s.order), std::max(order, s.order));
        if (!p || !p->touching) continue;
        Slot& other = m_slots[static_cast<size_t>(p->slotLo == index ? p->slotHi : p->slotLo)];
        Untouch(s, other);
        // A heard value of 0 means neither side was told of the enter, so no exit is owed.
        if (withEvents && p->heard) m_pendingExits.push_back(ExitOf(*p));
        p->touching = false;
        p->heard = 0;
    }
    s.touchingOrders.clear();
    s.touching = 0;
}

// Only queues the slot. The shape is computed at the next Sync, so several changes before it cost
// one computation.
void TriggerWorld::MarkShapeChanged(Collider2D* collider) {
    if (collider->m_slot < 0) return;
    Slot& s = m_slots[static_cast<size_t>(collider->m_slot)];
    s.shapeDirty = true;
    Queue(collider->m_slot);
    if (s.trigger != collider->isTrigger()) {
        s.trigger = collider->isTrigger();  // queries read it before the next sync
        MarkRequery(s, collider->m_slot);
    }
}

// Blocks further enters and stays for the object's colliders. Their contacts remain until the
// colliders are removed, so the exits can still go out then.
void TriggerWorld::NoteDestroyRequested(const GameObject* object) {
    for (int index = object->transform()->m_physicsSlot; index >= 0;
         index = m_slots[static_cast<size_t>(index)].nextOnObject)
        m_hot[static_cast<size_t>(index)].doomed = true;
}

void TriggerWorld::NoteDestroyRequested(const Collider2D* collider) {
    if (collider->m_slot >= 0) m_hot[static_cast<size_t>(collider->m_slot)].doomed = true;
}

// Some colliders below may answer to a nearer body; for those ResolveBody finds nothing changed at
// the next Sync.
void TriggerWorld::BodyChanged(Rigidbody2D* body) {
    GameObject* g = body->gameObject();
    if (!g) return;
    for (Collider2D* c : g->GetComponentsInChildren<Collider2D>(true))
        if (c->m_slot >= 0) {
            m_slots[static_cast<size_t>(c->m_slot)].bodyDirty = true;
            Queue(c->m_slot);
        }
}

// The nearest enabled body wins, even a static one: a Static body on a child hides a moving one on
// its parent, and the child's colliders then count as not moving.
Rigidbody2D* TriggerWorld::FindBody(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parentObject())
        for (const auto& c : g->components())
            if (auto* body = dynamic_cast<Rigidbody2D*>(c.get()))
                if (body->enabled() && !body->IsDestroyRequested()) return body;
    return nullptr;
}

void TriggerWorld::ResolveBody(Slot& s, int index) {
    s.bodyDirty = false;
    Rigidbody2D* body = FindBody(s.object);
    bool moving = body && body->isMoving();
    // A static body and no body at all both give id 0, so switching between them is no change and
    // asks for no new search.
    uint64_t bodyId = moving ? body->GetInstanceID() : 0;
    if (moving == s.moving && bodyId == s.bodyId) return;
    s.moving = moving;
    s.bodyId = bodyId;
    MarkRequery(s, index);
}

// The flag keeps a slot from being listed again while it already waits for a search.
void TriggerWorld::MarkRequery(Slot& s, int index) {
    if (s.requery) return;
    s.requery = true;
    m_requery.push_back(index);
}

// Body 7 can pair with a static collider (id 0) or with body 9, but not with another collider of
// body 7. Two static colliders already fail the first test.
bool TriggerWorld::MayPair(const Slot& a, const Slot& b) const {
    // A static collider has body id 0, a moving one its body's id: different ids also rule out
    // two colliders of one body.
    return (a.moving || b.moving) && (a.trigger || b.trigger) && a.bodyId != b.bodyId &&
           LayersTouch(a.layer, b.layer);
}

// ---- sync ------------------------------------------------------------------------------------

void TriggerWorld::SyncTransforms() {
    Sync();
}

void TriggerWorld::Queue(int index) {
    Slot& s = m_slots[static_cast<size_t>(index)];
    if (s.queued) return;
    s.queued = true;
    m_dirty.push_back(index);
}

// A noted transform: its own colliders and those of the watched subtree below it (a moved parent
// carries its children's shapes along).
void TriggerWorld::QueueTree(const Transform* t) {
    for (int index = t->m_physicsSlot; index >= 0; index = m_slots[static_cast<size_t>(index)].nextOnObject)
        Queue(index);
    if (!t->m_watchedChildren) return;
    for (const auto& child : t->gameObject()->children())
        if (child->transform()->m_watched) QueueTree(child->transform());
}

void TriggerWorld::Sync() {
    Transform::TakeMoved(m_moved);
    for (const Transform* t : m_moved)
        if (t) QueueTree(t);
    for (size_t k = 0; k < m_dirty.size(); ++k) {
        int index = m_dirty[k];
        Slot& s = m_slots[static_cast<size_t>(index)];
        // A slot freed and reused while waiting can be listed twice; the first entry clears the
        // flag and the second is skipped.
        if (!s.queued) continue;
        s.queued = false;
        if (!s.collider) continue;
        // Marks the slot as changed for UpdateContacts, which compares this stamp with
        // m_contactStep. A sync between steps counts too, because the number advances only after
        // contacts are tested.
        s.syncedStep = m_contactStep;
        m_hot[static_cast<size_t>(index)].syncedStep = m_contactStep;
        m_hot[static_cast<size_t>(index)].takesStay = s.object->takesTriggerStay();
        SyncSlot(index, s);
    }
    m_dirty.clear();
}

void TriggerWorld::SyncSlot(int index, Slot& s) {
    if (s.object->layer != s.layerObject) {
        s.layerObject = s.object->layer;
        // RemoveProxy picks the tree by s.layer, so the proxy must go before the layer is
        // overwritten.
        RemoveProxy(s);
        s.layer = LayerIndex(s.layerObject);
        // layerObject keeps the raw value: with a raw layer of 40 the next sync sees no change, so
        // the warning comes once and not on each sync.
        if (s.layer != s.layerObject)
            Log::Warning("Physics2D: object " + ObjectName(s.object) + " has layer " +
                         std::to_string(s.layerObject) + ", outside 0..31; it collides as layer 0");
        InsertProxy(s, index);
        MarkRequery(s, index);
    }
    uint64_t version = s.transform->changeVersion();
    if (version != s.seenVersion) {
        s.seenVersion = version;
        s.shapeDirty = true;
        if (s.object->parentObject() != s.parent) {
            s.parent = s.object->parentObject();
            s.bodyDirty = true;
        }
    }
    // Comes before the shape check because a body can change while nothing has moved.
    if (s.bodyDirty) ResolveBody(s, index);
    if (!s.shapeDirty) return;
    s.shapeDirty = false;
    s.shape = s.collider->ComputeWorldShape();
    s.aabb = s.shape.ComputeAABB();
    PlaceProxy(s, index, false);
}

// Places the loose box that the tree holds. While the tight box stays inside it nothing needs
// doing: pairs are kept for as long as their fat boxes overlap, so a partner this collider can
// reach is already a candidate. Leaving the fat box means a new box and a new search.
void TriggerWorld::PlaceProxy(Slot& s, int index, bool created) {
    if (!created && s.fatAABB.Contains(s.aabb)) return;
    b2Vec2 extent = s.aabb.upperBound - s.aabb.lowerBound;
    float size = std::max(extent.x, extent.y);
    // A 1 x 1 collider gets a margin of 0.5 * 1 + 0.1 = 0.6, and so a fat box of 2.2 x 2.2.
    float margin = kMarginFraction * size + kMarginFloor;
    b2AABB fat;
    fat.lowerBound = s.aabb.lowerBound - b2Vec2(margin, margin);
    fat.upperBound = s.aabb.upperBound + b2Vec2(margin, margin);
    b2Vec2 center = s.aabb.GetCenter();
    if (!created) {
        // Look ahead along the move since the last placement; a jump (pooling) gets none.
        b2Vec2 d = center - s.placedCenter;
        // For size 1 the limit is 3. A move from x = 0 to x = 0.7 gives a fat box from -0.4 to
        // 1.8, and its right edge is then stretched by 0.7 to 2.5.
        if (d.Length() <= 2.0f * size + 1.0f) {
            if (d.x < 0)
                fat.lowerBound.x += d.x;
            else
                fat.upperBound.x += d.x;
            if (d.y < 0)
                fat.lowerBound.y += d.y;
            else
                fat.upperBound.y += d.y;
        }
    }
    s.placedCenter = center;
    s.fatAABB = fat;
    if (created) {
        InsertProxy(s, index);
    } else {
        Tree(s.layer).MoveProxy(s.proxyId, fat, b2Vec2_zero);
        MarkRequery(s, index);
    }
}

b2DynamicTree& TriggerWorld::Tree(int layer) {
    auto& tree = m_trees[static_cast<size_t>(layer)];
    if (!tree) tree = std::make_unique<b2DynamicTree>();
    return *tree;
}

void TriggerWorld::InsertProxy(Slot& s, int index) {
    s.proxyId = Tree(s.layer).CreateProxy(s.fatAABB, ToUserData(index));
    ++m_treeSize[static_cast<size_t>(s.layer)];
    // A set bit n means that tree n exists and holds at least one proxy. The layer loops rely on
    // this to use m_trees without a null check.
    m_usedLayers |= 1u << s.layer;
}

void TriggerWorld::RemoveProxy(Slot& s) {
    Tree(s.layer).DestroyProxy(s.proxyId);
    s.proxyId = -1;
    if (--m_treeSize[static_cast<size_t>(s.layer)] == 0) m_usedLayers &= ~(1u << s.layer);
}

// ---- step ------------------------------------------------------------------------------------

void TriggerWorld::Step() {
    if (m_stepping) {
        Log::Warning("Physics2D::Step called from a trigger callback; ignored");
        return;
    }
    // Stays set through Deliver, so a callback cannot start another step while m_pairs and the
    // event lists are being walked.
    m_stepping = true;
    // Each stage feeds the next: Sync updates the boxes and marks slots for a search,
    // FindCandidates adds pairs, and UpdateContacts settles all contact states before the first of
    // the step's callbacks runs.
    Sync();
    FindCandidates();
    UpdateContacts();
    Deliver();
    m_stepping = false;
}

// Searches only for the slots marked since the last step and merges what it finds into m_pairs.
void TriggerWorld::FindCandidates() {
    struct Finder {
        TriggerWorld* world;
        const b2DynamicTree* tree;
        int self;
        bool QueryCallback(int32 proxyId) {
            int other = static_cast<int>(reinterpret_cast<intptr_t>(tree->GetUserData(proxyId)));
            // The collider's own proxy is in the trees too. Returning true keeps the tree query
            // going.
            if (other == self) return true;
            const Slot& s = world->m_slots[static_cast<size_t>(self)];
            const Slot& o = world->m_slots[static_cast<size_t>(other)];
            // b2DynamicTree enlarges the boxes it is given, so the fat boxes are compared again
            // here. UpdateContacts uses the same test to decide whether a pair is kept.
            if (!world->MayPair(s, o) || !b2TestOverlap(s.fatAABB, o.fatAABB)) return true;
            const Slot& lo = s.order < o.order ? s : o;
            const Slot& hi = s.order < o.order ? o : s;
            world->m_found.push_back(Pair{lo.order, hi.order, s.order < o.order ? self : other,
                                          s.order < o.order ? other : self, lo.generation, hi.generation,
                                          false, 0, true});
            return true;
        }
    };
    m_found.clear();
    Finder finder{this, nullptr, 0};
    for (size_t k = 0; k < m_requery.size(); ++k) {
        int index = m_requery[k];
        Slot& s = m_slots[static_cast<size_t>(index)];
        // An entry may come from a slot that has been freed since, or be a second one for a slot
        // that was reused.
        if (!s.collider || !s.requery) continue;
        s.requery = false;
        finder.self = index;
        // Visits the set bits from the lowest up, clearing each one when done: a mask of 0b10100
        // gives layer 2, then layer 4.
        for (uint32_t layers = m_touchMask[static_cast<size_t>(s.layer)] & m_usedLayers; layers;
             layers &= layers - 1) {
            finder.tree = m_trees[static_cast<size_t>(std::countr_zero(layers))].get();
            finder.tree->Query(&finder, s.fatAABB);
        }
    }
    m_requery.clear();
    if (m_found.empty()) return;

    auto less = [](const Pair& a, const Pair& b) {
        return KeyLess(a.orderLo, a.orderHi, b.orderLo, b.orderHi);
    };
    auto same = [](const Pair& a, const Pair& b) { return a.orderLo == b.orderLo && a.orderHi == b.orderHi; };
    std::sort(m_found.begin(), m_found.end(), less);
    // When both colliders of a pair are searching, each finds the other, so the pair arrives twice
    // under one key.
    m_found.erase(std::unique(m_found.begin(), m_found.end(), same), m_found.end());
    // Merge, keeping the known pair (and its contact state) where both have it.
    m_merged.clear();
    m_merged.reserve(m_pairs.size() + m_found.size());
    size_t i = 0, j = 0;
    // Known (1, 4), (2, 3) and found (1, 4), (1, 5) merge into (1, 4), (1, 5), (2, 3), with (1, 4)
    // taken from the known list. A found copy in its place would lose the touching state and cause
    // a second enter.
    while (i < m_pairs.size() || j < m_found.size()) {
        if (j == m_found.size() || (i < m_pairs.size() && less(m_pairs[i], m_found[j]))) {
            m_merged.push_back(m_pairs[i++]);
        } else if (i == m_pairs.size() || less(m_found[j], m_pairs[i])) {
            m_merged.push_back(m_found[j++]);
        } else {
            m_merged.push_back(m_pairs[i++]);
            ++j;
        }
    }
    m_pairs.swap(m_merged);
}

// Tests the pairs that may have changed, collects the step's events and compacts m_pairs in place.
// Walking in key order keeps both the list and the events sorted.
void TriggerWorld::UpdateContacts() {
    m_exits.clear();
    m_enters.clear();
    m_stays.clear();
    size_t write = 0;
    for (size_t r = 0; r < m_pairs.size(); ++r) {
        // The higher slot of a pair is anywhere in memory: ask for it a few pairs early.
        if (r + kPrefetchAhead < m_pairs.size()) {
            const Pair& ahead = m_pairs[r + kPrefetchAhead];
            __builtin_prefetch(&m_hot[static_cast<size_t>(ahead.slotHi)]);
            __builtin_prefetch(&m_slots[static_cast<size_t>(ahead.slotHi)]);
            __builtin_prefetch(&m_slots[static_cast<size_t>(ahead.slotLo)]);
        }
        Pair p = m_pairs[r];
        // The compact copies first: most pairs are decided without reading either slot.
        const Hot& hotA = m_hot[static_cast<size_t>(p.slotLo)];
        const Hot& hotB = m_hot[static_cast<size_t>(p.slotHi)];
        // A pair whose collider left is dropped; its exit went out when it left.
        if (!hotA.alive || hotA.generation != p.genLo || !hotB.alive || hotB.generation != p.genHi) continue;
        // Stores the index the pair will have after compaction. The event is used only when the
        // pair is kept, so the index still holds during Deliver.
        Event e{p.orderLo, p.orderHi, p.slotLo, p.slotHi, p.genLo, p.genHi, write};
        // A slot synced for step 7 carries stamp 7, and in step 8 it reads as unchanged unless it
        // was synced again.
        const bool changed = p.fresh || m_matrixChanged || hotA.syncedStep == m_contactStep ||
                             hotB.syncedStep == m_contactStep;
        if (!changed) {
            // Neither side was synced since the last test: the pair stands as it was.
            if (p.touching && p.heard && (hotA.takesStay || hotB.takesStay)) m_stays.push_back(e);
            m_pairs[write++] = p;
            continue;
        }
        Slot& a = m_slots[static_cast<size_t>(p.slotLo)];
        Slot& b = m_slots[static_cast<size_t>(p.slotHi)];
        p.fresh = false;
        // A pair that does not touch is still kept while its fat boxes overlap: no search would
        // find it again until one of those boxes is replaced.
        bool keep = MayPair(a, b) && b2TestOverlap(a.fatAABB, b.fatAABB);
        bool now = keep && b2TestOverlap(a.aabb, b.aabb) && a.shape.Overlaps(b.shape);
        if (p.touching && !now) {
            // The exit takes its references to the colliders now, because the pair itself may be
            // dropped just below.
            if (p.heard) m_exits.push_back(ExitOf(p));
            p.touching = false;
            p.heard = 0;
            Untouch(a, b);
        } else if (!p.touching && now) {
            p.touching = true;
            // Filled in during delivery, side by side, as each one is told of the enter.
            p.heard = 0;
            Touch(a, b);
            m_enters.push_back(e);
        } else if (now && p.heard && (hotA.takesStay || hotB.takesStay)) {
            m_stays.push_back(e);
        }
        if (keep) m_pairs[write++] = p;
    }
    m_pairs.resize(write);
    // Advanced before Deliver runs, so a sync made from a callback is stamped for the next step
    // and its pairs are tested then.
    ++m_contactStep;
    m_matrixChanged = false;
}

// Each side notes the other's order, which together with its own makes the pair's key for
// EndContacts.
void TriggerWorld::Touch(Slot& a, Slot& b) {
    ++a.touching;
    ++b.touching;
    ++m_touchingCount;
    a.touchingOrders.push_back(b.order);
    b.touchingOrders.push_back(a.order);
}

void TriggerWorld::Untouch(Slot& a, Slot& b) {
    --a.touching;
    --b.touching;
    --m_touchingCount;
    // Moves the last entry into the gap instead of shifting the rest, so these lists are in no
    // fixed order.
    auto drop = [](std::vector<uint64_t>& orders, uint64_t order) {
        auto it = std::find(orders.begin(), orders.end(), order);
        if (it == orders.end()) return;
        *it = orders.back();
        orders.pop_back();
    };
    drop(a.touchingOrders, b.order);
    drop(b.touchingOrders, a.order);
}

// ---- delivery --------------------------------------------------------------------------------

bool TriggerWorld::StillPaired(const Event& e) const {
    // The packed copies only: this runs before every stay call, and the slots are far apart.
    const Hot& lo = m_hot[static_cast<size_t>(e.slotLo)];
    const Hot& hi = m_hot[static_cast<size_t>(e.slotHi)];
    // A freed slot fails on alive and a reused one on its generation. The doomed flag stops calls
    // for a collider that still has its slot but is about to be destroyed.
    return lo.alive && lo.generation == e.genLo && !lo.doomed && hi.alive && hi.generation == e.genHi &&
           !hi.doomed;
}

void TriggerWorld::DeliverPairEvent(const Event& e, Kind kind) {
    for (int side = 0; side < 2; ++side) {
        // A side that takes no stays is passed over before any check: most stays have one such side.
        if (kind == Kind::Stay && !m_hot[static_cast<size_t>(side == 0 ? e.slotLo : e.slotHi)].takesStay)
            continue;
        if (!StillPaired(e)) return;
        Pair* pair = PairOf(e);
        if (!pair || !pair->touching) return;
        // heard holds one bit per side: 1 for the earlier-registered collider, 2 for the later
        // one, 3 once both were told.
        uint8_t bit = side == 0 ? 1 : 2;
        if (kind == Kind::Enter) {
            // Set before the calls. If a handler of the first side removes a collider, that side
            // is owed an exit, while the side not yet reached is not.
            pair->heard |= bit;
        } else if (!(pair->heard & bit)) {
            // A side that never heard the enter gets no stays either.
            continue;
        }
        int self = side == 0 ? e.slotLo : e.slotHi;
        int other = side == 0 ? e.slotHi : e.slotLo;
        // Index loop, re-checked before every call: callbacks may add components or end the pair.
        for (size_t c = 0;; ++c) {
            if (!StillPaired(e)) return;
            // Looked up afresh each round, because a callback may register a collider and so move
            // the slots in memory.
            GameObject* g = m_slots[static_cast<size_t>(self)].object;
            if (c >= g->components().size()) break;
            Component* component = g->components()[c].get();
            if (component->IsDestroyRequested()) continue;
            if (kind == Kind::Stay && !component->takesTriggerStay()) continue;
            Collider2D* otherCollider = m_slots[static_cast<size_t>(other)].collider;
            if (kind == Kind::Enter) {
                component->OnTriggerEnter2D(otherCollider);
            } else {
                component->OnTriggerStay2D(otherCollider);
            }
        }
    }
}

// Works on references to the colliders instead of slots, which may already be freed or reused by
// now. Only sides that heard the enter are called.
void TriggerWorld::DeliverExit(const ExitEvent& e) {
    for (int side = 0; side < 2; ++side) {
        if (!(e.sides & (side == 0 ? 1 : 2))) continue;
        const Ref<Collider2D>& selfRef = side == 0 ? e.lo : e.hi;
        const Ref<Collider2D>& otherRef = side == 0 ? e.hi : e.lo;
        for (size_t c = 0;; ++c) {
            Collider2D* self = selfRef.get();
            Collider2D* other = otherRef.get();
            // Without the other collider there is nothing to pass on, and the second side would be
            // that missing collider itself, so both sides are done.
            if (!other) return;
            if (!self) break;
            GameObject* g = self->gameObject();
            if (!g->activeInHierarchy() || g->IsDestroyRequested()) break;
            if (c >= g->components().size()) break;
            Component* component = g->components()[c].get();
            if (component->IsDestroyRequested()) continue;
            component->OnTriggerExit2D(other);
        }
    }
}

TriggerWorld::ExitEvent TriggerWorld::ExitOf(const Pair& p) const {
    return ExitEvent{Ref<Collider2D>(m_slots[static_cast<size_t>(p.slotLo)].collider),
                     Ref<Collider2D>(m_slots[static_cast<size_t>(p.slotHi)].collider), p.heard};
}

// A single loop drains the list, even of exits queued by the callbacks it makes: a nested call
// returns at once, and the outer loop reaches the new entries because it reads the size each time.
// Each event is copied first, since the list may reallocate during the call.
void TriggerWorld::FlushPendingExits() {
    if (m_flushing) return;
    m_flushing = true;
    for (size_t k = 0; k < m_pendingExits.size(); ++k) {
        ExitEvent e = m_pendingExits[k];
        DeliverExit(e);
    }
    m_pendingExits.clear();
    m_flushing = false;
}

void TriggerWorld::Deliver() {
    // Makes Unregister only queue its exits. The flush after each event then sends them before the
    // next pair is called.
    m_delivering = true;
    for (size_t k = 0; k < m_exits.size(); ++k) {
        ExitEvent e = m_exits[k];
        DeliverExit(e);
        FlushPendingExits();
    }
    for (size_t k = 0; k < m_enters.size(); ++k) {
        DeliverPairEvent(m_enters[k], Kind::Enter);
        FlushPendingExits();
    }
    for (size_t k = 0; k < m_stays.size(); ++k) {
        // Stays are most of the calls, and the slots and objects they read are far apart: the slots
        // are asked for two rounds ahead, then what the stay handlers read of the objects (a tag, a
        // position) one round ahead, through the slots fetched by then.
        if (k + 2 * kPrefetchAhead < m_stays.size()) {
            const Event& ahead = m_stays[k + 2 * kPrefetchAhead];
            __builtin_prefetch(&m_hot[static_cast<size_t>(ahead.slotLo)]);
            __builtin_prefetch(&m_hot[static_cast<size_t>(ahead.slotHi)]);
            __builtin_prefetch(&m_slots[static_cast<size_t>(ahead.slotLo)]);
            __builtin_prefetch(&m_slots[static_cast<size_t>(ahead.slotHi)]);
        }
        if (k + kPrefetchAhead < m_stays.size()) {
            const Event& ahead = m_stays[k + kPrefetchAhead];
            for (int index : {ahead.slotLo, ahead.slotHi})
                if (const GameObject* g = m_slots[static_cast<size_t>(index)].object) {
                    __builtin_prefetch(&g->tag());
                    __builtin_prefetch(g->transform());
                }
        }
        DeliverPairEvent(m_stays[k], Kind::Stay);
        FlushPendingExits();
    }
    m_delivering = false;
    FlushPendingExits();
}

// Binary search, which works because merging and compacting keep m_pairs sorted by key. The
// pointer holds only until the list is next merged or resized.
TriggerWorld::Pair* TriggerWorld::FindPair(uint64_t orderLo, uint64_t orderHi) {
    auto it = std::lower_bound(m_pairs.begin(), m_pairs.end(), std::pair{orderLo, orderHi},
                               [](const Pair& p, const std::pair<uint64_t, uint64_t>& key) {
                                   return KeyLess(p.orderLo, p.orderHi, key.first, key.second);
                               });
    if (it == m_pairs.end() || it->orderLo != orderLo || it->orderHi != orderHi) return nullptr;
    return &*it;
}

// Tries the index stored in the event first; the key comparison confirms it, and the search is the
// fallback.
TriggerWorld::Pair* TriggerWorld::PairOf(const Event& e) {
    if (e.pairIndex < m_pairs.size()) {
        Pair& p = m_pairs[e.pairIndex];
        if (p.orderLo == e.orderLo && p.orderHi == e.orderHi) return &p;
    }
    return FindPair(e.orderLo, e.orderHi);
}

const TriggerWorld::Pair* TriggerWorld::FindPair(uint64_t orderLo, uint64_t orderHi) const {
    return const_cast<TriggerWorld*>(this)->FindPair(orderLo, orderHi);
}

// Answers from the last contact test and not from current placements. A collider without a slot
// touches nothing.
bool TriggerWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a->m_slot < 0 || b->m_slot < 0) return false;
    uint64_t oa = m_slots[static_cast<size_t>(a->m_slot)].order;
    uint64_t ob = m_slots[static_cast<size_t>(b->m_slot)].order;
    const Pair* p = FindPair(std::min(oa, ob), std::max(oa, ob));
    return p && p->touching;
}

// ---- layers and queries ----------------------------------------------------------------------

void TriggerWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount) {
        Log::Warning("Physics2D::IgnoreLayerCollision: layers " + std::to_string(layerA) + ", " +
                     std::to_string(layerB) + " outside 0..31; ignored");
        return;
    }
    auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // Both masks are written to keep the matrix symmetric: ignoring layers 3 and 5 clears bit 5 in
    // mask 3 and bit 3 in mask 5.
    if (ignore) {
        m_touchMask[a] &= ~(1u << layerB);
        m_touchMask[b] &= ~(1u << layerA);
    } else {
        m_touchMask[a] |= 1u << layerB;
        m_touchMask[b] |= 1u << layerA;
    }
    // Pairs now allowed are found by querying again; pairs now refused drop at the next step.
    m_matrixChanged = true;
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].collider) MarkRequery(m_slots[i], static_cast<int>(i));
}

bool TriggerWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A layer out of range answers false, that is, not ignored.
    if (layerA < 0 || layerA >= LayerMask::kLayerCount || layerB < 0 || layerB >= LayerMask::kLayerCount)
        return false;
    return !LayersTouch(layerA, layerB);
}

// Gathers hits from the trees of the masked layers, then puts them in registration order, since
// the trees report them in an order of their own.
void TriggerWorld::Query(const WorldShape2D& query, int layerMask, bool pointQuery,
                         std::vector<Collider2D*>& out, bool firstOnly) {
    out.clear();
    if (autoSyncTransforms) Sync();
    struct Finder {
        TriggerWorld* world;
        const b2DynamicTree* tree;
        const WorldShape2D* query;
        b2AABB box;
        bool point;
        std::vector<int> hits;
        bool QueryCallback(int32 proxyId) {
            int index = static_cast<int>(reinterpret_cast<intptr_t>(tree->GetUserData(proxyId)));
            const Slot& s = world->m_slots[static_cast<size_t>(index)];
            if (!world->queriesHitTriggers && s.trigger) return true;
            // A collider waiting for destruction still has its slot and proxy, so it has to be
            // skipped here.
            if (s.object->IsDestroyRequested() || s.collider->IsDestroyRequested()) return true;
            // The tree matched a loose box; the tight one rules out near misses before the exact
            // shape test.
            if (!b2TestOverlap(box, s.aabb)) return true;
            bool hit = point ? s.shape.Contains(query->centerWorld) : query->Overlaps(s.shape);
            if (hit) hits.push_back(index);
            return true;
        }
    };
    Finder finder{this, nullptr, &query, {}, pointQuery, {}};
    if (pointQuery) {
        // A box of zero size, so the trees report just the boxes that contain the point.
        finder.box.lowerBound = finder.box.upperBound = query.centerWorld;
    } else {
        finder.box = query.ComputeAABB();
    }
    // As a signed int, a mask with bit 31 set is negative; the cast lets it be walked bit by bit
    // like the others.
    for (uint32_t layers = m_usedLayers & static_cast<uint32_t>(layerMask); layers; layers &= layers - 1) {
        finder.tree = m_trees[static_cast<size_t>(std::countr_zero(layers))].get();
        finder.tree->Query(&finder, finder.box);
    }
    auto byOrder = [this](int a, int b) {
        return m_slots[static_cast<size_t>(a)].order < m_slots[static_cast<size_t>(b)].order;
    };
    if (firstOnly) {
        // Finding the lowest order needs no full sort. With no hits min_element returns the end
        // and `out` stays empty.
        auto it = std::min_element(finder.hits.begin(), finder.hits.end(), byOrder);
        if (it != finder.hits.end()) out.push_back(m_slots[static_cast<size_t>(*it)].collider);
        return;
    }
    std::sort(finder.hits.begin(), finder.hits.end(), byOrder);
    for (int index : finder.hits) out.push_back(m_slots[static_cast<size_t>(index)].collider);
}

}  // namespace engine
