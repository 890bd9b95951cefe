#pragma once
// Clips the drawing of everything below this object to its screen rectangle (the bounding box when
// rotated), and keeps the pointer from reaching clipped-away parts. Scroll views put one on their
// viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    void Awake() override;
};

}  // namespace engine
