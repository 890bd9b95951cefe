#pragma once
// Walks every root canvas in draw order (sortingOrder, then enable order) and, inside one, the
// hierarchy depth-first with parents before children and siblings in order: the order graphics
// are drawn in, so the last graphic visited under a point is the top-most one.
#include <functional>

#include "engine/ui/RectTransform.h"

namespace engine {

class Graphic;

struct UIVisit {
    Graphic* graphic;
    const UILayout& layout;
    float alpha;          // CanvasGroup product above and at the object
    const RectF* clip;    // screen clip of the RectMasks above, or nullptr
    bool blocksRaycasts;  // every CanvasGroup above lets raycasts hit
};

class UIWalker {
public:
    // Visits every active, enabled Graphic. Visitors must not change the hierarchy.
    static void Walk(const std::function<void(const UIVisit&)>& visit);
};

}  // namespace engine
