#pragma once
// The head of the store's preview snake, in UI images stacked on one centre: ears behind the head,
// then the head, eyes, mouth, hair and an extra decoration. The head art is drawn around a shared
// centre and each layer carries its pivot there, so every layer is placed by its own pivot and sized
// from its pixels (kUnitsPerPixel), and they line up whatever their crop.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

struct Head;

class HeadSkinUi : public engine::Component {
public:
    // Head art pixels to preview units (a 140-pixel head disc is 56 units across).
    static constexpr float kUnitsPerPixel = 0.4f;

    engine::Ref<engine::Image> m_eye;
    engine::Ref<engine::Image> m_mouth;
    engine::Ref<engine::Image> m_head;
    engine::Ref<engine::Image> m_hair;
    engine::Ref<engine::Image> m_other;
    std::array<engine::Ref<engine::Image>, 2> m_ears;

    // The catalog's eye and mouth sprites on the face; ears, hair and decoration hidden.
    void SetSpriteFace(int32_t eye, int32_t mouth);
    // The head's own sprite and tint (a plain coloured head).
    void SetSprite(const engine::Sprite& sprite, engine::Color color);
    // A skin's own head: its face, eyes, mouth, ears, hair and decoration; `color` tints all but the
    // decoration.
    void SetFace(const Head& head, engine::Color color);

    // Puts `sprite` on `image` sized from its pixels around its pivot; an empty sprite hides it.
    static void Place(engine::Image* image, const engine::Sprite& sprite);
};
