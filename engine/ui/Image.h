#pragma once
// A sprite (or, without one, a flat colour rectangle) in a RectTransform.
//   Simple  the sprite stretched to the rect (or fitted inside it with preserveAspect)
//   Sliced  9-slice by the sprite's border; the border keeps its size (a plain sprite without a
//           border draws as Simple)
//   Filled  only fillAmount (0..1) of the sprite shows: Horizontal, Vertical or Radial360 around
//           the centre, starting at fillOrigin, clockwise or not
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
    enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 { kOrigin360Bottom = 0, kOrigin360Right = 1, kOrigin360Top = 2, kOrigin360Left = 3 };

    Sprite sprite;  // invalid (default) = flat colour
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // clamped to 0..1 when drawn
    bool preserveAspect = false;

    // sizeDelta = the sprite's size in reference units (pixels at 100 pixels per unit).
    // Shows `s`, nine-sliced when it has a border, else simple.
    void SetSprite(const Sprite& s);
    // Sizes the rect to the sprite in pixels (one reference unit per pixel, whatever its pixelsPerUnit).
    void SetNativeSize();

    void Draw(UIPainter& painter, const UILayout& layout, float groupAlpha) override;
    // A Filled image only takes hits on its filled part.
    bool RaycastLocal(glm::vec2 localPoint, const UILayout& layout) const override;

private:
    RectF DrawRect(const RectF& rect) const;
    void DrawFilled(UIPainter& painter, const UILayout& layout, const RectF& rect, const Color& tint);
};

}  // namespace engine
