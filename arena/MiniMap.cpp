/*
 * Turns world positions into dot positions on a panel at a fixed game-time interval. Start
 * launches a routine that counts down and calls GenerateMiniMap, which reads the sizes again,
 * walks the snakes and then the letters, and sends each position through AnchorOf to a dot. Dots
 * are pooled in two lists filled on demand by MakeDot, and a dot belongs to a place in the walk,
 * not to a particular snake or letter. Build creates the default panel and points the map at an
 * inner rect.
 */
#include "arena/MiniMap.h"

#include <string>

#include "arena/ItemMiniDot.h"
#include "arena/Population.h"
#include "arena/Snake.h"
#include "arena/SnakeHead.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "profile/GameClock.h"
#include "profile/MainModel.h"

namespace {
constexpr engine::Color kPanelTint{0.30f, 0.32f, 0.45f, 0.78f};  // the leaderboard's panel look
constexpr engine::Color kFrameColor{0.72f, 0.71f, 0.91f, 0.45f};
constexpr engine::Color kGuideColor{0.72f, 0.71f, 0.91f, 0.12f};
constexpr float kWallInset = 14.0f;
constexpr float kFrameWidth = 2.0f;
constexpr float kDotInset = 8.0f;
}  // namespace

// With no `dotParent` the dots go under the panel itself. With neither given, the layer stays
// empty and MakeDot falls back to this object.
void MiniMap::SetPanel(engine::RectTransform* panel, engine::Transform* dotParent) {
    m_panelMiniMap = panel;
    engine::Transform* layer = dotParent ? dotParent : (panel ? panel->transform() : nullptr);
    m_dotParent = layer ? layer->gameObject() : nullptr;
    ReadSizes();
}

engine::RectTransform* MiniMap::rectTransform() const {
    return GetComponent<engine::RectTransform>();
}

void MiniMap::Awake() {
    // A panel chosen earlier through SetPanel is kept; this object's own rect is only the default.
    if (!m_panelMiniMap) SetPanel(GetComponent<engine::RectTransform>());
    ReadSizes();
}

void MiniMap::Start() {
    m_generateMiniMapTimeDelay = GENERATE_DELAY;
    StartRoutine(GenerateRoutine());
}

engine::Routine MiniMap::GenerateRoutine() {
    for (;;) {
        co_await engine::Wait::NextFrame();
        // Game seconds: the dots stand still with the snakes while the game is stopped.
        m_generateMiniMapTimeDelay -= GameClock::Get().deltaTime();
        if (m_generateMiniMapTimeDelay <= 0.0f) {
            GenerateMiniMap();
            // The countdown restarts at the full delay and drops any overshoot. With 0.2 s frames
            // it runs 0.5, 0.3, 0.1, -0.1, so the rebuild comes after 0.6 s, and a long frame
            // still causes just one.
            m_generateMiniMapTimeDelay = GENERATE_DELAY;
        }
    }
}

void MiniMap::ReadSizes() {
    m_sizeMap = Population::SpawnRadius();
    if (const engine::RectTransform* p = m_panelMiniMap.get()) {
        const glm::vec2 size = p->size();
        // Half sizes, because anchored positions are measured from the centre: a normalized 1 then
        // lands on the panel's edge.
        m_sizeMiniMap = {0.5f * size.y, 0.5f * size.x};
    }
}

glm::vec2 MiniMap::ConvertNormalized(const glm::vec3& position) const {
    // Without a positive radius there is nothing to divide by, so positions collapse to the
    // centre.
    if (m_sizeMap <= 0.0f) return glm::vec2(0.0f);
    return {position.x / m_sizeMap, position.y / m_sizeMap};
}

// Uses the sizes from the last ReadSizes, so that must run first. On Build's default panel the
// inner square is 300 - 2 x 14 - 2 x 8 = 256 units, half of it 128; with a radius of 1000, a head
// at (500, -250) normalizes to (0.5, -0.25) and lands at (64, -32).
glm::vec2 MiniMap::AnchorOf(const glm::vec3& position) {
    m_normalizedPos = ConvertNormalized(position);
    m_anchorPos = {m_normalizedPos.x * m_sizeMiniMap.first, m_normalizedPos.y * m_sizeMiniMap.second};
    return m_anchorPos;
}

void MiniMap::GenerateMiniMap() {
    ReadSizes();
    Population* population = Population::Instance();
    if (population) {
        const bool radar = MainModel::ActiveRade();
        ItemMiniDot* playerDot = nullptr;
        // Counts only snakes that have a head, so dots are handed out without gaps. When a snake
        // leaves the list, those after it move up a dot, which works because UpdateDot sets place,
        // sprite, scale and colour afresh.
        size_t used = 0;
        for (const LeaderboardEntry& entry : population->snakeList) {
            Snake* snake = entry.get();
            if (!snake) continue;
            SnakeHead* head = snake->snakeHead.get();
            if (!head) continue;
            ItemMiniDot* dot = used < m_listDots.size() ? m_listDots[used].get() : AddDotMini();
            // Advances even when the dot is null, so an emptied list entry costs one snake its dot
            // and the next snake moves on to the following entry.
            ++used;
            if (!dot) continue;
            const glm::vec2 anchor = AnchorOf(head->transform()->position());
            // A dying snake looks ordinary unless the radar is on.
            const DotMiniType kind = snake->dieing && radar ? DotMiniType::Died : DotMiniType::Unknown;
            dot->UpdateDot(kind, anchor, head->IsPlayer);
            if (head->IsPlayer) playerDot = dot;
        }
        // The player's dot draws over the crowd.
        if (playerDot) playerDot->transform()->SetAsLastSibling();
    }

    // Outside the population check, so letters are still placed when no population exists.
    if (!lettersOnField) return;
    const std::vector<MiniMapLetter> letters = lettersOnField();
    size_t used = 0;
    for (const MiniMapLetter& entry : letters) {
        engine::GameObject* letter = entry.letter.get();
        if (!letter) continue;
        ItemMiniDot* dot = used < m_listAlphDots.size() ? m_listAlphDots[used].get() : AddAlphabetMini();
        ++used;
        if (!dot) continue;
        // A letter whose object is inactive counts as eaten, which shrinks its dot to nothing.
        dot->UpdateAlphabetDot(AnchorOf(letter->transform()->position()), entry.miniMapSprite,
                               !letter->activeInHierarchy());
    }
}

// Shared by both lists. The list's size numbers the object, giving "Dot0", "Dot1" and so on, and
// the dot is appended only once it proves usable, so a failed attempt leaves no empty entry.
ItemMiniDot* MiniMap::MakeDot(std::vector<engine::Ref<ItemMiniDot>>& list, const char* name) {
    engine::GameObject* layer = m_dotParent.get();
    if (!layer) layer = gameObject();
    // The two branches differ in value category, so the conditional yields a temporary; binding it
    // to a const reference keeps it alive to the end of the function.
    const engine::TemplateBuilder& builder =
        dotTemplate ? dotTemplate : engine::TemplateBuilder(&ItemMiniDot::BuildDefault);
    engine::GameObject* object =
        engine::Instantiate(builder, name + std::to_string(list.size()), glm::vec3(0.0f),
                            glm::quat(1.0f, 0.0f, 0.0f, 0.0f), layer->transform());
    ItemMiniDot* dot = object ? object->GetComponent<ItemMiniDot>() : nullptr;
    if (!dot) {
        if (!m_warnedNoDot) {
            m_warnedNoDot = true;
            engine::Log::Error("MiniMap: the dot template makes no ItemMiniDot; dots are left out");
        }
        // An object without the component would otherwise stay in the layer, and another would
        // join it at each retry.
        if (object) engine::Destroy(object);
        return nullptr;
    }
    if (engine::RectTransform* r = dot->rect()) {
        // AnchorOf gives offsets from the centre, so the anchors are forced there whatever the
        // template chose.
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetAnchoredPosition({0.0f, 0.0f});
    }
    list.push_back(dot);
    return dot;
}

ItemMiniDot* MiniMap::AddDotMini() {
    return MakeDot(m_listDots, "Dot");
}

ItemMiniDot* MiniMap::AddAlphabetMini() {
    ItemMiniDot* dot = MakeDot(m_listAlphDots, "Letter");
    if (dot) {
        if (engine::RectTransform* r = dot->rect())
            r->sizeDelta = {ItemMiniDot::DEFAULT_LETTER_SIZE, ItemMiniDot::DEFAULT_LETTER_SIZE};
        // White leaves the letter sprite's own colours untinted. It is set once here because
        // UpdateAlphabetDot never writes a colour.
        if (engine::Image* image = dot->dot.get()) image->color = engine::Color::White();
    }
    return dot;
}

MiniMap* MiniMap::Build(engine::RectTransform* parent, float size) {
    engine::RectTransform* panel =
        engine::RectTransform::Create("MiniMap", parent ? parent->transform() : nullptr);
    // Anchors and pivot share the bottom-left corner, so the position below is the gap from the
    // parent's corner.
    panel->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    panel->pivot = {0.0f, 0.0f};
    panel->sizeDelta = {size, size};
    panel->SetAnchoredPosition({24.0f, 24.0f});
    auto* background = panel->gameObject()->AddComponent<engine::Image>();
    background->sprite = engine::SpriteCatalog::Get().Resolve("panel_inset");
    background->type = engine::Image::Type::Sliced;
    background->color = kPanelTint;
    background->raycastTarget = false;

    // The field square: its walls as a thin frame and its centre cross, drawn as flat bars.
    engine::RectTransform* walls = engine::RectTransform::Create("Walls", panel->transform());
    walls->StretchToParent();
    walls->SetOffsets({kWallInset, kWallInset}, {-kWallInset, -kWallInset});
    auto bar = [walls](const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin,
                       glm::vec2 offsetMax, engine::Color color) {
        engine::RectTransform* r = engine::RectTransform::Create(name, walls->transform());
        r->SetAnchors(anchorMin, anchorMax);
        r->SetOffsets(offsetMin, offsetMax);
        auto* image = r->gameObject()->AddComponent<engine::Image>();
        image->color = color;
        image->raycastTarget = false;
    };
    // The guides are 2 units thick, from -1 to 1 around the centre line, and stop a frame's width
    // short of each end so they do not overlap the walls.
    bar("GuideH", {0.0f, 0.5f}, {1.0f, 0.5f}, {kFrameWidth, -1.0f}, {-kFrameWidth, 1.0f}, kGuideColor);
    bar("GuideV", {0.5f, 0.0f}, {0.5f, 1.0f}, {-1.0f, kFrameWidth}, {1.0f, -kFrameWidth}, kGuideColor);
    bar("WallTop", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kFrameWidth}, {0.0f, 0.0f}, kFrameColor);
    bar("WallBottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, kFrameWidth}, kFrameColor);
    // The side walls leave out the corners that the top and bottom bars already cover; the colour
    // is translucent, and overlapping bars would show darker or brighter squares there.
    bar("WallLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, kFrameWidth}, {kFrameWidth, -kFrameWidth},
        kFrameColor);
    bar("WallRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {-kFrameWidth, kFrameWidth}, {0.0f, -kFrameWidth},
        kFrameColor);

    // Dots map onto a square inside the walls, so heads at a wall stay inside the frame.
    engine::RectTransform* field = engine::RectTransform::Create("Field", walls->transform());
    field->StretchToParent();
    field->SetOffsets({kDotInset, kDotInset}, {-kDotInset, -kDotInset});

    auto* map = panel->gameObject()->AddComponent<MiniMap>();
    // Maps onto the inner square instead of the outer panel that Awake would pick by default.
    map->SetPanel(field);
    return map;
}
