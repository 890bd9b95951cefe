#pragma once
// Keeps a full-width panel clear of a notch on the left: on its first frame the panel's left edge
// moves right by the safe area's left inset and its right edge stays. Done once; nothing afterwards.
// The object needs a RectTransform stretched across its parent (anchors 0..1 in x).
#include "engine/core/Component.h"

class SafeAreaHelper : public engine::Component {
public:
    void Start() override;
};
