#pragma once
// A text label drawn with SDL_ttf (DejaVu Sans by default, DejaVu Sans Bold for bold runs).
// Rich tags (<b>, <i>, <color=..>, <size=..>) are described in RichText.h.
//
// Caching: the label is laid out and rendered to one texture only when what it shows changes: the
// text, font, size, style, colour (RGB), alignment, wrapping width, overflow, spacing, effects or the
// screen scale. Alpha is applied when drawing, so fades cost nothing. renderCount() counts the
// renders.
//
// Sizes (fontSize, outlineWidth, shadowOffset) are reference units, like the rect; the texture is
// rendered at the screen's pixel size, so labels stay sharp at any resolution.
// A missing font logs one line (per file) and the label is not drawn.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    enum class HorizontalOverflow { Wrap, Overflow };    // Wrap breaks lines at the rect's width
    enum class VerticalOverflow { Truncate, Overflow };  // Truncate drops lines below the rect
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

    std::string text;
    std::string font = FontLibrary::kRegularPath;
    std::string boldFont = FontLibrary::kBoldPath;
    float fontSize = 36.0f;
    FontStyle fontStyle = FontStyle::Normal;
    Alignment alignment = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    // Shrinks the size (down to minFontSize) until the text fits the rect.
    bool bestFit = false;
    float minFontSize = 10.0f;
    float outlineWidth = 0.0f;  // 0: no outline
    Color outlineColor = Color::Black();
    glm::vec2 shadowOffset{0.0f};  // units, y up; zero: no shadow
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};

    // Labels let taps through by default (a label's rect often overlaps buttons); set raycastTarget
    // to make one block or take taps itself.
    Text() { raycastTarget = false; }

    void SetText(std::string value) { text = std::move(value); }

    // Renders of this label so far / of every label.
    int renderCount() const { return m_renders; }
    static int64_t totalRenderCount();
    // Size the text wants at the current screen scale, in units: one line per paragraph for the
    // width; wrapped at the rect's width for the height. 0 when the font is unavailable.
    float preferredWidth() const;
    float preferredHeight() const;
    // Pixel size of the last rendered texture (0 when nothing is drawn).
    glm::ivec2 renderedPixelSize() const { return m_pixelSize; }

    void Draw(UIPainter& painter, const UILayout& layout, float groupAlpha) override;
    ~Text() override;

private:
    struct Key {
        std::string text, font, boldFont;
        int pixelSize = 0;
        float r = 0, g = 0, b = 0;
        int style = 0;
        int align = 0;
        int wrapPx = 0;       // 0: no wrapping
        int maxHeightPx = 0;  // 0: no truncation
        float lineSpacing = 1;
        bool rich = true;
        bool bestFit = false;
        int minPx = 0;
        int outlinePx = 0;
        Color outlineColor;
        int shadowX = 0, shadowY = 0;
        Color shadowColor;
        const void* backend = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key MakeKey(const UILayout& layout) const;
    void Render(const Key& key);

    Key m_key;
    bool m_hasKey = false;
    std::shared_ptr<Texture> m_texture;
    Sprite m_sprite;
    glm::ivec2 m_pixelSize{0};
    glm::ivec2 m_blockSize{0};    // the text itself inside the texture (no effect padding)
    glm::ivec2 m_blockOrigin{0};  // its top-left in the texture
    int m_renders = 0;
};

}  // namespace engine
