#pragma once
// A tween of one value read through a getter and written through a setter: floats, ints (rounded),
// glm vectors, colours. TweenTraits<T> says how a type blends; add a specialisation for a new type.
#include <cmath>
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Color.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
struct TweenTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, double k) { return a * static_cast<float>(k); }
};

template <>
struct TweenTraits<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + (b - a) * static_cast<double>(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, double k) { return static_cast<int>(std::lround(a * k)); }
};

template <>
struct TweenTraits<double> {
    static double Lerp(double a, double b, float t) { return a + (b - a) * t; }
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
    static double Scale(double a, double k) { return a * k; }
};

template <>
struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(const Color& a, double k) {
        const float f = static_cast<float>(k);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
};

template <class T>
class ValueTween : public TweenCore {
public:
    using Traits = TweenTraits<T>;

    std::function<T()> getter;             // read once, when the tween starts (unless hasFrom)
    std::function<void(const T&)> setter;  // written on every step
    T endValue{};
    T fromValue{};
    bool hasFrom = false;
    // Adjusts an absolute end once the start is known (shortest-way rotation, for instance).
    std::function<T(const T& start, const T& end)> resolveEnd;

    const T& startValue() const { return m_start; }
    const T& resolvedEnd() const { return m_end; }

protected:
    void Begin() override {
        m_start = hasFrom || !getter ? fromValue : getter();
        m_end = relative ? Traits::Add(m_start, endValue) : endValue;
        if (resolveEnd && !relative) m_end = resolveEnd(m_start, m_end);
    }

    void Render(int64_t cycle, double /*from*/, double to, bool /*includeStart*/, bool /*silent*/) override {
        if (!setter) return;
        const double d = duration;
        const float u = d > 0.0 ? static_cast<float>(to / d) : 1.0f;
        T value = Traits::Lerp(m_start, m_end, EaseValue(ease, u));
        if (loopType == LoopType::Incremental && cycle > 0)
            value =
                Traits::Add(value, Traits::Scale(Traits::Sub(m_end, m_start), static_cast<double>(cycle)));
        setter(value);
    }

private:
    T m_start{};
    T m_end{};
};

}  // namespace engine
