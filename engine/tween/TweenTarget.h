#pragma once
// What a tween works on, held weakly: the tween ends by itself, without running any callback, once
// the target's object is gone, so it never touches a dead object. Built from an Object (a GameObject
// or a component), a Transform (its GameObject), a Ref, or a bare alive token.
#include <cstddef>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

struct TweenTarget {
    // No target: the tween lives until it completes or is killed.
    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(const Object* object) {
        if (object) Link(object, object->AliveToken());
    }
    // A transform counts as its GameObject (KillAll(gameObject) finds its transform's tweens).
    TweenTarget(const Transform* transform) {
        if (transform && transform->gameObject()) {
            const GameObject* owner = transform->gameObject();
            Link(owner, owner->AliveToken());
        }
    }
    // An empty or dead Ref gives a target that is already gone: the tween ends at its first update.
    template <class T>
    TweenTarget(const Ref<T>& ref) {
        if (T* object = ref.get()) {
            const Object* base = object;
            Link(base, base->AliveToken());
        } else {
            linked = true;
        }
    }
    // `id` identifies the target for KillAll; the token tells when it is gone.
    static TweenTarget FromToken(std::weak_ptr<void> token, const void* id = nullptr) {
        TweenTarget t;
        t.Link(id, std::move(token));
        return t;
    }

    bool expired() const { return linked && alive.expired(); }
    bool Matches(const void* other) const { return linked && id && id == other && !alive.expired(); }

    const void* id = nullptr;
    std::weak_ptr<void> alive;
    bool linked = false;

private:
    void Link(const void* targetId, std::weak_ptr<void> token) {
        id = targetId;
        alive = std::move(token);
        linked = true;
    }
};

}  // namespace engine
