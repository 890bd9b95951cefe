#pragma once
// The tween layer's front door. Every factory returns a handle; the tween starts advancing in the
// frame's tween phase (see TweenManager.h for exactly when) and ends by itself when its target's
// object is destroyed. Defaults: ease OutQuad, one loop, no delay, scaled time.
//
//   Tweens::Scale(shield, glm::vec3(0.0f), 0.2f).OnComplete([this] { m_shield->SetActive(false); });
//   Tweens::To(this, [this] { return m_fill; }, [this](float v) { SetFill(v); }, 1.0f, 0.25f);
//   Tweens::Value(this, 0, 250, 1.0f, [this](int coins) { ShowCoins(coins); });
//
// Tweens on something that is not a Transform (a renderer's colour, a slider) take an owner object
// for their lifetime and a getter/setter pair. A tween without a target outlives scenes and even
// World::Reset: its setter must stay valid until it ends (tests call Tweens::Clear()).
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Transform;

class Tweens {
public:
    // Any value read by `getter` (when the tween starts) and written by `setter` on every step,
    // ending at `endValue` after `duration` seconds. T: float, double, int (rounded), glm::vec2/3/4,
    // Color, or any type with a TweenTraits specialisation. Ends with `target`'s object.
    template <class T>
    static TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue,
                          float duration) {
        auto core = std::make_shared<ValueTween<T>>();
        core->target = std::move(target);
        core->getter = std::move(getter);
        core->setter = std::move(setter);
        core->endValue = endValue;
        return Start(core, duration);
    }
    // Same with no target: runs until it completes or is killed, so the setter must stay valid.
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> getter,
                          std::type_identity_t<std::function<void(const T&)>> setter, const T& endValue,
                          float duration) {
        return To<T>(TweenTarget{}, std::move(getter), std::move(setter), endValue, duration);
    }
    // From `from` to `to`, handing each step to `onValue`; ends with `owner`'s object.
    template <class T>
    static TweenHandle Value(TweenTarget owner, const T& from, const T& to, float duration,
                             std::type_identity_t<std::function<void(const T&)>> onValue) {
        auto core = std::make_shared<ValueTween<T>>();
        core->target = std::move(owner);
        core->fromValue = from;
        core->hasFrom = true;
        core->setter = std::move(onValue);
        core->endValue = to;
        return Start(core, duration);
    }

    // Transform helpers; all end with the transform's GameObject. A null transform gives an
    // inactive handle and a log line.
    static TweenHandle Move(Transform* t, const glm::vec3& worldEnd, float duration);
    static TweenHandle MoveX(Transform* t, float worldX, float duration);
    static TweenHandle MoveY(Transform* t, float worldY, float duration);
    static TweenHandle LocalMove(Transform* t, const glm::vec3& localEnd, float duration);
    static TweenHandle LocalMoveX(Transform* t, float localX, float duration);
    static TweenHandle LocalMoveY(Transform* t, float localY, float duration);
    static TweenHandle Scale(Transform* t, const glm::vec3& localScale, float duration);
    static TweenHandle Scale(Transform* t, float uniformScale, float duration);
    // Rotation about z in degrees: the shortest way to an absolute angle; with SetRelative(), by
    // exactly that many degrees (more than a full turn allowed).
    static TweenHandle RotateZ(Transform* t, float worldDegrees, float duration);
    static TweenHandle LocalRotateZ(Transform* t, float localDegrees, float duration);

    // Colour of anything with a colour: read once at the start, written every step.
    static TweenHandle ColorTo(TweenTarget owner, std::function<Color()> getter,
                               std::function<void(const Color&)> setter, const Color& endColor,
                               float duration);
    // Alpha only: each step re-reads the colour and writes it back with the tweened alpha.
    static TweenHandle Fade(TweenTarget owner, std::function<Color()> getter,
                            std::function<void(const Color&)> setter, float endAlpha, float duration);

    // Along waypoints from the current position (world, or local for LocalPath).
    static TweenHandle Path(Transform* t, std::vector<glm::vec3> waypoints, float duration,
                            PathType type = PathType::Linear, int resolution = 10);
    static TweenHandle LocalPath(Transform* t, std::vector<glm::vec3> waypoints, float duration,
                                 PathType type = PathType::Linear, int resolution = 10);

    // Shakes around the current value and returns to it exactly (linear ease by default).
    static TweenHandle ShakeScale(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                  float randomness = 90.0f, bool fadeOut = true);
    static TweenHandle ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);

    // Calls `callback` after `delaySeconds` (scaled unless SetUpdate(true)); ends with `owner`.
    static TweenHandle DelayedCall(TweenTarget owner, float delaySeconds, std::function<void()> callback);

    // An empty sequence; with an owner it ends when the owner's object goes.
    static Sequence CreateSequence(TweenTarget owner = {});

    // Kills every running tween and sequence whose target is `target` (a sequence without a target
    // of its own counts when one of its tweens targets it); with complete they jump to their end
    // first. Exact match: a GameObject's tweens are not its components' tweens. Returns the count.
    static int KillAll(TweenTarget target, bool complete = false);
    // Ends every tween at once without callbacks (tests, shutdown).
    static void Clear();
    // Top-level tweens and sequences still running.
    static size_t activeCount();

    // Hooks the tweens into the frame (done on the first tween anyway; idempotent).
    static void Install();
    // One manual step, as the frame's tween phase does (tests without World frames).
    static void Update(float scaledSeconds, float unscaledSeconds);

private:
    static TweenHandle Start(const std::shared_ptr<TweenCore>& core, float duration);
    static TweenHandle MoveAxis(Transform* t, int axis, float value, float duration, bool local);
    static TweenHandle PathImpl(Transform* t, std::vector<glm::vec3> waypoints, float duration, PathType type,
                                int resolution, bool local);
    static TweenHandle Shake(Transform* t, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut, ShakeProperty property);
};

}  // namespace engine
