#pragma once
// Ease curves of the tween layer. The curves themselves are tweeny's (Penner's equations); this maps
// our enum onto them and pins both ends so every curve starts at exactly 0 and ends at exactly 1.
namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease every new tween gets unless SetEase says otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t in [0, 1]; 0 -> 0 and 1 -> 1 exactly, Back and Elastic
// overshoot in between. t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);

}  // namespace engine
