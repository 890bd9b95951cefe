#pragma once
// GPU texture owned by the active graphics backend; sprites point into it.
// A texture made while no backend exists keeps its pixels and uploads on first use, so content can
// load before the window does. When a backend goes away its textures are released with it and read
// as empty (handle() == nullptr) from then on.
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class Texture {
public:
    Texture(SDL_Texture* handle, int width, int height, std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The GPU handle; uploads pending pixels when a backend exists. nullptr when it cannot draw.
    SDL_Texture* handle() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }

    // Loads a PNG through the active backend; nullptr (and a log line) when it cannot.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Uploads a surface (the caller keeps ownership of the surface).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, const std::string& name);
    // A white disc of `diameterPx` with a soft edge, tinted by whoever draws it (particles, samples).
    static std::shared_ptr<Texture> SoftCircle(int diameterPx, const std::string& name = "soft-circle");
    // Destroys the GPU handles made on `renderer` (a backend calls this before it goes away).
    static void ReleaseAll(SDL_Renderer* renderer);

private:
    mutable SDL_Texture* m_handle;
    mutable SDL_Renderer* m_renderer = nullptr;
    mutable SDL_Surface* m_pending = nullptr;  // pixels waiting for a backend
    int m_width;
    int m_height;
    std::string m_name;
};

// A region of a texture with a pivot, drawn at `pixelsPerUnit` texture pixels per world unit.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, width = 0, height = 0;  // region in texture pixels (top-left origin)
    glm::vec2 pivot{0.5f, 0.5f};              // 0..1 inside the region, (0,0) bottom-left
    float pixelsPerUnit = 100.0f;
    glm::vec4 border{0.0f};  // 9-slice insets in pixels: left, bottom, right, top

    // Size in world units.
    glm::vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    bool valid() const { return texture && width > 0 && height > 0; }

    // The whole texture as one centred sprite.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f) {
        Sprite s;
        if (!texture) return s;
        s.name = texture->name();
        s.width = texture->width();
        s.height = texture->height();
        s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
        s.texture = std::move(texture);
        return s;
    }
};

}  // namespace engine
