/*
 * Keeps one mini-map dot's image and rect in step with what the mini-map reports. UpdateDot picks
 * a sprite and place for a snake and hands scale and colour to UpdateSizeDot; UpdateAlphabetDot
 * does a letter's dot and leaves the colour alone. Image and rect are checked separately, so a dot
 * lacking one still gets the updates that need only the other. BuildDefault assembles the parts
 * and fills the tables those updates index.
 */
#include "arena/ItemMiniDot.h"

#include <cctype>
#include <string>

#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr engine::Color kDotColor = engine::Color::Hex(0xC9D4EA, 0.9f);
constexpr engine::Color kDeadColor = engine::Color::Hex(0xFF4A4A);
constexpr engine::Color kPlayerColor = engine::Color::Hex(0x46FF8C);
}  // namespace

void ItemMiniDot::Awake() {
    m_rect = GetComponent<engine::RectTransform>();
    if (!dot) dot = GetComponent<engine::Image>();
    if (engine::RectTransform* r = m_rect.get()) r->SetAnchoredPosition({0.0f, 0.0f});
    m_dotType = DotMiniType::Unknown;
}

glm::vec2 ItemMiniDot::anchoredPosition() const {
    const engine::RectTransform* r = m_rect.get();
    return r ? r->anchoredPosition() : glm::vec2(0.0f);
}

void ItemMiniDot::UpdateDot(DotMiniType kind, glm::vec2 anchor, bool isPlayer) {
    m_dotType = kind;
    // A negative kind turns into a huge size_t here, so the single upper-bound test below rejects
    // it too.
    const auto index = static_cast<size_t>(kind);
    engine::Image* image = dot.get();
    if (image && index < sprites.size()) {
        image->sprite = sprites[index];
    } else if (image && !m_warned) {
        m_warned = true;
        engine::Log::Warning("ItemMiniDot: no sprite for dot kind " + std::to_string(index) +
                             "; keeping the current one");
    }
    if (engine::RectTransform* r = m_rect.get()) r->SetAnchoredPosition(anchor);
    UpdateSizeDot(kind, isPlayer);
}

// Scale is written on each call, so a dot that last served the player drops from 1.2 back to 1
// when reused. The player entry overrides `kind`: a dying player still gets colour entry 2.
void ItemMiniDot::UpdateSizeDot(DotMiniType kind, bool isPlayer) {
    engine::Image* image = dot.get();
    if (!image) return;
    image->transform()->SetLocalScale(glm::vec3(isPlayer ? PLAYER_SCALE : 1.0f));
    const size_t index = isPlayer ? static_cast<size_t>(COLOR_PLAYER) : static_cast<size_t>(kind);
    if (index < colors.size()) {
        image->color = colors[index];
    } else if (!m_warned) {
        // The flag is shared with UpdateDot, so a dot that has already logged a missing sprite
        // stays quiet about a missing colour.
        m_warned = true;
        engine::Log::Warning("ItemMiniDot: no colour entry " + std::to_string(index) +
                             "; keeping the current one");
    }
}

void ItemMiniDot::UpdateAlphabetDot(glm::vec2 anchor, const engine::Sprite& sprite, bool eaten) {
    engine::Image* image = dot.get();
    if (image) image->sprite = sprite;
    if (engine::RectTransform* r = m_rect.get()) r->SetAnchoredPosition(anchor);
    if (!image) return;
    engine::Transform* t = image->transform();
    if (eaten) {
        // Zero scale hides the letter while the object stays active, so a later call with `eaten`
        // false brings it back.
        t->SetLocalScale(glm::vec3(0.0f));
    } else if (IsNarrowLetter(sprite)) {
        t->SetLocalScale(glm::vec3(0.6f, 1.3f, 0.0f));
    } else {
        t->SetLocalScale(glm::vec3(1.3f));
    }
}

bool ItemMiniDot::IsNarrowLetter(const engine::Sprite& sprite) {
    const std::string& name = sprite.name;
    if (name.empty()) return false;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
    const bool lastIsI = std::tolower(static_cast<unsigned char>(name.back())) == 'i';
    // The size test comes first so that size() - 2 cannot wrap for a one-character name. "I" and
    // "letter_i" pass; "hi" fails because 'h' precedes the last letter.
    return lastIsI && (name.size() == 1 || name[name.size() - 2] == '_');
}

void ItemMiniDot::BuildDefault(engine::GameObject& root) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {DEFAULT_DOT_SIZE, DEFAULT_DOT_SIZE};
    auto* image = root.AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    engine::SpriteCatalog& catalog = engine::SpriteCatalog::Get();
    image->sprite = catalog.Resolve("minimap_dot");
    image->color = kDotColor;
    auto* item = root.AddComponent<ItemMiniDot>();
    item->dot = image;
    // Order matters: entry 0 answers DotMiniType::Unknown and entry 1 Died; in `colors` the third
    // entry must stay at COLOR_PLAYER.
    item->sprites = {image->sprite, catalog.Resolve("minimap_dot_dead")};
    item->colors = {kDotColor, kDeadColor, kPlayerColor};
}
