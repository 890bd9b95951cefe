#pragma once
// One row of the live leaderboard: rank, name and points, the highlight behind the player's own row
// and an optional rank icon (the crown of rank 1).
//
// Two switches, on purpose apart: Show hides or shows the whole row (every element's object), while
// UpdateUI enables the highlight image only on the player's row. A hidden row keeps its texts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ItemUser : public engine::Component {
public:
    // Icons by rank: entry r - 1 for rank r; ranks past the list (or with an empty sprite) show none.
    std::vector<engine::Sprite> rankIcons;

    // The row's parts (any may be null: that part is skipped).
    void Bind(engine::Image* boardRank, engine::Image* iconRank, engine::Text* textTitle,
              engine::Text* textPoint, engine::Text* textRank);

    // title = name; points grouped by thousands with ',' (12345 -> "12,345"); rank text = rank; the
    // highlight enabled exactly when isPlayer; the rank's icon, if it has one.
    void UpdateUI(int32_t rank, const std::string& name, int32_t point, bool isPlayer);
    // The highlight, icon (when the rank has one), title, points and rank labels all shown or hidden.
    void Show(bool active);
    // Show(false).
    void RemoveUI();

    bool shown() const { return m_shown; }
    engine::Image* boardRank() const { return m_boardRank.get(); }
    engine::Image* iconRank() const { return m_iconRank.get(); }
    engine::Text* textTitle() const { return m_textTitle.get(); }
    engine::Text* textPoint() const { return m_textPoint.get(); }
    engine::Text* textRank() const { return m_textRank.get(); }
    // Shown with the highlight on.
    bool highlighted() const;

    // "{0:#,0}": a whole number grouped by thousands with ','.
    static std::string FormatPoint(int64_t point);

private:
    bool HasIconFor(int32_t rank) const;

    engine::Ref<engine::Image> m_boardRank;
    engine::Ref<engine::Image> m_iconRank;
    engine::Ref<engine::Text> m_textTitle;
    engine::Ref<engine::Text> m_textPoint;
    engine::Ref<engine::Text> m_textRank;
    bool m_shown = true;
    bool m_hasIcon = false;
};
