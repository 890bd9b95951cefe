/*
 * Holds the process-wide pointer to the current backend, without owning it.
 */
#include "engine/render/Graphics.h"

namespace engine {
namespace {
Graphics* g_graphics = nullptr;
}

Graphics* Graphics::Get() {
    return g_graphics;
}
void Graphics::Set(Graphics* graphics) {
    g_graphics = graphics;
}

}  // namespace engine
