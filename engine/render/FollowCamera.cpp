/*
 * Moves a rig, and the camera it drives, towards a target plus an offset, and can take over that
 * camera's orthographic size. Each LateUpdate first advances a running size tween and writes the
 * size, then moves by a damped spring, or straight to the goal when smoothing is zero or less. The
 * size is left to the camera until it is first set or tweened here; from then on the rig rewrites
 * it on every update. Enabled rigs share a list, so those without smoothing can be placed in one
 * pass outside their own update.
 */
#include "engine/render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<FollowCamera*>& Rigs() {
    static std::vector<FollowCamera*> rigs;
    return rigs;
}

// Critically damped approach (the classic smooth-damp spring), per axis.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor avoids a division by zero in omega.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

float EaseOut(float t) {
    // Fast at first, slowing towards the end: t = 0.5 already gives 0.75.
    return 1.0f - (1.0f - t) * (1.0f - t);
}
}  // namespace

FollowCamera::~FollowCamera() {
    Unregister();
}

void FollowCamera::OnEnable() {
    if (m_listIndex != SIZE_MAX) return;
    m_listIndex = Rigs().size();
    Rigs().push_back(this);
}

void FollowCamera::OnDisable() {
    Unregister();
}

void FollowCamera::Unregister() {
    if (m_listIndex == SIZE_MAX) return;
    auto& rigs = Rigs();
    // The last rig fills the gap, so list order is not kept. When this rig is itself the last, the
    // two assignments change nothing, which is why its index is cleared only at the end.
    rigs[m_listIndex] = rigs.back();
    rigs[m_listIndex]->m_listIndex = m_listIndex;
    rigs.pop_back();
    m_listIndex = SIZE_MAX;
}

void FollowCamera::SetTarget(GameObject* object) {
    target = object;
}
void FollowCamera::SetTarget(Transform* t) {
    target = t ? t->gameObject() : nullptr;
}

Camera* FollowCamera::drivenCamera() const {
    // An explicitly assigned camera wins, then one on the same object, then the main camera. It is
    // looked up on every call, so a change of main camera takes effect at once.
    if (Camera* c = camera.get()) return c;
    if (Camera* c = GetComponent<Camera>()) return c;
    return Camera::main();
}

float FollowCamera::orthographicSize() const {
    if (m_sizeOwned) return m_size;
    const Camera* c = drivenCamera();
    return c ? c->orthographicSize : m_size;
}

void FollowCamera::SetOrthographicSize(float size) {
    KillTween();
    m_sizeOwned = true;
    m_size = size;
    ApplySize();
}

void FollowCamera::TweenOrthographicSize(float size, float seconds, std::function<void()> onComplete) {
    // Read before the size becomes owned: after that, orthographicSize() returns m_size, which may
    // not hold the camera's current size yet.
    const float from = orthographicSize();
    KillTween();
    m_sizeOwned = true;
    // Finishing at once also keeps a zero duration out of the division in Advance.
    if (seconds <= 0.0f) {
        m_size = size;
        ApplySize();
        if (onComplete) onComplete();
        return;
    }
    m_size = from;
    m_tweenActive = true;
    m_tweenFrom = from;
    m_tweenTo = size;
    m_tweenSeconds = seconds;
    m_tweenElapsed = 0.0f;
    m_tweenDone = std::move(onComplete);
}

void FollowCamera::KillTween() {
    m_tweenActive = false;
    // The callback of an interrupted tween is dropped without being called.
    m_tweenDone = nullptr;
}

void FollowCamera::Snap() {
    // Old speed would otherwise carry the rig past the goal on the next smoothed step.
    m_velocity = glm::vec2(0.0f);
    if (GameObject* g = target.get()) {
        const glm::vec3 p = g->transform()->position();
        ApplyPosition(glm::vec2(p.x, p.y) + offset);
    }
    ApplySize();
}

void FollowCamera::LateUpdate() {
    Advance(Time::deltaTime);
}

void FollowCamera::Advance(float dt) {
    if (m_tweenActive) {
        m_tweenElapsed += dt;
        const float t = std::min(1.0f, m_tweenElapsed / m_tweenSeconds);
        m_size = m_tweenFrom + (m_tweenTo - m_tweenFrom) * EaseOut(t);
        if (t >= 1.0f) {
            m_size = m_tweenTo;
            m_tweenActive = false;
            // The callback is moved out and the tween marked finished before the call, so a
            // callback that starts another tween does not have it wiped afterwards. The final size
            // is applied first, so the callback sees it on the camera.
            auto done = std::move(m_tweenDone);
            m_tweenDone = nullptr;
            ApplySize();
            if (done) done();
        }
    }
    ApplySize();

    GameObject* g = target.get();
    if (!g) return;
    const glm::vec3 tp = g->transform()->position();
    const glm::vec2 goal = glm::vec2(tp.x, tp.y) + offset;
    if (smoothing <= 0.0f) {
        m_velocity = glm::vec2(0.0f);
        ApplyPosition(goal);
        return;
    }
    const glm::vec3 here = transform()->position();
    ApplyPosition({SmoothDamp(here.x, goal.x, m_velocity.x, smoothing, dt),
                   SmoothDamp(here.y, goal.y, m_velocity.y, smoothing, dt)});
}

void FollowCamera::ApplyPosition(glm::vec2 at) {
    Transform* own = transform();
    const glm::vec3 p = own->position();
    // Positions are written only when x or y differs, so a rig at rest leaves its transform alone;
    // z always keeps its own value.
    if (p.x != at.x || p.y != at.y) own->SetPosition({at.x, at.y, p.z});
    if (Camera* c = drivenCamera()) {
        Transform* ct = c->transform();
        // A camera on the rig's own object has already moved with it.
        if (ct != own) {
            const glm::vec3 cp = ct->position();
            if (cp.x != at.x || cp.y != at.y) ct->SetPosition({at.x, at.y, cp.z});
        }
    }
}

void FollowCamera::ApplySize() {
    if (!m_sizeOwned) return;
    if (Camera* c = drivenCamera()) c->orthographicSize = m_size;
}

void FollowCamera::PlaceSnappingRigs() {
    for (FollowCamera* rig : Rigs()) {
        // Smoothed rigs are skipped because their step needs a dt and would advance the spring a
        // second time.
        if (rig->smoothing > 0.0f) continue;
        if (GameObject* g = rig->target.get()) {
            const glm::vec3 p = g->transform()->position();
            rig->ApplyPosition(glm::vec2(p.x, p.y) + rig->offset);
        }
        rig->ApplySize();
    }
}

}  // namespace engine
