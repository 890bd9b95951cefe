/*
 * Turns drawing calls into SDL renderer calls. The sprite calls go through PrepareTexture, which
 * decides whether anything can be drawn and sets the tint, while DrawGeometry and FillRect do
 * their own checks. They all depend on the empty-clip flag that SetClip maintains. A derived
 * backend supplies the renderer and the size, and calls ReleaseRenderer before destroying the
 * renderer. Screenshots read the frame into a surface and then write that as a PNG.
 */
#include "engine/render/SdlGraphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {
Uint8 Channel(float v) {
    // Rounds to nearest instead of cutting off: 0.5 becomes 127.5 and then 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color ToSdl(const Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}
}  // namespace

SdlGraphics::~SdlGraphics() = default;

void SdlGraphics::ReleaseRenderer() {
    // The global pointer is cleared only if it still names this backend, so another one set since
    // then stays in use.
    if (Graphics::Get() == this) Graphics::Set(nullptr);
    if (m_renderer) Texture::ReleaseAll(m_renderer);
}

void SdlGraphics::Clear(const Color& color) {
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_renderer);
    spritesDrawn = 0;
}

SDL_Texture* SdlGraphics::PrepareTexture(const Sprite& sprite, const Color& tint) {
    // A null result tells the caller to draw nothing and leave the sprite count alone.
    if (m_clipEmpty || !sprite.valid() || tint.a <= 0.0f) return nullptr;
    SDL_Texture* t = sprite.texture->handle();
    if (!t) return nullptr;
    SDL_Color c = ToSdl(tint);
    // Colour and alpha modulation are state of the SDL texture, shared by every sprite cut from
    // it, so they are set again for each draw.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    return t;
}

void SdlGraphics::DrawSprite(const Sprite& sprite, const RectF& dst, float angleDegrees, float pivotX,
                             float pivotY, const Color& tint, Flip flip) {
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_Texture* t = PrepareTexture(sprite, tint);
    if (!t) return;
    SDL_Rect src{sprite.x, sprite.y, sprite.width, sprite.height};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    if (angleDegrees == 0.0f && flip == Flip::None) {
        SDL_RenderCopyF(m_renderer, t, &src, &d);
    } else {
        // SDL wants the rotation centre in pixels from the destination's top-left: a pivot of 0.5
        // on a width of 64 gives 32.
        SDL_FPoint center{pivotX * dst.w, pivotY * dst.h};
        SDL_RenderCopyExF(m_renderer, t, &src, &d, angleDegrees, &center,
                          static_cast<SDL_RendererFlip>(flip));
    }
    ++spritesDrawn;
}

void SdlGraphics::DrawSpriteRegion(const Sprite& sprite, const RectF& src, const RectF& dst,
                                   const Color& tint) {
    if (dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0.0f || src.h <= 0.0f) return;
    SDL_Texture* t = PrepareTexture(sprite, tint);
    if (!t) return;
    // Keep the region inside the sprite so a fill past 1 never samples its neighbours.
    float x0 = std::clamp(src.x, 0.0f, static_cast<float>(sprite.width));
    float y0 = std::clamp(src.y, 0.0f, static_cast<float>(sprite.height));
    float x1 = std::clamp(src.x + src.w, 0.0f, static_cast<float>(sprite.width));
    float y1 = std::clamp(src.y + src.h, 0.0f, static_cast<float>(sprite.height));
    // Edges round outwards so partly covered texels are included: x from 2.5 to 5.2 becomes start
    // 2 and width 6 - 2 = 4.
    SDL_Rect s{sprite.x + static_cast<int>(std::floor(x0)), sprite.y + static_cast<int>(std::floor(y0)),
               static_cast<int>(std::ceil(x1) - std::floor(x0)),
               static_cast<int>(std::ceil(y1) - std::floor(y0))};
    // A region wholly outside the sprite has been clamped to zero size by now.
    if (s.w <= 0 || s.h <= 0) return;
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyF(m_renderer, t, &s, &d);
    ++spritesDrawn;
}

void SdlGraphics::DrawSliced(const Sprite& sprite, const RectF& dst, const Color& tint, float borderScale) {
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    SDL_Texture* t = PrepareTexture(sprite, tint);
    if (!t) return;
    const float w = static_cast<float>(sprite.width), h = static_cast<float>(sprite.height);
    // Source insets (border is left, bottom, right, top), kept inside the region.
    float sl = std::clamp(sprite.border.x, 0.0f, w), sr = std::clamp(sprite.border.z, 0.0f, w - sl);
    // The top inset claims its space first and the bottom gets what is left: with height 16 and
    // both borders 10, they become 10 and 6. Left and right work the same way.
    float st = std::clamp(sprite.border.w, 0.0f, h), sb = std::clamp(sprite.border.y, 0.0f, h - st);
    float scale = std::max(0.0f, borderScale);
    float dl = sl * scale, dr = sr * scale, dt = st * scale, db = sb * scale;
    // Both borders shrink by one factor, which keeps their proportion. With 12 and 8 in a width of
    // 15, k is 0.75 and they become 9 and 6, leaving no middle.
    if (dl + dr > dst.w) {
        float k = dst.w / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > dst.h) {
        float k = dst.h / (dt + db);
        dt *= k;
        db *= k;
    }
    const float sx[4] = {0, sl, w - sr, w};
    const float sy[4] = {0, st, h - sb, h};
    // Whole-pixel slice edges: fractional ones leave hairline seams between neighbouring pieces.
    const float dx[4] = {std::round(dst.x), std::round(dst.x + dl), std::round(dst.x + dst.w - dr),
                         std::round(dst.x + dst.w)};
    const float dy[4] = {std::round(dst.y), std::round(dst.y + dt), std::round(dst.y + dst.h - db),
                         std::round(dst.y + dst.h)};
    // Column and row pick neighbouring entries of the edge tables, so adjacent pieces share the
    // very same edge.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect s{sprite.x + static_cast<int>(sx[col]), sprite.y + static_cast<int>(sy[row]),
                       static_cast<int>(sx[col + 1] - sx[col]), static_cast<int>(sy[row + 1] - sy[row])};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // Pieces without area are skipped, such as those of a missing border or a squeezed-out
            // middle.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0.0f || d.h <= 0.0f) continue;
            SDL_RenderCopyF(m_renderer, t, &s, &d);
        }
    // The nine pieces count as one sprite.
    ++spritesDrawn;
}

void SdlGraphics::DrawGeometry(const Texture* texture, const Vertex* vertices, int count) {
    if (m_clipEmpty || !vertices || count < 3) return;
    // Leftover vertices that do not fill a triangle are dropped: 8 become 6.
    count -= count % 3;
    SDL_Texture* t = texture ? texture->handle() : nullptr;
    // A texture that has no handle draws nothing, instead of falling back to flat colour.
    if (texture && !t) return;
    if (t) {
        // Clears the tint left by an earlier sprite draw, which would otherwise multiply the
        // vertex colours.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
    }
    // The member buffer keeps its capacity between calls, so it allocates only when a larger batch
    // arrives.
    m_vertices.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        m_vertices[static_cast<size_t>(i)] = SDL_Vertex{{v.x, v.y}, ToSdl(v.color), {v.u, v.v}};
    }
    SDL_RenderGeometry(m_renderer, t, m_vertices.data(), count, nullptr, 0);
}

void SdlGraphics::FillRect(const RectF& rect, const Color& color) {
    if (m_clipEmpty || rect.w <= 0.0f || rect.h <= 0.0f || color.a <= 0.0f) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(m_renderer, &r);
}

void SdlGraphics::SetClip(const RectF* rect) {
    if (!rect) {
        // Without this reset, drawing would stay suppressed after an empty clip.
        m_clipEmpty = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // The clip grows outwards to whole pixels: x 10.4 with width 5.2 covers 10 to 16.
    int x0 = static_cast<int>(std::floor(rect->x)), y0 = static_cast<int>(std::floor(rect->y));
    int x1 = static_cast<int>(std::ceil(rect->x + rect->w)),
        y1 = static_cast<int>(std::ceil(rect->y + rect->h));
    SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    // An empty rectangle is not handed to SDL, which keeps its former clip; the flag makes the
    // drawing calls return early until the next SetClip.
    m_clipEmpty = r.w <= 0 || r.h <= 0;
    if (!m_clipEmpty) SDL_RenderSetClipRect(m_renderer, &r);
}

// The caller owns the returned surface and must free it. The format has no alpha channel, so a
// saved picture is opaque.
SDL_Surface* SdlGraphics::ReadFrame() {
    if (!m_renderer || m_width <= 0 || m_height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return nullptr;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("screenshot: reading the frame failed: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

bool SdlGraphics::WritePng(SDL_Surface* surface, const std::string& path) {
    if (!surface) return false;
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // The error code overload reports failure without throwing. The code is not examined, so a
    // folder that could not be made shows up as a failed save below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("screenshot '" + path + "' could not be written: " + IMG_GetError());
        return false;
    }
    return true;
}

bool SdlGraphics::SaveScreenshot(const std::string& path) {
    SDL_Surface* frame = ReadFrame();
    if (!frame) {
        Log::Error("screenshot '" + path + "': no frame to save");
        return false;
    }
    bool ok = WritePng(frame, path);
    // Freed whether or not the write succeeded, as ReadFrame handed over ownership.
    SDL_FreeSurface(frame);
    return ok;
}

}  // namespace engine
