#pragma once
// Arranges the active children of its object in a column, a row or a grid (lists in scroll views:
// quests, daily rewards, themes, skins), and can grow its own rect to hold them.
//
// Children are placed from the top-left corner inward by padding, `spacing` apart, and re-anchored
// to that corner (their pivots are respected). childAlignment (0..1, y up, so (0,1) is the upper
// left) places children narrower than the column or shorter than the row, and the whole block when it
// is smaller than the rect. Grid cells are cellSize; with columns 0 as many fit the width as can.
// The layout is applied every LateUpdate and on Arrange().
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Kind { Vertical, Horizontal, Grid };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Kind kind = Kind::Vertical;
    Padding padding;
    glm::vec2 spacing{0.0f};  // units between neighbours (x across, y down)
    glm::vec2 childAlignment{0.0f, 1.0f};
    glm::vec2 cellSize{100.0f, 100.0f};  // Grid
    int columns = 0;                     // Grid: 0 = as many as fit
    // Column: children take the inner width; row: the inner height.
    bool stretchChildren = false;
    // Grows/shrinks the rect along the flow (column/grid: height, row: width) to fit the children.
    bool fitContent = false;

    // Applies the layout now (after adding children, before reading their rects).
    void Arrange();
    // Size the children need with padding, in units.
    glm::vec2 preferredSize() const;

    void LateUpdate() override;
};

}  // namespace engine
