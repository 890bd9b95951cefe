/*
 * Fills and toggles one leaderboard row through references handed over by Bind. UpdateUI writes
 * the contents and Show switches the objects; the two share m_shown and m_hasIcon, so the icon
 * ends up right whichever is called last. Until Bind is called, both only update those flags.
 */
#include "arena/ItemUser.h"

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "profile/GameExtension.h"

namespace {
template <class T>
void SetShown(const engine::Ref<T>& part, bool active) {
    if (T* p = part.get()) p->gameObject()->SetActive(active);
}
}  // namespace

void ItemUser::Bind(engine::Image* boardRank, engine::Image* iconRank, engine::Text* textTitle,
                    engine::Text* textPoint, engine::Text* textRank) {
    m_boardRank = boardRank;
    m_iconRank = iconRank;
    m_textTitle = textTitle;
    m_textPoint = textPoint;
    m_textRank = textRank;
}

std::string ItemUser::FormatPoint(int64_t point) {
    return GameExtension::FormatGrouped(point, "en-US");
}

// Ranks count from 1, so the lower bound is tested before the cast and the subtraction. With three
// icons, rank 3 reads entry 2, while ranks 0 and 4 have none.
bool ItemUser::HasIconFor(int32_t rank) const {
    return rank >= 1 && static_cast<size_t>(rank) <= rankIcons.size() &&
           engine::HasSprite(rankIcons[static_cast<size_t>(rank) - 1]);
}

void ItemUser::UpdateUI(int32_t rank, const std::string& name, int32_t point, bool isPlayer) {
    if (engine::Text* t = m_textTitle.get()) {
        t->SetText(name);
        t->fontStyle = isPlayer ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    }
    if (engine::Text* t = m_textPoint.get()) t->SetText(FormatPoint(point));
    if (engine::Text* t = m_textRank.get()) t->SetText(std::to_string(rank));
    if (engine::Image* highlight = m_boardRank.get()) highlight->SetEnabled(isPlayer);
    // Remembered so that a later Show(true) brings the icon back only for a rank that has one.
    m_hasIcon = HasIconFor(rank);
    if (engine::Image* icon = m_iconRank.get()) {
        if (m_hasIcon) icon->sprite = rankIcons[static_cast<size_t>(rank) - 1];
        // Including m_shown keeps an update to a hidden row from popping up its icon alone.
        icon->gameObject()->SetActive(m_shown && m_hasIcon);
    }
}

void ItemUser::Show(bool active) {
    m_shown = active;
    SetShown(m_boardRank, active);
    SetShown(m_textTitle, active);
    SetShown(m_textPoint, active);
    SetShown(m_textRank, active);
    if (engine::Image* icon = m_iconRank.get()) icon->gameObject()->SetActive(active && m_hasIcon);
}

void ItemUser::RemoveUI() {
    Show(false);
}

bool ItemUser::highlighted() const {
    const engine::Image* highlight = m_boardRank.get();
    // activeInHierarchy also makes this false when a parent of the row is inactive.
    return m_shown && highlight && highlight->enabled() && highlight->gameObject()->activeInHierarchy();
}
