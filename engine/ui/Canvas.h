#pragma once
// Root of a screen-space UI tree. The canvas is laid out in reference units of a 1920x1080 design
// scaled to the real screen:
//   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
// matchWidthOrHeight 0 keeps the reference width, 1 the reference height, 0.5 (the default) blends the
// two so a wider or taller screen grows both ways a little. The canvas' own rect is the whole screen
// in those units (screen size / scale), pivot at the centre; its RectTransform fields are ignored.
//
// Several canvases draw in sortingOrder (lower first), ties in the order they were enabled. A canvas
// nested under another is drawn as part of its parent's tree (its sortingOrder is ignored).
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;  // ConstantPixelSize: pixels per unit

    // Screen pixels per reference unit for the current screen size.
    float scaleFactor() const;
    // The canvas size in reference units.
    glm::vec2 size() const;
    // Layout of the canvas object itself: the root every child layout starts from.
    UILayout RootLayout() const;
    // Root layout of a canvas with default settings (for elements with no canvas above them).
    static UILayout DefaultRootLayout();
    // No Canvas on any ancestor.
    bool isRootCanvas() const;

    // Enabled root canvases in draw order: sortingOrder, then enable order.
    static std::vector<Canvas*> SortedRoots();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static UILayout MakeRoot(float scale, Canvas* canvas);
    uint64_t m_enableOrder = 0;
};

}  // namespace engine
