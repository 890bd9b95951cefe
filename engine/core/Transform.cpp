/*
 * Stores local placements and works out world ones on demand. A setter writes local values and
 * calls Touch, which takes a new stamp from one global counter without visiting the children.
 * World reads go through UpdateWorld, which climbs to the root and recomputes a level only when
 * the newest stamp on its chain differs from the cached one. Separately, watched transforms that
 * change queue themselves in s_moved until TakeMoved collects them. SetParent moves ownership
 * between parents and scenes, then calls Touch too.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Shared by all transforms, so stamps of different objects can be compared: the larger one changed
// later.
uint64_t s_lastStamp = 0;
std::vector<Transform*> s_moved;
}  // namespace

Transform::Transform(GameObject* owner) : m_gameObject(owner), m_stamp(++s_lastStamp) {}

Transform::~Transform() {
    // The slot is blanked rather than erased, because erasing would shift the m_queuedIndex of
    // later entries.
    if (m_queued) s_moved[m_queuedIndex] = nullptr;
}

void Transform::Touch() {
    m_stamp = ++s_lastStamp;
    NoteChange();
}

void Transform::NoteChange() {
    // The m_queued flag keeps a transform in the list once, however often it moves between two
    // collections.
    if (!m_watched || m_queued) return;
    m_queued = true;
    m_queuedIndex = static_cast<uint32_t>(s_moved.size());
    s_moved.push_back(this);
}

// An ancestor's move carries this transform along without touching it, so the whole chain above is
// watched too. The climb can stop at an ancestor already watched, since everything above that one
// was marked earlier.
void Transform::Watch() {
    if (m_watched) return;
    m_watched = true;
    for (Transform* p = m_parent; p; p = p->m_parent) {
        p->m_watchedChildren = true;
        if (p->m_watched) return;
        p->m_watched = true;
    }
}

// The list can hold nulls for transforms destroyed while queued. Once taken, entries are no longer
// blanked on destruction, so the caller must finish with them before those transforms can go.
void Transform::TakeMoved(std::vector<Transform*>& out) {
    out.clear();
    // The swap leaves the caller's old buffer in s_moved, so reusing one vector saves allocations.
    out.swap(s_moved);
    for (Transform* t : out)
        if (t) t->m_queued = false;
}

// The newest stamp on the chain: own 5, parent 9 and grandparent 7 give 9. An unchanged result
// means that neither this transform nor an ancestor was touched.
uint64_t Transform::changeVersion() const {
    uint64_t version = m_stamp;
    for (const Transform* t = parent(); t; t = t->parent()) version = std::max(version, t->m_stamp);
    return version;
}

int Transform::childCount() const {
    return static_cast<int>(m_gameObject->children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& kids = m_gameObject->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[static_cast<size_t>(index)]->transform();
}

// Goes down one level per path part, taking the first child of that name without trying later
// namesakes. An empty path gives this transform, so a trailing slash does no harm.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->m_gameObject->children())
            if (child->name == part) {
                next = child->transform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// Siblings sit in the parent's child list or, for a root, in the scene's root list; null means
// neither exists. The const is cast away so that SetSiblingIndex can reorder the list.
static std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) {
    if (GameObject* p = g->parentObject())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&p->children());
    if (g->scene()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->scene()->roots());
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto* list = SiblingList(m_gameObject);
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == m_gameObject) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = SiblingList(m_gameObject);
    if (!list || list->empty()) return;
    int from = GetSiblingIndex();
    int to = std::max(0, std::min(index, static_cast<int>(list->size()) - 1));
    if (from == to) return;
    auto moving = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    // The target counts places after the removal: moving A to 2 in A B C D leaves B C D, then
    // gives B C A D.
    list->insert(list->begin() + to, std::move(moving));
}

void Transform::SetAsLastSibling() {
    // Far past any real list length, so the clamp turns it into the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

uint64_t Transform::UpdateWorld() const {
    const Transform* p = parent();
    if (!p) {
        if (m_worldStamp != m_stamp) {
            m_worldRotation = m_localRotation;
            m_worldScale = m_localScale;
            m_worldPosition = m_localPosition;
            m_worldStamp = m_stamp;
        }
        return m_stamp;
    }
    // The parent is brought up to date first, because the lines below read its cached world
    // values. With own stamp 5 and a parent chain at 9, a cache stamped 5 is rebuilt and stamped
    // 9.
    const uint64_t version = std::max(m_stamp, p->UpdateWorld());
    if (m_worldStamp != version) {
        m_worldRotation = p->m_worldRotation * m_localRotation;
        // Scales multiply axis by axis without regard to rotation, so the result is approximate
        // when a rotated child sits under an unevenly scaled parent.
        m_worldScale = p->m_worldScale * m_localScale;
        m_worldPosition = p->m_worldPosition + p->m_worldRotation * (p->m_worldScale * m_localPosition);
        m_worldStamp = version;
    }
    return version;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    m_localRotation = q;
    Touch();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    Touch();
}
void Transform::SetLocalPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    m_localPosition = p;
    m_localRotation = q;
    Touch();
}

glm::vec3 Transform::position() const {
    UpdateWorld();
    return m_worldPosition;
}
glm::quat Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}
glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return m_worldScale;
}

static glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    // An axis scaled to zero cannot be inverted; it gives 0 instead of an infinity or NaN.
    return {b.x != 0 ? a.x / b.x : 0.0f, b.y != 0 ? a.y / b.y : 0.0f, b.z != 0 ? a.z / b.z : 0.0f};
}

// Returns null for a parent whose world placement is exactly identity as well as for no parent:
// local and world values are then equal, and the setters can store their input directly.
const Transform* Transform::PlacingParent(const Transform* parent) {
    if (!parent) return nullptr;
    parent->UpdateWorld();
    const bool identity = parent->m_worldPosition == glm::vec3(0.0f) &&
                          parent->m_worldRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
                          parent->m_worldScale == glm::vec3(1.0f);
    return identity ? nullptr : parent;
}

// InverseTransformPoint of a placement whose world cache is up to date (PlacingParent leaves the
// parent's so): the setters below skip the second walk up the chain.
static glm::vec3 InverseOf(const glm::quat& inverseRotation, const glm::vec3& worldPosition,
                           const glm::vec3& worldScale, const glm::vec3& world) {
    return SafeDivide(inverseRotation * (world - worldPosition), worldScale);
}

void Transform::SetPosition(const glm::vec3& p) {
    if (const Transform* par = PlacingParent(parent())) {
        // Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as (14 - 10)
        // / 2 = 2.
        m_localPosition =
            InverseOf(glm::inverse(par->m_worldRotation), par->m_worldPosition, par->m_worldScale, p);
    } else {
        m_localPosition = p;
    }
    Touch();
}

void Transform::SetRotation(const glm::quat& q) {
    if (const Transform* par = PlacingParent(parent())) {
        m_localRotation = glm::inverse(par->m_worldRotation) * q;
    } else {
        m_localRotation = q;
    }
    Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Every body part moves this way every frame: one parent look and one dirty walk for both.
    if (const Transform* par = PlacingParent(parent())) {
        const glm::quat inverse = glm::inverse(par->m_worldRotation);
        m_localPosition = InverseOf(inverse, par->m_worldPosition, par->m_worldScale, p);
        m_localRotation = inverse * q;
    } else {
        m_localPosition = p;
        m_localRotation = q;
    }
    Touch();
}

float Transform::eulerZ() const {
    glm::quat q = rotation();
    float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    float deg = glm::degrees(z);
    // atan2 gives -180 to 180 degrees; negative angles are wrapped, so -90 reads as 270.
    return deg < 0 ? deg + 360.0f : deg;
}

// Replaces the whole rotation, so any tilt about x or y is lost.
void Transform::SetEulerZ(float degrees) {
    SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

void Transform::SetLocalEulerZ(float degrees) {
    SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    UpdateWorld();
    return m_worldPosition + m_worldRotation * (m_worldScale * local);
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    UpdateWorld();
    return InverseOf(glm::inverse(m_worldRotation), m_worldPosition, m_worldScale, world);
}

// Applies rotation only; position and scale have no effect on a direction.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

// Moves the object to the end of the new parent's children, or of the scene's roots when newParent
// is null. With worldPositionStays false the local values are kept, so the object takes up the
// same offset under its new parent.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = m_gameObject;
    GameObject* target = newParent ? newParent->gameObject() : nullptr;
    if (target == self->parentObject() && (target || self->scene())) return;
    for (Transform* t = newParent; t; t = t->parent())
        if (t == this) return;  // would make a cycle

    // Read before the links change, while the old chain still defines the world placement.
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned;
    if (GameObject* old = self->parentObject()) {
        auto& kids = old->m_children;
        for (auto it = kids.begin(); it != kids.end(); ++it)
            if (it->get() == self) {
                owned = std::move(*it);
                kids.erase(it);
                break;
            }
    } else if (self->scene()) {
        owned = self->scene()->TakeRoot(self);
    }
    // Without an owner to take it from, the move is dropped with the links still unchanged.
    if (!owned) return;

    Scene* scene = target ? target->scene() : (self->scene() ? self->scene() : World::Get().activeScene());
    // The object and its transform each keep a parent link, and the two must change together.
    self->m_parent = target;
    m_parent = newParent;
    if (target) {
        target->m_children.push_back(std::move(owned));
    } else {
        scene->AddRoot(std::move(owned));
    }
    self->SetSceneRecursive(scene);

    if (worldPositionStays) {
        if (newParent) {
            // An object at world x = 5 put under a plain parent at x = 3 gets local x = 2.
            m_localPosition = newParent->InverseTransformPoint(worldPos);
            m_localRotation = glm::inverse(newParent->rotation()) * worldRot;
            m_localScale = SafeDivide(worldScale, newParent->lossyScale());
        } else {
            m_localPosition = worldPos;
            m_localRotation = worldRot;
            m_localScale = worldScale;
        }
    }
    // The new chain must hear of moves that carry a collider along.
    if (m_watched && newParent) {
        // Set here because Watch marks this flag only on the ancestors of the transform it is
        // called on.
        newParent->m_watchedChildren = true;
        newParent->Watch();
    }
    // Needed even if the object stays in place: its cached world values were stamped for the old
    // chain.
    Touch();

    bool parentActive = target ? target->activeInHierarchy() : true;
    bool nowActive = self->activeSelf() && parentActive;
    if (nowActive != self->activeInHierarchy()) {
        // The flag changes before Activate or Deactivate is called. While a build is running, an
        // object that becomes active gets only the flag here.
        self->SetActiveInHierarchy(nowActive);
        if (nowActive) {
            if (!World::Get().building()) World::Get().Activate(self);
        } else {
            World::Get().Deactivate(self);
        }
    }
}

}  // namespace engine
