/*
 * Flattens the canvas hierarchy into a sequence of visits, giving each graphic its layout,
 * accumulated alpha, clip and raycast flag. Walk starts a fresh Context for each root canvas;
 * Visit folds an object's own groups and mask into it, then reports the object's graphics and
 * recurses into its children. Context travels by value, so a change made in one branch does not
 * reach its siblings.
 */
#include "engine/ui/UIWalker.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {
struct Context {
    UILayout layout;
    float alpha = 1.0f;
    bool blocks = true;
    std::optional<RectF> clip;
};

RectF Intersect(const RectF& a, const RectF& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Disjoint inputs give size 0, not a negative size: x spans 0..10 and 20..30 give x0 = 20, x1
    // = 10, width 0.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Visit(const GameObject* go, Context ctx, const std::function<void(const UIVisit&)>& visit) {
    for (const auto& c : go->components()) {
        auto* group = dynamic_cast<CanvasGroup*>(c.get());
        if (!group || !group->enabled()) continue;
        // The reset comes before the multiply so this group's own values still count: under a
        // parent at 0.5, a group at 0.8 gives 0.8, not 0.4.
        if (group->ignoreParentGroups) {
            ctx.alpha = 1.0f;
            ctx.blocks = true;
        }
        ctx.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        ctx.blocks = ctx.blocks && group->blocksRaycasts;
    }
    if (const RectMask* mask = go->GetComponent<RectMask>(); mask && mask->enabled()) {
        RectF bounds = ctx.layout.ScreenBounds();
        ctx.clip = ctx.clip ? Intersect(*ctx.clip, bounds) : bounds;
    }
    for (const auto& c : go->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        // Layout and clip point into this call's ctx, so a visitor that needs them later must copy
        // them.
        visit(UIVisit{graphic, ctx.layout, ctx.alpha, ctx.clip ? &*ctx.clip : nullptr, ctx.blocks});
    }
    const auto& kids = go->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        const GameObject* child = kids[i].get();
        if (!child->activeInHierarchy()) continue;
        Context childCtx = ctx;
        childCtx.layout = RectTransform::ChildLayout(ctx.layout, child);
        Visit(child, childCtx, visit);
    }
}
}  // namespace

void UIWalker::Walk(const std::function<void(const UIVisit&)>& visit) {
    for (Canvas* canvas : Canvas::SortedRoots()) {
        const GameObject* go = canvas->gameObject();
        if (!go->activeInHierarchy()) continue;
        Context ctx;
        ctx.layout = canvas->RootLayout();
        Visit(go, ctx, visit);
    }
}

}  // namespace engine
