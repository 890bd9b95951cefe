#pragma once
// Rounding to whole numbers where the game's rules ask for ties to even.
#include <cmath>
#include <concepts>

namespace engine {

// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the floating-point
// rounding mode is; the same bits as std::nearbyint under the default mode. The sign stays (-0.3 ->
// -0), NaN stays NaN, infinities and values too large for a fraction come back as they are.
// Trap: casting a NaN or an out-of-range result to an integer type is the caller's to guard.
template <std::floating_point T>
T RoundHalfToEven(T x) {
    T whole = std::floor(x);
    const T fraction = x - whole;
    if (fraction > T(0.5) || (fraction == T(0.5) && std::fmod(whole, T(2)) != T(0))) whole += T(1);
    return std::copysign(whole, x);
}

}  // namespace engine
