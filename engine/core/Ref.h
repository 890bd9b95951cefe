#pragma once
// Weak handle to a scene object or component: reads empty once its object is destroyed.
// Keep these across frames instead of raw pointers.
#include <memory>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_ptr(object) {
        if (object) m_token = static_cast<const Object*>(object)->AliveToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The object, or nullptr once it is destroyed.
    T* get() const { return (m_ptr && !m_token.expired()) ? m_ptr : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        m_ptr = nullptr;
        m_token.reset();
    }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<void> m_token;
};

}  // namespace engine
