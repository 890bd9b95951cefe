/*
 * Builds the tweens behind the public factories. Each transform helper checks its transform, fills
 * a core with a target and with accessors or settings, and passes it to Start, which sets the
 * duration and registers it with the manager. The start value is not read here but when the tween
 * begins, so options set on the returned handle still take effect. Sequences are registered
 * directly, and the remaining functions forward to the manager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"

namespace engine {
namespace {

// A transform without a GameObject is refused as well: TweenTarget takes its alive token from the
// GameObject, and without one the tween would not be tied to any lifetime. Callers then return an
// empty handle, on which every call does nothing.
bool CheckTransform(const Transform* t, const char* what) {
    if (t && t->gameObject()) return true;
    Log::Warning(std::string("Tweens::") + what + ": no transform; nothing is tweened");
    return false;
}

// Shortest turn from `start` to `end` degrees, as an end angle next to start.
float ShortestEnd(float start, float end) {
    // fmod keeps the sign of the difference, so the two corrections below bring delta into the
    // range above -180 up to and including 180. From 350 to 10 the difference is -340, which
    // becomes 20: the end is 370 and the turn passes through 360 instead of going back. A half
    // turn always goes the positive way.
    float delta = std::fmod(end - start, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta <= -180.0f) delta += 360.0f;
    return start + delta;
}

float LocalEulerZ(const Transform* t) {
    // glm::roll returns radians, while the tweens work in degrees.
    return glm::degrees(glm::roll(t->localRotation()));
}

}  // namespace

TweenHandle Tweens::Start(const std::shared_ptr<TweenCore>& core, float duration) {
    // Written as a negated comparison so that NaN, which fails every comparison, is also replaced
    // by 0.
    if (!(duration >= 0.0f)) {
        Log::Warning("Tweens: a negative or invalid duration counts as 0");
        duration = 0.0f;
    }
    core->duration = duration;
    // The returned handle is weak; the manager's shared pointer keeps the tween alive after the
    // factory returns.
    TweenManager::Get().Add(core);
    return TweenHandle(core);
}

TweenHandle Tweens::Move(Transform* t, const glm::vec3& worldEnd, float duration) {
    if (!CheckTransform(t, "Move")) return {};
    // The lambdas hold a raw pointer. Passing t as the target as well ties the tween to the
    // GameObject's lifetime, so it ends instead of calling them on a destroyed transform.
    return To<glm::vec3>(
        t, [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, worldEnd, duration);
}

TweenHandle Tweens::LocalMove(Transform* t, const glm::vec3& localEnd, float duration) {
    if (!CheckTransform(t, "LocalMove")) return {};
    return To<glm::vec3>(
        t, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, localEnd,
        duration);
}

TweenHandle Tweens::MoveAxis(Transform* t, int axis, float value, float duration, bool local) {
    if (!CheckTransform(t, local ? "LocalMoveX/Y" : "MoveX/Y")) return {};
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local](const float& v) {
        // The whole position is read again on every step and only one component replaced, so a
        // MoveX and a MoveY can run on the same transform without undoing each other.
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[axis] = v;
        if (local) {
            t->SetLocalPosition(p);
        } else {
            t->SetPosition(p);
        }
    };
    return To<float>(t, get, set, value, duration);
}

TweenHandle Tweens::MoveX(Transform* t, float worldX, float duration) {
    return MoveAxis(t, 0, worldX, duration, false);
}
TweenHandle Tweens::MoveY(Transform* t, float worldY, float duration) {
    return MoveAxis(t, 1, worldY, duration, false);
}
TweenHandle Tweens::LocalMoveX(Transform* t, float localX, float duration) {
    return MoveAxis(t, 0, localX, duration, true);
}
TweenHandle Tweens::LocalMoveY(Transform* t, float localY, float duration) {
    return MoveAxis(t, 1, localY, duration, true);
}

TweenHandle Tweens::Scale(Transform* t, const glm::vec3& localScale, float duration) {
    if (!CheckTransform(t, "Scale")) return {};
    return To<glm::vec3>(
        t, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, localScale,
        duration);
}

TweenHandle Tweens::Scale(Transform* t, float uniformScale, float duration) {
    return Scale(t, glm::vec3(uniformScale), duration);
}

TweenHandle Tweens::RotateZ(Transform* t, float worldDegrees, float duration) {
    if (!CheckTransform(t, "RotateZ")) return {};
    // Built by hand instead of through To, which has no parameter for resolveEnd.
    auto core = std::make_shared<ValueTween<float>>();
    core->target = t;
    core->getter = [t] { return t->eulerZ(); };
    core->setter = [t](const float& deg) { t->SetEulerZ(deg); };
    core->endValue = worldDegrees;
    // Runs when the tween begins, once the start angle is known, and is skipped for relative
    // tweens. Starting at 350, an end value of 10 resolves to 370; with SetRelative() it is an
    // offset and gives 360.
    core->resolveEnd = [](const float& start, const float& end) { return ShortestEnd(start, end); };
    return Start(core, duration);
}

TweenHandle Tweens::LocalRotateZ(Transform* t, float localDegrees, float duration) {
    if (!CheckTransform(t, "LocalRotateZ")) return {};
    auto core = std::make_shared<ValueTween<float>>();
    core->target = t;
    core->getter = [t] { return LocalEulerZ(t); };
    core->setter = [t](const float& deg) { t->SetLocalEulerZ(deg); };
    core->endValue = localDegrees;
    // Same shortest-way rule as RotateZ, with start and end both measured in the parent's space.
    core->resolveEnd = [](const float& start, const float& end) { return ShortestEnd(start, end); };
    return Start(core, duration);
}

TweenHandle Tweens::ColorTo(TweenTarget owner, std::function<Color()> getter,
                            std::function<void(const Color&)> setter, const Color& endColor, float duration) {
    return To<Color>(std::move(owner), std::move(getter), std::move(setter), endColor, duration);
}

TweenHandle Tweens::Fade(TweenTarget owner, std::function<Color()> getter,
                         std::function<void(const Color&)> setter, float endAlpha, float duration) {
    // Checked before wrapping: the lambdas below are never empty themselves, so ValueTween's own
    // tests for a missing getter or setter would pass and the empty function inside would throw
    // when called.
    if (!getter || !setter) {
        Log::Warning("Tweens::Fade: needs a colour getter and setter; nothing is tweened");
        return {};
    }
    auto getAlpha = [getter] { return getter().a; };
    // Reading the colour afresh keeps changes that other code makes to red, green and blue while
    // the fade runs.
    auto setAlpha = [getter, setter](const float& a) { setter(getter().WithAlpha(a)); };
    return To<float>(std::move(owner), getAlpha, setAlpha, endAlpha, duration);
}

TweenHandle Tweens::PathImpl(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type,
                             int resolution, bool local) {
    if (!CheckTransform(t, local ? "LocalPath" : "Path")) return {};
    // Only a warning: the tween is still created and started, so the caller gets a handle it can
    // chain options on.
    if (waypoints.empty()) Log::Warning("Tweens::Path: no waypoints; the transform stays where it is");
    auto core = std::make_shared<PathTween>();
    core->target = t;
    core->transform = t;
    core->local = local;
    core->waypoints = std::move(waypoints);
    core->type = type;
    // At least 1, whatever the caller passes.
    core->resolution = resolution < 1 ? 1 : resolution;
    return Start(core, duration);
}

TweenHandle Tweens::Path(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type,
                         int resolution) {
    return PathImpl(t, std::move(waypoints), duration, type, resolution, false);
}

TweenHandle Tweens::LocalPath(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type,
                              int resolution) {
    return PathImpl(t, std::move(waypoints), duration, type, resolution, true);
}

TweenHandle Tweens::Shake(Transform* t, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut, ShakeProperty property) {
    if (!CheckTransform(t, property == ShakeProperty::Scale ? "ShakeScale" : "ShakePosition")) return {};
    auto core = std::make_shared<ShakeTween>();
    core->target = t;
    core->transform = t;
    core->property = property;
    // The same strength goes to all three components, for scale and position alike.
    core->strength = glm::vec3(strength);
    core->vibrato = vibrato < 1 ? 1 : vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    // Replaces the default ease; a SetEase on the returned handle still overrides it.
    core->ease = Ease::Linear;
    return Start(core, duration);
}

TweenHandle Tweens::ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
    return Shake(t, duration, strength, vibrato, randomness, fadeOut, ShakeProperty::Scale);
}

TweenHandle Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
    return Shake(t, duration, strength, vibrato, randomness, fadeOut, ShakeProperty::LocalPosition);
}

TweenHandle Tweens::DelayedCall(TweenTarget owner, float delaySeconds, std::function<void()> callback) {
    // An empty sequence of zero length does the job: the delay is the whole wait and completion
    // makes the call. The callback sits in the onComplete slot, so calling OnComplete on the
    // returned handle replaces it.
    auto core = std::make_shared<SequenceCore>();
    core->target = std::move(owner);
    // Negative and NaN delays both become 0.
    core->delay = delaySeconds > 0.0f ? delaySeconds : 0.0f;
    core->onComplete = std::move(callback);
    return Start(core, 0.0f);
}

Sequence Tweens::CreateSequence(TweenTarget owner) {
    auto core = std::make_shared<SequenceCore>();
    core->target = std::move(owner);
    // Registered at once and without a duration, so the caller adds tweens to a sequence the
    // manager already holds.
    TweenManager::Get().Add(core);
    return Sequence(core);
}

int Tweens::KillAll(TweenTarget target, bool complete) {
    // A null object gives an unlinked target, which matches nothing here; tweens created without a
    // target cannot be killed this way.
    if (!target.linked || target.expired()) return 0;
    return TweenManager::Get().KillAll(target.id, complete);
}

void Tweens::Clear() {
    TweenManager::Get().Clear();
}
size_t Tweens::activeCount() {
    return TweenManager::Get().activeCount();
}
void Tweens::Install() {
    TweenManager::Get().Install();
}
void Tweens::Update(float scaledSeconds, float unscaledSeconds) {
    TweenManager::Get().Update(scaledSeconds, unscaledSeconds);
}

}  // namespace engine
