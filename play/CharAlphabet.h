#pragma once
// One cell of the HUD's word row: the picture of one index of the word, dimmed until the player's
// snake holds that letter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class CharAlphabet : public engine::Component {
public:
    // The cell's size against its picture's native size (the badges are 128 px).
    static constexpr float CELL_SCALE = 0.62f;

    int32_t indexAlphabet = 0;
    engine::Ref<engine::Image> m_iconAlphabet;
    engine::Ref<engine::RectTransform> m_rectAlphabet;
    engine::Color m_enableColor = engine::Color::White();
    engine::Color m_disableColor{0.42f, 0.44f, 0.55f, 0.55f};

    bool IsActiveAlphabet() const { return m_activeAlphabet; }

    // The picture, not collected, dimmed, sized to the picture x CELL_SCALE.
    void Initialized(int32_t index, const engine::Sprite& sprite);
    // Collected: the full colour; not: dimmed.
    void SetActiveAlphabet(bool active);

private:
    bool m_activeAlphabet = false;
};
