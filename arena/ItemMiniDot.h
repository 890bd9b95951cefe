#pragma once
// One dot of the mini-map: a snake's head (or, in the Collection mode, a field letter) placed on the
// panel around its centre. The mini-map moves and restyles its dots; it never destroys them.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

enum class DotMiniType : int32_t {
    Unknown = 0,  // an ordinary snake
    Died = 1,     // a dying snake while the radar is on
};

class ItemMiniDot : public engine::Component {
public:
    static constexpr float PLAYER_SCALE = 1.2f;
    static constexpr int COLOR_PLAYER = 2;  // entry of `colors` the player's dot wears
    // Size of a snake dot made by BuildDefault, in canvas units.
    static constexpr float DEFAULT_DOT_SIZE = 16.0f;
    static constexpr float DEFAULT_LETTER_SIZE = 22.0f;

    engine::Ref<engine::Image> dot;       // the drawn image; its transform is what gets scaled
    std::vector<engine::Sprite> sprites;  // by DotMiniType: ordinary, dead
    std::vector<engine::Color> colors;    // 0 ordinary snake, 1 dead snake, 2 the player

    // Sprite entry `kind`, anchored position `anchor` (units from the panel's centre), then
    // UpdateSizeDot.
    void UpdateDot(DotMiniType kind, glm::vec2 anchor, bool isPlayer);
    // The dot image's scale 1.2 for the player, else 1; colour entry 2 for the player, else entry
    // `kind`. An entry missing from `colors` / `sprites` leaves that part as it is (logged once).
    void UpdateSizeDot(DotMiniType kind, bool isPlayer);
    // A letter's dot: sprite and place; an eaten letter shrinks to zero, the narrow "i" is drawn
    // (0.6, 1.3) and any other letter 1.3.
    void UpdateAlphabetDot(glm::vec2 anchor, const engine::Sprite& sprite, bool eaten);

    DotMiniType dotType() const { return m_dotType; }
    engine::RectTransform* rect() const { return m_rect.get(); }
    glm::vec2 anchoredPosition() const;

    // A new dot starts as an ordinary snake at the panel's centre.
    void Awake() override;

    // Fills `root` with a dot in the generated art: a centred rect with the "minimap_dot" image,
    // sprites {"minimap_dot", "minimap_dot_dead"} and the default colours. A template builder.
    static void BuildDefault(engine::GameObject& root);
    // The sprite of a letter's mini-map dot is the narrow one: named "i" (or "..._i", as the
    // generated art names it), either case.
    static bool IsNarrowLetter(const engine::Sprite& sprite);

private:
    engine::Ref<engine::RectTransform> m_rect;
    DotMiniType m_dotType = DotMiniType::Unknown;
    bool m_warned = false;
};
