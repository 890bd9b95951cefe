/*
 * Runs the window for a completed word: it shows the word's rewards, pays them and leaves for the
 * main scene. OnShown takes the reward list and clears the last showing's state; OnFirstFrame then
 * lights the matching icons, picks a destination and pays at ratio 1, and StageExtras animates the
 * icons into view. The rewards are thus paid before a button is pressed: claim and no-thanks only
 * leave, while the video button calls ClaimReward again from its callback. VideoPending and
 * BeginLeave guard the exits.
 */
#include "play/PopupWinCollection.h"

#include <algorithm>
#include <string>

#include "arena/AlphabetManager.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "hubs/GameController.h"
#include "hubs/MainController.h"
#include "look/Palette.h"
#include "look/Widgets.h"
#include "menu/PopupLook.h"
#include "play/EndGamePopups.h"
#include "profile/MainModel.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace {

// Ties a reward type to its icon. The name is also a lookup key: Build gives it to the icon's
// object and BuildRewards finds the icon by it.
struct RewardLook {
    RewardCollectionType type;
    const char* name;    // the icon's object
    const char* sprite;  // its picture
};

// The order here is the order of the icons in the row. A new reward type needs an entry here to be
// shown and a case in ClaimReward to be paid.
constexpr RewardLook kRewardLooks[] = {
    {RewardCollectionType::FreeColor, "icon-color", "icon_palette"},
    {RewardCollectionType::FreeFace, "icon-face", "icon_face"},
    {RewardCollectionType::Coin, "icon-coins", "icon_coins"},
    {RewardCollectionType::Spin, "icon-spin", "icon_spin"},
    {RewardCollectionType::ReviveTicker, "icon-revive", "icon_ticket"},
    {RewardCollectionType::IncreaseSize, "icon-size", "icon_length"},
};

// Returns null for a type without an entry, which callers must check. The pointer leads into the
// constant table, so it stays valid.
const RewardLook* LookOf(RewardCollectionType type) {
    for (const RewardLook& look : kRewardLooks)
        if (look.type == type) return &look;
    return nullptr;
}

}  // namespace

PopupWinCollection* PopupWinCollection::Build(engine::GameObject& root) {
    // The component is added before the frame is made, because BuildCommon takes the popup as an
    // argument.
    auto* popup = root.AddComponent<PopupWinCollection>();
    popup->popupType = PopupType::WinCollection;
    PopupFrame frame = BuildCommon(root, popup, "WORD COMPLETE!", false);

    // The reward icons, hidden until the word's rewards pick theirs; a row between letters and board.
    engine::RectTransform* rewards = Widgets::Rect(frame.content->transform(), "rewards", {0.5f, 1.0f},
                                                   {0.0f, -172.0f}, {1200.0f, 150.0f});
    auto* layout = rewards->gameObject()->AddComponent<engine::LayoutGroup>();
    layout->kind = engine::LayoutGroup::Kind::Horizontal;
    layout->childAlignment = {0.5f, 0.5f};
    layout->spacing = {40.0f, 0.0f};
    // One icon is made for each table entry, whatever the word pays, so a showing only has to
    // switch icons on and fill in their numbers.
    for (const RewardLook& look : kRewardLooks) {
        engine::RectTransform* icon = engine::RectTransform::Create(look.name, rewards->transform());
        icon->sizeDelta = {200.0f, 140.0f};
        engine::Image* back = icon->gameObject()->AddComponent<engine::Image>();
        back->sprite = Widgets::SpriteNamed("panel_inset");
        back->type = engine::Image::Type::Sliced;
        back->raycastTarget = false;
        engine::Image* picture =
            Widgets::MakeImage(icon->transform(), "picture", look.sprite, {96.0f, 96.0f});
        picture->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        picture->rectTransform()->SetAnchoredPosition({62.0f, 0.0f});
        engine::Text* quantity = Widgets::MakeText(icon->transform(), "text-quantity", "", 48.0f,
                                                   engine::Text::Alignment::MiddleCenter, Palette::kTextGold);
        quantity->rectTransform()->SetOffsets({110.0f, 0.0f}, {-8.0f, 0.0f});
        quantity->fontStyle = engine::Text::FontStyle::Bold;
        quantity->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        // Coin amounts can run to many digits, so the number may shrink from 48 down to 24 to fit
        // beside the picture.
        quantity->bestFit = true;
        quantity->minFontSize = 24.0f;
        quantity->outlineWidth = 3.0f;
        quantity->outlineColor = engine::Color::Hex(0x5A2A00);
        icon->gameObject()->SetActive(false);
    }
    popup->m_rewards = rewards;

    engine::Button* claim = AddButton(popup, frame, "CLAIM", "button_blue", "icon_check");
    popup->subscriptions += claim->onClick.Add([popup] { popup->GoToOnclick(); });
    popup->buttonClaim = claim;
    engine::Button* x2 = AddButton(popup, frame, "CLAIM x2", "button_green", "icon_video");
    popup->subscriptions += x2->onClick.Add([popup] { popup->X2RewardOnclick(); });
    popup->buttonX2 = x2;
    engine::Button* noThanks =
        PopupLook::MakeButton(frame.footer->transform(), "NO THANKS", "button_grey", "", {360.0f, 120.0f});
    popup->subscriptions += noThanks->onClick.Add([popup] { popup->NoThanksOnclick(); });
    popup->m_buttonNoThanks = noThanks;
    return popup;
}

void PopupWinCollection::OnShown() {
    // Cleared before the lookup, so without an AlphabetManager the list is empty and nothing from
    // an earlier word is paid again.
    m_config.clear();
    if (AlphabetManager* letters = AlphabetManager::Instance()) m_config = letters->RewardCollection();
    // The default is no destination; it stays so for a word that pays only coins, revive tickets
    // or size.
    m_goToMain = {false, GoToType::Unknown};
    m_claims = 0;
    m_askedVideo = false;
    TrackingManager::CompleteModeAlphabet();
}

void PopupWinCollection::OnFirstFrame() {
    BuildRewards();
}

// The index is ignored: the word is complete, so each letter cell is lit.
bool PopupWinCollection::LightsCell(size_t /*index*/) const {
    return true;
}

// Turns m_config into visible icons, a destination and a payment. It must run before StageExtras,
// which animates the m_objectReward list filled here.
void PopupWinCollection::BuildRewards() {
    m_objectReward.clear();
    engine::RectTransform* rewards = m_rewards.get();
    // Icons are reused between showings, so all are hidden first; otherwise those of an earlier
    // word would stay in the row.
    if (rewards)
        for (int i = 0; i < rewards->transform()->childCount(); ++i)
            rewards->transform()->GetChild(i)->gameObject()->SetActive(false);
    for (const RewardCollection& reward : m_config) {
        const RewardLook* look = LookOf(reward.rewardCollection);
        // An unknown type is logged and skipped entirely, so it gets no icon and cannot change the
        // destination; the rewards after it are still handled.
        if (!look) {
            engine::Log::Warning("PopupWinCollection: a reward of unknown type " +
                                 std::to_string(static_cast<int>(reward.rewardCollection)) + " is not shown");
            continue;
        }
        if (engine::Transform* icon = rewards ? rewards->transform()->Find(look->name) : nullptr) {
            icon->gameObject()->SetActive(true);
            // Active but scaled to zero: the icon takes its place in the row unseen until
            // StageExtras grows it to full size.
            icon->SetLocalScale(glm::vec3(0.0f));
            m_objectReward.emplace_back(icon->gameObject());
            // Coins are written as a plain amount, such as "500", and other rewards as a multiple,
            // such as "X3".
            if (engine::Transform* t = icon->Find("text-quantity"))
                if (auto* text = t->gameObject()->GetComponent<engine::Text>())
                    text->text = reward.rewardCollection == RewardCollectionType::Coin
                                     ? std::to_string(reward.quantity)
                                     : "X" + std::to_string(reward.quantity);
        }
        // Each match overwrites the one before, so the last reward with a destination decides.
        // FreeColor followed by Spin leads to Spin, and a Coin after that changes nothing.
        switch (reward.rewardCollection) {
            case RewardCollectionType::FreeColor:
                m_goToMain = {true, GoToType::StoreColor};
                break;
            case RewardCollectionType::FreeFace:
                m_goToMain = {true, GoToType::StoreFace};
                break;
            case RewardCollectionType::Spin:
                m_goToMain = {true, GoToType::Spin};
                break;
            default:
                break;
        }
    }
    // Paid while the window is opening and not on a button, so leaving by any route keeps the
    // rewards. An empty list skips the payment, the claim count and the save.
    if (!m_config.empty()) ClaimReward(1);
}

// Adds each reward, multiplied by the ratio, to the player's stock. BuildRewards calls it with 1
// and the video callback with 2; a ratio below 1 is refused before anything changes.
void PopupWinCollection::ClaimReward(int ratio) {
    if (ratio < 1) {
        engine::Log::Warning("PopupWinCollection: a reward ratio below 1 (" + std::to_string(ratio) +
                             ") pays nothing");
        return;
    }
    bool coins = false;
    for (const RewardCollection& reward : m_config) {
        // Widened to 64 bits before multiplying, then limited to the int32 range. A quantity of 3
        // at ratio 2 gives 6, a product too large becomes INT32_MAX, and a negative one becomes 0
        // and is skipped below.
        const int64_t amount =
            std::clamp<int64_t>(static_cast<int64_t>(reward.quantity) * ratio, 0, INT32_MAX);
        if (amount <= 0) continue;
        const auto quantity = static_cast<int32_t>(amount);
        switch (reward.rewardCollection) {
            case RewardCollectionType::FreeColor:
                MainModel::UpdateFreeColor(quantity);
                break;
            case RewardCollectionType::FreeFace:
                MainModel::UpdateFreeFace(quantity);
                break;
            case RewardCollectionType::Coin:
                MainModel::UpdateCoin(quantity);
                coins = true;
                break;
            case RewardCollectionType::Spin:
                MainModel::UpdateSpin(quantity);
                break;
            case RewardCollectionType::ReviveTicker:
                MainModel::UpdateReviveTicker(quantity);
                break;
            case RewardCollectionType::IncreaseSize:
                MainModel::UpdateIncreaseSize(quantity);
                break;
        }
    }
    // Counts payouts since OnShown, not rewards: a list of three rewards still adds one.
    ++m_claims;
    // Sent once after the loop, so listeners get the final total even when the list holds several
    // coin rewards.
    if (coins) MainController::UpdateCoin(MainModel::totalCoin);
    // Paid is kept: a closed window must not lose it.
    MainModel::SaveIfLoaded();
}

// Starts the animations and returns at once without waiting for them; the returned value is a time
// in seconds.
float PopupWinCollection::StageExtras() {
    if (engine::RectTransform* row = m_content.get()) {
        engine::Tweens::Scale(row->transform(), ROW_SCALE, ROW_SHRINK_SECONDS)
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true);
        // Only y is animated. The starting x is kept in the callback and written back on each
        // step, so the row moves straight up or down.
        const glm::vec2 from = row->anchoredPosition();
        // The callback holds a Ref because the row may be destroyed while the tween still runs.
        engine::Ref<engine::RectTransform> ref(row);
        engine::Tweens::Value<float>(row, from.y, -ROW_HEIGHT, ROW_MOVE_SECONDS,
                                     [ref, from](const float& y) {
                                         if (engine::RectTransform* r = ref.get())
                                             r->SetAnchoredPosition({from.x, y});
                                     })
            .SetEase(engine::Ease::Linear)
            .SetUpdate(true);
    }
    // The icons share one delay and one duration, so they all grow together from the zero scale
    // set in BuildRewards.
    for (const auto& icon : m_objectReward)
        if (engine::GameObject* object = icon.get())
            engine::Tweens::Scale(object->transform(), 1.0f, REWARD_GROW_SECONDS)
                .SetDelay(REWARD_DELAY_SECONDS)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true);
    return AFTER_REWARDS_SECONDS;
}

// Leaves with the destination chosen in BuildRewards; a word that paid a spin passes true and
// GoToType::Spin. It pays nothing itself.
void PopupWinCollection::GoToOnclick() {
    PlayClickSound();
    if (VideoPending() || !BeginLeave()) return;
    MainModel::SaveIfLoaded();
    // Handed over before the interstitial, so the destination is already set when the callback
    // opens the main scene.
    GameController::GoToMain(m_goToMain.first, m_goToMain.second);
    EndGamePopups::ShowInterstitial("win", [] { EndGamePopups::OpenMainScene(); });
}

void PopupWinCollection::X2RewardOnclick() {
    PlayClickSound();
    // Leaving is only tested here, not begun: BeginLeave waits for the reward, so a video that
    // pays nothing does not use up the other exits.
    if (VideoPending() || isLeaving() || isDropped()) return;
    engine::Ref<PopupWinCollection> self(this);
    m_askedVideo = AdsManager::RequestVideoReward([self] {
        PopupWinCollection* popup = self.get();
        // The order matters: the popup must exist before it is asked anything, and BeginLeave is
        // tried only once CanPay holds. Payment follows only if leaving has begun here, so a
        // reward that arrives after another exit was taken pays nothing.
        if (!popup || !popup->CanPay() || !popup->BeginLeave()) {
            engine::Log::Info("PopupWinCollection: the x2 reward came after the popup closed; nothing paid");
            return;
        }
        popup->ClaimReward(2);
        TrackingManager::WatchAdX2RewardABC();
        // The player has just watched a video, so this exit opens the main scene directly, without
        // the "win" interstitial of the other two.
        EndGamePopups::OpenMainScene();
    });
}

// Differs from the claim button in passing no destination to GoToMain; the rewards paid on the
// first frame are kept.
void PopupWinCollection::NoThanksOnclick() {
    PlayClickSound();
    if (VideoPending() || !BeginLeave()) return;
    EndGamePopups::ShowInterstitial("win", [] { EndGamePopups::OpenMainScene(); });
}
