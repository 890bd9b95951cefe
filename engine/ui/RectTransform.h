#pragma once
// Placement of a UI element inside its parent's rectangle (or the canvas).
//
// Units and axes: reference units of the canvas (a 1920x1080 design, see Canvas), y UP, like the
// usual editor UI: anchor (0,0) is the parent's bottom-left corner and (1,1) its top-right; a pivot
// of (0,0) is the element's bottom-left corner. Screen pixels (Graphics, Input) are y DOWN; convert
// with ScreenToLocal / LocalToScreen, never by hand.
//
// The anchored position is stored in the Transform's local x/y, so position tweens on the Transform
// move UI elements; the Transform's local scale and z rotation scale and turn the element (and its
// children) about its pivot. The Transform's z is ignored.
//
//   anchor rect = parent rect between anchorMin and anchorMax
//   size        = anchor rect size + sizeDelta
//   pivot point = anchor rect lerped by pivot + anchoredPosition
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"
#include "engine/ui/UIAffine.h"

namespace engine {

class Canvas;

// Where an element ends up: its local rectangle and the map from its local units to screen pixels.
struct UILayout {
    RectF rect;                // local units, relative to the pivot, y up: x,y is the bottom-left corner
    UIAffine toScreen;         // local units -> screen pixels
    Canvas* canvas = nullptr;  // root canvas, nullptr when laid out against a default screen canvas

    // Screen pixels per reference unit along x (canvas scale times the scales on the way down).
    float pixelsPerUnit() const { return toScreen.ScaleX(); }
    // Bounding box of the rect on screen (pixels, top-left origin).
    RectF ScreenBounds() const;
    bool ContainsScreenPoint(glm::vec2 screen) const;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};  // reference units
    // Extra uniform scale about the pivot on top of the Transform's; buttons use it for their pressed
    // look so it never fights a scale tween.
    float feedbackScale = 1.0f;

    // Creates a UI object under `parent` (nullptr: scene root) with a RectTransform.
    static RectTransform* Create(std::string name, Transform* parent = nullptr);
    // The same, pinned to one anchor point: `size` reference units, its pivot `anchoredPosition` away
    // from the anchor.
    static RectTransform* CreateAt(std::string name, Transform* parent, glm::vec2 anchor,
                                   glm::vec2 anchoredPosition, glm::vec2 size,
                                   glm::vec2 pivot = {0.5f, 0.5f});

    glm::vec2 anchoredPosition() const;  // reference units, y up
    void SetAnchoredPosition(glm::vec2 position);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Edge offsets from the anchor rect: offsetMin is the bottom-left corner, offsetMax the top-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsets(glm::vec2 offsetMinUnits, glm::vec2 offsetMaxUnits);
    // Fills the parent: anchors 0..1, zero offsets.
    void StretchToParent();
    // Sets sizeDelta so the element's size is `sizeUnits` under the current anchors.
    void SetSize(glm::vec2 sizeUnits);

    // Fresh layout from the canvas down to this element (walks the parent chain; cheap for UI depths).
    UILayout ComputeLayout() const;
    RectF rect() const { return ComputeLayout().rect; }                  // local units
    glm::vec2 size() const;                                              // units
    RectF screenRect() const { return ComputeLayout().ScreenBounds(); }  // pixels
    bool ContainsScreenPoint(glm::vec2 screen) const { return ComputeLayout().ContainsScreenPoint(screen); }
    // Screen pixels -> local units relative to the pivot (y up), and back.
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;

    // The root canvas above this element, or nullptr.
    Canvas* canvas() const;
    // The nearest RectTransform on a parent object, or nullptr.
    RectTransform* parentRect() const;

    // One step down the tree: the layout of `object` (with or without a RectTransform) inside
    // `parent`. An object without a RectTransform takes its parent's rect.
    static UILayout ChildLayout(const UILayout& parent, const GameObject* object);
    // Layout of any object: from its root canvas (or a default screen canvas) down to it.
    static UILayout LayoutOf(const GameObject* object);
};

}  // namespace engine
