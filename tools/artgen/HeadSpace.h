#pragma once

// Every head layer (face, eyes, mouth, ears, hair, decoration) is drawn on one shared canvas around
// the head centre and saved cropped with its pivot on that centre, so the layers stack when they are
// all placed at the head's position. Forward is up (the top of the image).

#include "Sdf.h"

namespace art::head {

constexpr int kCanvas = 320;
constexpr float kRadius = 70.0f;  // head disc radius in pixels (1.4 world units across)
inline const Vec2 kCentre{kCanvas * 0.5f, kCanvas * 0.5f};
inline const Vec2 kEyeLeft = kCentre + Vec2{-27.0f, -20.0f};
inline const Vec2 kEyeRight = kCentre + Vec2{27.0f, -20.0f};
inline const Vec2 kMouth = kCentre + Vec2{0.0f, 28.0f};
constexpr float kEyeRadius = 17.0f;

}  // namespace art::head

#include <string>

#include "Image.h"

namespace art::head {

// The generic head ball on the shared canvas, tinted (for previews and composite heads).
Image ball(const Color& tint);

// A named eye pair or mouth drawn on the shared canvas (blank for an unknown name).
Image eyesLayer(const std::string& name);
Image mouthLayer(const std::string& name);

}  // namespace art::head
