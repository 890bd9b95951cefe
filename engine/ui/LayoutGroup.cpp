/*
 * Measures a group's children and writes their anchors, sizes and positions. LateUpdate runs
 * Arrange, which resizes the group first if fitContent is set, then reads its rect, then places
 * the children against the measured block. preferredSize does the measuring and changes nothing,
 * so it can be called on its own. Both collect the children anew and choose grid columns through
 * GridColumns, which keeps the measured block and the placed cells in agreement.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Skips inactive children and those without a RectTransform, so they take up neither a cell nor a
// gap. Order follows the object's child list.
std::vector<RectTransform*> Children(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (const auto& child : go->children())
        if (child->activeSelf())
            if (RectTransform* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// A child's size once it is anchored to a corner (its anchors collapse, so only sizeDelta counts).
glm::vec2 SizeOf(const RectTransform* rt) {
    return rt->sizeDelta;
}

// n cells need n * cell + (n - 1) * gap, so adding one gap to the width makes the division exact:
// width 430, cell 100, gap 10 gives 440 / 110 = 4. The result is capped at the child count, so
// that a short row is aligned by its real width, and is at least 1 because callers divide by it.
int GridColumns(int fixed, float innerWidth, float cell, float gap, size_t count) {
    if (fixed > 0) return fixed;
    const int fit = static_cast<int>(std::floor((innerWidth + gap) / std::max(1e-3f, cell + gap)));
    return std::max(1, std::min(fit, static_cast<int>(std::max<size_t>(count, 1))));
}
}  // namespace

glm::vec2 LayoutGroup::preferredSize() const {
    const auto kids = Children(gameObject());
    const glm::vec2 pads{padding.left + padding.right, padding.top + padding.bottom};
    // Must come before gapCount: size() is unsigned, and 0 - 1 would wrap to a huge number.
    if (kids.empty()) return pads;
    glm::vec2 total{0.0f};
    const float gapCount = static_cast<float>(kids.size() - 1);
    switch (kind) {
        case Kind::Vertical:
            for (const RectTransform* rt : kids) {
                total.x = std::max(total.x, SizeOf(rt).x);
                total.y += SizeOf(rt).y;
            }
            total.y += spacing.y * gapCount;
            break;
        case Kind::Horizontal:
            for (const RectTransform* rt : kids) {
                total.x += SizeOf(rt).x;
                total.y = std::max(total.y, SizeOf(rt).y);
            }
            total.x += spacing.x * gapCount;
            break;
        case Kind::Grid: {
            const RectTransform* self = GetComponent<RectTransform>();
            // Without a RectTransform the width is taken as one cell, which gives one column when
            // columns is 0.
            const float inner = self ? self->size().x - pads.x : cellSize.x;
            const int cols = GridColumns(columns, inner, cellSize.x, spacing.x, kids.size());
            // Integer division rounded up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
            const int rows =
                static_cast<int>((kids.size() + static_cast<size_t>(cols) - 1) / static_cast<size_t>(cols));
            total.x = cols * cellSize.x + (cols - 1) * spacing.x;
            total.y = rows * cellSize.y + (rows - 1) * spacing.y;
            break;
        }
    }
    return total + pads;
}

void LayoutGroup::Arrange() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    const auto kids = Children(gameObject());
    if (fitContent) {
        const glm::vec2 want = preferredSize();
        glm::vec2 size = self->size();
        if (kind == Kind::Horizontal) {
            size.x = want.x;
        } else {
            // A grid keeps its width here, so the column count that produced this height still
            // holds when the cells are placed.
            size.y = want.y;
        }
        self->SetSize(size);
    }
    // Read after SetSize, since the offsets below depend on the resized rect.
    const RectF r = self->rect();
    const float innerW = r.w - padding.left - padding.right;
    const float innerH = r.h - padding.top - padding.bottom;
    const glm::vec2 block =
        preferredSize() - glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    // Block offset from the inner top-left (x right, y down).
    const float offX = std::max(0.0f, innerW - block.x) * childAlignment.x;
    // childAlignment.y counts upward while y here counts downward, hence the 1 - y: alignment 1
    // gives offset 0, the top.
    const float offY = std::max(0.0f, innerH - block.y) * (1.0f - childAlignment.y);

    int cols = 1;
    if (kind == Kind::Grid) cols = GridColumns(columns, innerW, cellSize.x, spacing.x, kids.size());
    float cursor = 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* rt = kids[i];
        rt->anchorMin = {0.0f, 1.0f};
        rt->anchorMax = {0.0f, 1.0f};
        glm::vec2 size = SizeOf(rt);
        float x = 0.0f, y = 0.0f;  // the child's top-left from the inner top-left, y down
        switch (kind) {
            case Kind::Vertical:
                if (stretchChildren) size.x = innerW;
                // Aligns the child in the block, which offX has already aligned in the rect. Inner
                // width 300, block 200, child 100 and alignment 0.5 give 50 + 50 = 100, the
                // centre.
                x = offX + (block.x - size.x) * childAlignment.x;
                y = offY + cursor;
                cursor += size.y + spacing.y;
                break;
            case Kind::Horizontal:
                if (stretchChildren) size.y = innerH;
                x = offX + cursor;
                y = offY + (block.y - size.y) * (1.0f - childAlignment.y);
                cursor += size.x + spacing.x;
                break;
            case Kind::Grid: {
                size = cellSize;
                const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
                x = offX + col * (cellSize.x + spacing.x);
                y = offY + row * (cellSize.y + spacing.y);
                break;
            }
        }
        rt->sizeDelta = size;
        // Moves from the child's top-left to its pivot and flips y to point up. A 100x40 child
        // with a centred pivot, padding 10 and x = y = 0 lands at (60, -30).
        rt->SetAnchoredPosition(
            {padding.left + x + size.x * rt->pivot.x, -(padding.top + y + size.y * (1.0f - rt->pivot.y))});
    }
}

void LayoutGroup::LateUpdate() {
    Arrange();
}

}  // namespace engine
