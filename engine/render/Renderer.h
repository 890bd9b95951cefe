#pragma once
// Base of everything a world camera draws (sprites, particles). Enabled renderers sit in one flat
// list, joined in OnEnable and left in OnDisable, so a frame never walks the object tree.
// Draw order: sortingOrder ascending, then creation order (later-created on top).
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera;
class Graphics;

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingOrder = 0;

    // Conservative world-space box (units) of what Draw paints; false when there is nothing to draw.
    virtual bool WorldBounds(glm::vec2& min, glm::vec2& max) const = 0;
    // Paints through `graphics` as seen by `camera`.
    virtual void Draw(Graphics& graphics, const Camera& camera) = 0;

    uint64_t creationIndex() const { return m_creationIndex; }
    // Renderers that are active and enabled now, in no particular order.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() final;
    void OnDisable() final;

protected:
    Renderer();

private:
    void Unregister();
    uint64_t m_creationIndex;
    size_t m_listIndex = SIZE_MAX;
};

}  // namespace engine
