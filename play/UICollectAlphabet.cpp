/*
 * Lays out the Collection panel and keeps its row of letters in step with the hub. Build creates
 * the row and the clock and returns both to the caller, which gets the clock's text to write to.
 * Awake then listens for two events: one replaces all cells with a new word, the other lights or
 * dims one of them. A cell's place in m_charAlphabets is its index in the word, and the update
 * handler relies on that.
 */
#include "play/UICollectAlphabet.h"

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/CharAlphabet.h"

namespace {
constexpr float kTopOffset = 160.0f;  // under the first game's control hint
constexpr glm::vec2 kRowSize{900.0f, 90.0f};
constexpr glm::vec2 kClockSize{360.0f, 56.0f};
}  // namespace

UICollectAlphabet::Panel UICollectAlphabet::Build(engine::RectTransform* safeArea) {
    Panel panel;
    // Anchor and pivot are both at the top middle, so the negative offset is the distance from the
    // safe area's top edge to the row's top edge.
    engine::RectTransform* holder = Widgets::Rect(safeArea->transform(), "CollectAlphabet", {0.5f, 1.0f},
                                                  {0.0f, -kTopOffset}, kRowSize, {0.5f, 1.0f});
    auto* layout = holder->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->spacing = {CELL_GAP, 0.0f};
    layout->childAlignment = {0.5f, 0.5f};
    panel.row = holder->gameObject()->AddComponent<UICollectAlphabet>();
    panel.row->m_content = holder;

    // The clock's top lies at 160 + 90 + 6 = 256 units below the safe area's top, so it moves
    // along when kTopOffset or the row's height changes.
    engine::RectTransform* clock =
        Widgets::Rect(safeArea->transform(), "CollectTime", {0.5f, 1.0f},
                      {0.0f, -kTopOffset - kRowSize.y - 6.0f}, kClockSize, {0.5f, 1.0f});
    engine::Text* label = Widgets::DropShadow(Widgets::Label(
        clock, "Time: 00:00", 44.0f, engine::Text::Alignment::MiddleCenter, Palette::kTextLight, true));
    // A text wider than the 360 units of its box runs over the sides instead of wrapping.
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    panel.textTime = label;
    return panel;
}

void UICollectAlphabet::BuildCell(engine::GameObject& root) {
    // A second RectTransform must not be added when the object already comes with one.
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    auto* image = root.AddComponent<engine::Image>();
    // The letters are only for show and must not catch touches meant for what lies under them.
    image->raycastTarget = false;
    auto* cell = root.AddComponent<CharAlphabet>();
    cell->m_iconAlphabet = image;
    cell->m_rectAlphabet = rect;
}

void UICollectAlphabet::Awake() {
    m_subscriptions += GameController::initUIAlphabetEvent.Add(this, &UICollectAlphabet::OnInitUIAlphabet);
    m_subscriptions +=
        GameController::onUpdateAlphabetIngameEvent.Add(this, &UICollectAlphabet::OnUpdateAlphabet);
}

void UICollectAlphabet::OnInitUIAlphabet(std::any data) {
    // The pointer form of any_cast gives null for another type instead of throwing. A wrong or
    // empty value returns before the old row is touched.
    const auto* sprites = std::any_cast<std::vector<engine::Sprite>>(&data);
    if (!sprites || sprites->empty()) return;
    engine::RectTransform* content = m_content.get();
    if (!content) {
        engine::Log::Warning("UICollectAlphabet: no row to put the word's cells in");
        return;
    }
    // A new word replaces the old one, so the old cells go first; otherwise both words would share
    // the row.
    for (const auto& old : m_charAlphabets)
        if (CharAlphabet* cell = old.get()) engine::Destroy(cell->gameObject());
    m_charAlphabets.clear();
    m_alphabetSprites = *sprites;

    // The choice yields a temporary, and binding it to a const reference keeps it alive for the
    // whole loop.
    const engine::TemplateBuilder& builder = m_alphabet ? m_alphabet : engine::TemplateBuilder(&BuildCell);
    for (size_t i = 0; i < m_alphabetSprites.size(); ++i) {
        engine::GameObject* made =
            engine::Instantiate(builder, "Cell" + std::to_string(i), glm::vec3(0.0f),
                                glm::quat(1.0f, 0.0f, 0.0f, 0.0f), content->transform());
        CharAlphabet* cell = made ? made->GetComponent<CharAlphabet>() : nullptr;
        if (!cell) {
            // An object without the component would stay in the row as a stray child, so it is
            // removed before giving up.
            if (made) engine::Destroy(made);
            engine::Log::Error("UICollectAlphabet: the cell template makes no CharAlphabet; no word row");
            return;
        }
        // The cell gets its index and picture before it is switched on.
        cell->Initialized(static_cast<int32_t>(i), m_alphabetSprites[i]);
        made->SetActive(true);
        m_charAlphabets.emplace_back(cell);
    }
    // Arranged once after the loop, when all cells are in place.
    if (auto* layout = content->gameObject()->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void UICollectAlphabet::OnUpdateAlphabet(int32_t index, bool active) {
    // Covers updates that come before any word was built, when the list is empty, as well as
    // indices beyond the word.
    if (index < 0 || static_cast<size_t>(index) >= m_charAlphabets.size()) return;
    CharAlphabet* cell = m_charAlphabets[static_cast<size_t>(index)].get();
    if (cell && cell->indexAlphabet == index) cell->SetActiveAlphabet(active);
}
