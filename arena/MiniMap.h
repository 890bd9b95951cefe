#pragma once
// The mini-map: a corner panel with one dot per snake of the population's list, and in the
// Collection mode one per field letter, rebuilt every 0.5 s of game time (not every frame; never
// while the game is stopped, so the dots stand still with the snakes behind the pause popup).
//
// Mapping: the field is the square [-R, R]^2 (R = Population::spawnCircleLenght); a head at p has its
// dot at (p.x / R x half the panel's height, p.y / R x half the panel's width) from the panel's
// centre: on a square panel, the field square scaled onto the panel. Dots are made on demand under
// the panel's dot layer and reused; dots beyond the listed snakes keep their last place.
//
// The panel and R are read again at each rebuild, so the HUD may move or resize the panel, and the
// population may be created after the mini-map.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"

class ItemMiniDot;
namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

// A letter placed on the field, as the mini-map sees it.
struct MiniMapLetter {
    engine::Ref<engine::GameObject> letter;  // empty once destroyed: no dot is updated for it
    engine::Sprite miniMapSprite;
};

class MiniMap : public engine::Component {
public:
    static constexpr float GENERATE_DELAY = 0.5f;        // seconds between rebuilds
    static constexpr float DEFAULT_PANEL_SIZE = 300.0f;  // canvas units (200 px on a 720p screen)

    // The letters on the field (the Collection mode's letter manager sets this while it exists and
    // clears it when it goes); empty: no letter dots.
    static inline std::function<std::vector<MiniMapLetter>()> lettersOnField;

    // What a dot is made from; empty: ItemMiniDot::BuildDefault.
    engine::TemplateBuilder dotTemplate;

    // The panel the dots are mapped onto; by default this object's own rect. Dots are made under
    // `dotParent`, a rect laid over the panel with the same centre (by default the panel itself).
    void SetPanel(engine::RectTransform* panel, engine::Transform* dotParent = nullptr);
    engine::RectTransform* panel() const { return m_panelMiniMap.get(); }
    // This object's own rect (for Build's mini-map: the outer panel the HUD lays out).
    engine::RectTransform* rectTransform() const;

    // One rebuild: a dot per listed snake with a head (missing entries and leaderboard-only names
    // skipped), then a dot per letter still on the field.
    void GenerateMiniMap();
    // (x / R, y / R).
    glm::vec2 ConvertNormalized(const glm::vec3& position) const;
    // A fresh snake dot under the dot layer, appended to the snake dots; nullptr (logged) when the
    // template makes no ItemMiniDot.
    ItemMiniDot* AddDotMini();
    // The same for the letter dots.
    ItemMiniDot* AddAlphabetMini();

    const std::vector<engine::Ref<ItemMiniDot>>& listDots() const { return m_listDots; }
    const std::vector<engine::Ref<ItemMiniDot>>& listAlphDots() const { return m_listAlphDots; }
    float sizeMap() const { return m_sizeMap; }
    // (half the panel's height, half its width), units.
    std::pair<float, float> sizeMiniMap() const { return m_sizeMiniMap; }
    float generateDelay() const { return m_generateMiniMapTimeDelay; }

    // Takes the panel's size and R.
    void Awake() override;
    // Starts the rebuild countdown (game clock: it stands still while MainModel::isStop).
    void Start() override;

    // A bottom-left mini-map panel under `parent`: a dark translucent square of `size` units with
    // a thin frame, the field's centre cross and the dot layer (mapped onto an inset square, panel()).
    // Lay it out through rectTransform().
    static MiniMap* Build(engine::RectTransform* parent, float size = DEFAULT_PANEL_SIZE);

private:
    engine::Routine GenerateRoutine();
    ItemMiniDot* MakeDot(std::vector<engine::Ref<ItemMiniDot>>& list, const char* name);
    void ReadSizes();
    glm::vec2 AnchorOf(const glm::vec3& position);

    std::vector<engine::Ref<ItemMiniDot>> m_listDots;
    std::vector<engine::Ref<ItemMiniDot>> m_listAlphDots;
    float m_generateMiniMapTimeDelay = GENERATE_DELAY;
    float m_sizeMap = 1000.0f;
    engine::Ref<engine::RectTransform> m_panelMiniMap;
    engine::Ref<engine::GameObject> m_dotParent;
    std::pair<float, float> m_sizeMiniMap{0.0f, 0.0f};
    glm::vec2 m_normalizedPos{0.0f};
    glm::vec2 m_anchorPos{0.0f};
    bool m_warnedNoDot = false;
};
