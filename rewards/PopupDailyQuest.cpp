/*
 * Builds the quest popup and keeps its rows in step with the quest state. Each showing sorts the
 * quest types, makes the rows if there are none yet, refreshes them and puts them in order. The
 * buttons lead to the controller: a claim updates the row, moves it to the bottom and then asks
 * for a completed-quest update. OnUpdateCompletedQuest works from the state cached in the rows, so
 * the rows have to be refreshed before it runs. The sibling order under the content and the order
 * of m_quests are changed together, since both stand for the rows from top to bottom.
 */
#include "rewards/PopupDailyQuest.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "hubs/DailyQuestController.h"
#include "hubs/DailyQuestManager.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "menu/PopupManager.h"

namespace {

constexpr int32_t kQuestCount = 10;
constexpr glm::vec2 kPanelSize{1560.0f, 980.0f};
constexpr glm::vec2 kRowSize{1400.0f, 150.0f};
constexpr float kRowSpacing = 14.0f;
constexpr glm::vec2 kRowButtonSize{250.0f, 104.0f};
constexpr engine::Color kGreyed{0.55f, 0.55f, 0.6f, 1.0f};

engine::Text* OutlinedLabel(engine::RectTransform* rect, const std::string& text, float size,
                            engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter,
                            engine::Color color = engine::Color::White()) {
    engine::Text* label = Widgets::Label(rect, text, size, alignment, color, true);
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

engine::Slider* MakeBar(engine::Transform* parent, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform* bar = Widgets::Rect(parent, "bar", {0.0f, 0.5f}, position, size);
    Widgets::SpriteImage(bar, "progress_bg");
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->SetInteractable(false);
    slider->transition = engine::Selectable::Transition::None;
    constexpr float inset = 5.0f;
    constexpr float minFill = 30.0f;  // the rounded ends never pinch
    // The area gives up 30 units on the right and the fill adds them back, so the fill keeps a
    // width of 30 however small the value is. In a 700 wide bar the area is 660 and a full fill is
    // 690, which leaves the inset of 5 on both sides.
    engine::RectTransform* area =
        Widgets::Stretch(bar->transform(), "Fill Area", {inset, inset}, {-inset - minFill, -inset});
    engine::RectTransform* fill = Widgets::Stretch(area->transform(), "Fill", {0.0f, 0.0f}, {minFill, 0.0f});
    Widgets::SpriteImage(fill, "progress_fill_gold");
    slider->fillRect = fill;
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

// Makes the widgets and stores them in the row; the type only names the object here. BuildRows
// sets questType, adds the button handlers and fills in the content.
ItemQuest* MakeRow(engine::Transform* parent, QuestType type) {
    engine::RectTransform* root = Widgets::Rect(parent, "quest_" + std::to_string(static_cast<int32_t>(type)),
                                                {0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    Widgets::SpriteImage(root, "panel_card");
    auto* row = root->gameObject()->AddComponent<ItemQuest>();
    engine::Transform* t = root->transform();

    engine::RectTransform* iconBack =
        Widgets::Rect(t, "icon_back", {0.0f, 0.5f}, {95.0f, 0.0f}, {126.0f, 126.0f});
    Widgets::SpriteImage(iconBack, "panel_inset");
    engine::Image* icon =
        Widgets::MakeImage(iconBack->transform(), "icon", "booster_Magnet", {104.0f, 104.0f});
    row->m_iconItem = icon;
    engine::RectTransform* amount =
        Widgets::Rect(iconBack->transform(), "quantity", {1.0f, 0.0f}, {-14.0f, 18.0f}, {90.0f, 46.0f});
    row->m_textQuantityItem = OutlinedLabel(amount, "x1", 38.0f, engine::Text::Alignment::MiddleRight);
    // ItemQuest::OnUpdate picks from this list by the numeric RewardType, so the order of the
    // names has to follow the enum.
    for (const char* name : {"booster_Magnet", "booster_SpeedUp", "booster_Zoom", "icon_coins", "icon_snake"})
        row->m_sprites.push_back(Widgets::SpriteNamed(name));

    engine::RectTransform* description =
        Widgets::Rect(t, "description", {0.0f, 0.5f}, {560.0f, 30.0f}, {700.0f, 56.0f});
    row->m_textDescription = OutlinedLabel(description, "", 40.0f, engine::Text::Alignment::MiddleLeft);

    engine::Slider* bar = MakeBar(t, {560.0f, -32.0f}, {700.0f, 44.0f});
    row->m_slider = bar;
    engine::RectTransform* process = Widgets::Stretch(bar->transform(), "process");
    row->m_textProcess = OutlinedLabel(process, "0/1", 32.0f);

    engine::Button* claim = PopupLook::MakeButton(t, "CLAIM", "button_green", "", kRowButtonSize);
    auto* claimRect = claim->GetComponent<engine::RectTransform>();
    claimRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    claimRect->SetAnchoredPosition({-170.0f, 0.0f});
    row->m_buttonClaim = claim;
    row->m_buttonClaimImage = claim->GetComponent<engine::Image>();
    engine::Image* check = Widgets::MakeImage(claim->transform(), "check", "icon_check", {84.0f, 84.0f});
    check->rectTransform()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    check->rectTransform()->SetAnchoredPosition({-6.0f, -6.0f});
    row->m_checkMask = engine::Ref<engine::GameObject>(check->gameObject());

    engine::Button* go = PopupLook::MakeButton(t, "GO", "button_blue", "icon_arrow_right", kRowButtonSize);
    auto* goRect = go->GetComponent<engine::RectTransform>();
    // The go button takes the same place as the claim button. ItemQuest::OnUpdate shows at most
    // one of them, so they don't overlap.
    goRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    goRect->SetAnchoredPosition({-170.0f, 0.0f});
    row->m_buttonGoNow = go;
    return row;
}

}  // namespace

// Makes the frame, the empty scroll list and the claim-all button. The rows come later, from the
// first OnEnable that finds a content parent.
PopupDailyQuest* PopupDailyQuest::Build(engine::GameObject& root) {
    PopupFrameOptions options;
    options.closeOnBackgroundTap = true;
    PopupFrame frame = PopupLook::MakePopupFrame(root, "DAILY QUESTS", kPanelSize, options);
    auto* popup = root.AddComponent<PopupDailyQuest>();
    popup->popupType = PopupType::DailyQuest;
    PopupLook::BindPopup(popup, frame);

    engine::RectTransform* view = Widgets::Stretch(frame.content->transform(), "scroll");
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollView>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollView::MovementType::Elastic;
    engine::RectTransform* content =
        Widgets::Rect(view->transform(), "content", {0.5f, 1.0f}, {0.0f, 0.0f}, {kRowSize.x, kRowSize.y});
    // With the pivot at the top edge the content grows downwards as rows are added, so the first
    // row stays at the top.
    content->pivot = {0.5f, 1.0f};
    auto* layout = content->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Vertical;
    layout->spacing = {0.0f, kRowSpacing};
    layout->padding.top = 8.0f;
    layout->padding.bottom = 8.0f;
    layout->childAlignment = {0.5f, 1.0f};
    layout->fitContent = true;
    scroll->content = content;
    popup->m_scrollRect = scroll;
    popup->m_content = content;

    engine::Button* claimAll = PopupLook::MakeButton(frame.footer->transform(), "CLAIM ALL", "button_green");
    popup->m_buttonClaimAll = claimAll;
    popup->m_buttonClaimAllImage = claimAll->GetComponent<engine::Image>();
    popup->subscriptions += claimAll->onClick.Add(popup, &PopupDailyQuest::ClaimAllOnclick);
    return popup;
}

void PopupDailyQuest::RegisterTemplate() {
    engine::Templates::Register(PopupManager::TemplateName(PopupType::DailyQuest),
                                [](engine::GameObject& root) { Build(root); });
}

// Starts from type order, then moves finished quests to the front and claimed ones to the back.
// Each finished type goes in before the earlier ones, which reverses them. With 2 and 5 finished
// and 3 claimed the result is 5, 2, 0, 1, 4, 6, 7, 8, 9, 3.
std::vector<QuestType> PopupDailyQuest::SortQuests(
    const std::function<std::pair<bool, bool>(QuestType)>& stat) {
    std::vector<QuestType> order;
    for (int32_t i = 0; i < kQuestCount; ++i) order.push_back(static_cast<QuestType>(i));
    // Counts through the type values and not through the list, because the list is rearranged
    // inside the loop.
    for (int32_t i = 0; i < kQuestCount; ++i) {
        const QuestType type = static_cast<QuestType>(i);
        const auto [claimed, collectable] = stat(type);
        if (!collectable && !claimed) continue;
        // Each type is in the list exactly once, so the search finds it and erase gets a valid
        // position.
        order.erase(std::find(order.begin(), order.end(), type));
        // Collectable is tested first, so a quest with both flags set goes to the front.
        if (collectable)
            order.insert(order.begin(), type);
        else
            order.push_back(type);
    }
    return order;
}

void PopupDailyQuest::Awake() {
    // Added here and not in OnEnable, where each new showing would add the handler once more.
    subscriptions +=
        DailyQuestController::onUpdateCompletedQuestEvent.Add(this, &PopupDailyQuest::OnUpdateCompletedQuest);
}

void PopupDailyQuest::OnEnable() {
    PopupBase::OnEnable();
    // Dragging is off until ResetScroll has put the list at its top; that routine turns it on
    // again.
    if (engine::ScrollView* scroll = m_scrollRect.get()) scroll->vertical = false;
    BuildRows();
    StartRoutine(ResetScroll());
    // Comes after BuildRows because OnUpdateCompletedQuest reads the state the rows have just
    // cached.
    DailyQuestController::UpdateCompletedQuest();
}

void PopupDailyQuest::BuildRows() {
    m_sortQuest = SortQuests(&DailyQuestController::GetStatQuest);
    engine::RectTransform* content = m_content.get();
    if (!content) return;
    // The rows are made once; a showing puts them in order and reads them again.
    if (m_quests.empty()) {
        for (int32_t i = 0; i < kQuestCount; ++i) {
            ItemQuest* row = MakeRow(content->transform(), static_cast<QuestType>(i));
            // Row looks rows up by this field, so it is set before the ordering loop below. Left
            // at its default, every new row would answer to the same type.
            row->questType = static_cast<QuestType>(i);
            // The handlers capture a copy of the type, since they run long after this loop step is
            // over.
            const QuestType type = row->questType;
            if (engine::Button* claim = row->m_buttonClaim.get())
                subscriptions += claim->onClick.Add([this, type] { ClaimOnclick(type); });
            if (engine::Button* go = row->m_buttonGoNow.get())
                subscriptions += go->onClick.Add([this, type] { GoNowOnclick(type); });
            m_quests.push_back(engine::Ref<ItemQuest>(row));
        }
    }
    // The new order is collected in a separate list because Row still searches m_quests during the
    // loop.
    std::vector<engine::Ref<ItemQuest>> ordered;
    for (QuestType type : m_sortQuest) {
        ItemQuest* row = Row(type);
        if (!row) continue;
        const bool known = row->Initialized(type);
        // A row whose quest is not in the catalog is hidden but stays in the list, so a later
        // showing can find it and try again.
        row->gameObject()->SetActive(known);
        // Sending each row to the end in turn leaves the siblings in the order of m_sortQuest.
        row->transform()->SetAsLastSibling();
        ordered.push_back(engine::Ref<ItemQuest>(row));
    }
    m_quests = std::move(ordered);
    if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

ItemQuest* PopupDailyQuest::Row(QuestType type) const {
    for (const engine::Ref<ItemQuest>& ref : m_quests)
        if (ItemQuest* row = ref.get(); row && row->questType == type) return row;
    return nullptr;
}

// Lets two frames pass before jumping to the top, where the normalized position is 1, and two more
// before dragging is allowed. The scroll reference is fetched again after the waits because the
// object may have gone in the meantime.
engine::Routine PopupDailyQuest::ResetScroll() {
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    if (engine::ScrollView* scroll = m_scrollRect.get()) scroll->SetVerticalNormalizedPosition(1.0f);
    co_await engine::Wait::NextFrame();
    co_await engine::Wait::NextFrame();
    if (engine::ScrollView* scroll = m_scrollRect.get()) scroll->vertical = true;
}

// The controller claims first, because OnUpdate then reads the new state into the row. No
// completed-quest update is asked for here; the callers do that once, after their last claim.
void PopupDailyQuest::Claim(ItemQuest& row) {
    DailyQuestController::ClaimQuest(row.questType);
    row.OnUpdate();
    MoveToBottom(row);
}

void PopupDailyQuest::MoveToBottom(ItemQuest& row) {
    row.transform()->SetAsLastSibling();
    // The list is searched by row address; a row that isn't in it has only its sibling order
    // changed.
    auto it = std::find_if(m_quests.begin(), m_quests.end(),
                           [&row](const engine::Ref<ItemQuest>& r) { return r.get() == &row; });
    if (it == m_quests.end()) return;
    // The reference is copied out before erase, which makes the iterator invalid.
    engine::Ref<ItemQuest> moved = *it;
    m_quests.erase(it);
    m_quests.push_back(moved);
    if (engine::RectTransform* content = m_content.get())
        if (auto* layout = content->GetComponent<engine::LayoutGroup>()) layout->Arrange();
}

void PopupDailyQuest::ClaimOnclick(QuestType type) {
    ItemQuest* row = Row(type);
    // A claimed row is refused, so a repeated tap can't claim the quest twice.
    if (!row || row->IsLockQuest() || isClosing()) return;
    PlayClickSound();
    Claim(*row);
    DailyQuestController::UpdateCompletedQuest();
}

void PopupDailyQuest::ClaimAllOnclick() {
    if (isClosing()) return;
    PlayClickSound();
    // Works on a copy, because each Claim moves its row to the end of m_quests and would upset a
    // loop over the list itself.
    const std::vector<engine::Ref<ItemQuest>> rows = m_quests;
    for (const engine::Ref<ItemQuest>& ref : rows)
        if (ItemQuest* row = ref.get(); row && row->IsCollection()) Claim(*row);
    DailyQuestController::UpdateCompletedQuest();
}

void PopupDailyQuest::GoNowOnclick(QuestType type) {
    // Once the popup is closing, further taps are ignored, so one showing sends the player off
    // only once.
    if (isClosing()) return;
    PlayClickSound();
    DailyQuestManager::Instance()->UpdateHandTutorial(true);
    Close();
    DailyQuestController::GoToQuest(type);
}

void PopupDailyQuest::OnUpdateCompletedQuest() {
    bool any = false;
    // Reads the pair each row kept from its last OnUpdate and doesn't ask the controller again.
    // One collectable row is enough to light the button and the badge.
    for (const engine::Ref<ItemQuest>& ref : m_quests)
        if (ItemQuest* row = ref.get(); row && row->IsCollection()) any = true;
    if (engine::Button* all = m_buttonClaimAll.get()) all->SetInteractable(any);
    if (engine::Image* image = m_buttonClaimAllImage.get())
        image->color = any ? engine::Color::White() : kGreyed;
    DailyQuestController::UpdateNotifyDailyQuestCanClaim(any);
}
