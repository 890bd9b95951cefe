#pragma once
// The HUD's word row of the Collection mode: one CharAlphabet per index of the word, lit while the
// player's snake holds that letter. Built when the letter manager draws the word (initUIAlphabetEvent,
// the pictures as std::vector<engine::Sprite>); a cell lights or dims on onUpdateAlphabetIngameEvent.
//
// Build lays out the Collection panel at the top middle of the HUD: the word row with the clock under it.
#include <any>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class CharAlphabet;

class UICollectAlphabet : public engine::Component {
public:
    static constexpr float CELL_GAP = 10.0f;  // units between two cells

    engine::Ref<engine::RectTransform> m_content;  // the cells' parent (a row layout)
    engine::TemplateBuilder m_alphabet;            // the cell; empty: BuildCell
    std::vector<engine::Ref<CharAlphabet>> m_charAlphabets;
    std::vector<engine::Sprite> m_alphabetSprites;

    struct Panel {
        UICollectAlphabet* row = nullptr;
        engine::Text* textTime = nullptr;  // the game's clock
    };
    // The panel under the HUD's safe area.
    static Panel Build(engine::RectTransform* safeArea);
    // The default cell: an image with a CharAlphabet.
    static void BuildCell(engine::GameObject& root);

    // data: the pictures of the word's indices; an empty or unknown value builds nothing.
    void OnInitUIAlphabet(std::any data);
    // Cell `index`, when it carries that index, lit (active) or dimmed.
    void OnUpdateAlphabet(int32_t index, bool active);

    const std::vector<engine::Ref<CharAlphabet>>& charAlphabets() const { return m_charAlphabets; }

    void Awake() override;

private:
    engine::Subscriptions m_subscriptions;  // hub handlers, dropped with the component
};
