/*
 * Places the stones of the rank bar and turns each improved rank into a fill, a coin sum and a
 * timed show. Build wires the objects, Awake listens for ranks only when the remote list has
 * stones, and Start fills three parallel lists that share one stone index. Until Start has run
 * those lists are empty and incoming ranks are dropped. OnUpdateRankProcess moves the reached
 * index forward, leaves rank and coins in MainModel::coinProcessRank, sets MainModel::isStop and
 * starts Show, which grows the bar, opens the popup and moves the bar back.
 */
#include "play/UIProcessRankInGame.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "hubs/GameController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "play/EndGamePopups.h"
#include "profile/GameExtension.h"
#include "profile/MainModel.h"
#include "profile/RemoteConfig.h"

using engine::RectTransform;

namespace {

constexpr glm::vec2 kBarSize{620.0f, 30.0f};
constexpr float kRestY = -200.0f;  // below the top row's hint and clock
constexpr glm::vec2 kItemSize{110.0f, 150.0f};
constexpr float kStoneSize = 54.0f;

engine::Text* BarLabel(RectTransform* rect, const std::string& text, float fontSize, engine::Color color) {
    engine::Text* label =
        Widgets::Label(rect, text, fontSize, engine::Text::Alignment::MiddleCenter, color, true);
    // Text wider than the 110-unit box, such as a long coin amount, runs past its edges.
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->outlineWidth = 3.0f;
    label->outlineColor = Palette::kOutlineDark;
    return label;
}

// A stone: its coins above the bar, a coin badge on it, its rank below.
engine::GameObject* MakeStoneItem(engine::Transform& parent) {
    RectTransform* item = Widgets::Rect(&parent, "item-reward", {0.0f, 0.5f}, {0.0f, 0.0f}, kItemSize);
    RectTransform* stone =
        Widgets::Rect(item->transform(), "stone", {0.5f, 0.5f}, {0.0f, 0.0f}, {kStoneSize, kStoneSize});
    Widgets::SpriteImage(stone, "button_round", engine::Color::Hex(0x2A1F55));
    RectTransform* coin = Widgets::Rect(stone->transform(), "coin", {0.5f, 0.5f}, {0.0f, 0.0f},
                                        {kStoneSize * 0.72f, kStoneSize * 0.72f});
    Widgets::SpriteImage(coin, "icon_coin")->preserveAspect = true;
    RectTransform* coins = Widgets::Rect(item->transform(), "text-coin", {0.5f, 1.0f}, {0.0f, -4.0f},
                                         {kItemSize.x, 40.0f}, {0.5f, 1.0f});
    BarLabel(coins, "0", 32.0f, Palette::kTextGold);
    RectTransform* rank = Widgets::Rect(item->transform(), "text-rank", {0.5f, 0.0f}, {0.0f, 4.0f},
                                        {kItemSize.x, 40.0f}, {0.5f, 0.0f});
    BarLabel(rank, "Top 0", 30.0f, engine::Color::White());
    return item->gameObject();
}

// Null for a null item, a missing child or a child without a Text, so callers test only the final
// result.
engine::Text* ChildText(engine::GameObject* item, const std::string& name) {
    if (!item) return nullptr;
    engine::Transform* child = item->transform()->Find(name);
    return child ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

UIProcessRankInGame* UIProcessRankInGame::Build(engine::Transform* parent) {
    RectTransform* bar = Widgets::Rect(parent, "ProcessRankInGame", {0.5f, 1.0f}, {0.0f, kRestY}, kBarSize);
    Widgets::SpriteImage(bar, "progress_bg");
    RectTransform* fillRect = Widgets::Stretch(bar->transform(), "Fill", {4.0f, 4.0f}, {-4.0f, -4.0f});
    engine::Image* fill = Widgets::SpriteImage(fillRect, "progress_fill_gold");
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    RectTransform* content = Widgets::Stretch(bar->transform(), "ContentReward");

    auto* ui = bar->gameObject()->AddComponent<UIProcessRankInGame>();
    // Awake may run inside AddComponent, before these are set, so it must not use them; Start is
    // the first to need them.
    ui->m_processUI = bar;
    ui->m_sliderFilledProcess = fill;
    ui->m_contentReward = content;
    ui->m_itemReward = &MakeStoneItem;
    return ui;
}

// An index past the last stone gives null, which ChildText accepts, so MoveBar can ask without
// checking the count.
engine::GameObject* UIProcessRankInGame::item(size_t index) const {
    return index < m_listObjectItems.size() ? m_listObjectItems[index].get() : nullptr;
}

void UIProcessRankInGame::Awake() {
    const auto& stones = RemoteConfig::stoneProcessRankInGameJson.data;
    if (stones.empty()) {
        engine::Log::Info("UIProcessRankInGame: no rank stones this game; the bar stays hidden");
        gameObject()->SetActive(false);
        return;
    }
    // With the five default rewards, seven stones give 5 and the last two are dropped; three
    // stones give 3.
    m_maxItem = static_cast<int32_t>(std::min(stones.size(), m_stoneReward.size()));
    if (m_maxItem < static_cast<int32_t>(stones.size()))
        engine::Log::Warning("UIProcessRankInGame: more stones than rewards; only the first " +
                             std::to_string(m_maxItem) + " are shown");
    m_subscriptions +=
        GameController::onUpdateProcessRankEvent.Add(this, &UIProcessRankInGame::OnUpdateRankProcess);
}

void UIProcessRankInGame::Start() {
    const auto& stones = RemoteConfig::stoneProcessRankInGameJson.data;
    // The remote list may have shrunk since Awake; clamping again keeps the stones index below in
    // range.
    m_maxItem = std::min<int32_t>(m_maxItem, static_cast<int32_t>(stones.size()));
    const auto rewards = static_cast<int32_t>(m_stoneReward.size());
    RectTransform* content = m_contentReward.get();
    for (int32_t i = 0; i < m_maxItem && content && m_itemReward; ++i) {
        engine::GameObject* item = m_itemReward(*content->transform());
        // Skipping before the three pushes keeps the lists the same length.
        if (!item) continue;
        item->SetActive(true);
        // Rewards are taken from the end: with 5 rewards and 3 stones, i + 5 - 3 reads entries 2,
        // 3 and 4, so the stones pay 80, 120 and 200.
        const int32_t coins = m_stoneReward[static_cast<size_t>(i + rewards - m_maxItem)];
        const int32_t rank = stones[static_cast<size_t>(i)].rank;
        // Stone k sits where the fill stands once it is reached.
        if (auto* rect = item->GetComponent<RectTransform>()) {
            // Four stones stand at 0.25, 0.5, 0.75 and 1. OnUpdateRankProcess computes its fill
            // target with the same fraction, so the two formulas must change together.
            const float x = static_cast<float>(i + 1) / static_cast<float>(m_maxItem);
            rect->SetAnchors({x, 0.5f}, {x, 0.5f});
            rect->SetAnchoredPosition({0.0f, 0.0f});
        }
        if (engine::Text* t = ChildText(item, "text-coin")) t->text = GameExtension::CoinToString(coins);
        if (engine::Text* t = ChildText(item, "text-rank")) t->text = "Top " + std::to_string(rank);
        m_listObjectItems.emplace_back(item);
        m_listStoneRankItems.push_back(rank);
        m_listStoneRewardItems.push_back(coins);
    }
    // Show returns the bar to this height, so it has to be read before the first MoveBar shifts
    // it.
    if (RectTransform* bar = m_processUI.get()) m_anchorPosYBase = bar->anchoredPosition().y;
    SetFill(0.0f);
    // -1 means no stone reached, which makes the first coin sum start at stone 0.
    m_currentStoneRank = -1;
    // INT_MAX stands for no earlier show; the first one hands it to IsRankShowInter as the
    // previous rank.
    m_lastPlayerRank = INT_MAX;
    m_currentPlayerRank = -1;
}

void UIProcessRankInGame::SetFill(float value) {
    // Kept apart from the image so that a new fill tween can start from where the last one stood.
    m_filledValue = value;
    if (engine::Image* fill = m_sliderFilledProcess.get()) fill->fillAmount = value;
}

void UIProcessRankInGame::OnUpdateRankProcess(int32_t rank) {
    if (m_listStoneRankItems.empty() || rank > m_listStoneRankItems.front()) return;
    // The last stone whose rank is at or above the player's wins: with stones 50, 20, 10 and rank
    // 15 the index is 1. This counts on the ranks falling along the list.
    int32_t index = -1;
    for (int32_t i = 0; i < static_cast<int32_t>(m_listStoneRankItems.size()); ++i)
        if (m_listStoneRankItems[static_cast<size_t>(i)] >= rank) index = i;
    // Falling from stone 2 back to stone 1 ends here and leaves m_currentStoneRank at 2, which is
    // what stops a second payment.
    if (index <= m_currentStoneRank) return;

    // A jump collects the stones skipped on the way: from -1 to index 1 with rewards 80, 120, 200
    // the sum is 200. It is added in 64 bits and capped at INT32_MAX, so it cannot wrap.
    int64_t coins = 0;
    for (int32_t i = m_currentStoneRank + 1; i <= index; ++i)
        coins += m_listStoneRewardItems[static_cast<size_t>(i)];
    MainModel::coinProcessRank = {m_listStoneRankItems[static_cast<size_t>(index)],
                                  static_cast<int32_t>(std::min<int64_t>(coins, INT32_MAX))};

    // Without this, an unfinished tween and the new one would both write the fill.
    m_processTweener.Kill();
    const float target = static_cast<float>(index + 1) / static_cast<float>(m_listStoneRankItems.size());
    // The setter goes through a Ref, so a tick that finds the bar gone does nothing.
    engine::Ref<UIProcessRankInGame> self(this);
    m_processTweener = engine::Tweens::Value<float>(this, m_filledValue, target, FILL_SECONDS,
                                                    [self](const float& v) {
                                                        if (auto* ui = self.get()) ui->SetFill(v);
                                                    })
                           .SetEase(engine::Ease::Linear)
                           .SetUpdate(true);

    // Both are stored before Show starts, because it reads the rank and MoveBar picks the stone to
    // pulse from the index.
    m_currentPlayerRank = rank;
    m_currentStoneRank = index;
    engine::Log::Info("UIProcessRankInGame: the stone at rank " +
                      std::to_string(MainModel::coinProcessRank.first) + " is reached; " +
                      std::to_string(MainModel::coinProcessRank.second) + " coins to pay");
    MainModel::isStop = true;
    // One show at a time: a stone reached during a show restarts it from its first wait.
    StopRoutine(m_show);
    m_show = StartRoutine(Show());
}

// Moves and scales the bar together. A scale above 1 is the opening move and also prepares the
// pulse; the closing call with 1 returns before that part.
void UIProcessRankInGame::MoveBar(float anchoredY, float scale, float seconds) {
    RectTransform* bar = m_processUI.get();
    if (!bar) return;
    engine::Tweens::To<float>(
        this, [bar] { return bar->anchoredPosition().y; },
        [bar](const float& y) {
            bar->SetAnchoredPosition({bar->anchoredPosition().x, y});
        },
        anchoredY, seconds)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true);
    engine::TweenHandle grow =
        engine::Tweens::Scale(bar->transform(), scale, seconds).SetEase(engine::Ease::Linear).SetUpdate(true);
    if (scale <= 1.0f) return;
    // Once grown, the reached stone's rank pulses twice.
    engine::GameObject* reached = item(static_cast<size_t>(std::max(m_currentStoneRank, 0)));
    engine::Text* label = ChildText(reached, "text-rank");
    if (!label) return;
    engine::Transform* t = label->transform();
    // The pulse lasts 1.75 seconds after the 0.75-second growth, so it ends 2.5 seconds after the
    // move began, just when Show starts the way back (2.0 + 0.5).
    grow.OnComplete([t] {
        engine::Tweens::CreateSequence(t)
            .AppendInterval(0.25f)
            .Append(engine::Tweens::Scale(t, 2.0f, 0.25f).SetEase(engine::Ease::Linear))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::Linear))
            .AppendInterval(0.5f)
            .Append(engine::Tweens::Scale(t, 2.0f, 0.25f).SetEase(engine::Ease::Linear))
            .Append(engine::Tweens::Scale(t, 1.0f, 0.25f).SetEase(engine::Ease::Linear))
            .SetUpdate(true);
    });
}

// Timeline in real seconds: the bar grows from 0.5, the popup step comes at 2.5, the way back
// starts at 3.0 and ends at 3.5.
engine::Routine UIProcessRankInGame::Show() {
    // Longer than FILL_SECONDS, so the fill is complete before the bar moves.
    co_await engine::Wait::SecondsRealtime(0.5f);
    MoveBar(SHOW_ANCHORED_Y, SHOW_SCALE, 0.75f);
    co_await engine::Wait::SecondsRealtime(2.0f);
    // Both branches lead to the same popup; the first leaves its opening to the callback, and the
    // routine goes on without waiting for it.
    if (RemoteConfig::stoneProcessRankInGameJson.IsRankShowInter(m_lastPlayerRank, m_currentPlayerRank))
        EndGamePopups::ShowInterstitial(INTERSTITIAL_LOCATION,
                                        [] { GameController::OpenPopup(PopupType::ProcessRank); });
    else
        GameController::OpenPopup(PopupType::ProcessRank);
    co_await engine::Wait::SecondsRealtime(0.5f);
    // Set after the test above, so the next show compares with this one's rank; a show stopped
    // earlier leaves the older rank in place.
    m_lastPlayerRank = m_currentPlayerRank;
    MoveBar(m_anchorPosYBase, 1.0f, 0.5f);
}
