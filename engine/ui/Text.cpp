/*
 * Renders a label into one texture and draws it as a quad. Draw builds a Key from the label's
 * settings and layout, and only a changed key makes Render parse the text into runs, open fonts,
 * lay out lines and blit shadow, outline and text in that order. Layout and rendering work in
 * whole pixels, while Draw converts back to local units for placement. The label's overall alpha
 * is applied as a tint, so fading does not render again. The preferred sizes repeat parsing and
 * layout without drawing.
 */
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIPainter.h"

namespace engine {
namespace {
int64_t g_totalRenders = 0;
// Limit for either side of a label's texture; Render refuses anything larger.
constexpr int kMaxTexturePx = 8192;

// Font of one run at one pixel size, with the fallbacks a missing bold file needs.
struct RunFont {
    // Both pointers come from FontLibrary and are not closed here. `outline` is null when no
    // outline was asked for or its font could not be opened.
    TTF_Font* font = nullptr;
    TTF_Font* outline = nullptr;
};

// Stretch of text in a single style. `run` indexes the run list and the font list alike, so the
// two must stay in step.
struct Piece {
    std::string text;
    int run = 0;
    int width = 0;
};

// Unit of line breaking. A word holds several pieces when its style changes midway, and `width` is
// their sum.
struct Token {
    enum Kind { Word, Space, Newline } kind = Word;
    std::vector<Piece> pieces;
    int width = 0;
};

struct Line {
    std::vector<Piece> pieces;  // in order, x given by the running width
    // Parallel to `pieces`: the left edge of each piece within the line, in pixels.
    std::vector<int> xs;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

struct Laid {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

// Breaks runs into tokens and packs them greedily into lines. It keeps references only, so runs
// and fonts must outlive it, with one font entry per run in the same order.
class Layouter {
public:
    Layouter(const std::vector<TextRun>& runs, const std::vector<RunFont>& fonts, float lineSpacing)
        : m_runs(runs), m_fonts(fonts), m_spacing(lineSpacing) {}

    // wrapPx 0: no wrapping; maxHeightPx 0: keep every line.
    Laid Layout(int wrapPx, int maxHeightPx) const {
        std::vector<Token> tokens = Tokenize();
        Laid out;
        out.lines.emplace_back();
        // Spaces wait here until a word follows on the same line. Those at a wrap or before a
        // newline are dropped, so they do not widen the line or upset its alignment. The pointers
        // stay valid because `tokens` is not changed after this point.
        std::vector<const Token*> pendingSpaces;
        int lastRun = 0;
        auto newLine = [&] {
            Finish(out.lines.back(), lastRun);
            out.lines.emplace_back();
            pendingSpaces.clear();
        };
        for (const Token& t : tokens) {
            // Remembers the last style seen, which gives an empty line its height.
            lastRun = t.pieces.empty() ? lastRun : t.pieces.back().run;
            if (t.kind == Token::Newline) {
                newLine();
                continue;
            }
            if (t.kind == Token::Space) {
                pendingSpaces.push_back(&t);
                continue;
            }
            int spaceWidth = 0;
            for (const Token* s : pendingSpaces) spaceWidth += s->width;
            Line* line = &out.lines.back();
            // With a wrap of 100, a line of 60, a space of 5 and a word of 40 make 105, so the
            // word moves down. A line that is still empty takes the word whatever its width: a
            // long word overflows and is not split.
            if (wrapPx > 0 && !line->pieces.empty() && line->width + spaceWidth + t.width > wrapPx) {
                newLine();
                line = &out.lines.back();
            } else {
                for (const Token* s : pendingSpaces) Append(*line, *s);
            }
            pendingSpaces.clear();
            Append(*line, t);
        }
        Finish(out.lines.back(), lastRun);

        int y = 0;
        size_t keep = 0;
        for (size_t i = 0; i < out.lines.size(); ++i) {
            const int h = out.lines[i].height;
            // Lines are dropped whole, with one pixel of tolerance for rounding. For lines of 20
            // and a limit of 50 the third would end at 60, so two stay. The first line is kept
            // even if it is too tall.
            if (maxHeightPx > 0 && i > 0 && y + h > maxHeightPx + 1) break;
            y += h;
            keep = i + 1;
        }
        out.lines.resize(keep);
        out.height = 0;
        out.width = 0;
        // Totals are taken after the cut, so a dropped long line does not widen the block.
        for (const Line& l : out.lines) {
            out.height += l.height;
            out.width = std::max(out.width, l.width);
        }
        return out;
    }

    TTF_Font* FontOf(int run) const { return m_fonts[static_cast<size_t>(run)].font; }

private:
    static bool IsSpace(char c) { return c == ' ' || c == '\t'; }

    int Measure(int run, const std::string& s) const {
        int w = 0, h = 0;
        // Text that cannot be measured counts as zero width and does not stop the layout.
        if (TTF_SizeUTF8(FontOf(run), s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    std::vector<Token> Tokenize() const {
        std::vector<Token> tokens;
        bool joinWord = false;  // the previous token was a word with nothing after it yet
        for (size_t r = 0; r < m_runs.size(); ++r) {
            const std::string& s = m_runs[r].text;
            size_t i = 0;
            while (i < s.size()) {
                // Scanning bytes is enough for UTF-8, since the bytes of a multi-byte character
                // never equal a space, tab or newline. Each newline becomes its own token, so two
                // in a row leave an empty line.
                Token::Kind kind =
                    s[i] == '\n' ? Token::Newline : (IsSpace(s[i]) ? Token::Space : Token::Word);
                size_t j = i + 1;
                if (kind != Token::Newline)
                    while (j < s.size() && s[j] != '\n' && (IsSpace(s[j]) == (kind == Token::Space))) ++j;
                // A newline's piece has no text but still carries its run, which sets the height
                // of an empty line.
                Piece p{kind == Token::Newline ? std::string() : s.substr(i, j - i), static_cast<int>(r), 0};
                if (kind != Token::Newline) p.width = Measure(p.run, p.text);
                // Runs "foo" and "bar" with no space between them become one token of two pieces,
                // so a line break cannot fall at the style change.
                if (kind == Token::Word && joinWord && !tokens.empty()) {
                    tokens.back().pieces.push_back(p);  // a word that changes style midway
                    tokens.back().width += p.width;
                } else {
                    Token t;
                    t.kind = kind;
                    t.width = p.width;
                    t.pieces.push_back(std::move(p));
                    tokens.push_back(std::move(t));
                }
                joinWord = kind == Token::Word;
                i = j;
            }
        }
        return tokens;
    }

    void Append(Line& line, const Token& t) const {
        for (const Piece& p : t.pieces) {
            line.xs.push_back(line.width);
            line.pieces.push_back(p);
            line.width += p.width;
        }
    }

    // Sets the line's baseline and height from the largest metrics among its fonts, so mixed sizes
    // share a line without overlap. An empty line uses `fallbackRun`.
    void Finish(Line& line, int fallbackRun) const {
        int ascent = 0, descent = 0, skip = 0;
        auto take = [&](int run) {
            TTF_Font* f = FontOf(run);
            ascent = std::max(ascent, TTF_FontAscent(f));
            // SDL_ttf gives the descent as a negative number, hence the sign.
            descent = std::max(descent, -TTF_FontDescent(f));
            skip = std::max(skip, TTF_FontLineSkip(f));
        };
        if (line.pieces.empty()) {
            take(fallbackRun);
        } else {
            for (const Piece& p : line.pieces) take(p.run);
        }
        line.ascent = ascent;
        // An ascent of 18, descent of 5 and line skip of 22 give 23; a spacing of 1.5 makes that
        // 34.5, rounded to 35. The minimum of 1 holds even for a zero spacing.
        line.height =
            std::max(1, static_cast<int>(std::lround(std::max(skip, ascent + descent) * m_spacing)));
    }

    const std::vector<TextRun>& m_runs;
    const std::vector<RunFont>& m_fonts;
    float m_spacing;
};

// Alignment values run row by row, three to a row: 5 gives column 2 (right) and row 1 (middle).
int HorizontalOf(int align) {
    return align % 3;
}  // 0 left, 1 centre, 2 right
int VerticalOf(int align) {
    return align / 3;
}  // 0 upper, 1 middle, 2 lower

SDL_Color ToSdl(const Color& c) {
    // Clamped first, because a value beyond 255 would wrap around in the byte.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Runs in the label's base style, resized for best fit by `sizeScale`.
std::vector<TextRun> RunsOf(const std::string& text, bool rich, const Color& rgb, bool bold, bool italic,
                            float sizeUnits) {
    TextRun base;
    base.color = rgb;
    base.bold = bold;
    base.italic = italic;
    base.size = sizeUnits;
    return RichText::Parse(text, base, rich);
}

// Opens the fonts of every run at `pxPerUnit`; false when the regular font is unavailable.
bool OpenFonts(const std::vector<TextRun>& runs, const std::string& regular, const std::string& bold,
               float pxPerUnit, float sizeScale, int outlinePx, std::vector<RunFont>& out) {
    // The entries are pushed in run order. On failure the list may be partly filled, so callers
    // must not use it.
    out.clear();
    for (const TextRun& r : runs) {
        const int px = std::clamp(static_cast<int>(std::lround(r.size * sizeScale * pxPerUnit)), 1, 1024);
        const int style = r.italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL;
        RunFont f;
        const std::string* path = &regular;
        int extra = 0;
        if (r.bold) {
            f.font = FontLibrary::Get(bold, px, style);
            // The outline below has to come from the same file as the face, or the two shapes
            // would not match.
            if (f.font) {
                path = &bold;
            } else {
                extra = TTF_STYLE_BOLD;  // no bold file: let SDL_ttf embolden the regular face
            }
        }
        if (!f.font) f.font = FontLibrary::Get(regular, px, style | extra);
        // A missing regular face fails the whole label, while a missing outline font only leaves
        // its pointer null and Render skips that piece.
        if (!f.font) return false;
        if (outlinePx > 0) f.outline = FontLibrary::Get(*path, px, style | extra, outlinePx);
        out.push_back(f);
    }
    return true;
}
}  // namespace

int64_t Text::totalRenderCount() {
    return g_totalRenders;
}

Text::~Text() = default;

Text::Key Text::MakeKey(const UILayout& layout) const {
    const float ppu = layout.pixelsPerUnit();
    Key k;
    k.text = text;
    k.font = font;
    k.boldFont = boldFont;
    // Font size in real pixels: 20 units at 1.5 pixels per unit make 30.
    k.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * ppu)), 1, 1024);
    // Alpha is left out on purpose: Draw multiplies it into the tint, so a fade reuses the
    // texture.
    k.r = color.r;
    k.g = color.g;
    k.b = color.b;
    k.style = static_cast<int>(fontStyle);
    k.align = static_cast<int>(alignment);
    // Zero means no wrapping, so a very narrow rect is raised to 1 to keep it from switching
    // wrapping off.
    k.wrapPx = horizontalOverflow == HorizontalOverflow::Wrap
                   ? std::max(1, static_cast<int>(std::lround(layout.rect.w * ppu)))
                   : 0;
    // Best fit needs the height as its target even when overflow is allowed.
    const bool limitHeight = verticalOverflow == VerticalOverflow::Truncate || bestFit;
    k.maxHeightPx = limitHeight
                        ? std::max(1, static_cast<int>(std::lround(layout.rect.h * layout.toScreen.ScaleY())))
                        : 0;
    k.lineSpacing = lineSpacing;
    k.rich = richText;
    k.bestFit = bestFit;
    // Capped at pixelSize, so the smallest size cannot exceed the normal one.
    k.minPx = bestFit ? std::clamp(static_cast<int>(std::lround(minFontSize * ppu)), 1, k.pixelSize) : 0;
    k.outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppu))) : 0;
    // An unused outline gets a fixed colour, so changing outlineColor then does not force a new
    // render. The shadow colour below is treated the same way.
    k.outlineColor = k.outlinePx ? outlineColor : Color::Clear();
    k.shadowX = static_cast<int>(std::lround(shadowOffset.x * ppu));
    k.shadowY = static_cast<int>(std::lround(-shadowOffset.y * ppu));  // screen y runs down
    k.shadowColor = (k.shadowX || k.shadowY) ? shadowColor : Color::Clear();
    // Part of the key so that a change of graphics backend renders the label again.
    k.backend = Graphics::Get();
    return k;
}

// Clears the old result first, so an early return leaves an invalid sprite and Draw shows nothing.
// Draw has already stored the key by then, so a failed render is not repeated each frame but waits
// for the key to change.
void Text::Render(const Key& k) {
    m_texture.reset();
    m_sprite = Sprite{};
    m_pixelSize = {0, 0};
    if (k.text.empty()) return;
    // Called before this render fetches fonts, so none of the pointers gathered below is held
    // across it.
    FontLibrary::Trim();

    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    const Color rgb{k.r, k.g, k.b, 1.0f};
    // Sizes in pixels: run sizes are units, so lay out at "pixels per unit" = pixelSize / fontSize.
    const float baseUnits = fontSize > 0 ? fontSize : 1.0f;
    // With fontSize 20 and pixelSize 30 this is 1.5, so a run of size 40 opens at 60 pixels.
    const float pxPerUnit = static_cast<float>(k.pixelSize) / baseUnits;
    std::vector<TextRun> runs = RunsOf(k.text, k.rich, rgb, bold, italic, baseUnits);
    if (runs.empty()) return;

    std::vector<RunFont> fonts;
    float scale = 1.0f;
    Laid laid;
    // Refills `fonts` and `laid` together, since the pieces index into the fonts they were
    // measured with.
    auto layoutAt = [&](float s) {
        if (!OpenFonts(runs, k.font, k.boldFont, pxPerUnit, s, k.outlinePx, fonts)) return false;
        // Best fit lays out without a height limit, because dropped lines would make a too large
        // size appear to fit.
        laid = Layouter(runs, fonts, k.lineSpacing).Layout(k.wrapPx, k.bestFit ? 0 : k.maxHeightPx);
        return true;
    };
    if (!layoutAt(1.0f)) return;  // the font library has logged why
    if (k.bestFit) {
        auto fits = [&] {
            return laid.height <= k.maxHeightPx + 1 && (k.wrapPx == 0 || laid.width <= k.wrapPx + 1);
        };
        if (!fits()) {
            // Largest size that fits, by bisection on whole pixels.
            int lo = k.minPx, hi = k.pixelSize - 1, best = k.minPx;
            // With minPx 10 and pixelSize 40 the first probe is 24; if it fits the search goes on
            // in 25..39, otherwise in 10..23. When no size fits, `best` stays at minPx.
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (!layoutAt(static_cast<float>(mid) / k.pixelSize)) return;
                if (fits()) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            scale = static_cast<float>(best) / k.pixelSize;
        }
        // The last probe need not have been the best size, so fonts and lines are made again at
        // the chosen scale.
        if (!layoutAt(scale)) return;
        // Even the smallest size may be too tall; only now are surplus lines cut.
        if (k.maxHeightPx > 0 && verticalOverflow == VerticalOverflow::Truncate)
            laid = Layouter(runs, fonts, k.lineSpacing).Layout(k.wrapPx, k.maxHeightPx);
    }
    if (laid.width <= 0 || laid.height <= 0) return;

    const int pad = k.outlinePx;
    const int sx = k.shadowX, sy = k.shadowY;
    // The outline adds to both sides, the shadow only to the side it falls on. A width of 100 with
    // outline 2 and shadow 3 needs 107.
    const int texW = laid.width + 2 * pad + std::abs(sx);
    const int texH = laid.height + 2 * pad + std::abs(sy);
    if (texW > kMaxTexturePx || texH > kMaxTexturePx) {
        Log::Warning("text: label of " + std::to_string(texW) + "x" + std::to_string(texH) +
                     " px is too large to draw");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, texW, texH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("text: no surface: ") + SDL_GetError());
        return;
    }
    SDL_FillRect(surface, nullptr, 0);
    // Where the text block starts inside the texture. A shadow to the left or upwards pushes it
    // in: sx = -3 with an outline of 2 gives ox = 5.
    const int ox = pad + std::max(0, -sx), oy = pad + std::max(0, -sy);
    const bool layered = pad > 0 || sx != 0 || sy != 0;
    const int hAlign = HorizontalOf(k.align);

    // pass 0 shadow, 1 outline, 2 the text
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 0 && !(sx || sy)) continue;
        if (pass == 1 && pad == 0) continue;
        int y = oy + (pass == 0 ? sy : 0);
        for (const Line& line : laid.lines) {
            // Lines are aligned against the widest line here; Draw places the whole block in the
            // rect.
            const int lineX =
                hAlign == 0 ? 0 : (hAlign == 1 ? (laid.width - line.width) / 2 : laid.width - line.width);
            for (size_t i = 0; i < line.pieces.size(); ++i) {
                const Piece& p = line.pieces[i];
                if (p.text.empty()) continue;
                const RunFont& rf = fonts[static_cast<size_t>(p.run)];
                TTF_Font* f = pass == 1 ? rf.outline : rf.font;
                if (!f) continue;
                Color c = pass == 0 ? k.shadowColor
                                    : (pass == 1 ? k.outlineColor : runs[static_cast<size_t>(p.run)].color);
                SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, p.text.c_str(), ToSdl(c));
                if (!glyphs) continue;
                // With a single layer the glyph pixels are copied with their alpha unchanged. With
                // several layers they must blend, or the transparent parts of a glyph box would
                // erase what lies beneath.
                SDL_SetSurfaceBlendMode(glyphs, layered ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                // Subtracting the font's own ascent from the line's puts mixed sizes on one
                // baseline: ascent 12 in a line of ascent 20 starts 8 pixels lower. Outlined
                // glyphs extend `pad` further on each side, so they are shifted back by that much
                // to stay centred on the text.
                SDL_Rect dst{ox + (pass == 0 ? sx : 0) + lineX + line.xs[i] - (pass == 1 ? pad : 0),
                             y + line.ascent - TTF_FontAscent(rf.font) - (pass == 1 ? pad : 0), glyphs->w,
                             glyphs->h};
                SDL_BlitSurface(glyphs, nullptr, surface, &dst);
                SDL_FreeSurface(glyphs);
            }
            y += line.height;
        }
    }
    ++m_renders;
    ++g_totalRenders;
    m_texture = Texture::FromSurface(surface, "text:" + k.text.substr(0, 24));
    // Freed before the texture check, so a failed upload does not leak the surface.
    SDL_FreeSurface(surface);
    if (!m_texture) return;
    m_sprite = Sprite::FromTexture(m_texture);
    m_pixelSize = {texW, texH};
    // The block is the text without outline and shadow. Draw aligns by it, so adding either does
    // not move the letters.
    m_blockSize = {laid.width, laid.height};
    m_blockOrigin = {ox, oy};
}

void Text::Draw(UIPainter& painter, const UILayout& layout, float groupAlpha) {
    Color tint = transitionTint();
    tint.a *= color.a * toggleAlpha() * groupAlpha;
    // An invisible label returns before the key is built, so it costs no rendering and keeps its
    // texture.
    if (tint.a <= 0.0f || text.empty()) return;
    const Key key = MakeKey(layout);
    if (!m_hasKey || !(key == m_key)) {
        m_key = key;
        m_hasKey = true;
        Render(key);
    }
    if (!m_sprite.valid()) return;

    // Texture pixels -> local units at the scale it was rendered for.
    const float ppuX = layout.toScreen.ScaleX() > 0 ? layout.toScreen.ScaleX() : 1.0f;
    const float ppuY = layout.toScreen.ScaleY() > 0 ? layout.toScreen.ScaleY() : 1.0f;
    const RectF& r = layout.rect;
    const float blockW = m_blockSize.x / ppuX, blockH = m_blockSize.y / ppuY;
    const int h = HorizontalOf(key.align), v = VerticalOf(key.align);
    const float bx = h == 0 ? r.x : (h == 1 ? r.x + (r.w - blockW) * 0.5f : r.x + r.w - blockW);
    // Local y runs up, so this is the block's top edge. In a rect from 0 to 100 a centred block of
    // 40 has its top at 70 and ends at 30.
    const float top = v == 0 ? r.y + r.h : (v == 1 ? r.y + (r.h + blockH) * 0.5f : r.y + blockH);
    // Steps from the text block back to the texture's corner, which lies further out by the
    // outline and shadow margin.
    float x = bx - m_blockOrigin.x / ppuX;
    float texTop = top + m_blockOrigin.y / ppuY;
    if (layout.toScreen.AxisAligned()) {
        // Whole pixels keep the glyphs crisp.
        const glm::vec2 p = layout.toScreen.Apply({x, texTop});
        // The rounding error is in screen pixels; dividing by the signed axis factor turns it back
        // into a local shift, also when that axis is flipped.
        x += (std::round(p.x) - p.x) / layout.toScreen.a;
        texTop += (std::round(p.y) - p.y) / layout.toScreen.d;
    }
    const float w = m_pixelSize.x / ppuX, hgt = m_pixelSize.y / ppuY;
    const RectF dst{x, texTop - hgt, w, hgt};
    const RectF src{0, 0, static_cast<float>(m_sprite.width), static_cast<float>(m_sprite.height)};
    painter.DrawQuad(layout.toScreen, &m_sprite, src, dst, tint);
}

// Width of the text laid out without wrapping, in local units and at fontSize; best fit is not
// considered.
float Text::preferredWidth() const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return 0.0f;
    const UILayout layout = rt->ComputeLayout();
    const float ppu = layout.pixelsPerUnit() > 0 ? layout.pixelsPerUnit() : 1.0f;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = RunsOf(text, richText, color, bold, italic, fontSize > 0 ? fontSize : 1.0f);
    std::vector<RunFont> fonts;
    // Outline fonts are not requested, since they do not affect the layout; the outline's width is
    // added to both sides at the end. The shadow is not counted.
    if (runs.empty() || !OpenFonts(runs, font, boldFont, ppu, 1.0f, 0, fonts)) return 0.0f;
    const Laid laid = Layouter(runs, fonts, lineSpacing).Layout(0, 0);
    return (laid.width + 2.0f * std::max(0.0f, outlineWidth * ppu)) / ppu;
}

// With wrapping on, the result depends on the rect's current width, so that width has to be
// settled before the height is read.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    if (!rt || text.empty()) return 0.0f;
    const UILayout layout = rt->ComputeLayout();
    const float ppu = layout.pixelsPerUnit() > 0 ? layout.pixelsPerUnit() : 1.0f;
    const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    const bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    std::vector<TextRun> runs = RunsOf(text, richText, color, bold, italic, fontSize > 0 ? fontSize : 1.0f);
    std::vector<RunFont> fonts;
    if (runs.empty() || !OpenFonts(runs, font, boldFont, ppu, 1.0f, 0, fonts)) return 0.0f;
    const int wrap = horizontalOverflow == HorizontalOverflow::Wrap
                         ? std::max(1, static_cast<int>(std::lround(layout.rect.w * ppu)))
                         : 0;
    const Laid laid = Layouter(runs, fonts, lineSpacing).Layout(wrap, 0);
    // A block of 46 pixels with a 2 pixel outline at 2 pixels per unit gives 50 / 2 = 25 units.
    return (laid.height + 2.0f * std::max(0.0f, outlineWidth * ppu)) / ppu;
}

}  // namespace engine
