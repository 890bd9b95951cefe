/*
 * Ranks the population's snakes by points and shows the result as rows, a title and a short-lived
 * notice. The ready event starts a routine in which Sort rebuilds userList and UpdateRank then
 * reads it, so the two must run in that order. An entry's place in userList is its rank, and an
 * empty name marks the player. Build assembles the widget in code and gives the component its
 * title, rows and notice template, which the ranking code then only fills, hides or copies.
 */
#include "arena/UILeaderBoard.h"

#include <algorithm>

#include "arena/ItemUser.h"
#include "arena/Population.h"
#include "engine/content/SpriteCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "profile/GameClock.h"
#include "profile/MainModel.h"

// ---------------------------------------------------------------- instance and life cycle

UILeaderBoard* UILeaderBoard::Instance() {
    // The scene is walked only while nothing is registered; a board found that way is cached for
    // later calls.
    if (UILeaderBoard* registered = s_instance.get()) return registered;
    if (engine::Scene* scene = engine::World::Get().activeScene()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (UILeaderBoard* found = root->GetComponentInChildren<UILeaderBoard>(true)) {
                s_instance = found;
                return found;
            }
        }
    }
    return nullptr;
}

void UILeaderBoard::SetNoticeTemplate(engine::Text* notice) {
    m_notiText = notice;
}

void UILeaderBoard::Awake() {
    s_instance = this;
    userList.clear();
    // The period is copied once, so changing timeActive after this has no effect on the refresh
    // routine.
    m_timeRefreshUI = timeActive;
    m_subscriptions += GameController::onReadyEvent.Add(this, &UILeaderBoard::OnReady);
}

void UILeaderBoard::Start() {
    // Build sets the template only after adding the component, so hiding it in Awake could come
    // too early.
    if (engine::Text* notice = m_notiText.get()) notice->gameObject()->SetActive(false);
}

void UILeaderBoard::OnDestroy() {
    // A newer board may have registered itself in its own Awake; clearing without this check would
    // drop that one.
    if (s_instance.get() == this) s_instance.reset();
}

void UILeaderBoard::OnReady() {
    // A repeated ready event would otherwise leave two loops refreshing the same rows.
    StopRoutine(m_refreshRoutine);
    m_refreshRoutine = StartRoutine(RefreshRoutine());
}

engine::Routine UILeaderBoard::RefreshRoutine() {
    co_await engine::Wait::Frames(2);
    for (;;) {
        Sort();
        UpdateRank();
        if (engine::Text* title = textTitle.get()) {
            const Population* population = Population::Instance();
            // Counts the whole snake list, including entries that Sort leaves out, so it can
            // exceed userList's size.
            title->SetText(TitleText(population ? population->snakeList.size() : 0));
        }
        // Game seconds: behind the pause popup the board stands still with the snakes.
        co_await GameClock::Get().Seconds(m_timeRefreshUI);
    }
}

// ---------------------------------------------------------------- ranking

std::string UILeaderBoard::FormatOne(const std::string& format, const std::string& value) {
    std::string text = format;
    // Only the first placeholder is replaced, and a format without one comes back unchanged. The 3
    // below is the length of "{0}".
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::string UILeaderBoard::TitleText(size_t players) {
    return FormatOne(TITLE_FORMAT, std::to_string(players));
}

void UILeaderBoard::UpdateRankUI() {
    Sort();
    UpdateRank();
}

void UILeaderBoard::Sort() {
    userList.clear();
    const Population* population = Population::Instance();
    if (!population) return;
    userList.reserve(population->snakeList.size());
    for (const LeaderboardEntry& entry : population->snakeList) {
        // A destroyed snake's entry is not a ranking entry: its empty name would pass for the player.
        if (!entry.IsRanked()) continue;
        // The rank field stays 0; readers take the rank from the position, index + 1.
        userList.push_back(User{0, entry.Name(), entry.Points()});
    }
    // Stable, so tied snakes do not swap rows while the list keeps its order: points 50, 80, 50
    // become 80, then the first 50, then the second. The comparison must stay strict, since >=
    // would break the sort's ordering rule.
    std::stable_sort(userList.begin(), userList.end(),
                     [](const User& a, const User& b) { return a.point > b.point; });
}

void UILeaderBoard::UpdateRank() {
    const auto player =
        std::find_if(userList.begin(), userList.end(), [](const User& u) { return u.name.empty(); });
    if (player == userList.end()) {
        // No player in the ranking (not registered yet, or gone): a rank of 0 would be announced
        // as "top 0" and paid as first place, so nothing is written.
        if (!m_warnedNoPlayer) {
            m_warnedNoPlayer = true;
            engine::Log::Warning("UILeaderBoard: the player is not in the ranking; rank left unchanged");
        }
        return;
    }
    // Re-arms the warning: each absence of the player is logged once, not at every refresh.
    m_warnedNoPlayer = false;
    const auto playerIndex = static_cast<size_t>(player - userList.begin());
    const auto rank = static_cast<int32_t>(playerIndex + 1);

    const size_t rows = objectUsers.size();
    // This pass also fills the last row as an ordinary ranking line; the block after the loop then
    // hides or overwrites it.
    for (size_t i = 0; i < rows; ++i) {
        ItemUser* row = objectUsers[i].get();
        if (!row) continue;
        if (i >= userList.size()) {
            row->Show(false);
            continue;
        }
        const User& user = userList[i];
        const bool isPlayer = user.name.empty();
        row->Show(true);
        row->UpdateUI(static_cast<int32_t>(i + 1), isPlayer ? PLAYER_NAME : user.name, user.point, isPlayer);
    }
    if (rows > 0) {
        if (ItemUser* own = objectUsers[rows - 1].get()) {
            // With 10 rows, a player at index 3 is already highlighted above, so the last row is
            // hidden. At index 12 the last row, just filled with the tenth entry, is rewritten as
            // rank 13. With a single row the test is never true, so that row shows the player.
            if (playerIndex < rows - 1) {
                own->Show(false);
            } else {
                own->Show(true);
                own->UpdateUI(rank, PLAYER_NAME, player->point, true);
            }
        }
    }

    // Stored before the event is raised, so a handler reading levelResult.rank finds the new
    // value.
    MainModel::levelResult.rank = rank;
    GameController::UpdateProcessRank(rank);
    if (rank <= NOTICE_MAX_RANK) RankUpNotiTextAnimation(rank, false);
}

int32_t UILeaderBoard::GetUserRank(const std::string& nameSnake) const {
    // Since the player's entry has an empty name, passing an empty string gives the player's own
    // rank.
    for (size_t i = 0; i < userList.size(); ++i)
        if (userList[i].name == nameSnake) return static_cast<int32_t>(i + 1);
    return 0;
}

// ---------------------------------------------------------------- notice

void UILeaderBoard::RankUpAnimationTest() {
    // The test flag skips the best-rank check and leaves the record alone, so a trial run cannot
    // suppress a later real notice.
    RankUpNotiTextAnimation(5, true);
}

void UILeaderBoard::RankUpNotiTextAnimation(int32_t rank, bool isTest) {
    if (!isTest) {
        // With a best of 7, ranks 7 and 8 stay silent, while 5 is announced and then silences 6.
        // The record starts at INT32_MAX, so the first rank passed in is always new.
        if (rank >= m_playerHighestRankReach) return;
        m_playerHighestRankReach = rank;
    }
    const engine::Text* notice = m_notiText.get();
    if (!notice) {
        engine::Log::Warning("UILeaderBoard: no notice template; rank " + std::to_string(rank) +
                             " not announced");
        return;
    }
    const engine::RectTransform* from = notice->rectTransform();
    // Anchors and anchored position are relative to the parent, so the copied values match the
    // template's place only under the same parent.
    engine::Transform* parent = transform()->parent();

    engine::RectTransform* rect =
        engine::RectTransform::Create(notice->gameObject()->name + "(Clone)", parent);
    if (from) {
        rect->SetAnchors(from->anchorMin, from->anchorMax);
        rect->pivot = from->pivot;
        rect->sizeDelta = from->sizeDelta;
        rect->SetAnchoredPosition(from->anchoredPosition());
    }
    rect->transform()->SetLocalScale(notice->transform()->localScale());
    // The style is copied field by field. A property not listed here, such as bestFit, keeps its
    // default on the copy, so a template that relies on one needs it added.
    auto* label = rect->gameObject()->AddComponent<engine::Text>();
    label->font = notice->font;
    label->boldFont = notice->boldFont;
    label->fontSize = notice->fontSize;
    label->fontStyle = notice->fontStyle;
    label->alignment = notice->alignment;
    label->horizontalOverflow = notice->horizontalOverflow;
    label->verticalOverflow = notice->verticalOverflow;
    label->richText = notice->richText;
    label->outlineWidth = notice->outlineWidth;
    label->outlineColor = notice->outlineColor;
    label->shadowOffset = notice->shadowOffset;
    label->shadowColor = notice->shadowColor;
    label->color = notice->color;
    label->raycastTarget = false;
    label->SetText(FormatOne(NOTI_TEXT_FORMAT, std::to_string(rank)));
    rect->gameObject()->SetActive(true);
    ++m_noticeCount;

    engine::Transform* t = rect->transform();
    const float y = rect->anchoredPosition().y;
    engine::GameObject* copy = rect->gameObject();
    // The steps run in turn: 0.25 s up, 0.25 s down, 0.5 s rest and 0.25 s fade, 1.25 s in all
    // with the default times. The lambdas hold raw pointers to the copy and its label, so the copy
    // must live until the fade ends.
    engine::Tweens::CreateSequence(copy)
        .Append(engine::Tweens::LocalMoveY(t, y + m_topOffset, m_moveTopTime))
        .Append(engine::Tweens::LocalMoveY(t, y, m_moveDownTime))
        .AppendInterval(m_relaxTime)
        .Append(engine::Tweens::Fade(
            label, [label] { return label->color; }, [label](const engine::Color& c) { label->color = c; },
            0.0f, m_fadingTime))
        .OnComplete([copy] { engine::Destroy(copy); });
}

// ---------------------------------------------------------------- builder

namespace {
// Build and BuildRow share these sizes, so a change to one must keep the panel height and the row
// positions in agreement.
constexpr float kPanelWidth = 430.0f;
constexpr float kPadding = 12.0f;
constexpr float kTitleHeight = 44.0f;
constexpr float kRowHeight = 34.0f;
constexpr float kRowGap = 2.0f;
constexpr float kOwnRowGap = 10.0f;  // sets the player's own line apart from the top rows
constexpr float kFontSize = 26.0f;

constexpr engine::Color kPanelTint{0.30f, 0.32f, 0.45f, 0.78f};
constexpr engine::Color kTitleColor = Palette::kTextGold;
constexpr engine::Color kNameColor = Palette::kTextLight;
constexpr engine::Color kPointColor = Palette::kTextSoft;
constexpr engine::Color kRankColor = Palette::kTextSoft;
constexpr engine::Color kOutline = Palette::kOutlineDark;

// Offsets are measured from the anchors with y pointing up, so distances below a top anchor are
// negative.
engine::RectTransform* Child(engine::Transform* parent, const std::string& name, glm::vec2 anchorMin,
                             glm::vec2 anchorMax, glm::vec2 offsetMin, glm::vec2 offsetMax) {
    engine::RectTransform* r = engine::RectTransform::Create(name, parent);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetOffsets(offsetMin, offsetMax);
    return r;
}

// Overflow in both directions lets long text run past its rectangle; Build overrides this for the
// title.
engine::Text* Label(engine::RectTransform* rect, engine::Text::Alignment alignment, engine::Color color,
                    float fontSize, bool bold) {
    auto* text = rect->gameObject()->AddComponent<engine::Text>();
    text->alignment = alignment;
    text->color = color;
    text->fontSize = fontSize;
    text->fontStyle = bold ? engine::Text::FontStyle::Bold : engine::Text::FontStyle::Normal;
    text->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    text->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    text->raycastTarget = false;
    return text;
}

engine::Image* SlicedImage(engine::RectTransform* rect, const char* sprite, engine::Color color) {
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->sprite = engine::SpriteCatalog::Get().Resolve(sprite);
    image->type = engine::Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// `top` is the distance from the panel's top edge down to the row. The first row gets 60 and so
// spans -60 to -94.
ItemUser* BuildRow(engine::Transform* panel, int index, float top) {
    using A = engine::Text::Alignment;
    engine::RectTransform* row = Child(panel, "User" + std::to_string(index), {0.0f, 1.0f}, {1.0f, 1.0f},
                                       {kPadding, -top - kRowHeight}, {-kPadding, -top});
    auto* item = row->gameObject()->AddComponent<ItemUser>();

    engine::Image* board = SlicedImage(Child(row->transform(), "Board", {0, 0}, {1, 1}, {-6, -2}, {6, 2}),
                                       "row_highlight", engine::Color::White());
    engine::RectTransform* iconRect =
        Child(row->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {20, -16}, {52, 16});
    auto* icon = iconRect->gameObject()->AddComponent<engine::Image>();
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    engine::Text* rank = Label(Child(row->transform(), "Rank", {0, 0}, {0, 1}, {30, 0}, {74, 0}),
                               A::MiddleRight, kRankColor, kFontSize, true);
    // In a row 406 wide the name gets 200 units: it starts at 86 and stops 120 short of the right
    // edge, just before the points column.
    engine::Text* title = Label(Child(row->transform(), "Title", {0, 0}, {1, 1}, {86, 0}, {-120, 0}),
                                A::MiddleLeft, kNameColor, kFontSize, false);
    engine::Text* point = Label(Child(row->transform(), "Point", {1, 0}, {1, 1}, {-118, 0}, {-10, 0}),
                                A::MiddleRight, kPointColor, kFontSize, false);
    // Title, point and rank share one pointer type, as do the two images, so swapped arguments
    // would still compile.
    item->Bind(board, icon, title, point, rank);
    item->rankIcons = {engine::SpriteCatalog::Get().Resolve("icon_crown")};
    board->SetEnabled(false);
    // Rows start hidden and appear once UpdateRank has an entry for them.
    item->Show(false);
    return item;
}
}  // namespace

UILeaderBoard* UILeaderBoard::Build(engine::RectTransform* parent, int rows) {
    // At least one row is needed: the height formula and the player's own line both count on rows
    // - 1 not being negative.
    if (rows < 1) {
        engine::Log::Warning("UILeaderBoard: " + std::to_string(rows) + " rows asked for; using 1");
        rows = 1;
    }
    engine::Transform* parentTransform = parent ? parent->transform() : nullptr;
    // Ten rows give 12 + 44 + 340 + 18 + 10 + 12 = 436.
    const float height = kPadding + kTitleHeight + rows * kRowHeight + (rows - 1) * kRowGap +
                         (rows > 1 ? kOwnRowGap : 0.0f) + kPadding;

    engine::RectTransform* panel = engine::RectTransform::Create("LeaderBoard", parentTransform);
    panel->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    // Pivot and anchors share the top-right corner, so extra rows extend the panel downward and
    // the margin stays 24.
    panel->pivot = {1.0f, 1.0f};
    panel->sizeDelta = {kPanelWidth, height};
    panel->SetAnchoredPosition({-24.0f, -24.0f});
    SlicedImage(panel, "panel_inset", kPanelTint);

    using A = engine::Text::Alignment;
    engine::Text* title = Label(Child(panel->transform(), "Title", {0, 1}, {1, 1},
                                      {kPadding + 6, -kPadding - kTitleHeight}, {-kPadding - 6, -kPadding}),
                                A::MiddleCenter, kTitleColor, kFontSize, true);
    title->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    // Best fit lets the title shrink from 26 to no less than 16 when the text is too wide.
    title->bestFit = true;
    title->minFontSize = 16.0f;
    title->SetText(TitleText(0));
    // A line two units thick, centred on the title's lower edge.
    Child(panel->transform(), "Rule", {0, 1}, {1, 1}, {kPadding + 10, -kPadding - kTitleHeight - 1},
          {-kPadding - 10, -kPadding - kTitleHeight + 1})
        ->gameObject()
        ->AddComponent<engine::Image>()
        ->color = kPointColor.WithAlpha(0.35f);

    auto* board = panel->gameObject()->AddComponent<UILeaderBoard>();
    board->textTitle = title;
    float top = kPadding + kTitleHeight + 4.0f;
    for (int i = 0; i < rows; ++i) {
        // Replaces the normal gap before the last row with the wider one. With ten rows, row 8
        // ends at 382 and the last starts at 384 + 8 = 392.
        if (i == rows - 1 && rows > 1) top += kOwnRowGap - kRowGap;
        // Must be added top first, because UpdateRank maps index i to rank i + 1 and treats the
        // last element as the player's line.
        board->objectUsers.push_back(BuildRow(panel->transform(), i, top));
        top += kRowHeight + kRowGap;
    }

    // The notice rises from under the top centre of the screen.
    engine::RectTransform* noticeRect = engine::RectTransform::Create("NotiText", parentTransform);
    noticeRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    noticeRect->pivot = {0.5f, 0.5f};
    noticeRect->sizeDelta = {900.0f, 90.0f};
    noticeRect->SetAnchoredPosition({0.0f, -330.0f});
    engine::Text* notice = Label(noticeRect, A::MiddleCenter, kTitleColor, 60.0f, true);
    notice->outlineWidth = 4.0f;
    notice->outlineColor = kOutline;
    notice->shadowOffset = {0.0f, -4.0f};
    // Placeholder wording; each copy sets its own rank.
    notice->SetText(FormatOne(NOTI_TEXT_FORMAT, "1"));
    board->SetNoticeTemplate(notice);
    return board;
}
