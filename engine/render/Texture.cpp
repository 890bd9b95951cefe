/*
 * Creates textures and tracks the live ones, so that their GPU handles can be dropped before the
 * renderer that made them goes away. Pixels come in through FromSurface, which uploads them at
 * once if a renderer is active and otherwise parks a copy that a later handle() call uploads. The
 * destructor frees whichever of the two a texture still holds. The set of live textures is not
 * locked.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {
namespace {
// Leaked on purpose: textures held by statics die after any registry would.
std::unordered_set<Texture*>& LiveTextures() {
    static auto* live = new std::unordered_set<Texture*>();
    return *live;
}

SDL_Renderer* ActiveRenderer() {
    Graphics* g = Graphics::Get();
    return g ? g->renderer() : nullptr;
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface, const std::string& name) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        Log::Error("texture '" + name + "': upload failed: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Smooth when scaled, in both backends (the art is drawn at many zoom levels).
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
}  // namespace

Texture::Texture(SDL_Texture* handle, int width, int height, std::string name)
    : m_handle(handle), m_width(width), m_height(height), m_name(std::move(name)) {
    // The active renderer is recorded as the handle's owner, so a handle passed in has to come
    // from that renderer, or ReleaseAll would not match it.
    if (m_handle) m_renderer = ActiveRenderer();
    LiveTextures().insert(this);
}

Texture::~Texture() {
    LiveTextures().erase(this);
    if (m_handle) SDL_DestroyTexture(m_handle);
    if (m_pending) SDL_FreeSurface(m_pending);
}

SDL_Texture* Texture::handle() const {
    if (!m_handle && m_pending) {
        if (SDL_Renderer* r = ActiveRenderer()) {
            m_handle = Upload(r, m_pending, m_name);
            // The upload gets one try: the pixels are freed even if it fails, so later calls
            // return nullptr without logging again.
            m_renderer = m_handle ? r : nullptr;
            SDL_FreeSurface(m_pending);
            m_pending = nullptr;
        }
    }
    return m_handle;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Error("texture '" + path + "' could not be read: " + IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(surface, path);
    SDL_FreeSurface(surface);
    return texture;
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        Log::Error("texture '" + name + "': no pixels");
        return nullptr;
    }
    if (SDL_Renderer* r = ActiveRenderer()) {
        SDL_Texture* t = Upload(r, surface, name);
        if (!t) return nullptr;
        return std::make_shared<Texture>(t, surface->w, surface->h, name);
    }
    // No backend yet: keep a copy of the pixels for the first draw.
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!copy) {
        Log::Error("texture '" + name + "': pixels could not be kept: " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(nullptr, surface->w, surface->h, name);
    texture->m_pending = copy;
    return texture;
}

std::shared_ptr<Texture> Texture::SoftCircle(int diameterPx, const std::string& name) {
    const int d = std::clamp(diameterPx, 2, 1024);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, d, d, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("soft circle: ") + SDL_GetError());
        return nullptr;
    }
    const float radius = d * 0.5f;
    // The fade covers a fifth of the radius but at least one pixel. At diameter 100 it is 10
    // pixels wide, so a pixel 45 from the centre gets alpha 0.5, stored as 128.
    const float feather = std::max(1.0f, radius * 0.2f);
    SDL_LockSurface(s);
    for (int y = 0; y < d; ++y) {
        // pitch is in bytes and may include padding, so rows are stepped as bytes before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < d; ++x) {
            // The added half measures from pixel centres, which keeps the disc symmetric.
            float dist = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            float a = std::clamp((radius - dist) / feather, 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(std::lround(a * 255.0f)));
        }
    }
    SDL_UnlockSurface(s);
    auto texture = FromSurface(s, name);
    SDL_FreeSurface(s);
    return texture;
}

// Has to run while the renderer still exists: SDL_DestroyRenderer frees its textures itself, and
// the handles would then dangle. Textures with pending pixels have no renderer and are skipped, so
// they can still upload to a later backend.
void Texture::ReleaseAll(SDL_Renderer* renderer) {
    if (!renderer) return;
    for (Texture* t : LiveTextures()) {
        if (t->m_renderer != renderer) continue;
        if (t->m_handle) SDL_DestroyTexture(t->m_handle);
        // Cleared so the destructor does not destroy the handle a second time.
        t->m_handle = nullptr;
        t->m_renderer = nullptr;
    }
}

}  // namespace engine
