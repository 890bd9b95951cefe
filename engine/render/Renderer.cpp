/*
 * Keeps the flat list of enabled renderers. Each one remembers its own slot, so leaving takes
 * constant time, and SIZE_MAX marks one that is not listed.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::vector<Renderer*>& List() {
    static std::vector<Renderer*> list;
    return list;
}
uint64_t g_nextCreation = 0;
}  // namespace

Renderer::Renderer() : m_creationIndex(g_nextCreation++) {}

Renderer::~Renderer() {
    Unregister();
}

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return List();
}

void Renderer::OnEnable() {
    if (m_listIndex != SIZE_MAX) return;
    m_listIndex = List().size();
    List().push_back(this);
}

void Renderer::OnDisable() {
    Unregister();
}

void Renderer::Unregister() {
    if (m_listIndex == SIZE_MAX) return;
    auto& list = List();
    // Swap-remove: order in the list does not matter, the draw sorts.
    Renderer* last = list.back();
    list[m_listIndex] = last;
    last->m_listIndex = m_listIndex;
    list.pop_back();
    // This must come last: when this renderer is itself the final entry, the swap has just
    // rewritten its index.
    m_listIndex = SIZE_MAX;
}

}  // namespace engine
